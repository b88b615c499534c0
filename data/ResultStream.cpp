#include "data/ResultStream.h"

#include "data/DbValue.h"
#include "data/LocalDate.h"
#include "data/mysqlDb.h"
#include "data/ReleaseOnAnswer.h"

#include <wx/log.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
// Digits at `text` as a number, at most `count` of them; -1 when one is missing.
int Digits(const char* text, size_t length, size_t at, size_t count)
{
    int value = 0;
    for (size_t i = at; i < at + count; ++i)
    {
        if (i >= length || text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
} // namespace

ResultStream::ResultStream(mysqlDb* db) : m_db(db), m_handle(db != nullptr ? db->GetHandle() : nullptr)
{
}

void ResultStream::Fail(const char* what)
{
    // Kept on the connection, so that a lost one names its server once and is not kept.
    const int waitError = errno; // as the failed call left it
    const wxString message = FromDbText(std::string(mysql_error(m_handle)));
    errno = waitError;
    m_db->SetError(mysql_errno(m_handle), message);
    if (!mysqlDb::ServerLost() && !m_db->TellIfCutOff())
        wxLogError("%s, failed\n%s\n", what, message);
    m_failed = true;
}

ResultStream::~ResultStream()
{
    Finish();
}

void ResultStream::Finish()
{
    if (m_result != nullptr)
    {
        // Rows not read yet must leave the connection before it can be used again.
        while (mysql_fetch_row(m_result) != nullptr)
        {
        }
        mysql_free_result(m_result);
    }
    m_result = nullptr;
    m_row = nullptr;
    m_lengths = nullptr;
    m_columns = 0;
}

bool ResultStream::Run(const wxString& stmt)
{
    Finish();
    m_failed = false;
    if (m_handle == nullptr)
    {
        m_failed = true;
        return false;
    }
    const std::string bytes = ToDbText(stmt);
    errno = 0;
    if (mysql_real_query(m_handle, bytes.data(), bytes.size()) != 0)
    {
        Fail("mysql_real_query()");
        return false;
    }
    m_result = mysql_use_result(m_handle);
    if (m_result == nullptr)
    {
        // A statement without rows (none of the lists sends one) has nothing to read.
        m_failed = mysql_field_count(m_handle) != 0;
        return !m_failed;
    }
    m_columns = mysql_num_fields(m_result);
    mysqlDb::NoteServerLost(false);
    return true;
}

bool ResultStream::Next()
{
    if (m_result == nullptr)
        return false;
    m_row = mysql_fetch_row(m_result);
    if (m_row == nullptr)
    {
        if (mysql_errno(m_handle) != 0)
            Fail("mysql_fetch_row()");
        else
            ReleaseOnAnswer::Answered();
        Finish();
        return false;
    }
    ReleaseOnAnswer::Answered();
    m_lengths = mysql_fetch_lengths(m_result);
    return true;
}

const char* ResultStream::Raw(unsigned i) const
{
    return m_row != nullptr && i < m_columns ? m_row[i] : nullptr;
}

const char* ResultStream::Bytes(unsigned i) const
{
    const char* raw = Raw(i);
    return raw != nullptr ? raw : "";
}

size_t ResultStream::Length(unsigned i) const
{
    return Raw(i) != nullptr && m_lengths != nullptr ? m_lengths[i] : 0;
}

wxString ResultStream::Text(unsigned i) const
{
    return FromDbText(Bytes(i), Length(i));
}

void ResultStream::ReadText(unsigned i, wxString* text) const
{
    text->clear();
    AppendDbText(Bytes(i), Length(i), text);
}

void ResultStream::AppendText(unsigned i, wxString* text) const
{
    AppendDbText(Bytes(i), Length(i), text);
}

int ResultStream::Int(unsigned i) const
{
    const char* raw = Raw(i);
    if (raw == nullptr)
        return 0;
    // The server writes a whole number as plain digits, which are read here: a list of a
    // million rows notices the C library's general reading. Anything else goes to it.
    const char* p = raw + (*raw == '-' ? 1 : 0);
    long long value = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9' && digits < 18; ++p, ++digits)
        value = value * 10 + (*p - '0');
    if (*p != '\0' || digits == 0)
        value = std::strtoll(raw, nullptr, 10);
    else if (*raw == '-')
        value = -value;
    return static_cast<int>(value);
}

double ResultStream::Double(unsigned i) const
{
    const char* raw = Raw(i);
    if (raw == nullptr)
        return 0;
    // The server writes numbers with a point whatever the program's locale. Plain decimals
    // are read here, which a list of a million prices notices; the rest goes through the
    // toolkit's locale-free reading.
    const char* p = raw;
    const bool negative = *p == '-';
    if (negative || *p == '+')
        ++p;
    double number = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        number = number * 10 + (*p - '0');
    if (*p == '.')
    {
        double fraction = 0;
        double scale = 1;
        for (++p; *p >= '0' && *p <= '9' && scale < 1e15; ++p)
        {
            fraction = fraction * 10 + (*p - '0');
            scale *= 10;
        }
        while (*p >= '0' && *p <= '9')
            ++p;
        number += fraction / scale;
    }
    if (*p != '\0')
    {
        number = 0;
        return wxString::FromAscii(raw).ToCDouble(&number) ? number : 0;
    }
    return negative ? -number : number;
}

float ResultStream::Float(unsigned i) const
{
    return static_cast<float>(Double(i));
}

wxDateTime ResultStream::Date(unsigned i, bool keepSeconds) const
{
    const char* text = Bytes(i);
    const size_t length = Length(i);
    const int year = Digits(text, length, 0, 4);
    const int month = Digits(text, length, 5, 2);
    const int day = Digits(text, length, 8, 2);
    if (year <= 0 || month < 1 || month > 12 || day < 1 || day > 31)
        return wxDateTime();
    int hour = Digits(text, length, 11, 2);
    int minute = Digits(text, length, 14, 2);
    int second = keepSeconds ? Digits(text, length, 17, 2) : 0;
    if (hour < 0 || minute < 0 || second < 0)
        hour = minute = second = 0;
    return LocalDate::Make(year, month, day, hour, minute, second);
}

wxString ResultStream::DayText(unsigned i) const
{
    wxString text;
    ReadDayText(i, &text);
    return text;
}

void ResultStream::ReadDayText(unsigned i, wxString* text, bool withTime) const
{
    text->clear();
    const char* bytes = Bytes(i);
    const size_t length = Length(i);
    const int year = Digits(bytes, length, 0, 4);
    const int month = Digits(bytes, length, 5, 2);
    const int day = Digits(bytes, length, 8, 2);
    if (year <= 0 || month < 1 || day < 1)
        return;
    // "YYYY-MM-DD hh:mm": the time's digits are taken as the server wrote them.
    if (withTime && length < 16)
        return;
    const wchar_t shown[] = {wchar_t('0' + day / 10),      wchar_t('0' + day % 10),       L'-',
                             wchar_t('0' + month / 10),    wchar_t('0' + month % 10),     L'-',
                             wchar_t('0' + year / 1000),   wchar_t('0' + year / 100 % 10), wchar_t('0' + year / 10 % 10),
                             wchar_t('0' + year % 10),     L' ',
                             wchar_t(withTime ? bytes[11] : 0), wchar_t(withTime ? bytes[12] : 0), L'h',
                             wchar_t(withTime ? bytes[14] : 0), wchar_t(withTime ? bytes[15] : 0)};
    text->assign(shown, withTime ? 16 : 10);
}
