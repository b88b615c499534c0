#pragma once

#include "data/ReadOutcome.h"

#include <wx/dialog.h>

class ClientsPanel;
class wxRadioBox;

// Asks whether a new client is an individual (0) or a school or company (1). Closed any other
// way than by OK, the type stays 0.
class ClientTypeDlg : public wxDialog
{
public:
    ClientTypeDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    int GetType() const { return m_type; }
    wxRadioBox* GetRbClient() const;

private:
    void OnOk(wxCommandEvent& event);

    int m_type = 0;

    wxDECLARE_EVENT_TABLE();
};

// The client picker: the clients page in selection mode. After the modal run the caller reads
// GetChosen(), whatever the dialog returned.
class ClientSelectDlg : public wxDialog
{
public:
    ClientSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    ClientsPanel* GetPanel() const { return m_panel; }
    // The client chosen (Read); none (NotFound); or none because the clients of the last
    // search could not be read (Unread, the user told): the caller then keeps what it had and
    // goes on as with no choice of the user's, never as with "no client".
    ReadValue<int> GetChosen() const;

private:
    ClientsPanel* m_panel;
};
