#pragma once

#include <memory>

class CheckInRow;
class wxPrinter;
class wxWindow;

// Address labels go to the label printer, one label per printed document.
namespace AddressLabel
{
// A printer on the label settings, set to one copy; null when there are no label settings.
std::unique_ptr<wxPrinter> NewPrinter();

// Prints the record as an address label. On success the settings chosen become the label
// settings; a printer error is logged as "Printing failed". True when the label printed.
bool Print(wxWindow* parent, wxPrinter& printer, const CheckInRow& record, bool showDialog);
} // namespace AddressLabel
