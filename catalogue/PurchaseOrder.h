#pragma once

#include "data/UnitOfWork.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class OrderItemRow;

// Sending pending order lines to their supplier as one purchase order, and the files that
// go with it (a CSV file waits on the station's disk to be put in place: UnplacedFiles).
// Nothing here needs a window.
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

// Writes the text as the program's 8-bit bytes, creating or replacing the file (written whole
// under a name of its own first, never through a link found under either name). False, with
// the warning "Impossible to open file '%s' for writing", when it cannot be written.
bool WriteFile(const wxString& path, const wxString& text);

// What goes out once the order is committed: files only, never a window that waits for the
// user. False when it could not go out (the order stays stored).
using Delivery = std::function<bool()>;
// What is taken back when a send failed and nothing of it is stored. Never called when the
// server may have committed the order without confirming it: that is settled at the next
// start, against the database (UnplacedFiles::Settle).
using Withdrawal = std::function<void()>;

// The number of the supplier's next purchase order, taken from the server without storing
// anything, so that the order's printout and file can carry it before the order is written.
// False, with the warning "Error executing SQL INSERT Query", when the server refused.
bool ReserveId(int supplierId, int* orderId);

// Whether every line is still pending for the supplier as the user saw it; the first line
// another station sent, changed or deleted meanwhile is named in a warning. Nothing stays
// open afterwards, so the questions and dialogs of a send can follow.
bool StillPending(int supplierId, const std::vector<OrderItemRow*>& lines);

// In one unit of work: stores purchase order `orderId` of the supplier dated today, links
// every line to it and flags the supplier as having an open order. Committed only when every
// step succeeded; otherwise rolled back with the failure logged, and the database is as it
// was. Only once it is committed is it delivered, so that nothing reaches the supplier for
// an order the database refused; a delivery that fails then is warned of, the order stays.
// A send that failed with nothing stored withdraws what was prepared for it.
//
// The order is stored with `key`, kept by the caller for the order being sent until it is
// known stored: a send repeated after a commit whose answer was lost finds it stored and
// delivers it instead of storing it again. Unknown leaves what was prepared in place, and the
// send kept on disk with `tried` (SendTried) until it is known.
UnitOutcome Send(const ActionKey& key, const TryWords& tried, int supplierId, int orderId,
                 const std::vector<OrderItemRow*>& lines, const Delivery& deliver,
                 const Withdrawal& withdraw = Withdrawal());
// What the user reads of a send whose outcome is not known: "Purchase order n° 0012 of 12:04"
// (now), "sent again".
TryWords SendTried(int orderId);
// The same under a key of its own, for a send that is never repeated.
bool Send(int supplierId, int orderId, const std::vector<OrderItemRow*>& lines, const Delivery& deliver,
          const Withdrawal& withdraw = Withdrawal());
} // namespace PurchaseOrder
