#pragma once

#include "catalogue/ClientRecord.h"
#include "catalogue/ContactEditorFrame.h"
#include "common/ContactDetailsPanel.h"

class OrderItemsListCtrl;
class ResearchesListCtrl;
class wxCheckBox;
class wxComboBox;

// The form of one client: identity, terms, payment cards, note, phones and addresses, and
// the client's undelivered lines and books held. Card numbers show masked but for their last
// four digits until "Show numbers" is pressed; a masked number cannot be edited.
class ClientDetailsPanel : public ContactDetailsPanel
{
public:
    ClientDetailsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    wxString SavedTitle(int contactId) const override;

    // 1 makes it a school or company; any other value leaves an individual.
    void SetType(int type);
    int GetType() const { return m_record.type; }

    AddressesListCtrl* GetLcAddresses() override;
    PhonesListCtrl* GetLcPhones() override;
    wxTextCtrl* GetTcEmail() override;
    bool LoadValues(int contactId) override;
    // False, with the form as typed, when the client cannot be written (logged); where another
    // station changed a field the user changed too, that field shows what the station stored.
    bool SaveValues() override;
    void OnModify(wxCommandEvent& event) override;
    void ReloadLists() override;

    // Whether the card fields show the whole numbers.
    bool CardsShown() const { return m_cardsShown; }
    void ShowCards(bool shown);

    wxComboBox* GetCbTitle() const;
    wxComboBox* GetCbLanguage() const;
    wxTextCtrl* GetTcLastname() const;
    wxTextCtrl* GetTcFirstname() const;
    wxTextCtrl* GetTcCompanyname() const;
    wxTextCtrl* GetTcContactname() const;
    wxTextCtrl* GetTcDeposit() const;
    wxTextCtrl* GetTcDiscount() const;
    wxCheckBox* GetChNopublicity() const;
    wxTextCtrl* GetTcCc() const;
    wxTextCtrl* GetTcExpmonth() const;
    wxTextCtrl* GetTcExpyear() const;
    wxTextCtrl* GetTcAx() const;
    wxTextCtrl* GetTcAxexpmonth() const;
    wxTextCtrl* GetTcAxexpyear() const;
    wxTextCtrl* GetTcNote() const;
    OrderItemsListCtrl* GetLcOrderItems() const;
    OrderItemsListCtrl* GetLcReserves() const;
    ResearchesListCtrl* GetLcResearches() const;

private:
    void ShowRecord();
    bool ReadForm();
    void ShowCard(wxWindowID field, const CardNumber& card);

    void OnShowCards(wxCommandEvent& event);
    void OnAddReserve(wxCommandEvent& event);
    void OnDelReserve(wxCommandEvent& event);
    void OnSaleReserve(wxCommandEvent& event);
    void OnAddResearch(wxCommandEvent& event);
    void OnDelResearch(wxCommandEvent& event);
    void OnSalesHistory(wxCommandEvent& event);
    void OnOrdersHistory(wxCommandEvent& event);

    ClientRecord m_record;
    bool m_cardsShown = false;

    wxDECLARE_CLASS(ClientDetailsPanel);
    wxDECLARE_EVENT_TABLE();
};

// The client editor's window; its openers keep to one at a time (window id 20000).
class ClientDetailsFrame : public ContactEditorFrame
{
public:
    ClientDetailsFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = 0);

    ClientDetailsPanel* GetPanel() const { return m_panel; }

private:
    ClientDetailsPanel* m_panel;

    wxDECLARE_EVENT_TABLE();
};
