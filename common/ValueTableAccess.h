#pragma once

#include "data/DbValue.h"
#include "data/TypedNumber.h"
#include "data/ValueTables.h"
#include "data/ZAVTables.h"

#include <wx/string.h>

#include <cstdlib>
#include <string>

// How the small lookup tables 1 to 13 are read and written through a unit of work. Tables 2
// and 3 are the supplier and client kinds of addresstypes, 4 and 5 those of phonetypes.
namespace ValueTable
{
// The table's name, "" outside 1 to 13.
wxString Name(int number);
// The table's rows as the user reads them named in a sentence ("the VAT rates"); also for the
// larger lookups 1001 to 1004.
wxString PartName(int number);
// Whether the table's values are VAT rates rather than names.
bool HoldsRates(int number);
// The characters a value's name holds.
constexpr size_t kNameChars = TextChars(sizeof CategoriesTable::name);
// 1 for the supplier kinds (2, 4), 0 for the client kinds (3, 5), -1 for a table without kinds.
int Kind(int number);
// The qualified kind column of 2 to 5, "" elsewhere.
wxString KindColumn(int number);
// The qualified column the lists are ordered by.
wxString OrderColumn(int number);
// The table and qualified column whose rows point at a value; false outside 1 to 13.
bool Referrer(int number, wxString* table, wxString* column);

template <class T>
wxString Text(const T& row) { return GetText(row.name); }
inline wxString Text(const VatratesTable& row) { return wxString::FromAscii(row.rate.ToText().c_str()); }

template <class T>
Rate RateOf(const T&) { return Rate(); }
inline Rate RateOf(const VatratesTable& row) { return row.rate; }

template <class T>
void SetValueText(T& row, const wxString& text) { SetText(row.name, text); }
// The text of a rate is one the value dialog has read and written back ("7.60").
inline void SetValueText(VatratesTable& row, const wxString& text)
{
    Rate rate;
    row.rate = ReadTypedRate(text, RateLimits(), &rate, nullptr) ? rate : Rate();
}

template <class T>
void SetKind(T&, int) {}
inline void SetKind(AddressTypesTable& row, int kind) { row.supplierAddressType = static_cast<unsigned short>(kind); }
inline void SetKind(PhoneTypesTable& row, int kind) { row.supplierPhoneType = static_cast<unsigned short>(kind); }

// Calls visit with the unit of work's object of table `number`; false when the number is
// not 1 to 13 or the unit of work has no such object (no connection).
template <class Visit>
bool With(ZAVTables& tables, int number, Visit&& visit)
{
    auto call = [&visit](auto& table) {
        if (!table)
            return false;
        visit(*table);
        return true;
    };
    switch (number)
    {
    case 1: return call(tables.m_categories);
    case 2:
    case 3: return call(tables.m_addressTypes);
    case 4:
    case 5: return call(tables.m_phoneTypes);
    case 6: return call(tables.m_displayCategories);
    case 7: return call(tables.m_bindings);
    case 8: return call(tables.m_publishers);
    case 9: return call(tables.m_vatrates);
    case 10: return call(tables.m_authorTypes);
    case 11: return call(tables.m_orderTreatments);
    case 12: return call(tables.m_paymentMethods);
    case 13: return call(tables.m_countries);
    default: return false;
    }
}
} // namespace ValueTable
