#pragma once

#include <wx/string.h>

#include <utility>

class mysqlDb;

// What became of a read a window asked for: read (a list read whole, however short, or a
// record found), the record not found, or not read at all (no connection, the server silent,
// a statement refused). The three are never one another: "could not be read" is not "read,
// nothing found". There is no truth value to slip into an `if`, and a call that drops it does
// not build (the build turns an ignored result into an error): every caller says which of the
// three it goes on with.
class [[nodiscard]] ReadOutcome
{
public:
    enum class Kind
    {
        Read,
        NotFound,
        Unread
    };

    static ReadOutcome Read() { return ReadOutcome(Kind::Read); }
    static ReadOutcome NotFound() { return ReadOutcome(Kind::NotFound); }
    // Not read: `why` is in the user's words ("the server did not answer"), never the client
    // library's text; `error` the server's number, 0 when the program itself gave up (no
    // connection).
    static ReadOutcome Unread(const wxString& why = wxString(), unsigned error = 0)
    {
        ReadOutcome outcome(Kind::Unread);
        outcome.m_why = why;
        outcome.m_error = error;
        return outcome;
    }
    // Not read on `db`: its last failure, told in words (the server silent or gone, a row
    // held elsewhere, a refusal), never the library's own text.
    static ReadOutcome UnreadOn(const mysqlDb* db);
    // Read when `read`, else Unread on `db`: for a statement whose rows were all taken.
    static ReadOutcome Of(bool read, const mysqlDb* db) { return read ? Read() : UnreadOn(db); }

    Kind GetKind() const { return m_kind; }
    bool IsRead() const { return m_kind == Kind::Read; }
    bool IsNotFound() const { return m_kind == Kind::NotFound; }
    bool IsUnread() const { return m_kind == Kind::Unread; }
    // Why it was not read, in words; empty for a read and when nothing more is known.
    const wxString& Why() const { return m_why; }
    unsigned Error() const { return m_error; }

    // The outcome to hand on once the caller has looked at this one: for a function that
    // returns what a read it called returned.
    ReadOutcome Pass() const { return *this; }

private:
    explicit ReadOutcome(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    wxString m_why;
    unsigned m_error = 0;
};

// A value read from the database with its outcome: the value is there only when it was read.
template <typename T>
class [[nodiscard]] ReadValue
{
public:
    ReadValue(ReadOutcome outcome) : m_outcome(std::move(outcome)) {}
    ReadValue(T value) : m_outcome(ReadOutcome::Read()), m_value(std::move(value)) {}

    const ReadOutcome& Outcome() const { return m_outcome; }
    bool IsRead() const { return m_outcome.IsRead(); }
    bool IsNotFound() const { return m_outcome.IsNotFound(); }
    bool IsUnread() const { return m_outcome.IsUnread(); }
    // The value read; a default value when it was not (the caller looked at Outcome first).
    const T& Value() const { return m_value; }

private:
    ReadOutcome m_outcome;
    T m_value{};
};
