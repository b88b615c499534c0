#include "mail/MailTemplatesListBox.h"

#include "app/ZAVApp.h"
#include "common/FormLayout.h"
#include "mail/MailFrame.h"
#include "mail/MailTemplate.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <algorithm>

namespace
{
const int ID_EDIT_TEMPLATE = 10000;
const int ID_RENAME_TEMPLATE = 10001;

// Asks a template name; an empty text when the user gave none or one that is not a plain name.
wxString AskName(wxWindow* parent, const wxString& message, const wxString& caption, const wxString& value)
{
    wxString name = wxGetTextFromUser(message, caption, value, parent);
    if (name.empty())
        return name;
    if (!MailTemplateIndex::IsValidName(name))
    {
        wxMessageBox("A template name can't begin with a dot nor hold \"/\", \"\\\" or control characters.",
                     wxTheApp->GetAppDisplayName(), wxOK | wxICON_EXCLAMATION, parent);
        return wxString();
    }
    return name;
}
} // namespace

wxBEGIN_EVENT_TABLE(MailTemplatesListBox, wxListBox)
    EVT_MENU(ID_EDIT_TEMPLATE, MailTemplatesListBox::OnEditEmail)
    EVT_MENU(ID_RENAME_TEMPLATE, MailTemplatesListBox::OnRenameEmail)
    EVT_RIGHT_DOWN(MailTemplatesListBox::OnRightDown)
    EVT_RIGHT_UP(MailTemplatesListBox::OnRightUp)
wxEND_EVENT_TABLE()

MailTemplatesListBox::MailTemplatesListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, int n, const wxString choices[], long style,
                                           const wxValidator& validator, const wxString& name)
    : wxListBox(parent, id, pos, size, n, choices, style, validator, name)
{
    // Room for the text, the list's margins and its scroll bar.
    constexpr int kMargins = 40;
    const int width = GetTextExtent(wxString::FromUTF8(kLongestName)).x + kMargins;
    SetMinSize(wxSize(std::max(GetMinSize().x, width), GetMinSize().y));
}

MailTemplatesListBox::~MailTemplatesListBox() = default;

void MailTemplatesListBox::LoadEmailTemplates()
{
    wxArrayString entries;
    entries.Add("[empty]");
    if (m_isSupplier)
    {
        entries.Add("[order]");
        entries.Add("[claim]");
    }
    for (const wxString& name :
         MailTemplateIndex::ReadNames(MailTemplateIndex::IndexPath(ZAVApp::ResourcesDir(), m_isSupplier)))
        entries.Add(name);
    // The lists reload each time their window is activated, a click that activates it
    // included. A list filled anew has its entries placed only later in the main loop, so that
    // the click would find none under the pointer: an unchanged list is left as it is.
    if (entries == GetStrings())
        return;
    // The chosen entry stays chosen across a reload (a popup menu closing activates the window
    // too), or the menu's command would act on none.
    const int selection = GetSelection();
    const wxString chosen = selection == wxNOT_FOUND ? wxString() : GetString(selection);
    Clear();
    Append(entries);
    if (selection == wxNOT_FOUND)
        return;
    // The same place first: a name may stand twice in the index.
    if (selection < int(GetCount()) && GetString(selection) == chosen)
        SetSelection(selection);
    else if (const int found = FindString(chosen, true); found != wxNOT_FOUND)
        SetSelection(found);
}

void MailTemplatesListBox::AddPopupMenu()
{
    m_popupMenu.reset(new wxMenu);
    m_popupMenu->Append(ID_EDIT_TEMPLATE, "Edit", "Edit selected template");
    m_popupMenu->Append(ID_RENAME_TEMPLATE, "Rename", "Rename selected template");
}

wxString MailTemplatesListBox::TemplatePath(int index) const
{
    if (index <= 0 || index >= int(GetCount()))
        return wxString();
    const wxString folder = ZAVApp::ResourcesDir();
    if (m_isSupplier && index == 1)
        return folder + MailTemplateIndex::orderTemplate;
    if (m_isSupplier && index == 2)
        return folder + MailTemplateIndex::claimTemplate;
    return MailTemplateIndex::TemplatePath(folder, GetString(index), m_isSupplier);
}

bool MailTemplatesListBox::IsListedTemplate(int index) const
{
    return index > (m_isSupplier ? 2 : 0) && index < int(GetCount()) && !GetString(index).empty();
}

void MailTemplatesListBox::OnRightDown(wxMouseEvent& event)
{
    // The menu acts on the entry under the pointer, chosen before the menu opens; a click
    // below the entries chooses none. The toolkit's own handling of the button is left out:
    // it would move the choice again.
    SetFocus();
    m_rightClicked = HitTest(event.GetPosition());
    SetSelection(m_rightClicked);
}

void MailTemplatesListBox::OnRightUp(wxMouseEvent& event)
{
    if (!m_popupMenu)
        return;
    // A list that takes the focus only now, its window activated by the click, selects its
    // cursor entry again meanwhile: the menu is for what was under the pointer.
    if (m_rightClicked != kNoRightClick)
        SetSelection(m_rightClicked);
    m_rightClicked = kNoRightClick;
    const int row = GetSelection();
    m_popupMenu->Enable(ID_EDIT_TEMPLATE, !TemplatePath(row).empty());
    m_popupMenu->Enable(ID_RENAME_TEMPLATE, IsListedTemplate(row));
    PopupMenu(m_popupMenu.get(), event.GetPosition());
}

void MailTemplatesListBox::OnEditEmail(wxCommandEvent&)
{
    EditEmailTemplate();
}

void MailTemplatesListBox::OnRenameEmail(wxCommandEvent&)
{
    RenameEmailTemplate();
}

void MailTemplatesListBox::OpenComposer(const wxString& title, const wxString& path)
{
    // Inside a modal dialog (the options, the template chooser) a frame would get no input on
    // this toolkit and close unsaved with the dialog: the composer is modal there too.
    const auto* dialog = dynamic_cast<const wxDialog*>(wxGetTopLevelParent(this));
    if (dialog && dialog->IsModal())
    {
        MailDlg composer(this, title);
        composer.CentreOnScreen();
        composer.GetPanel()->SetTemplate(path, true);
        if (composer.ShowModal() == wxID_OK)
            LoadEmailTemplates();
        return;
    }
    MailFrame* frame = new MailFrame(this, wxID_ANY, title);
    frame->CentreOnScreen();
    frame->SetTemplate(path, true);
    FormLayout::ShowInPlace(frame);
}

void MailTemplatesListBox::EditEmailTemplate()
{
    const wxString path = TemplatePath(GetSelection());
    if (!path.empty())
        OpenComposer("Edit email template", path);
}

void MailTemplatesListBox::AddEmailTemplate()
{
    const wxString name = AskName(this, "Enter template name", "New email template", wxString());
    if (!name.empty())
        OpenComposer("New email template", MailTemplateIndex::TemplatePath(ZAVApp::ResourcesDir(), name, m_isSupplier));
}

void MailTemplatesListBox::RenameEmailTemplate()
{
    const int selection = GetSelection();
    if (!IsListedTemplate(selection))
        return;
    const wxString oldName = GetString(selection);
    const wxString newName = AskName(this, "Enter template new name", "Rename email template", oldName);
    if (newName.empty())
        return;
    const wxString folder = ZAVApp::ResourcesDir();
    const wxString oldPath = MailTemplateIndex::TemplatePath(folder, oldName, m_isSupplier);
    const wxString newPath = MailTemplateIndex::TemplatePath(folder, newName, m_isSupplier);
    if (wxFileName::FileExists(newPath) || !wxRenameFile(oldPath, newPath, false))
    {
        wxLogError("Couldn't rename template");
        return;
    }
    if (MailTemplateIndex::RenameName(MailTemplateIndex::IndexPath(folder, m_isSupplier), oldName, newName))
        LoadEmailTemplates();
}

void MailTemplatesListBox::DeleteEmailTemplate()
{
    const int selection = GetSelection();
    if (!IsListedTemplate(selection))
        return;
    const wxString name = GetString(selection);
    const wxString folder = ZAVApp::ResourcesDir();
    const wxString path = MailTemplateIndex::TemplatePath(folder, name, m_isSupplier);
    if (wxFileName::FileExists(path))
    {
        // A file that stays is not reported: its name leaves the index all the same.
        wxLogNull quiet;
        wxRemoveFile(path);
    }
    if (MailTemplateIndex::RemoveName(MailTemplateIndex::IndexPath(folder, m_isSupplier), name))
        LoadEmailTemplates();
}
