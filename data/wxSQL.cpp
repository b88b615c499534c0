#include "data/wxSQL.h"

#include <clocale>
#include <cstdio>

namespace
{
wxString AndPart(const wxString& where)
{
    return where.empty() ? wxString() : wxString("AND ");
}
} // namespace

wxString wxSQL::Escape(const wxString& value)
{
    wxString escaped;
    escaped.reserve(value.length() + 8);
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it)
    {
        const wxUniChar c = *it;
        switch (c.GetValue())
        {
        case 0:
            escaped += "\\0";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '\'':
            escaped += "\\'";
            break;
        case '"':
            escaped += "\\\"";
            break;
        case 0x1A:
            escaped += "\\Z";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

wxString wxSQL::FormatNumber(double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%f", value);
    // snprintf follows LC_NUMERIC; the server wants a point.
    const char* point = std::localeconv()->decimal_point;
    wxString text = wxString::FromAscii(buffer);
    if (point != nullptr && point[0] != '\0' && wxString::FromAscii(point) != ".")
        text.Replace(wxString::FromAscii(point), ".");
    return text;
}

wxString wxSQL::LikeLiteral(const wxString& value)
{
    // The backslash is LIKE's default escape character.
    wxString literal;
    literal.reserve(value.length() + 4);
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it)
    {
        if (*it == '%' || *it == '_' || *it == '\\')
            literal += '\\';
        literal += *it;
    }
    return literal;
}

wxString wxSQL::NewSelect(const wxString& table)
{
    return "SELECT " + table + ".* ";
}

wxString wxSQL::AddField(const wxString& stmt, const wxString& column)
{
    return stmt + "," + column;
}

wxString wxSQL::NewFrom(const wxString& stmt, const wxString& tables)
{
    return stmt + " FROM (" + tables + ")";
}

wxString wxSQL::AddFrom(const wxString& stmt, const wxString& table)
{
    return stmt.Left(stmt.empty() ? 0 : stmt.length() - 1) + "," + table + ")";
}

wxString wxSQL::LeftJoin(const wxString& left, const wxString& table, const wxString& columnA,
                         const wxString& columnB)
{
    return wxString::Format("%s LEFT JOIN %s ON %s = %s", left, table, columnA, columnB);
}

wxString wxSQL::NewWhere(const wxString& stmt, const wxString& where)
{
    return stmt + " WHERE  " + where;
}

wxString wxSQL::NewOrder(const wxString& stmt, const wxString& order)
{
    return stmt + " ORDER BY  " + order;
}

wxString wxSQL::GroupBy(const wxString& stmt, const wxString& column)
{
    return wxString::Format("%s GROUP BY %s", stmt, column);
}

wxString wxSQL::Sum(const wxString& stmt, const wxString& column)
{
    return stmt + "SELECT SUM(" + column + ") ";
}

wxString wxSQL::NewUpdate(const wxString& table, const wxString& set)
{
    return "UPDATE " + table + " " + set;
}

wxString wxSQL::AddWhere(const wxString& where, const wxString& condition)
{
    if (condition.empty())
        return where;
    return wxString::Format("%s %s %s", where, AndPart(where), condition);
}

wxString wxSQL::Where(const wxString& where, const wxString& column, const wxString& value, bool raw)
{
    if (value.empty())
        return where;
    if (raw)
        return wxString::Format("%s %s %s = %s", where, AndPart(where), column, value);
    return wxString::Format("%s %s %s = '%s'", where, AndPart(where), column, Escape(value));
}

wxString wxSQL::Where(const wxString& where, const wxString& column, const wxString& op,
                      const wxString& value, bool raw)
{
    if (value.empty())
        return where;
    if (raw)
        return wxString::Format("%s %s %s %s %s", where, AndPart(where), column, op, value);
    return wxString::Format("%s %s %s %s '%s'", where, AndPart(where), column, op, Escape(value));
}

wxString wxSQL::WhereInt(const wxString& where, const wxString& column, int value)
{
    return Where(where, column, wxString::Format("%d", value), true);
}

wxString wxSQL::WhereInt(const wxString& where, const wxString& column, const wxString& op, int value)
{
    return Where(where, column, op, wxString::Format("%d", value), false);
}

wxString wxSQL::WhereDouble(const wxString& where, const wxString& column, double value)
{
    return Where(where, column, FormatNumber(value), true);
}

wxString wxSQL::WhereFloat(const wxString& where, const wxString& column, float value)
{
    return Where(where, column, FormatNumber(value), true);
}

wxString wxSQL::WhereDate(const wxString& where, const wxString& column, const wxDateTime& date)
{
    return Where(where, column, date.Format("%Y-%m-%d"), false);
}

wxString wxSQL::WhereLike(const wxString& where, const wxString& column, const wxString& value)
{
    if (value.empty())
        return where;
    return wxString::Format("%s %s %s LIKE '%s%s'", where, AndPart(where), column,
                            Escape(LikeLiteral(value)), "%");
}

wxString wxSQL::WhereLike2(const wxString& where, const wxString& column, const wxString& value)
{
    if (value.empty())
        return where;
    return wxString::Format("%s %s %s LIKE '%s%s%s'", where, AndPart(where), column, "%",
                            Escape(LikeLiteral(value)), "%");
}

wxString wxSQL::Set(const wxString& set, const wxString& column, const wxString& value)
{
    if (value.empty())
        return set;
    return wxString::Format("%s %s %s = '%s'", set, set.empty() ? " SET " : ",", column, Escape(value));
}

wxString wxSQL::SetInt(const wxString& set, const wxString& column, int value)
{
    return Set(set, column, wxString::Format("%d", value));
}

wxString wxSQL::SetFloat(const wxString& set, const wxString& column, float value)
{
    return Set(set, column, FormatNumber(value));
}

wxString wxSQL::WhereRate(const wxString& where, const wxString& column, Rate value)
{
    return Where(where, column, wxString::FromAscii(value.ToText().c_str()), true);
}

wxString wxSQL::SetMoney(const wxString& set, const wxString& column, Money value)
{
    return Set(set, column, wxString::FromAscii(value.ToText().c_str()));
}

wxString wxSQL::SetAddMoney(const wxString& set, const wxString& column, Money amount)
{
    return wxString::Format("%s %s %s = %s + (%s)", set, set.empty() ? " SET " : ",", column,
                            column, wxString::FromAscii(amount.ToText().c_str()));
}
