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

// Writes the text as the program's 8-bit bytes, creating or replacing the file (written whole
// under a name of its own first, never through a link found under either name). False, with
// the warning "Impossible to open file '%s' for writing", when it cannot be written.
bool WriteFile(const wxString& path, const wxString& text);

// What goes out once the order is committed: files only, never a window that waits for the
// user. False when it could not go out (the order stays stored).
using Delivery = std::function<bool()>;
// What is taken back when a send failed and nothing of it is stored. Never called when the
// server may have committed the order without confirming it: that is settled at the next
// start, against the database.
using Withdrawal = std::function<void()>;

// The shop a station writes to. A record of a file belongs to the shop whose database its
// order was sent to, named by its identity (ReadShopIdentity: the identity row its database
// keeps with what its server says of itself) and the database's name: the same shop is found
// however its server is reached (another host name or port for the same server, another node
// of its cluster), and a copy of it, under another name or on another server, is another
// shop. Records written before shops kept an identity name the server as the station logged
// into it ("host:port") instead, and those of an older program its identity row alone.
struct Shop
{
    wxString server;
    wxString database;
    wxString identity; // empty until IdentifyShop read it
};
Shop ShopOf(const wxString& host, unsigned port, const wxString& database);
// Reads the shop's identity from its database. False, with nothing changed, when it cannot be
// read.
bool IdentifyShop(Shop* shop);

// What the user recognises a send by: its number alone may have been handed out again, to
// another station's order.
struct SendLabel
{
    wxString supplier;
    wxDateTime day;
    int lines = 0;
};

// A file written under a temporary name ("<path>.part") beside its place, moved there by
// Place once its order is stored and removed by Withdraw when the order is not, so that the
// supplier never gets a file for an order the database refused, nor half a file.
//
// Before anything is written, a record of the file (its place, supplier, order, shop and the
// key its send stores the order with) is kept in `recordsDir`, a folder on the disk of the
// station that writes the file, and the real place of the folder chosen for it is added to the
// station's list of folders chosen for these files, which a record may place its file in: a program ended between the order's commit and the move
// leaves the record, and the next start against the same shop (SettleUnplaced) finishes what
// it left. Whether the order is stored is asked of the database by the send's key, never by
// the order's number: a number taken by an insert that was undone can be handed out again,
// to another station's order. A record in the database could not serve: it would be rolled
// back with an order never stored, leaving its ".part" unknown, and every station sharing
// the database would find records of files that only another station's disk holds.
class PendingFile
{
public:
    PendingFile(const wxString& path, int supplierId, int orderId, const wxString& recordsDir, const ActionKey& key,
                const Shop& shop, const SendLabel& label = SendLabel());
    // A file neither placed nor withdrawn stays, with its record, for the next start.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Keeps the record, then writes the text as WriteFile does, under the temporary name, to
    // the disk (never through a link found there). Refused, naming the send that holds it, when a record still waiting or a
    // ".part" already holds the file's name: its text would be taken for another order's.
    // Refused too when the shop's identity cannot be read: the record could not be found
    // again. A record or a file that cannot be written whole (a full disk) leaves nothing
    // behind, and the user reads in words that the order was not sent.
    bool Write(const wxString& text);
    // For a stored order: the file goes to the name the user chose, over a file already there
    // (the user chose it in the dialog). False when the file cannot be moved into place, with a
    // warning that the order is stored, the file is not, and where it is; the next start tries
    // again, without replacing anything.
    bool Place();
    // For an order certainly not stored: the file and its record are removed.
    void Withdraw();

private:
    wxString m_path;
    int m_supplierId;
    int m_orderId;
    wxString m_recordsDir;
    ActionKey m_key;
    Shop m_shop;
    SendLabel m_label;
    int m_record = -1; // the record, open and locked while this send runs
    bool m_written = false;
};

// At the program's start, settles every file that a send of this station to `shop` left
// unplaced in `recordsDir`: moved into place when its send's key is stored ("The file of
// purchase order n° %04d was put in place: '%s'"), removed when it was never stored, and left
// for the next start when the database cannot say; one wait and one message for a silent
// server. A record of another shop, or one that another copy of the program is still
// sending, is left alone. One whose order can no longer be told stored (older than the keys
// the database keeps, or from before sends had keys) is told once and left to the user, and
// dropped once its unfinished file is gone. One that cannot be read is told once a run, with
// the unfinished file it names, and stays until that file is put in place or removed; one
// that names a file it may not place (a path stepping out of its folder, another path than
// the one it was written for, a folder this station's user never chose for these files, an
// unfinished file that is a link) is refused and told, and nothing is moved. Either way, when
// its send's key is stored, the user reads that the order is stored and where its file is. A
// file already in place under the name is never replaced: the user is told where the order's
// unfinished file is instead. `shop` needs no identity: it is read here.
void SettleUnplaced(const wxString& recordsDir, const Shop& shop);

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
