#pragma once

#include "mail/MailBatches.h"

#include <wx/panel.h>

class wxButton;
class wxListBox;
class wxSizer;
class wxTextCtrl;
struct MailTemplate;

// The composer's form and everything it does short of closing its window: filled from a template,
// sent through the sending dialog, or saved as a template. The frame (MailFrame) and the modal
// dialog (MailDlg) host it.
class MailComposerPanel : public wxPanel
{
public:
    explicit MailComposerPanel(wxWindow* parent);

    void SetTemplate(const wxString& path, bool edit);
    void SetTo(const wxString& addresses, bool bcc);
    void InsertText(const wxString& text);
    bool IsEditMode() const { return m_edit; }

    // What the sending dialog takes from the form.
    MailFields GetFields() const;
    // Writes the form into the template file (and a new template's name into its index).
    bool SaveTemplate();
    // OK: saves the template in edit mode, or sends through the sending dialog, modal on the
    // composer's window. True when the window may close.
    bool Submit();

    wxTextCtrl* GetTcFromMail() const;
    wxTextCtrl* GetTcToMail() const;
    wxTextCtrl* GetTcCcMail() const;
    wxTextCtrl* GetTcBccMail() const;
    wxTextCtrl* GetTcSubjectMail() const;
    wxListBox* GetLbAttachMail() const;
    wxTextCtrl* GetTcTextMail() const;
    wxButton* GetBtAlternative() const;
    wxTextCtrl* GetTcHtmlMail() const;
    wxListBox* GetLbImagesMail() const;
    wxButton* GetOk() const;

private:
    void OnAddAttachment(wxCommandEvent& event);
    void OnDeleteAttachment(wxCommandEvent& event);
    void OnAlternative(wxCommandEvent& event);
    void OnBrowseAlternative(wxCommandEvent& event);
    void OnAddImageAlternative(wxCommandEvent& event);
    void OnDeleteImageAlternative(wxCommandEvent& event);

    void FillForm(const MailTemplate& tpl);
    void AddFiles(wxListBox* list, const wxString& title, const wxString& wildcard);

    wxString m_templatePath;
    bool m_edit = true;
    bool m_alternativeShown = false;
    wxSizer* m_mainSizer = nullptr;
    wxSizer* m_alternativeSizer = nullptr;

    wxDECLARE_EVENT_TABLE();
};
