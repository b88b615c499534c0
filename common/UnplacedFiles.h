#pragma once

#include "common/StationRecords.h"
#include "data/UnitOfWork.h"

#include <wx/datetime.h>
#include <wx/string.h>

// The purchase-order files a send of this station writes into the folder its user chose, kept
// on the station's disk until the server tells whether their order is stored, beside the tries
// the server did not confirm (HeldTries), through the same records (StationRecords). Nothing
// here needs a window.
namespace UnplacedFiles
{
// The shop a station writes to (StationRecords::Shop: the records of files name their shop as
// the tries' do).
using Shop = StationRecords::Shop;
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
// station's list of the folders chosen for these files (`chosen-folders` in `recordsDir`),
// which a record may place its file in: a program ended between the order's commit and the move
// leaves the record, and the next start against the same shop (Settle) finishes what it left.
// Whether the order is stored is asked of the database by the send's key, never by the order's
// number: a number taken by an insert that was undone can be handed out again, to another
// station's order. A record in the database could not serve: it would be rolled back with an
// order never stored, leaving its ".part" unknown, and every station sharing the database would
// find records of files that only another station's disk holds.
class PendingFile
{
public:
    PendingFile(const wxString& path, int supplierId, int orderId, const wxString& recordsDir, const ActionKey& key,
                const Shop& shop, const SendLabel& label = SendLabel());
    // A file neither placed nor withdrawn stays, with its record, for the next start.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Keeps the record, then writes the text as the program's 8-bit bytes under the temporary
    // name, to the disk (never through a link found there). Refused, naming the send that holds
    // it, when a record still waiting or a ".part" already holds the file's name: its text would
    // be taken for another order's. Refused too when the shop's identity cannot be read (the
    // record could not be found again), and when the list of the chosen folders cannot be read
    // or is held by another copy of the program: the user reads which file it is and what to
    // do. A record or a file that cannot be written whole (a full disk) leaves nothing behind,
    // and the user reads in words that the order was not sent.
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
// the one it was written for, a folder gone or another than the one chosen for it, a folder
// not in this station's list of chosen folders, an unfinished file that is a link) is refused
// and told, and nothing is moved. Either way, when its send's key is stored, the user reads
// that the order is stored and where its file is, or that where it is now is not known. A file
// already in place under the name is never replaced: the user is told where the order's
// unfinished file is instead. A list of the chosen folders that cannot be read is told once a
// run, with what to do, whether a record waits or not. `shop` needs no identity: it is read
// here.
void Settle(const wxString& recordsDir, const Shop& shop);
} // namespace UnplacedFiles
