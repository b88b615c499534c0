#include "common/ValuesCtrls.h"

#include "common/ReadStatus.h"
#include "common/ValueTableAccess.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <vector>

namespace
{
// Both controls refill alike: clear, reload, append in row order, select the last default.
// Rows that could not be read again are those read before: the control never looks emptied.
bool Refill(wxItemContainer& control, ValuesBox& values, int argument)
{
    control.Clear();
    const bool read = values.GetValues(argument);
    int defaultIndex = wxNOT_FOUND;
    for (int i = 0; i < values.GetRowCount(); ++i)
    {
        control.Append(values.GetRows()[i].label);
        if (values.GetItemIsDefault(i))
            defaultIndex = i;
    }
    if (defaultIndex != wxNOT_FOUND)
        control.SetSelection(defaultIndex);
    return read;
}
} // namespace

ValuesListBox::ValuesListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             int n, const wxString choices[], long style,
                             const wxValidator& validator, const wxString& name)
    : wxListBox(parent, id, pos, size, n, choices, style, validator, name)
{
}

ReadOutcome ValuesListBox::GetListValues(int argument)
{
    const bool read = ReadStatus::NoteFor(this, ValueTable::PartName(GetTableNumber()), Refill(*this, *this, argument));
    return read ? ReadOutcome::Read() : ReadOutcome::Unread();
}

bool ValuesListBox::RefuseUnread(const wxString& refusal) const
{
    if (IsRead())
        return false;
    ReadStatus::Refuse(refusal, ValueTable::PartName(GetTableNumber()));
    return true;
}

ValuesComboBox::ValuesComboBox(wxWindow* parent, wxWindowID id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, int n,
                               const wxString choices[], long style,
                               const wxValidator& validator, const wxString& name)
    : wxComboBox(parent, id, value, pos, size, n, choices, style, validator, name)
{
}

bool ValuesComboBox::GetComboValues(int argument)
{
    const bool read = Refill(*this, *this, argument);
    if (read && m_wants)
    {
        const int index = GetItem(m_wantedId);
        if (index != wxNOT_FOUND || m_wantedId == 0)
            SetSelection(index);
        m_wants = false;
    }
    ReadStatus::NoteFor(this, PartName(), read);
    m_fittedRoom = -1;
    if (m_keepNumbers)
        FitEntries();
    return read;
}

wxString ValuesComboBox::PartName() const
{
    return ValueTable::PartName(GetTableNumber());
}

void ValuesComboBox::KeepNumbersInSight()
{
    if (!m_keepNumbers)
    {
        Bind(wxEVT_SIZE, &ValuesComboBox::OnSize, this);
        Bind(wxEVT_TEXT, [this](wxCommandEvent& event) { event.Skip(!m_fitting); });
    }
    m_keepNumbers = true;
    FitEntries();
}

void ValuesComboBox::OnSize(wxSizeEvent& event)
{
    event.Skip();
    FitEntries();
}

void ValuesComboBox::FitEntries()
{
    // The text's room is the box less what the box itself draws around a text.
    const int room = GetSize().x - GetSizeFromTextSize(0).x;
    if (room <= 0 || room == m_fittedRoom)
        return;
    m_fittedRoom = room;
    const int selection = GetSelection();
    // Shortening the entries is no edit of the user's.
    m_fitting = true;
    GTKDisableEvents();
    for (int i = 0; i < GetRowCount() && i < static_cast<int>(GetCount()); ++i)
    {
        const wxString text = ValueLabels::FitKeepingNumber(
            GetRows()[i].label, room, [this](const wxString& t) { return GetTextExtent(t).x; });
        if (GetString(i) != text)
            SetString(i, text);
    }
    // GTK leaves the shown text as it was when the chosen entry's text changes; choosing
    // no entry and then the same one again shows its new text.
    if (selection != wxNOT_FOUND)
    {
        wxComboBox::SetSelection(wxNOT_FOUND);
        wxComboBox::SetSelection(selection);
    }
    GTKEnableEvents();
    m_fitting = false;
}

void ValuesComboBox::SetSelection(int n)
{
    wxComboBox::SetSelection(n);
    // SetValue refuses an empty text in a read-only combo; ChangeValue does not, and sends
    // no event for a change the program made itself.
    if (n == wxNOT_FOUND)
        ChangeValue(wxEmptyString);
}

namespace
{
// Whether `typed` is the text of entry `index` of `box`: as shown, or as the row of a picker
// reads, whole or without the default's marker.
bool IsEntryText(const wxComboBox* box, int index, const wxString& typed)
{
    if (box->GetString(static_cast<unsigned>(index)) == typed)
        return true;
    const auto* values = dynamic_cast<const ValuesComboBox*>(box);
    return values && index < values->GetRowCount() &&
           (values->GetRows()[static_cast<size_t>(index)].label == typed || values->GetItemValue(index) == typed);
}

wxString TypedText(const wxComboBox* box)
{
    wxString typed = box->GetValue();
    typed.Trim(true).Trim(false);
    return typed;
}
} // namespace

int HeldEntry(const wxComboBox* box)
{
    const int selection = box->GetSelection();
    const wxString shown = box->GetValue();
    // GTK leaves the chosen entry as it was while its text is typed over.
    if (selection != wxNOT_FOUND && (box->HasFlag(wxCB_READONLY) || shown == box->GetString(static_cast<unsigned>(selection))))
        return selection;
    if (box->HasFlag(wxCB_READONLY))
        return wxNOT_FOUND;
    const wxString typed = TypedText(box);
    if (typed.empty())
        return wxNOT_FOUND;
    for (unsigned i = 0; i < box->GetCount(); ++i)
        if (IsEntryText(box, static_cast<int>(i), typed))
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

bool TypedTextIsAnEntry(const wxComboBox* box, const wxString& entries, const wxString& refusal)
{
    if (HeldEntry(box) != wxNOT_FOUND || TypedText(box).empty())
        return true;
    wxLogWarning(_("%s: \"%s\" is none of %s\nChoose one from the list"), refusal, TypedText(box), entries);
    return false;
}

bool ValuesComboBox::HeldId(const wxString& refusal, int* id) const
{
    if (!TypedTextIsAnEntry(this, PartName(), refusal))
        return false;
    *id = SelectedId(this);
    return true;
}

int SelectedId(const ValuesComboBox* picker)
{
    const int id = picker->GetItemId(HeldEntry(picker));
    return id < 0 ? 0 : id;
}

void SelectId(ValuesComboBox* picker, int id)
{
    const int index = picker->GetItem(id);
    if (index != -1)
        picker->SetSelection(index);
    if (!picker->IsRead())
        picker->Want(id);
}

void ShowChoice(ValuesComboBox* picker, int id)
{
    SelectId(picker, id);
    if (picker->IsRead() && picker->GetItem(id) == -1)
        picker->SetSelection(wxNOT_FOUND);
}

namespace
{
void UnreadPickers(wxWindow* window, std::vector<ValuesComboBox*>* unread)
{
    if (auto* picker = dynamic_cast<ValuesComboBox*>(window))
        if (!picker->IsRead())
            unread->push_back(picker);
    for (wxWindow* child : window->GetChildren())
        UnreadPickers(child, unread);
}

void AddName(std::vector<wxString>* names, const wxString& name)
{
    if (std::find(names->begin(), names->end(), name) == names->end())
        names->push_back(name);
}
} // namespace

bool PickersReadForSave(wxWindow* window, const wxString& refusal)
{
    std::vector<ValuesComboBox*> unread;
    UnreadPickers(window, &unread);
    if (unread.empty())
        return true;
    std::vector<wxString> stillUnread;
    std::vector<wxString> toCheck;
    for (ValuesComboBox* picker : unread)
    {
        const bool wants = picker->Wants();
        const int wanted = picker->WantedId();
        if (!picker->GetComboValues(0))
            AddName(&stillUnread, picker->PartName());
        else if (!wants || SelectedId(picker) != wanted)
            AddName(&toCheck, picker->PartName());
    }
    if (!stillUnread.empty())
        ReadStatus::Refuse(refusal, ReadStatus::Join(stillUnread));
    else if (!toCheck.empty())
        wxLogWarning(_("%s: %s were read again, check what is chosen"), refusal, ReadStatus::Join(toCheck));
    return stillUnread.empty() && toCheck.empty();
}
