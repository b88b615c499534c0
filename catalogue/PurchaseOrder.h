#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class OrderItemRow;

// Sending pending order lines to their supplier as one purchase order, and the files that
// go with it. Nothing here needs a window.
namespace PurchaseOrder
{
// The four parts of a line as the order shows them: ISBN, title, quantity, and the line's
// reference, "%04d-%04d" of client and client order, or "[stock]" for a stock line.
wxArrayString LineFields(const OrderItemRow& line);
// The parts joined by "; ", unchanged (a ";" in a title stays as it is).
wxString LineText(const wxArrayString& fields);
// The lines' texts, each followed by a line feed.
wxString OrderText(const std::vector<wxArrayString>& lines);

// "%04d_%04d_%s.csv" of supplier, purchase order and the day "%d_%m_%Y".
wxString CsvFileName(int supplierId, int orderId, const wxDateTime& day);

// The address the forwarding page sends the browser to: the website as typed, after
// "http://" unless it names its own scheme.
wxString WebsiteUrl(const wxString& website);
// The four lines of the forwarding page, the address escaped for HTML.
wxString WebsitePage(const wxString& website);

// Writes the text as the program's 8-bit bytes, creating or truncating the file. False, with
// the warning "Impossible to open file '%s' for writing", when it cannot be written.
bool WriteFile(const wxString& path, const wxString& text);

// Writes and delivers the order (each line as its fields) by the supplier's method; false
// cancels the order.
using Delivery = std::function<bool(const std::vector<wxArrayString>& lines, int orderId)>;

// In one unit of work: inserts the purchase order of the supplier dated today, links every
// line to it, flags the supplier as having an open order, and only then delivers it, so
// that nothing reaches the supplier for an order the database refused. Committed only when
// every step succeeded; otherwise rolled back with the failure logged, and the database is
// as it was. *orderId receives the new order's id on success.
bool Send(int supplierId, const std::vector<OrderItemRow*>& lines, const Delivery& deliver,
          int* orderId);
} // namespace PurchaseOrder
