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

// What goes out once the order is committed: files only, never a window that waits for the
// user. False when it could not go out (the order stays stored).
using Delivery = std::function<bool()>;

// A file written under a temporary name beside its place and moved there by Place, so that
// it appears whole and only for an order that was stored; one never placed is removed.
class PendingFile
{
public:
    explicit PendingFile(const wxString& path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // As WriteFile, under the temporary name.
    bool Write(const wxString& text);
    // False, with the warning of WriteFile, when it cannot be moved into place.
    bool Place();

private:
    wxString m_path;
    wxString m_written; // the temporary name, while written and not placed
};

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
bool Send(int supplierId, int orderId, const std::vector<OrderItemRow*>& lines, const Delivery& deliver);
} // namespace PurchaseOrder
