#pragma once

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
// GetChosenId(), 0 when no client was chosen, whatever the dialog returned.
class ClientSelectDlg : public wxDialog
{
public:
    ClientSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    ClientsPanel* GetPanel() const { return m_panel; }
    int GetChosenId() const;

private:
    ClientsPanel* m_panel;
};
