#pragma once

#include <vector>

// How a printed column may be narrowed to fit the line.
enum class CellFit
{
    Whole,   // numbers, dates, ISBNs and amounts: never narrower than their widest value
    Code,    // account or invoice numbers, e-mail addresses: whole where the line has room,
             // else continued on the row's next lines, never cut
    Text     // titles, names and other texts: share what is left, cut with an ellipsis
};

// What one printed column needs, in the printout's logical units, each width with the gap
// that keeps it apart from the next column.
struct ColumnNeed
{
    CellFit fit = CellFit::Text;
    int least = 0;   // its heading, and its widest value for a whole column, the start of a
                     // title or a name and the one-word values for a text, or a code's least
                     // line (a few letters a line)
    int wanted = 0;  // a code's or a text's heading and widest value; ignored for the others
    int percent = 0; // a text column's share of what is left
    int floor = 0;   // what a text keeps before a code is broken further: its heading and its
                     // one-word values; a code's heading
    int heading = 0; // a text's heading alone, what it keeps when even its one-word values do
                     // not fit
    int usual = 0;   // a code's usual longest value: that much of it stands on one line before
                     // the texts have their least; 0 for its least
    int readable = 0; // a name's readable start (or the whole name, when shorter): kept while a
                      // code can still give room above its least line; 0 for other columns
};

// The columns' widths on a line of `line` units. Whole columns take their least, codes their
// usual length, texts their least. Where the line has room left, the codes take what their
// widest value needs as long as the text columns keep their least, else they share the room
// between their least and what they want; a text column whose widest value fits its part of
// what is left, by the percents, takes just that; the others share the rest by their
// percents, none below its least unless the rest cannot give every one its least. A line of
// numbers and codes alone gives its room left to its columns by their percents. A line too
// short for all that takes the room from the text columns first, titles along with the other
// texts, each in proportion to its room above its one-word values; then from the texts down
// to their headings, names only down to their readable start, so that a code of usual length
// stays on one line; then from the codes down to their least line; then from the names down
// to their headings; then from the codes down to their headings, so that headings stay whole
// as long as the line allows. Shorter still, the codes and texts are narrowed below their
// headings, then every column alike, so that nothing crosses the page's edge.
std::vector<int> ShareLine(const std::vector<ColumnNeed>& columns, int line);

// Whether the line is too short for its whole columns, its codes of usual length and its
// texts' headings and one-word values all at once: the texts would then give up more than the
// end of a title or a name.
bool ShortOfRoom(const std::vector<ColumnNeed>& columns, int line);
