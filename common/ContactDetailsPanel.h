#pragma once

#include "common/HeldControls.h"
#include "common/ReadStatus.h"
#include "data/UnitOfWork.h"

#include <wx/scrolwin.h>

class AddressesListCtrl;
class PhonesListCtrl;
class wxTextCtrl;

// Base of the client and supplier editor panels: what both keep about the edited contact and
// what they share: adding and deleting its addresses and phones (a contact never saved is
// saved first), e-mailing it from a chosen template, marking it modified and closing the
// editor. The derived panels give the form,
// its lists and e-mail field, and loading and saving; they bind their controls to the
// handlers below in their own event tables. The form scrolls when the screen is too small
// for it.
class ContactDetailsPanel : public wxScrolledWindow
{
public:
    ContactDetailsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    virtual AddressesListCtrl* GetLcAddresses() { return nullptr; }
    virtual PhonesListCtrl* GetLcPhones() { return nullptr; }
    virtual wxTextCtrl* GetTcEmail() { return nullptr; }
    // False when the contact could not be read (logged): the form then holds nothing of it,
    // and SaveValues refuses until a later load reads it.
    virtual bool LoadValues(int /*contactId*/) { return false; }
    // A successful save of a new contact sets the contact id. A stored contact the form never
    // read is not saved: its empty fields would be written over it.
    virtual bool SaveValues() { return false; }
    // The contact's lists read again from the database; the form's fields stay as typed.
    virtual void ReloadLists() {}
    virtual void OnSendMail(wxCommandEvent& event);
    virtual void OnDelPhone(wxCommandEvent& event);
    virtual void OnAddPhone(wxCommandEvent& event);
    virtual void OnDelAddress(wxCommandEvent& event);
    virtual void OnAddAddress(wxCommandEvent& event);
    virtual void OnModify(wxCommandEvent& event);
    virtual void OnOk(wxCommandEvent& event);
    // While held, every field and button that would change the contact is disabled.
    void OnUpdateUI(wxUpdateUIEvent& event);
    // The editor's title for the stored contact of this id ("Client n° 0042"); empty when the
    // title never changes.
    virtual wxString SavedTitle(int /*contactId*/) const { return wxString(); }

    int GetContactId() const { return m_contactId; }
    // A new contact, or a stored one the form holds as it was read.
    bool IsRead() const { return m_contactId == 0 || m_readStatus.RecordRead(); }
    // What of the contact could not be read: its record and each of its lists.
    const ReadStatus& GetReadStatus() const { return m_readStatus; }
    bool IsModified() const { return m_modified; }
    bool IsClient() const { return m_client; }
    // The last save was not confirmed: the form keeps what was tried, and only saving it again
    // (or closing) is taken, until the server tells whether it was stored.
    bool IsHeld() const { return m_save.IsHeld(); }
    // Leaving a held editor: asks the user, and true once the held save is left to be looked
    // for when the server answers; without `parent` nobody is asked.
    bool LeaveHeld(wxWindow* parent);
    // The same for what else the editor holds that the server did not confirm (a purchase
    // order sent); true when it holds nothing of the kind.
    virtual bool LeaveHeldWork(wxWindow* /*parent*/) { return true; }

protected:
    // After the first save, the editor's title names the stored contact, no longer a new one.
    void ShowSaved();
    // Records the outcome of a load of `contactId`: a failed reload of the same contact leaves
    // on the form what was read before.
    void NoteLoad(int contactId, bool read);
    // True, with the user told, when the form never read the stored contact it would save, or
    // would save a choice of a picker it could not read (PickersReadForSave).
    bool RefuseUnread();
    // Tells in one line which of the contact's lists could not be read.
    void TellUnreadLists() const;
    // What the save tries, as the user reads it while it is held and after it was left.
    TryWords SaveTried() const;

    int m_contactId = 0;    // 0 while the contact has never been saved
    // The editor's save, its key kept until it is known stored: a save repeated after a lost
    // answer never stores the same change twice.
    KeyedSave m_save{[this] { return SaveTried(); }};
    int m_orderPending = 0; // written back unchanged by the derived saves
    bool m_modified = false;
    bool m_client = false;
    ReadStatus m_readStatus{this};

private:
    HeldControls m_heldControls;
    // A contact that was never saved is saved first, when the user agrees.
    bool EnsureSaved();
    template <class Dialog, class List>
    void AddItem(const wxString& title, List* list);

    wxDECLARE_ABSTRACT_CLASS(ContactDetailsPanel);
};
