#pragma once

#include "data/Money.h"

#include <wx/datetime.h>
#include <wx/string.h>

// Builders of SQL text fragments. Each takes the text built so far and returns it extended.
// Text values are quoted and escaped; numbers formatted here and column names written in the
// program are the only operands written raw. Numbers are written in the C locale, so a
// comma-decimal user locale cannot change a statement.
//
// The builders are static and have no connection at hand, so Escape applies the client
// library's rules to the characters themselves: on the connection's UTF-8 it gives the same
// text as mysql_real_escape_string.
class wxSQL
{
public:
    static wxString Escape(const wxString& value);
    // The value as a LIKE pattern that matches exactly it (before Escape).
    static wxString LikeLiteral(const wxString& value);

    static wxString NewSelect(const wxString& table);
    static wxString AddField(const wxString& stmt, const wxString& column);
    static wxString NewFrom(const wxString& stmt, const wxString& tables);
    static wxString AddFrom(const wxString& stmt, const wxString& table);
    static wxString LeftJoin(const wxString& left, const wxString& table, const wxString& columnA,
                             const wxString& columnB);
    static wxString NewWhere(const wxString& stmt, const wxString& where);
    static wxString NewOrder(const wxString& stmt, const wxString& order);
    static wxString GroupBy(const wxString& stmt, const wxString& column);
    static wxString Sum(const wxString& stmt, const wxString& column);
    static wxString NewUpdate(const wxString& table, const wxString& set);

    static wxString AddWhere(const wxString& where, const wxString& condition);
    static wxString Where(const wxString& where, const wxString& column, const wxString& value,
                          bool raw = false);
    static wxString Where(const wxString& where, const wxString& column, const wxString& op,
                          const wxString& value, bool raw = false);
    // Keeps Where(w, c, "<>", "x") from taking the literal "x" for the raw flag.
    static wxString Where(const wxString& where, const wxString& column, const wxString& op,
                          const char* value, bool raw = false)
    {
        return Where(where, column, op, wxString(value), raw);
    }
    static wxString WhereInt(const wxString& where, const wxString& column, int value);
    static wxString WhereInt(const wxString& where, const wxString& column, const wxString& op,
                             int value);
    static wxString WhereDouble(const wxString& where, const wxString& column, double value);
    static wxString WhereFloat(const wxString& where, const wxString& column, float value);
    // Rates compare exactly: "2.40".
    static wxString WhereRate(const wxString& where, const wxString& column, Rate value);
    static wxString WhereDate(const wxString& where, const wxString& column, const wxDateTime& date);
    // The column starts with the value. "%" and "_" in the value match only themselves.
    static wxString WhereLike(const wxString& where, const wxString& column, const wxString& value);
    // The column contains the value, "%" and "_" again matching only themselves.
    static wxString WhereLike2(const wxString& where, const wxString& column, const wxString& value);

    static wxString Set(const wxString& set, const wxString& column, const wxString& value);
    static wxString SetInt(const wxString& set, const wxString& column, int value);
    static wxString SetFloat(const wxString& set, const wxString& column, float value);
    // An amount as its exact decimal text.
    static wxString SetMoney(const wxString& set, const wxString& column, Money value);
    // "column = column + amount": the server adds, so that two stations never overwrite each
    // other's change.
    static wxString SetAddMoney(const wxString& set, const wxString& column, Money amount);

    // "%f" of the C library, but always with a decimal point.
    static wxString FormatNumber(double value);
};
