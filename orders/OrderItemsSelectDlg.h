#pragma once

#include "common/ValueRow.h"

#include <wx/dialog.h>

class OrderItemsListCtrl;
class wxSizer;

wxSizer* OrderItemsSelectDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Picks order lines or books held: activating rows of its list fills the selection (one
// row per chosen line: its id, its ISBN and its quantity) and closes the dialog. The caller
// reads the selection after the modal run, whatever it returned.
class OrderItemsSelectDlg : public wxDialog
{
public:
    OrderItemsSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title, int clientId, int orderId,
                        const wxString& isbn, int listType, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~OrderItemsSelectDlg() override;

    const ArrayOfValueRows& GetSelection() const { return selection; }
    OrderItemsListCtrl* GetLcItems() const;

private:
    void OnDetail(wxCommandEvent& event);

    ArrayOfValueRows selection;
    int clientId = 0;
    int orderId = 0;
    wxString isbn;
    int listType = 0;

    wxDECLARE_EVENT_TABLE();
};
