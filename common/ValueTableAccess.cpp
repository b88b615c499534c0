#include "common/ValueTableAccess.h"

#include <wx/intl.h>

namespace ValueTable
{
namespace
{
struct Info
{
    const char* table;
    const char* referrer;
    const char* referrerColumn;
};

// Indexed by table number - 1.
const Info infos[] = {
    {"categories", "books", "books.categories_id"},
    {"addresstypes", "addresses", "addresses.addresstypes_id"},
    {"addresstypes", "addresses", "addresses.addresstypes_id"},
    {"phonetypes", "phones", "phones.phonetypes_id"},
    {"phonetypes", "phones", "phones.phonetypes_id"},
    {"displaycategories", "books", "books.displaycategories_id"},
    {"bindings", "books", "books.bindings_id"},
    {"publishers", "books", "books.publishers_id"},
    {"vatrates", "books", "books.vatrates_id"},
    {"authortypes", "book_has_author", "book_has_author.authortypes_id"},
    {"ordertreatments", "orders", "orders.ordertreatments_id"},
    {"paymentmethods", "contacts", "contacts.paymentmethods_id"},
    {"countries", "places", "places.countries_id"},
};

const Info* Find(int number)
{
    if (number < 1 || number > 13)
        return nullptr;
    return &infos[number - 1];
}
} // namespace

wxString Name(int number)
{
    const Info* info = Find(number);
    return info ? wxString(info->table) : wxString();
}

wxString PartName(int number)
{
    static const char* const small[] = {
        "the categories",   "the address types", "the address types", "the phone types",
        "the phone types",  "the display categories", "the bindings", "the publishers",
        "the VAT rates",    "the author types",  "the order treatments", "the payment methods",
        "the countries"};
    switch (number)
    {
    case 1001: return _("the places");
    case 1002: return _("the authors");
    case 1003: return _("the suppliers");
    case 1004: return _("the claims");
    default: return Find(number) ? wxGetTranslation(small[number - 1]) : _("the values");
    }
}

bool HoldsRates(int number)
{
    return Name(number) == "vatrates";
}

int Kind(int number)
{
    switch (number)
    {
    case 2:
    case 4: return 1;
    case 3:
    case 5: return 0;
    default: return -1;
    }
}

wxString KindColumn(int number)
{
    switch (number)
    {
    case 2:
    case 3: return "addresstypes.supplierAddressType";
    case 4:
    case 5: return "phonetypes.supplierPhoneType";
    default: return wxString();
    }
}

wxString OrderColumn(int number)
{
    if (number == 9)
        return "vatrates.rate";
    return Name(number) + ".name";
}

bool Referrer(int number, wxString* table, wxString* column)
{
    const Info* info = Find(number);
    if (!info)
        return false;
    *table = info->referrer;
    *column = info->referrerColumn;
    return true;
}
} // namespace ValueTable
