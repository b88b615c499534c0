#pragma once

#include "data/ReadOutcome.h"

#include <wx/dialog.h>

class SuppliersPanel;

// The supplier picker: the suppliers page in selection mode. After the modal run the caller
// reads GetChosen().
class SupplierSelectDlg : public wxDialog
{
public:
    SupplierSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    SuppliersPanel* GetPanel() const { return m_panel; }
    // The supplier chosen (Read); none (NotFound); or none because the suppliers of the last
    // search could not be read (Unread, the user told).
    ReadValue<int> GetChosen() const;

private:
    SuppliersPanel* m_panel;
};
