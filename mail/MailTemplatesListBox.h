#pragma once

#include <wx/listbox.h>

#include <memory>

class wxMenu;

// The client or supplier e-mail templates: "[empty]" (and for suppliers "[order]" and
// "[claim]"), then the names of the index file; adds, edits, renames and deletes them.
class MailTemplatesListBox : public wxListBox
{
public:
    MailTemplatesListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, int n = 0, const wxString choices[] = nullptr,
                         long style = 0, const wxValidator& validator = wxDefaultValidator,
                         const wxString& name = wxListBoxNameStr);
    ~MailTemplatesListBox() override;

    // A template name as long as shops usually give, which the list shows whole.
    static constexpr const char* kLongestName = "Nouveautés d'hiver pour les écoles";

    void SetIsSupplier(bool supplier) { m_isSupplier = supplier; }
    bool IsSupplier() const { return m_isSupplier; }
    void LoadEmailTemplates();
    void AddPopupMenu();

    void AddEmailTemplate();
    void EditEmailTemplate();
    void RenameEmailTemplate();
    void DeleteEmailTemplate();

    // The template file of an entry; empty for "[empty]".
    wxString TemplatePath(int index) const;

private:
    void OnEditEmail(wxCommandEvent& event);
    void OnRenameEmail(wxCommandEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);

    // An entry that names a template of the index (not a fixed entry).
    bool IsListedTemplate(int index) const;
    void OpenComposer(const wxString& title, const wxString& path);

    bool m_isSupplier = true;
    std::unique_ptr<wxMenu> m_popupMenu;
    // The entry under the pointer when the right button went down on this list (wxNOT_FOUND
    // below them), until its release; kNoRightClick when it went down elsewhere.
    static constexpr int kNoRightClick = -2;
    int m_rightClicked = kNoRightClick;

    wxDECLARE_EVENT_TABLE();
};
