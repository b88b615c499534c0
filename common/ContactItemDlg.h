#pragma once

#include "common/EditorDialogs.h"
#include "common/ReadStatus.h"

class ValuesComboBox;
class wxFlexGridSizer;
class wxSizer;

// Base of the dialogs editing one address or one phone of a contact (a new one until
// LoadValues). OK saves and closes only when the save succeeded; otherwise the dialog stays
// open with what was typed. IsModified() is set by any edit, also when the dialog is then
// cancelled.
class ContactItemDlg : public SavingDlg
{
public:
    // False when the item could not be read (logged): the dialog then holds nothing of it, and
    // SaveValues refuses until a later load reads it.
    virtual bool LoadValues(int itemId) = 0;
    bool IsModified() const { return m_modified; }
    // The item saved or loaded; 0 while a new one is not known stored.
    int GetItemId() const { return m_itemId; }
    // A new item, or a stored one the dialog holds as it was read.
    bool IsRead() const { return m_itemId == 0 || m_readStatus.RecordRead(); }
    // The item as the user reads it named ("Address n° 0003").
    virtual wxString RecordName() const = 0;
    // "The new address of Client n° 0001", "The change of Phone n° 0003 of Supplier n° 0002".
    wxString TriedText() const override;

protected:
    // What the dialog edits, as in "the new address".
    virtual wxString ItemKind() const = 0;

    ContactItemDlg(wxWindow* parent, wxWindowID id, const wxString& title, int contactId,
                   bool client, const wxPoint& pos, const wxSize& size, long style);

    // Opens the editor of the types table `table`, titled after the kind of contact, and
    // refills the types picker afterwards.
    void EditTypes(ValuesComboBox* types, int table, const wxString& clientTitle,
                   const wxString& supplierTitle);

    // Records the outcome of a load of `itemId`: a failed reload of the same item leaves in the
    // dialog what was read before.
    void NoteLoad(int itemId, bool read);
    // True, with the user told, when the dialog never read the stored item it would save.
    bool RefuseUnread() const;

    int m_itemId = 0; // 0 for a new item
    ReadStatus m_readStatus{this};
    int m_contactId;
    bool m_client;
    bool m_modified = false;

private:
    void OnModify(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// The end of both forms: a multi-line "Note" (noteId), "Set as default" (defaultId, checked
// at first), then the OK/Cancel row.
wxSizer* FinishContactItemForm(wxWindow* parent, wxFlexGridSizer* grid, wxWindowID noteId,
                               wxWindowID defaultId, bool callFit, bool setSizer);
