#include "common/ValuesBox.h"

#include "common/ValueTableAccess.h"
#include "data/BooksTables.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>

namespace ValueLabels
{
wxString Place(const wxString& postcode, const wxString& place, const wxString& country)
{
    return postcode + " " + place + " - " + country;
}

wxString Author(const wxString& lastName, const wxString& firstName, const wxString& note)
{
    wxString label = lastName;
    if (!firstName.empty())
        label += ", " + firstName;
    if (!note.empty())
        label += " !";
    return label;
}

wxString Supplier(const wxString& companyName, int id)
{
    return companyName + wxString::Format(L" (n\u00b0 %04d)", id);
}

wxString FitKeepingNumber(const wxString& label, int width,
                          const std::function<int(const wxString&)>& measure)
{
    if (measure(label) <= width)
        return label;
    const wxString mark = wxString::FromUTF8("\xE2\x80\xA6");
    const size_t numberAt = label.rfind(L" (n\u00b0 ");
    const bool numbered = numberAt != wxString::npos && label.EndsWith(")");
    wxString text = numbered ? label.Left(numberAt) : label;
    const wxString number = numbered ? label.Mid(numberAt) : wxString();
    while (!text.empty() && measure(text + mark + number) > width)
        text.RemoveLast();
    text.Trim();
    // With no room even for the mark beside it, the number is still what tells suppliers
    // of the same name apart.
    return text + mark + number;
}

wxString Claim(const wxString& isbn, const wxString& title, int quantity, const wxString& claim)
{
    wxString label = isbn;
    if (!title.empty())
        label += " - " + title;
    return label + wxString::Format(" - %d - ", quantity) + claim;
}
} // namespace ValueLabels

namespace
{
// Registers a joined text column after the base columns of a table object, read into a
// buffer of another object.
template <size_t N>
void AddJoinedText(mysqlTable& table, const wxString& column, char (&buffer)[N])
{
    table.SetColDefs(table.GetNumCols() - 1, column, DB_DATA_TYPE_TEXT, buffer,
                     MYSQL_TYPE_VAR_STRING, N, false, false, false, true);
}
} // namespace

void ValuesBox::SetSearchValues(const wxString& condition, const wxString& order)
{
    m_condition = condition;
    m_order = order;
}

bool ValuesBox::GetValues(int argument)
{
    switch (m_tableNumber)
    {
    case 1001: m_read = GetValuesPlaces(); break;
    case 1002: m_read = GetValuesAuthors(); break;
    case 1003: m_read = GetValuesSuppliers(); break;
    case 1004: m_read = GetValuesClaims(argument); break;
    default: m_read = GetValuesSmall(); break;
    }
    return m_read;
}

bool ValuesBox::GetValuesSmall()
{
    if (ValueTable::Name(m_tableNumber).empty())
    {
        LogSqlFailure("Error executing SQL Query");
        return false;
    }
    ZAVTables tables;
    bool read = false;
    ValueTable::With(tables, m_tableNumber, [this, &read](auto& table) {
        table.m_orderByClause = ValueTable::OrderColumn(m_tableNumber);
        table.m_fromClause.clear();
        table.m_whereClause.clear();
        const int kind = ValueTable::Kind(m_tableNumber);
        if (kind != -1)
            table.m_whereClause = wxString::Format(kind == 1 ? "%s = 1" : "%s = 0",
                                                   ValueTable::KindColumn(m_tableNumber));
        if (!table.Query(false))
        {
            LogSqlFailure("Error executing SQL Query");
            return;
        }
        m_rows.Clear();
        while (table.GetNext())
        {
            ValueRow row;
            row.id = table.id;
            row.label = ValueTable::Text(table);
            row.rate = ValueTable::RateOf(table);
            row.isDefault = table.isDefault != 0;
            table.ClearMemberVars();
            if (row.isDefault)
                row.label += " *";
            m_rows.Add(row);
        }
        read = !table.RowRefused();
    });
    return read;
}

bool ValuesBox::GetValuesPlaces()
{
    ZAVTables tables;
    if (!tables.GetDb() || !tables.m_countries)
        return false;
    PlacesTable places(tables.GetDb(), 1);
    AddJoinedText(places, "countries.name", tables.m_countries->name);
    m_order = "places.postcode";

    wxString stmt = wxSQL::NewSelect("places");
    stmt = wxSQL::AddField(stmt, "countries.name");
    stmt = wxSQL::NewFrom(stmt, "places");
    stmt = wxSQL::LeftJoin(stmt, "countries", "places.countries_id", "countries.id");
    if (!m_condition.empty())
        stmt = wxSQL::NewWhere(stmt, m_condition);
    stmt = wxSQL::NewOrder(stmt, m_order);

    places.ClearMemberVars();
    tables.m_countries->ClearMemberVars();
    if (!places.QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return false;
    }
    m_rows.Clear();
    while (places.GetNext())
    {
        ValueRow row;
        row.id = places.id;
        row.label = ValueLabels::Place(GetText(places.postcode), GetText(places.place),
                                       GetText(tables.m_countries->name));
        m_rows.Add(row);
        places.ClearMemberVars();
        tables.m_countries->ClearMemberVars();
    }
    return !places.RowRefused();
}

bool ValuesBox::GetValuesAuthors()
{
    ZAVTables tables;
    if (!tables.m_authors)
        return false;
    AuthorsTable& authors = *tables.m_authors;
    authors.m_whereClause.clear();
    authors.m_orderByClause = "authors.lastName";
    authors.m_fromClause.clear();
    if (!authors.Query(false))
    {
        LogSqlFailure("Error executing SQL Query");
        return false;
    }
    m_rows.Clear();
    while (authors.GetNext())
    {
        ValueRow row;
        row.id = authors.id;
        row.label = ValueLabels::Author(GetText(authors.lastName), GetText(authors.firstName),
                                        GetText(authors.note));
        m_rows.Add(row);
        authors.ClearMemberVars();
    }
    return !authors.RowRefused();
}

bool ValuesBox::GetValuesSuppliers()
{
    ZAVTables tables;
    if (!tables.GetDb() || !tables.m_countries)
        return false;
    ContactsTable contacts(tables.GetDb(), 1);
    AddJoinedText(contacts, "countries.name", tables.m_countries->name);
    m_condition = wxString::Format("%s GROUP BY %s",
                                   wxSQL::WhereInt(wxEmptyString, "contacts.isSupplier", 1),
                                   "contacts.id");
    m_order = "contacts.companyName";

    wxString stmt = wxSQL::NewSelect("contacts");
    stmt = wxSQL::AddField(stmt, "countries.name");
    stmt = wxSQL::NewFrom(stmt, "contacts");
    stmt = wxSQL::LeftJoin(stmt, "addresses", "contacts.id", "addresses.contacts_id");
    stmt = wxSQL::LeftJoin(stmt, "places", "addresses.places_id", "places.id");
    stmt = wxSQL::LeftJoin(stmt, "countries", "places.countries_id", "countries.id");
    stmt = wxSQL::NewWhere(stmt, m_condition);
    stmt = wxSQL::NewOrder(stmt, m_order);

    contacts.ClearMemberVars();
    if (!contacts.QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return false;
    }
    m_rows.Clear();
    while (contacts.GetNext())
    {
        ValueRow row;
        row.id = contacts.id;
        row.label = ValueLabels::Supplier(GetText(contacts.companyName), contacts.id);
        m_rows.Add(row);
        contacts.ClearMemberVars();
    }
    return !contacts.RowRefused();
}

bool ValuesBox::GetValuesClaims(int deliveryId)
{
    ZAVTables tables;
    if (!tables.m_claims)
        return false;
    m_condition = wxSQL::WhereInt(wxEmptyString, "claims.deliveries_id", deliveryId);
    m_order = "claims.ISBN";
    ClaimsTable& claims = *tables.m_claims;
    claims.m_whereClause = m_condition;
    claims.m_orderByClause = m_order;
    claims.m_fromClause.clear();
    if (!claims.Query(false))
    {
        LogSqlFailure("Error executing SQL Query");
        return false;
    }
    m_rows.Clear();
    while (claims.GetNext())
    {
        ValueRow row;
        row.id = claims.id;
        row.label = ValueLabels::Claim(GetText(claims.ISBN), GetText(claims.title),
                                       claims.quantity, GetText(claims.claim));
        m_rows.Add(row);
        claims.ClearMemberVars();
    }
    return !claims.RowRefused();
}

const ValueRow* ValuesBox::RowAt(int index) const
{
    if (index < 0 || index >= GetRowCount())
        return nullptr;
    return &m_rows[static_cast<size_t>(index)];
}

int ValuesBox::GetItem(int id) const
{
    for (int i = 0; i < GetRowCount(); ++i)
        if (m_rows[static_cast<size_t>(i)].id == id)
            return i;
    return -1;
}

int ValuesBox::GetItemId(int index) const
{
    const ValueRow* row = RowAt(index);
    return row ? row->id : -1;
}

wxString ValuesBox::GetItemValue(int index) const
{
    const ValueRow* row = RowAt(index);
    if (!row)
        return wxEmptyString;
    if (!row->isDefault)
        return row->label;
    // Only the marker after the last blank goes; the name may hold blanks of its own.
    return row->label.BeforeLast(' ');
}

Rate ValuesBox::GetItemRate(int index) const
{
    const ValueRow* row = RowAt(index);
    return row ? row->rate : Rate();
}

bool ValuesBox::GetItemIsDefault(int index) const
{
    const ValueRow* row = RowAt(index);
    return row && row->isDefault;
}
