#pragma once

#include <wx/dialog.h>

class MailTemplatesListBox;

// Chooses the template of a mail to one contact; on OK the caller's text holds the template
// file's path, empty for "[empty]" or no choice.
class MailTemplateSelectDlg : public wxDialog
{
public:
    MailTemplateSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title, wxString* result, bool client,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE);

    MailTemplatesListBox* GetLbMailTemplates() const;

    void OnOk(wxCommandEvent& event);

private:
    void OnAddTemplate(wxCommandEvent& event);
    void OnDeleteTemplate(wxCommandEvent& event);
    void OnSetFocus(wxActivateEvent& event);

    wxString* m_result;
    bool m_isSupplier;

    wxDECLARE_EVENT_TABLE();
};
