#pragma once

#include "common/ValueRow.h"

#include <wx/string.h>

#include <functional>

// Texts shown for the entries of the larger lookup lists.
namespace ValueLabels
{
// "1200 Geneva - Switzerland"; a place without a country ends with " - ".
wxString Place(const wxString& postcode, const wxString& place, const wxString& country);
// "Last, First", then " !" when the author has a note.
wxString Author(const wxString& lastName, const wxString& firstName, const wxString& note);
// "Company (n° 0042)".
wxString Supplier(const wxString& companyName, int id);
// The label within `width` as `measure` gives widths. A label that does not fit keeps its
// trailing " (n° 0042)" whole and gives up the end of the text before it, marked by an
// ellipsis: "Diffusion Romande du Li… (n° 0001)". A label without a number loses its end.
wxString FitKeepingNumber(const wxString& label, int width,
                          const std::function<int(const wxString&)>& measure);
// "ISBN - title - 3 - claim"; the title part drops out when the title is empty.
wxString Claim(const wxString& isbn, const wxString& title, int quantity, const wxString& claim);
} // namespace ValueLabels

// Id-to-label lookup over one lookup table chosen by number: 1 to 13 are the small value
// tables (categories ... countries), 1001 places, 1002 authors, 1003 suppliers and 1004 the
// claims of one delivery. Indices are positions in the loaded rows, so a control built on
// the rows turns a selection into an id with GetItemId and back with GetItem.
class ValuesBox
{
public:
    void SetTableNumber(int number) { m_tableNumber = number; }
    int GetTableNumber() const { return m_tableNumber; }
    void SetSearchValues(const wxString& condition, const wxString& order);

    // Reloads the rows; the argument is the delivery of table 1004 and 0 everywhere else.
    // False when they could not be read: the rows read before stay.
    bool GetValues(int argument);
    // The last reload read the rows (none was tried yet counts as unread).
    bool IsRead() const { return m_read; }

    int GetItem(int id) const;
    int GetItemId(int index) const;
    wxString GetItemValue(int index) const;
    // The exact rate of a VAT-rate entry; 0 for other tables and out of range.
    Rate GetItemRate(int index) const;
    bool GetItemIsDefault(int index) const;
    int GetRowCount() const { return static_cast<int>(m_rows.GetCount()); }
    const ArrayOfValueRows& GetRows() const { return m_rows; }

private:
    const ValueRow* RowAt(int index) const;
    bool GetValuesSmall();
    bool GetValuesPlaces();
    bool GetValuesAuthors();
    bool GetValuesSuppliers();
    bool GetValuesClaims(int deliveryId);

    ArrayOfValueRows m_rows;
    int m_tableNumber = 0;
    bool m_read = false;
    wxString m_condition;
    wxString m_order;
};
