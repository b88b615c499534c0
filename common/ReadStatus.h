#pragma once

#include <wx/string.h>

#include <vector>

class wxWindow;

// What a window has read of the stored data it shows: its record, and each list or picker by
// the words the user knows it by ("the VAT rates", "the addresses"). Every window that shows
// stored data keeps one, notes each read in it, and asks it before an action that needs what
// it shows: what could not be read is told in one line and never acted on as if it were
// empty. Holds no window: the rules are the same for a dialog, a frame or a panel.
//
// Kept for a window (the constructor taking it), it is that window's: every picker inside the
// window notes its own reads in it, so that no window has to remember to.
class ReadStatus
{
public:
    ReadStatus() = default;
    // The status of `window` and of all inside it, for as long as this object lives.
    explicit ReadStatus(const wxWindow* window);
    ~ReadStatus();
    ReadStatus(const ReadStatus&) = delete;
    ReadStatus& operator=(const ReadStatus&) = delete;

    // The status of the nearest of `window` and its parents within its top-level window that
    // keeps one; null when none does.
    static ReadStatus* Of(const wxWindow* window);
    // Notes one read of `part` in the status of `window`'s (Of), if it has one; returns `read`.
    static bool NoteFor(const wxWindow* window, const wxString& part, bool read);
    // "the addresses, the phones and the orders".
    static wxString Join(const std::vector<wxString>& parts);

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

    // Tells in one line what of `window` could not be read and was not told yet, if anything;
    // true when told. A part is told again only after a read of it failed anew.
    bool TellUnread(const wxString& window) const;
    // The same for every status kept for `top` or a window inside it: what a window shows
    // as it opens.
    static void TellUnreadWithin(const wxWindow* top, const wxString& window);
    // Refuses an action that needs `part`: "<refusal>: the VAT rates could not be read".
    static void Refuse(const wxString& refusal, const wxString& part);

private:
    struct Part
    {
        wxString name;
        bool read = true;
        // The user read that it could not be read.
        mutable bool told = false;
    };
    std::vector<Part> m_parts;
    const wxWindow* m_window = nullptr;
    wxString m_record;
    bool m_recordRead = false;
};
