#pragma once

#include "data/Money.h"
#include "data/ReadOutcome.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

// One day's takings as the till recorded them: totals by payment type (index 1 cash, 2
// credit card, 3 debit card, 4 other) and one line per VAT rate.
struct DaySales
{
    Money byType[5] = {};
    Money total;
    wxArrayString vatLines;
    // Whether the totals by payment type, and the VAT lines, were read: a figure not read is
    // not known, never 0.00.
    bool totalsRead = false;
    bool vatRead = false;
};

// Reads the day's totals in a unit of work of its own: Unread when a query failed, with what
// was read so far (the flags above say which); the caller tells what it could not read.
ReadOutcome LoadDaySales(const wxDateTime& day, DaySales* sales);

// "33.20 Frs at 2.40% (0.78 Frs)": the gross turnover at a rate and the VAT it contains.
// The VAT is gross × rate / (100 + rate), rounded once to the cent.
wxString DayVatLine(Money gross, Rate rate);
