#pragma once

#include <wx/dialog.h>

class SuppliersPanel;

// The supplier picker: the suppliers page in selection mode. When the modal run returns OK,
// GetChosenId() is the supplier chosen.
class SupplierSelectDlg : public wxDialog
{
public:
    SupplierSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    SuppliersPanel* GetPanel() const { return m_panel; }
    int GetChosenId() const;

private:
    SuppliersPanel* m_panel;
};
