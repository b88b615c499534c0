#pragma once

#include "common/ZAVRowArray.h"

#include <wx/string.h>

// What a column's cells hold, as the list that adds the column declares it. A column of codes,
// numbers or dates is as wide as its values need, on screen and on paper, and is never cut; a
// column of titles or names keeps the start of each one whatever the window leaves; text
// columns share the rest.
enum class ColumnHolds
{
    Text,
    Title,  // a book's title
    Name,   // a client's, supplier's or author's name
    Isbn,
    Date,
    Number, // a count, a quantity or a record's number
    Amount, // a sum of money
    Code,   // an account or invoice number, an e-mail address: letters and digits that mean
            // nothing cut, continued on the next line on paper rather than cut
    Postcode // short letters and digits that mean nothing cut or broken: whole on one line
};

// Describes one column of a list. A width at or above 0 is a percent of the width left after
// the fixed columns and the columns of codes and numbers; below 0 it is a fixed width of that
// many pixels. No column is narrower than its header.
struct ZAVColHeader
{
    wxString label;               // title, and the column's configuration key
    int width = 10;
    int fieldId = 0;              // which row field the derived list shows
    ZAVSortFunc sortFunc = nullptr;
    bool copy = true;             // copied by "Copy columns (selection)"; the user's choice
    bool print = true;            // printed in the current printout
    bool printable = true;        // copied by "Copy" and printed; never for a fixed column
    int printPercent = 10;        // share of the printed line width
    bool rightAlign = false;      // printed right-aligned
    bool clip = true;             // a right-aligned printed cell is shortened to fit
    wxString longest;             // the longest value usually shown, never cut on screen;
                                  // the column is then as wide as it needs
    wxString usual;               // for a text column, the longest value usually shown: the
                                  // column shares what is left, never below that
    ColumnHolds holds = ColumnHolds::Text;
    wxString atLeast;             // for a title or a name, the start that always shows, cut
                                  // after it, however narrow the window

    // A column of codes or numbers: as wide as its values, never sharing the room left.
    bool ShownWhole() const { return !longest.empty() || rightAlign; }
};
