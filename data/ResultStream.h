#pragma once

#include <mysql.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>

class mysqlDb;

// A read-only statement whose rows are read one by one as the server sends them, in the
// server's text form. Nothing of the result stays in memory once its row is read, so a list
// of a million rows never holds its result twice, and the statement costs one round trip.
// Texts are the connection's UTF-8 bytes; a list may keep them as they are.
//
// The connection is busy until the last row is read: the destructor reads what is left.
class ResultStream
{
public:
    explicit ResultStream(mysqlDb* db);
    ~ResultStream();

    ResultStream(const ResultStream&) = delete;
    ResultStream& operator=(const ResultStream&) = delete;

    // Sends the statement; false when there is no connection or the server refused it.
    bool Run(const wxString& stmt);
    // The next row; false at the end or when reading failed (then Failed() is true).
    bool Next();
    bool Failed() const { return m_failed; }

    // Column i of the current row, from 0. A NULL reads as empty text, 0 or an invalid date.
    bool IsNull(unsigned i) const { return Raw(i) == nullptr; }
    const char* Bytes(unsigned i) const;
    size_t Length(unsigned i) const;
    wxString Text(unsigned i) const;
    // The text of column i put in *text, or added at its end, made in place: a row's texts
    // cost one allocation each.
    void ReadText(unsigned i, wxString* text) const;
    void AppendText(unsigned i, wxString* text) const;
    int Int(unsigned i) const;
    float Float(unsigned i) const;
    double Double(unsigned i) const;
    // "YYYY-MM-DD" or "YYYY-MM-DD hh:mm:ss"; the zero date is invalid. Without keepSeconds the
    // seconds are left out.
    wxDateTime Date(unsigned i, bool keepSeconds = true) const;
    // The day of such a column as "dd-mm-yyyy" ("%d-%m-%Y"); empty for the zero date.
    wxString DayText(unsigned i) const;
    // The same put in *text; with `withTime`, followed by the time as " hhHmm" ("%d-%m-%Y
    // %Hh%M"), and empty when the column holds no time of day.
    void ReadDayText(unsigned i, wxString* text, bool withTime = false) const;

private:
    const char* Raw(unsigned i) const;
    void Finish();
    // Logs what failed with the server's reason, kept on the connection.
    void Fail(const char* what);

    mysqlDb* m_db = nullptr;
    MYSQL* m_handle = nullptr;
    MYSQL_RES* m_result = nullptr;
    MYSQL_ROW m_row = nullptr;
    unsigned long* m_lengths = nullptr;
    unsigned m_columns = 0;
    bool m_failed = false;
};
