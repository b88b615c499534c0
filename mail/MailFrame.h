#pragma once

#include "mail/MailComposerPanel.h"

#include <wx/dialog.h>
#include <wx/frame.h>

// The mail composer as a window of its own: writes an e-mail (sending mode) or edits one
// template file (edit mode).
class MailFrame : public wxFrame
{
public:
    MailFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);

    MailComposerPanel* GetPanel() const { return m_panel; }
    void SetTemplate(const wxString& path, bool edit) { m_panel->SetTemplate(path, edit); }
    void SetTo(const wxString& addresses, bool bcc) { m_panel->SetTo(addresses, bcc); }
    void InsertText(const wxString& text) { m_panel->InsertText(text); }
    MailFields GetFields() const { return m_panel->GetFields(); }
    bool SaveTemplate() { return m_panel->SaveTemplate(); }

    wxTextCtrl* GetTcFromMail() const { return m_panel->GetTcFromMail(); }
    wxTextCtrl* GetTcToMail() const { return m_panel->GetTcToMail(); }
    wxTextCtrl* GetTcCcMail() const { return m_panel->GetTcCcMail(); }
    wxTextCtrl* GetTcBccMail() const { return m_panel->GetTcBccMail(); }
    wxTextCtrl* GetTcSubjectMail() const { return m_panel->GetTcSubjectMail(); }
    wxListBox* GetLbAttachMail() const { return m_panel->GetLbAttachMail(); }
    wxTextCtrl* GetTcTextMail() const { return m_panel->GetTcTextMail(); }
    wxButton* GetBtAlternative() const { return m_panel->GetBtAlternative(); }
    wxTextCtrl* GetTcHtmlMail() const { return m_panel->GetTcHtmlMail(); }
    wxListBox* GetLbImagesMail() const { return m_panel->GetLbImagesMail(); }
    wxButton* GetOk() const { return m_panel->GetOk(); }

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);

    MailComposerPanel* m_panel;

    wxDECLARE_EVENT_TABLE();
};

// The same composer shown modally, for callers that run inside a modal dialog: on this toolkit a
// frame opened while a modal dialog runs gets neither keys nor clicks. ShowModal returns
// wxID_OK once the template is saved (or the mail sent), wxID_CANCEL otherwise.
class MailDlg : public wxDialog
{
public:
    MailDlg(wxWindow* parent, const wxString& title);

    MailComposerPanel* GetPanel() const { return m_panel; }

private:
    void OnOk(wxCommandEvent& event);

    MailComposerPanel* m_panel;

    wxDECLARE_EVENT_TABLE();
};
