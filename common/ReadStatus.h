#pragma once

#include <wx/string.h>

#include <vector>

// What a window has read of the stored data it shows: its record, and each list or picker by
// the words the user knows it by ("the VAT rates", "the addresses"). Every window that shows
// stored data keeps one, notes each read in it, and asks it before an action that needs what
// it shows: what could not be read is told in one line and never acted on as if it were
// empty. Holds no window: the rules are the same for a dialog, a frame or a panel.
class ReadStatus
{
public:
    // The window's record, named as the user knows it ("Client n° 0001"); an empty `record` is
    // a new one, with nothing stored to read. A failed read of the record already held leaves
    // it held: the form still shows what was read then.
    void NoteRecord(const wxString& record, bool read);
    // A new record, or one the form holds as it was read.
    bool RecordRead() const { return m_record.empty() || m_recordRead; }
    const wxString& Record() const { return m_record; }

    // Notes one read of a list or picker; returns `read`. A part that was read once and then
    // failed to be read again counts as unread: what it shows may be gone.
    bool Note(const wxString& part, bool read);
    // A part never noted counts as read.
    bool IsRead(const wxString& part) const;
    bool AllRead() const;
    // The parts that could not be read, as a sentence's subject: "the addresses and the
    // phones".
    wxString Unread() const;

    // Tells in one line what of `window` could not be read, if anything; true when told.
    bool TellUnread(const wxString& window) const;
    // Refuses an action that needs `part`: "<refusal>: the VAT rates could not be read".
    static void Refuse(const wxString& refusal, const wxString& part);

private:
    struct Part
    {
        wxString name;
        bool read = true;
    };
    std::vector<Part> m_parts;
    wxString m_record;
    bool m_recordRead = false;
};
