#pragma once

#include "common/ZAVListCtrl.h"

#include <wx/datetime.h>

// A supplier delivery not yet complete, with what remains to be checked in.
class DeliveryRow : public ZAVRow
{
public:
    int id = 0;
    int supplierId = 0;
    wxString supplierName;
    wxString dateText;
    wxDateTime date;
    wxString invoiceNumber;
    int quantityLeft = 0;
    int linesLeft = 0;
    bool quantityKnown = false;
    bool linesKnown = false;
};
using ArrayOfDeliveryRows = ZAVRowArray<DeliveryRow>;

class mysqlDb;

// What the deliveries list reads, apart from any window.
namespace DeliveriesQuery
{
// The deliveries not yet complete, each with its supplier and the lines and books checked in
// so far, counted by the server in the same statement.
wxString Statement();
// Replaces *rows; false when there is no connection or the statement failed (logged).
bool Load(mysqlDb* db, ArrayOfDeliveryRows* rows);
} // namespace DeliveriesQuery

// One claim of a delivery.
class ClaimRow : public ZAVRow
{
public:
    int id = 0;
    int deliveryId = 0;
    wxString isbn;
    wxString title;
    int quantity = 0;
    wxString claim;
};
using ArrayOfClaimRows = ZAVRowArray<ClaimRow>;

// The deliveries not yet complete. Activating one opens it; Delete removes the selected
// deliveries with their claims and their links to books and orders.
class DeliveriesListCtrl : public ZAVListCtrl
{
public:
    DeliveriesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);

    // 0: every supplier's deliveries with the supplier columns.
    void SetDeliveriesType(int type);
    // False when the rows could not be read: the rows shown before stay.
    bool GetValues();
    int GetId(long row) const;
    const ArrayOfDeliveryRows& GetRows() const { return m_rows; }

    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    void Sort(int column) override;

protected:
    size_t ItemTextLength(long row, long column) const override;

private:
    void DeleteSelected() override;
    void OnActivate(wxListEvent& event);
    void OnColClick(wxListEvent& event);

    int m_type = 0;
    ArrayOfDeliveryRows m_rows;
    ZAVSortFunc m_sortFn = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The claims of one delivery, sorted by ISBN.
class ClaimsListCtrl : public ZAVListCtrl
{
public:
    ClaimsListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    // False when the rows could not be read: the rows shown before stay.
    bool GetValues();
    int GetId(long row) const;
    const ArrayOfClaimRows& GetRows() const { return m_rows; }

    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    void Sort(int column) override;

    // Set by the owner before loading.
    int m_deliveryId = 0;

private:
    void OnColClick(wxListEvent& event);

    ArrayOfClaimRows m_rows;
    ZAVSortFunc m_sortFn = nullptr;

    wxDECLARE_EVENT_TABLE();
};
