#pragma once

#include "mail/MailBatches.h"

#include <wx/frame.h>

class wxButton;
class wxListBox;
class wxSizer;
class wxTextCtrl;
struct MailTemplate;

// The mail composer: writes an e-mail (sending mode) or edits one template file (edit mode).
class MailFrame : public wxFrame
{
public:
    MailFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);

    void SetTemplate(const wxString& path, bool edit);
    void SetTo(const wxString& addresses, bool bcc);
    void InsertText(const wxString& text);

    // What the sending dialog takes from the form.
    MailFields GetFields() const;
    // Writes the form into the template file (and a new template's name into its index).
    bool SaveTemplate();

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
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnAddAttachment(wxCommandEvent& event);
    void OnDeleteAttachment(wxCommandEvent& event);
    void OnAlternative(wxCommandEvent& event);
    void OnBrowseAlternative(wxCommandEvent& event);
    void OnAddImageAlternative(wxCommandEvent& event);
    void OnDeleteImageAlternative(wxCommandEvent& event);

    void FillForm(const MailTemplate& tpl);
    void AddFiles(wxListBox* list, const wxString& title, const wxString& wildcard);
    void SaveStateAndClose();

    wxString m_templatePath;
    bool m_edit = true;
    bool m_alternativeShown = false;
    wxSizer* m_mainSizer = nullptr;
    wxSizer* m_alternativeSizer = nullptr;

    wxDECLARE_EVENT_TABLE();
};
