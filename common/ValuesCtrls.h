#pragma once

#include "common/ValuesBox.h"
#include "data/ReadOutcome.h"

#include <wx/combobox.h>
#include <wx/listbox.h>

// A list box over a lookup table: shows the labels in row order, so the selection index is
// the row index, and preselects the default row when refilled.
class ValuesListBox : public wxListBox, public ValuesBox
{
public:
    ValuesListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, int n = 0, const wxString choices[] = nullptr,
                  long style = 0, const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxListBoxNameStr);
    ~ValuesListBox() override = default;

    // Unread when the rows could not be read: those read before stay shown, and Delete is
    // refused on them (RefuseUnread) until a reload reads them.
    ReadOutcome GetListValues(int argument);
    // True, with the user told "<refusal>: the VAT rates could not be read", when the last
    // reload failed: what the list shows may be gone.
    bool RefuseUnread(const wxString& refusal) const;
};

// The same over a combo box.
class ValuesComboBox : public wxComboBox, public ValuesBox
{
public:
    ValuesComboBox(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   int n = 0, const wxString choices[] = nullptr, long style = 0,
                   const wxValidator& validator = wxDefaultValidator,
                   const wxString& name = wxComboBoxNameStr);
    ~ValuesComboBox() override = default;

    // False when the rows could not be read (see ValuesBox::GetValues). Each refill notes
    // itself in the status of the window it is in (ReadStatus::NoteFor), by PartName.
    bool GetComboValues(int argument);
    // The rows as the user reads them named ("the VAT rates").
    wxString PartName() const;
    // The id of the entry the box holds for a save (SelectedId), 0 for an empty box; false,
    // with the save refused as `refusal` ("The book was not saved") naming the box and the
    // text, when what was typed is no entry's text.
    bool HeldId(const wxString& refusal, int* id) const;
    // A record's choice that the box could not show, its rows unread: the next refill that
    // reads them selects it (no entry for 0) instead of the default.
    bool Wants() const { return m_wants; }
    int WantedId() const { return m_wantedId; }
    void Want(int id)
    {
        m_wants = true;
        m_wantedId = id;
    }

    // From now on, at every refill and whenever the box changes width, an entry too long for
    // the box shows a shortened text that keeps its number in sight (ValueLabels::
    // FitKeepingNumber); the rows keep their whole labels.
    void KeepNumbersInSight();

    // Selecting no entry also empties the field: GTK keeps the last entry's text on screen
    // otherwise, and the user would see a choice that is not the one read back.
    using wxComboBox::SetSelection;
    void SetSelection(int n) override;

private:
    void OnSize(wxSizeEvent& event);
    void FitEntries();

    bool m_wants = false;
    int m_wantedId = 0;
    bool m_keepNumbers = false;
    // While the entries are shortened: an editable box's text follows, which is no edit.
    bool m_fitting = false;
    int m_fittedRoom = -1;
};

// The entry a combo box holds: the one chosen, else, in a box that takes typed text, the one
// whose whole text was typed (as the box shows it, or as its row reads with or without the
// default's marker); wxNOT_FOUND when the box is empty or holds a text that is no entry's.
int HeldEntry(const wxComboBox* box);
// Before a save takes the entry of a box that takes typed text: false, with the save refused
// naming the box by what it holds (`entries`, "the VAT rates") and the text, when the box
// holds a text that is no entry's. A text is never taken as no entry.
bool TypedTextIsAnEntry(const wxComboBox* box, const wxString& entries, const wxString& refusal);

// The id of the picker's entry (HeldEntry), 0 when it holds none.
int SelectedId(const ValuesComboBox* picker);
// Selects the entry of that id when the picker has it; otherwise the selection stays, and a
// picker whose rows could not be read selects it once they are read.
void SelectId(ValuesComboBox* picker, int id);
// Shows a stored record's choice: the entry of that id, or no entry when the picker has none of
// it (0: nothing chosen), never the list's default, which the record does not hold; a picker
// whose rows could not be read selects it once they are read.
void ShowChoice(ValuesComboBox* picker, int id);

// Before `window` stores what its pickers show: every picker in it whose rows could not be
// read is read again. True when none was unread. Otherwise the save is refused with the user
// told why, beginning with `refusal` ("The book was not saved"): the pickers still unread
// are named, or, once read, the pickers that now show a choice the user never saw are named
// to be checked. A picker that shows again the record's own choice needs no check.
bool PickersReadForSave(wxWindow* window, const wxString& refusal);

// The "+" button beside a picker: opens the table's editor (the callback, which shows it
// modally), refills the picker and selects again the entry that was selected before, when
// it is still there; otherwise the refill's default stays.
template <class Editor>
void RefillAfterEditor(ValuesComboBox* picker, Editor openEditor)
{
    const int rememberedId = picker->GetItemId(picker->GetSelection());
    openEditor();
    picker->GetComboValues(0);
    const int index = picker->GetItem(rememberedId);
    if (rememberedId != -1 && index != -1)
        picker->SetSelection(index);
}
