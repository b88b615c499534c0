#include "mail/MailComposerPanel.h"

#include "app/GB.h"
#include "mail/MailForms.h"
#include "mail/MailSendDlg.h"
#include "mail/MailTemplate.h"

#include <wx/bmpbuttn.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
// An attachment or image item carries its file; the list box deletes it with the item.
class MailFileData : public wxClientData
{
public:
    explicit MailFileData(const wxFileName& file) : m_file(file) {}
    const wxFileName& File() const { return m_file; }

private:
    wxFileName m_file;
};

const wxFileName* ItemFile(const wxListBox* list, unsigned int item)
{
    if (!list->HasClientObjectData())
        return nullptr;
    const MailFileData* data = static_cast<const MailFileData*>(list->GetClientObject(item));
    return data ? &data->File() : nullptr;
}

void AppendAddresses(wxTextCtrl* field, const wxString& addresses)
{
    wxString text = field->GetValue();
    if (!text.empty())
        text += ";";
    field->ChangeValue(text + addresses);
}

void DeleteSelected(wxListBox* list)
{
    const int selection = list->GetSelection();
    if (selection != wxNOT_FOUND)
        list->Delete(selection);
}
} // namespace

wxBEGIN_EVENT_TABLE(MailComposerPanel, wxPanel)
    EVT_BUTTON(ID_MAIL_ADD_ATTACH, MailComposerPanel::OnAddAttachment)
    EVT_BUTTON(ID_MAIL_DEL_ATTACH, MailComposerPanel::OnDeleteAttachment)
    EVT_BUTTON(ID_MAIL_ALTERNATIVE, MailComposerPanel::OnAlternative)
    EVT_BUTTON(ID_MAIL_BROWSE_HTML, MailComposerPanel::OnBrowseAlternative)
    EVT_BUTTON(ID_MAIL_ADD_IMAGE, MailComposerPanel::OnAddImageAlternative)
    EVT_BUTTON(ID_MAIL_DEL_IMAGE, MailComposerPanel::OnDeleteImageAlternative)
wxEND_EVENT_TABLE()

MailComposerPanel::MailComposerPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    m_mainSizer = MailDlgFunc(this, false, true, &m_alternativeSizer);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_mainSizer->Show(m_alternativeSizer, false);
    m_mainSizer->Layout();
}

#define ZAV_CONTROL(type, name, id)                                                                                   \
    type* MailComposerPanel::name() const { return static_cast<type*>(FindWindow(id)); }
ZAV_CONTROL(wxTextCtrl, GetTcFromMail, ID_MAIL_FROM)
ZAV_CONTROL(wxTextCtrl, GetTcToMail, ID_MAIL_TO)
ZAV_CONTROL(wxTextCtrl, GetTcCcMail, ID_MAIL_CC)
ZAV_CONTROL(wxTextCtrl, GetTcBccMail, ID_MAIL_BCC)
ZAV_CONTROL(wxTextCtrl, GetTcSubjectMail, ID_MAIL_SUBJECT)
ZAV_CONTROL(wxListBox, GetLbAttachMail, ID_MAIL_ATTACHMENTS)
ZAV_CONTROL(wxTextCtrl, GetTcTextMail, ID_MAIL_TEXT)
ZAV_CONTROL(wxButton, GetBtAlternative, ID_MAIL_ALTERNATIVE)
ZAV_CONTROL(wxTextCtrl, GetTcHtmlMail, ID_MAIL_HTML)
ZAV_CONTROL(wxListBox, GetLbImagesMail, ID_MAIL_IMAGES)
ZAV_CONTROL(wxButton, GetOk, wxID_OK)
#undef ZAV_CONTROL

void MailComposerPanel::SetTemplate(const wxString& path, bool edit)
{
    m_templatePath = path;
    m_edit = edit;
    if (m_edit)
        GetOk()->SetLabel("OK");

    MailTemplate tpl;
    size_t lineCount = 0;
    const bool loaded = !path.empty() && tpl.Load(path, &lineCount);
    // A file without a single line leaves the form untouched, without the defaults either.
    if ((!loaded && m_edit) || (loaded && lineCount == 0))
        return;
    const std::vector<size_t> nulLines = tpl.LinesWithNul();
    if (!nulLines.empty())
    {
        wxString lines;
        for (size_t line : nulLines)
            lines += (lines.empty() ? "" : ", ") + wxString::Format("%zu", line);
        wxLogWarning("The template \"%s\" holds a NUL character in line%s %s. A NUL is not text and no field "
                     "can show it: it is shown as \"%s\", and saved or sent so unless you delete it.",
                     wxFileName(path).GetFullName(), nulLines.size() > 1 ? "s" : "", lines,
                     wxString(MailTemplate::NulMark));
        tpl.MarkNuls();
    }
    if (!m_edit)
    {
        if (tpl.from.empty())
            tpl.from = GB::s_mailDefaultSender;
        if (tpl.bcc.empty())
            tpl.bcc = GB::s_mailDefaultBcc;
        tpl.body = (tpl.body.empty() ? wxString() : tpl.body + "\n") + GB::s_mailSignature;
    }
    FillForm(tpl);
}

void MailComposerPanel::FillForm(const MailTemplate& tpl)
{
    GetTcFromMail()->ChangeValue(tpl.from);
    GetTcToMail()->ChangeValue(tpl.to);
    GetTcCcMail()->ChangeValue(tpl.cc);
    GetTcBccMail()->ChangeValue(tpl.bcc);
    GetTcSubjectMail()->ChangeValue(tpl.subject);
    GetTcTextMail()->ChangeValue(tpl.body);
    for (const MailAttachment& attachment : ParseMailAttachments(tpl.attachments))
        GetLbAttachMail()->Append(attachment.label, new MailFileData(wxFileName(attachment.path)));
}

void MailComposerPanel::SetTo(const wxString& addresses, bool bcc)
{
    if (!bcc)
    {
        AppendAddresses(GetTcToMail(), addresses);
        return;
    }
    GetTcToMail()->ChangeValue(GB::s_mailDefaultBcc);
    GetTcBccMail()->ChangeValue(wxString());
    AppendAddresses(GetTcBccMail(), addresses);
}

void MailComposerPanel::InsertText(const wxString& text)
{
    wxString body = GetTcTextMail()->GetValue();
    const int marker = body.Find("+++");
    if (marker == wxNOT_FOUND)
        return;
    body.replace(size_t(marker), 3, text);
    GetTcTextMail()->ChangeValue(body);
}

MailFields MailComposerPanel::GetFields() const
{
    MailFields fields;
    fields.from = GetTcFromMail()->GetValue();
    fields.to = GetTcToMail()->GetValue();
    fields.cc = GetTcCcMail()->GetValue();
    fields.bcc = GetTcBccMail()->GetValue();
    fields.subject = GetTcSubjectMail()->GetValue();
    fields.body = GetTcTextMail()->GetValue();
    const wxListBox* attachments = GetLbAttachMail();
    for (unsigned int i = 0; i < attachments->GetCount(); ++i)
    {
        const wxFileName* file = ItemFile(attachments, i);
        fields.attachments.push_back(file ? *file : wxFileName());
    }
    fields.htmlFile = GetTcHtmlMail()->GetValue();
    fields.imageCount = GetLbImagesMail()->GetCount();
    return fields;
}

bool MailComposerPanel::SaveTemplate()
{
    MailTemplate tpl;
    tpl.from = GetTcFromMail()->GetValue();
    tpl.to = GetTcToMail()->GetValue();
    tpl.cc = GetTcCcMail()->GetValue();
    tpl.bcc = GetTcBccMail()->GetValue();
    tpl.subject = GetTcSubjectMail()->GetValue();
    tpl.body = GetTcTextMail()->GetValue();
    std::vector<MailAttachment> attachments;
    const wxListBox* list = GetLbAttachMail();
    for (unsigned int i = 0; i < list->GetCount(); ++i)
    {
        const wxFileName* file = ItemFile(list, i);
        attachments.push_back({list->GetString(i), file ? file->GetFullPath() : wxString()});
    }
    tpl.attachments = FormatMailAttachments(attachments);

    // Header records are single lines: a pasted line break would shift every later record.
    for (const wxString* record : {&tpl.from, &tpl.to, &tpl.cc, &tpl.bcc, &tpl.subject, &tpl.attachments})
    {
        if (record->find_first_of("\r\n") != wxString::npos)
        {
            wxLogError("Couldn't save template");
            return false;
        }
    }

    // The index first: when the template file then fails, it is still new at the next OK and
    // gets listed; the other way round a failed index would leave the saved template unlisted.
    wxString index, name;
    if (!wxFileName::FileExists(m_templatePath) &&
        MailTemplateIndex::IndexOfTemplate(m_templatePath, index, name) && !MailTemplateIndex::AddName(index, name))
    {
        wxLogError("Couldn't save template");
        return false;
    }
    if (!tpl.Save(m_templatePath))
    {
        wxLogError("Couldn't save template");
        return false;
    }
    return true;
}

bool MailComposerPanel::Submit()
{
    if (m_edit)
        return SaveTemplate();
    MailSendDlg dialog(wxGetTopLevelParent(this), GetFields());
    if (!dialog.Start())
        return false;
    dialog.ShowModal();
    return dialog.IsSent();
}

void MailComposerPanel::AddFiles(wxListBox* list, const wxString& title, const wxString& wildcard)
{
    wxFileDialog dialog(this, title, "", "", wildcard, wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString& path : paths)
    {
        const wxFileName file(path);
        list->Append(file.GetFullName(), new MailFileData(file));
    }
}

void MailComposerPanel::OnAddAttachment(wxCommandEvent&)
{
    AddFiles(GetLbAttachMail(), "Add attachment", "All (*)|*");
}

void MailComposerPanel::OnDeleteAttachment(wxCommandEvent&)
{
    DeleteSelected(GetLbAttachMail());
}

void MailComposerPanel::OnAlternative(wxCommandEvent&)
{
    m_alternativeShown = !m_alternativeShown;
    m_mainSizer->Show(m_alternativeSizer, m_alternativeShown);
    m_mainSizer->Layout();
    wxBitmapButton* button = static_cast<wxBitmapButton*>(GetBtAlternative());
    button->SetBitmapLabel(EmailBitmaps(m_alternativeShown ? 0 : 3));
    button->Refresh();
    // The window around the form takes the form's new size.
    InvalidateBestSize();
    wxWindow* window = wxGetTopLevelParent(this);
    window->Layout();
    window->Fit();
}

void MailComposerPanel::OnBrowseAlternative(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Select html file", "", "", "HTML files|*.htm;*.html;*.shtm;*.shtml|All (*)|*",
                        wxFD_OPEN);
    if (dialog.ShowModal() == wxID_OK)
        GetTcHtmlMail()->ChangeValue(dialog.GetPath());
}

void MailComposerPanel::OnAddImageAlternative(wxCommandEvent&)
{
    AddFiles(GetLbImagesMail(), "Add image",
             "Common image formats|*.bmp;*.png;*.jpeg;*.jpg;*.gif;*.tif;*.tiff;*.pcx|All (*)|*|"
             "BMP files (*.bmp)|*.bmp|PNG files (*.png)|*.png|JPEG files (*.jpg)|*.jpg|"
             "GIF files (*.gif)|*.gif|TIFF files (*.tif)|*.tif|PCX files (*.pcx)|*.pcx");
}

void MailComposerPanel::OnDeleteImageAlternative(wxCommandEvent&)
{
    DeleteSelected(GetLbImagesMail());
}
