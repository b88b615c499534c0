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
    int least = 0;   // its heading, and its widest value for a whole column, or the start
                     // of a title or a name that always shows
    int wanted = 0;  // a code's or a text's heading and widest value; ignored for the others
    int percent = 0; // a text column's share of what is left
    int floor = 0;   // what it keeps on a line too short for every column's least: its
                     // heading and its one-word values whole (a whole column keeps its least)
    bool title = false; // a column of titles: on a short line it gives up its room first
};

// The columns' widths on a line of `line` units. Whole columns take their least; codes then
// take what their widest value needs as long as the text columns keep their least, else they
// share the room between their least and what they want. A text column whose widest value
// fits its part of what is left, by the percents, takes just that; the others share the rest
// by their percents, none below its least unless the rest cannot give every one its least. A
// line of numbers and codes alone gives its room left to its columns by their percents. A line
// too short for every column's least takes the room from the titles first, then from the other
// texts, then from the codes, each down to its floor, so that headings and one-word values stay
// whole; shorter still, the codes and texts are narrowed below their floors, then every column
// alike, so that nothing crosses the page's edge.
std::vector<int> ShareLine(const std::vector<ColumnNeed>& columns, int line);
