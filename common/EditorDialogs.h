#pragma once

#include "common/HeldControls.h"
#include "common/ValueEdits.h"
#include "data/UnitOfWork.h"

#include <wx/dialog.h>

class ValuesListBox;
class wxSizer;

// The fields above a centred OK/Cancel row: the end of every single-record editor form.
wxSizer* FinishEditorForm(wxWindow* parent, wxSizer* fields, bool callFit, bool setSizer);

// A dialog editing one record: OK saves it and closes only when the save succeeded; a failed
// save keeps the dialog open with what was typed, the log telling why. The save is keyed: a
// try the server did not confirm holds the form (only OK again and Cancel are left) until a
// repeat finds out whether it was stored. A held dialog is left (Cancel, Escape, its close box)
// only after the user is told the try may be stored and chooses to leave it.
class SavingDlg : public wxDialog
{
public:
    virtual bool SaveValues() = 0;
    bool IsHeld() const { return m_save.IsHeld(); }
    // What the save tries, as the user recognises it ("The new address of Client n° 0001").
    virtual wxString TriedText() const = 0;
    // What the dialog could not read is said as it is shown.
    int ShowModal() override;

protected:
    SavingDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
              const wxSize& size, long style);

    // What SaveValues stores through.
    KeyedSave m_save;

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    HeldForm m_heldForm;

    wxDECLARE_EVENT_TABLE();
};

// The editor of a lookup table whose rows have their own editor: a list with Add, Edit and
// Delete, each committed at once. A row still in use is not deleted. The derived dialog lays
// out its form, binds its buttons to the handlers below in its own event table, then fills the
// list with FillList.
class ValueListDlg : public wxDialog
{
protected:
    ValueListDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style, wxWindowID listId);

    ValuesListBox* GetList() const;
    void FillList(int tableNumber);
    // Reads the list again; the user is told when it could not be read.
    void Refill();

    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

private:
    // Opens the row editor on the row `id` (0: a new row).
    virtual void ShowEditor(int id) = 0;
    virtual ValueEdits::DeleteResult DeleteValue(int id) = 0;

    wxWindowID m_listId;
};
