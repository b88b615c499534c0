#pragma once

#include <wx/debug.h>
#include <wx/string.h>

#include <utility>

class mysqlDb;
class ReadDone;

// What became of a read a window asked for: read (a list read whole, however short, or a
// record found), the record not found, or not read at all (no connection, the server silent,
// a statement refused). The three are never one another: "could not be read" is not "read,
// nothing found". There is no truth value to slip into an `if`, and a call that drops it as a
// statement of its own does not build (the build turns an ignored result into an error): every
// caller says which of the three it goes on with. The compiler does not see an outcome dropped
// as an arm of a conditional or beside a comma (`a ? Load(x) : Load(y);`, `Load(x), Load(y);`):
// such a statement builds, so the code has none; each read gets an `if` of its own.
class [[nodiscard]] ReadOutcome
{
public:
    enum class Kind
    {
        Read,
        NotFound,
        Unread
    };

    static ReadDone Read();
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
    static ReadOutcome Of(bool read, const mysqlDb* db);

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

protected:
    explicit ReadOutcome(Kind kind) : m_kind(kind) {}

private:
    Kind m_kind;
    wxString m_why;
    unsigned m_error = 0;
};

// What ReadOutcome::Read() makes: an outcome read, of a type of its own so that a ReadValue made
// from it without the value does not build.
class [[nodiscard]] ReadDone : public ReadOutcome
{
public:
    ReadDone() : ReadOutcome(Kind::Read) {}
};

inline ReadDone ReadOutcome::Read()
{
    return ReadDone();
}

inline ReadOutcome ReadOutcome::Of(bool read, const mysqlDb* db)
{
    return read ? Read() : UnreadOn(db);
}

// A value read from the database with its outcome: the value is there only when it was read.
// It is made from the value read, or from an outcome that holds none (not found, not read). An
// outcome that says read, handed over without its value, is the caller's fault: it is asserted
// (a test fails on it) and taken as not read, never as a default value read.
template <typename T>
class [[nodiscard]] ReadValue
{
public:
    ReadValue(ReadOutcome outcome) : m_outcome(std::move(outcome))
    {
        if (m_outcome.IsRead())
        {
            wxFAIL_MSG("a value's outcome says read, but the value was not given");
            m_outcome = ReadOutcome::Unread();
        }
    }
    // A value read is made from the value itself.
    ReadValue(const ReadDone&) = delete;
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
