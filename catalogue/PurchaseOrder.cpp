#include "catalogue/PurchaseOrder.h"

#include "common/StationRecords.h"
#include "data/ConnectionSource.h"
#include "data/WriteAll.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/ShopIdentity.h"
#include "data/TypedNumber.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"
#include "orders/OrderItemRow.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/regex.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const kAborted = "Order process failed or has been aborted";

wxString HtmlEscaped(const wxString& text)
{
    wxString escaped;
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '\'': escaped += "&#39;"; break;
        case '"': escaped += "&quot;"; break;
        default:
            // The file is written in the program's 8-bit text but declares ISO-8859-1; a
            // character reference reads the same under either.
            if (c.IsAscii())
                escaped += c;
            else
                escaped += wxString::Format("&#%u;", unsigned(c.GetValue()));
        }
    }
    return escaped;
}

void FillOrder(OrdersTable& orders, int orderId, int supplierId)
{
    orders.ClearMemberVars();
    orders.id = orderId;
    orders.contacts_id = supplierId;
    SetDate(orders.date, wxDateTime::Today());
}
bool FlagSupplier(ZAVTables& tables, int supplierId)
{
    const wxString set = wxSQL::SetInt(wxString(), "contacts.hasOrderPending", 1);
    const wxString stmt = wxSQL::NewWhere(wxSQL::NewUpdate("contacts", set),
                                          wxSQL::WhereInt(wxString(), "contacts.id", supplierId));
    return tables.m_contacts->Update(stmt);
}

// A file of its own beside `path` ("<path>.new-<random>"), made here and open for writing: never
// a file or a link someone else put there, nor another program's file of the same kind. -1,
// with errno set, when none can be made.
int CreateBeside(const wxString& path, mode_t mode, wxString* made)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        unsigned char random[6];
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return -1;
        *made = path + ".new-";
        for (const unsigned char byte : random)
            *made += wxString::Format("%02x", byte);
        const int fd = open(made->fn_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes the text as the program's 8-bit bytes, synced to the disk when `durable`; `fresh`
// refuses a file already there. False with the system's reason, and nothing left behind: a
// fresh file whose write failed is removed (a full disk leaves it empty otherwise), and a file
// written over is written under a name of its own first, so that it is never left half
// written. Nothing is ever written through a link found under either name.
// *opened tells a file that could not even be opened from one whose write failed.
bool WriteBytes(const wxString& path, const wxString& text, bool durable, bool fresh, wxString* reason,
                bool* opened = nullptr)
{
    const std::string bytes = ToMacRoman(text);
    wxString written = path;
    const int fd = fresh ? open(path.fn_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0666)
                         : CreateBeside(path, 0666, &written);
    if (opened)
        *opened = fd >= 0;
    if (fd < 0)
    {
        *reason = wxSysErrorMsgStr(errno);
        return false;
    }
    bool whole = WriteAll(fd, bytes);
    whole = whole && (!durable || fsync(fd) == 0);
    int error = errno;
    whole = close(fd) == 0 && whole;
    if (whole && !fresh && rename(written.fn_str(), path.fn_str()) != 0)
        whole = false;
    if (!whole)
    {
        error = errno == 0 ? error : errno;
        unlink(written.fn_str());
        *reason = wxSysErrorMsgStr(error);
    }
    return whole;
}

wxString FolderOf(const wxString& path)
{
    return path.BeforeLast('/').empty() ? wxString("/") : path.BeforeLast('/');
}

// A file a send still has to put in place, as its record keeps it.
struct Unplaced
{
    wxString path;
    // The real place of the folder the user chose for the file (its links followed), as it
    // was when the file was written; empty in a record written before records kept it.
    wxString folder;
    int supplierId = 0;
    int orderId = 0;
    std::string key; // empty in a record written before sends had keys
    PurchaseOrder::Shop shop;
    PurchaseOrder::SendLabel label; // empty in a record written before sends were labelled
};

const char kRecordSuffix[] = ".unplaced";
// Beside a record, the file it waits to put in place, as a link: the link is made whole by the
// system, so that the file is named even when the record cannot be read.
const char kFileSuffix[] = ".file";
// Beside a record the user was told to settle by hand: told once, not at every start.
const char kToldSuffix[] = ".told";

StationRecords::Folder Records(const wxString& dir)
{
    return StationRecords::Folder(dir, kRecordSuffix);
}

wxString OrderName(int orderId)
{
    return wxString::Format(L"Purchase order n\u00b0 %04d", orderId);
}

// "Purchase order n° 0204 to Books Ltd of 15-12-2026 (2 lines)": the number alone may name
// another station's order that was given it again.
wxString SendName(const Unplaced& file)
{
    const PurchaseOrder::SendLabel& label = file.label;
    if (!label.day.IsValid())
        return OrderName(file.orderId);
    return wxString::Format(L"%s to %s of %s (%d %s)", OrderName(file.orderId), label.supplier,
                            label.day.Format("%d-%m-%Y"), label.lines, label.lines == 1 ? "line" : "lines");
}

bool SameShop(const PurchaseOrder::Shop& recorded, const PurchaseOrder::Shop& shop)
{
    if (recorded.database != shop.database)
        return false;
    // An older program named the shop by its identity row alone.
    if (!recorded.identity.empty() && !recorded.identity.Contains(" "))
        return recorded.identity == ShopIdentityRow(shop.identity);
    if (!recorded.identity.empty())
        return recorded.identity == shop.identity;
    return recorded.server == shop.server;
}

// A rename or removal in a folder reaches the disk only with the folder itself.
bool SyncFolder(const wxString& dir)
{
    const int fd = open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

wxString LinkOf(const wxString& dir, const std::string& key)
{
    return wxFileName(dir, wxString::FromAscii(key.c_str()) + kFileSuffix).GetFullPath();
}

// The unfinished file a record's link names; empty when there is none.
wxString LinkedFile(const wxString& dir, const std::string& key)
{
    char target[4096];
    const ssize_t length = readlink(LinkOf(dir, key).fn_str(), target, sizeof target - 1);
    if (length <= 0)
        return wxString();
    return wxString(std::string(target, static_cast<size_t>(length)).c_str(), wxConvFile);
}

// The record and the link beside it go.
void Drop(const wxString& dir, const std::string& key, int fd)
{
    unlink(LinkOf(dir, key).fn_str());
    const wxString record = Records(dir).PathOf(key);
    unlink((record + kToldSuffix).fn_str());
    Records(dir).Remove(key, fd);
}

// The folders this station's user chose for purchase-order files, by their real places (links
// followed), in a list of the station's own beside the records: a record places its file only
// in one of them, so that one the program did not write, or an old one put back, moves nothing
// elsewhere. Each folder is added before the first record that names it is written.
const char kChosenFolders[] = "chosen-folders";

wxString ChosenFoldersPath(const wxString& dir)
{
    return wxFileName(dir, kChosenFolders).GetFullPath();
}

// The list's folders, each ended by a NUL byte (a path never holds one). A list not made yet is
// empty; one that is there but cannot be read gives false, with why.
bool ReadChosenFolders(const wxString& dir, std::vector<wxString>* folders, wxString* reason)
{
    const int fd = open(ChosenFoldersPath(dir).fn_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return true;
        *reason = errno == ELOOP ? wxString("it is not a plain file") : wxSysErrorMsgStr(errno);
        return false;
    }
    std::string bytes;
    char buffer[4096];
    ssize_t n = 0;
    struct stat info;
    const bool plain = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    while (plain && ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0)
            bytes.append(buffer, static_cast<size_t>(n));
    const int error = errno;
    close(fd);
    if (!plain || n < 0)
    {
        *reason = !plain ? wxString("it is not a plain file") : wxSysErrorMsgStr(error);
        return false;
    }
    if (!bytes.empty() && bytes.back() != '\0')
    {
        *reason = "it is cut short";
        return false;
    }
    for (size_t at = 0; at < bytes.size(); at = bytes.find('\0', at) + 1)
        folders->push_back(wxString(bytes.c_str() + at, wxConvFile));
    return true;
}

// The folder and those above it, as the system refuses them (no toolkit message).
bool MakeFolders(const wxString& dir, wxString* reason)
{
    const std::string path(dir.fn_str());
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1))
    {
        if (mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST)
        {
            *reason = wxSysErrorMsgStr(errno);
            return false;
        }
        if (at == std::string::npos)
            return true;
    }
}

// Adds `folder` to the list, which is written whole (under a name of its own, synced, then
// renamed over the old one) while the records' folder is locked, so that two programs adding
// folders at once never lose one another's. False, with why, when it cannot be kept.
bool KeepChosenFolder(const wxString& dir, const wxString& folder, wxString* reason)
{
    if (!MakeFolders(dir, reason))
        return false;
    const int lock = open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0)
    {
        *reason = wxSysErrorMsgStr(errno);
        return false;
    }
    // Another program holds it for the few writes of its own addition; one stopped while it
    // holds it is waited for three seconds at most.
    bool locked = false;
    for (int wait = 0; wait < 300 && !(locked = flock(lock, LOCK_EX | LOCK_NB) == 0); ++wait)
        usleep(10000);
    std::vector<wxString> folders;
    bool kept = locked && ReadChosenFolders(dir, &folders, reason);
    if (!locked)
        *reason = "the list of the folders chosen for purchase-order files is held by another copy of the program";
    if (kept && std::find(folders.begin(), folders.end(), folder) == folders.end())
    {
        const wxString list = ChosenFoldersPath(dir);
        // What a program ended while writing the list left: no other can be writing it now.
        if (DIR* entries = opendir(dir.fn_str()))
        {
            const std::string left = std::string(kChosenFolders) + ".new-";
            while (const dirent* entry = readdir(entries))
                if (std::string(entry->d_name).compare(0, left.size(), left) == 0)
                    unlinkat(dirfd(entries), entry->d_name, 0);
            closedir(entries);
        }
        folders.push_back(folder);
        std::string bytes;
        for (const wxString& each : folders)
            bytes += std::string(each.fn_str()) + '\0';
        wxString temporary;
        const int fd = CreateBeside(list, 0600, &temporary);
        kept = fd >= 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
        int error = errno;
        if (fd >= 0 && close(fd) != 0 && kept)
        {
            kept = false;
            error = errno;
        }
        if (kept && rename(temporary.fn_str(), list.fn_str()) != 0)
        {
            kept = false;
            error = errno;
        }
        if (!kept)
        {
            if (fd >= 0)
                unlink(temporary.fn_str());
            *reason = wxSysErrorMsgStr(error);
        }
        kept = kept && SyncFolder(dir);
        if (!kept && reason->empty())
            *reason = wxSysErrorMsgStr(errno);
    }
    close(lock);
    return kept;
}

// The record, on the disk and locked for as long as the returned descriptor is open (the lock
// ends with the process, also when it is killed), with the link that names its file beside
// it; -1, told, when it cannot be kept. A record already there is never replaced.
int CreateRecord(const wxString& dir, const Unplaced& file)
{
    StationRecords::Fields fields{
        {"supplier", std::to_string(file.supplierId)},
        {"order", std::to_string(file.orderId)},
        {"key", file.key},
        {"shop", std::string(file.shop.identity.utf8_str())},
        {"database", std::string(file.shop.database.utf8_str())},
        {"date", file.label.day.IsValid() ? std::string(file.label.day.FormatISODate().utf8_str()) : "-"},
        {"lines", std::to_string(file.label.lines)},
        {"name", std::string(file.label.supplier.utf8_str())},
        {"path", std::string(file.path.utf8_str())},
        {"folder", std::string(file.folder.utf8_str())}};
    wxString reason;
    const int fd = KeepChosenFolder(dir, file.folder, &reason) ? Records(dir).Write(file.key, fields, false, &reason)
                                                               : -1;
    if (fd >= 0)
    {
        unlink(LinkOf(dir, file.key).fn_str()); // left by a record removed by hand
        if (symlink((file.path + ".part").fn_str(), LinkOf(dir, file.key).fn_str()) == 0 && SyncFolder(dir))
            return fd;
        reason = wxSysErrorMsgStr(errno);
        Drop(dir, file.key, fd);
    }
    wxLogWarning(L"%s could not be recorded on this station's disk (%s): it was not sent. Make room on the disk, "
                 L"then send it again.",
                 SendName(file), reason);
    return -1;
}

// The record's fields; false when they are not a purchase order file's.
bool ReadRecord(const StationRecords::Fields& fields, Unplaced* file)
{
    bool found = false;
    const std::string supplier = StationRecords::Value(fields, "supplier", &found);
    if (!found)
        return false;
    const std::string order = StationRecords::Value(fields, "order", &found);
    if (!found)
        return false;
    const std::string path = StationRecords::Value(fields, "path", &found);
    if (!found || path.empty())
        return false;
    // A record of a send without a key names neither its key nor its shop; one written
    // before shops kept an identity names the server instead, and its send is not labelled.
    bool keyed = false, identified = false, named = false, database = false;
    file->key = StationRecords::Value(fields, "key", &keyed);
    const std::string identity = StationRecords::Value(fields, "shop", &identified);
    const std::string server = StationRecords::Value(fields, "server", &named);
    const std::string base = StationRecords::Value(fields, "database", &database);
    if (keyed && !((identified || named) && database))
        return false;
    // A record whose numbers do not read whole is not this program's.
    const WholeLimits ids{1, 2147483647, false};
    wxString reason;
    if (!ReadTypedWhole(wxString::FromUTF8(supplier), ids, &file->supplierId, &reason) ||
        !ReadTypedWhole(wxString::FromUTF8(order), ids, &file->orderId, &reason))
        return false;
    file->shop = {wxString::FromUTF8(server), wxString::FromUTF8(base), wxString::FromUTF8(identity)};
    bool dated = false;
    const std::string day = StationRecords::Value(fields, "date", &dated);
    if (dated && day != "-")
    {
        const WholeLimits count{0, 2147483647, false};
        if (!file->label.day.ParseISODate(wxString::FromUTF8(day)) ||
            !ReadTypedWhole(wxString::FromUTF8(StationRecords::Value(fields, "lines")), count, &file->label.lines,
                            &reason))
            return false;
        file->label.supplier = wxString::FromUTF8(StationRecords::Value(fields, "name"));
    }
    file->path = wxString::FromUTF8(path);
    file->folder = wxString::FromUTF8(StationRecords::Value(fields, "folder"));
    return !file->path.empty();
}

// The real place of `dir`, every link on the way followed; empty when it has none (gone).
wxString RealFolder(const wxString& dir)
{
    char* real = realpath(dir.fn_str(), nullptr);
    if (real == nullptr)
        return wxString();
    const wxString place(real, wxConvFile);
    free(real);
    return place;
}

// The folders this station's user chose for purchase-order files, as a start reads them once.
struct ChosenFolders
{
    bool read = false;
    wxString reason; // why they could not be read
    std::vector<wxString> folders;
};

// The folder a record places its file in: the one its record names, or in a record of an older
// program, which kept no folder, the one its path names.
wxString ChosenFolderOf(const Unplaced& file)
{
    return file.folder.empty() ? FolderOf(file.path) : file.folder;
}

// A record places a file only in a folder this station's user chose for purchase-order files,
// and only the program's own unfinished file: its path named whole (no step out of the folder,
// nor a relative one), as the link beside it names it, its folder's real place (its links
// followed) the one its record names and one the user chose at a send, and its unfinished file
// a plain file, not a link that leads elsewhere. Why not, in words, when it may not. A path, a
// link and a folder that agree do not make another folder the user's.
wxString OutOfPlace(const wxString& dir, const std::string& key, const Unplaced& file, const ChosenFolders& chosen)
{
    const wxString& path = file.path;
    const wxString name = path.AfterLast('/');
    if (!path.StartsWith("/") || name.empty() || name == "." || name == ".." || path.Contains("//") ||
        path.Contains("/./") || path.Contains("/../"))
        return "its path steps out of the folder it names";
    const wxString folder = ChosenFolderOf(file);
    const wxString real = RealFolder(FolderOf(path));
    if (real.empty() || real != folder)
        return wxString::Format("its folder is not the one chosen for it, '%s'", folder);
    // A record from before sends had keys is only told, and moves nothing wherever it lies.
    if (!chosen.read && !file.key.empty())
        return wxString::Format("the list of the folders chosen for purchase-order files, '%s', could not be read "
                                "(%s)",
                                ChosenFoldersPath(dir), chosen.reason);
    if (!file.key.empty() && std::find(chosen.folders.begin(), chosen.folders.end(), folder) == chosen.folders.end())
        return wxString::Format("its folder '%s' was never chosen for purchase-order files on this station", folder);
    const wxString linked = LinkedFile(dir, key);
    if (!linked.empty() && linked != path + ".part")
        return wxString::Format("the file beside it names '%s'", linked);
    struct stat info;
    if (lstat((path + ".part").fn_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return "its unfinished file is not a plain file";
    return wxString();
}

enum class Stored
{
    Yes,
    No,
    Unknown
};

// Whether the send of `key` stored its order. Asked for a count, which always comes as one
// row: a read that brings none was refused, and says nothing of the key.
Stored KeyStored(mysqlDb* db, const std::string& key)
{
    const ActionKey valid = ActionKey::FromText(key);
    if (db == nullptr || !valid.IsValid() ||
        !db->ExecSql("SELECT COUNT(*) FROM doneactions WHERE actionKey = '" + wxString::FromAscii(key.c_str()) + "'"))
        return Stored::Unknown;
    int count = 0;
    my_bool isNull = 0;
    if (!db->GetNext() || !db->GetData(1, MYSQL_TYPE_LONG, &count, sizeof count, &isNull) || isNull)
        return Stored::Unknown;
    return count > 0 ? Stored::Yes : Stored::No;
}

// The unfinished file into its place in `folder` (a real place), without replacing what is
// already there: false with why, and *taken when the name is taken. The move is made in the
// folder as it was opened and found to be that one, whatever is renamed on the way meanwhile.
bool PlaceWithoutReplacing(const wxString& path, const wxString& folder, bool* taken, wxString* reason)
{
    const std::string name(path.AfterLast('/').fn_str());
    const std::string part = name + ".part";
    const int dir = open(FolderOf(path).fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
    {
        *reason = wxSysErrorMsgStr(errno);
        return false;
    }
    struct stat opened, chosen;
    if (fstat(dir, &opened) != 0 || stat(folder.fn_str(), &chosen) != 0 || opened.st_dev != chosen.st_dev ||
        opened.st_ino != chosen.st_ino)
    {
        close(dir);
        *reason = wxString::Format("its folder is no longer '%s'", folder);
        return false;
    }
    int error = renameat2(dir, part.c_str(), dir, name.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    // A file system that takes no such rename gives the file its name by a link, which never
    // replaces one either.
    if (error == EINVAL || error == ENOSYS)
    {
        error = linkat(dir, part.c_str(), dir, name.c_str(), 0) == 0 ? 0 : errno;
        if (error == 0)
            unlinkat(dir, part.c_str(), 0);
    }
    // Both names of the one file: a link made just before the program ended.
    struct stat placed, unfinished;
    if (error == EEXIST && fstatat(dir, name.c_str(), &placed, AT_SYMLINK_NOFOLLOW) == 0 &&
        fstatat(dir, part.c_str(), &unfinished, AT_SYMLINK_NOFOLLOW) == 0 && placed.st_dev == unfinished.st_dev &&
        placed.st_ino == unfinished.st_ino && unlinkat(dir, part.c_str(), 0) == 0)
        error = 0;
    if (error == 0)
        fsync(dir);
    close(dir);
    *taken = error == EEXIST;
    *reason = wxSysErrorMsgStr(error);
    return error == 0;
}

// For a stored order: the written file into its place, or a warning that says where it is. At
// its send, the name is the one the user chose in the dialog just before, over a file already
// there if the user chose one; at a later start, a file that took the name meanwhile (or one
// whose record was put back) is never replaced.
bool MoveIntoPlace(const Unplaced& file, bool atItsSend)
{
    const wxString written = file.path + ".part";
    bool taken = false;
    wxString reason;
    if (atItsSend ? rename(written.fn_str(), file.path.fn_str()) == 0
                  : PlaceWithoutReplacing(file.path, ChosenFolderOf(file), &taken, &reason))
    {
        if (atItsSend)
            SyncFolder(FolderOf(file.path));
        return true;
    }
    if (atItsSend)
        reason = wxSysErrorMsgStr(errno);
    if (taken)
        wxLogWarning(L"%s is stored, but its file was not put in place: '%s' is already there, and was not "
                     L"replaced.\nThe order's file is '%s': check both, then put it in place or remove it. Do not "
                     L"send the order again.",
                     SendName(file), file.path, written);
    else
        wxLogWarning(L"%s is stored, but its file could not be put in place as '%s' (%s).\n"
                     L"The file is '%s': do not send the order again.",
                     SendName(file), file.path, reason, written);
    return false;
}

// A record whose order can no longer be told stored: told once, then left to the user, and
// dropped once its unfinished file is gone (put in place or removed, as told).
void LeaveToTheUser(const wxString& dir, const std::string& key, const wxString& part, const wxString& text)
{
    const wxString told = Records(dir).PathOf(key) + kToldSuffix;
    struct stat info;
    if (!part.empty() && lstat(part.fn_str(), &info) != 0)
    {
        Drop(dir, key, -1);
        return;
    }
    // The mark is the program's own plain file: anything else under its name goes, unread.
    if (lstat(told.fn_str(), &info) == 0 && S_ISREG(info.st_mode))
        return;
    unlink(told.fn_str());
    wxLogWarning("%s", text);
    const int fd = open(told.fn_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        close(fd);
}

// A file whose send ended without a word: in place when its send's key is stored, removed
// when it is not, and the record with it; the record stays when the database cannot say or
// the move failed, for the next start.
void Settle(Stored stored, const Unplaced& file, const wxString& dir, const StationRecords::Folder::Entry& entry)
{
    const wxString written = file.path + ".part";
    if (stored == Stored::Unknown)
        return;
    // The database forgets keys after some days: an older record's key not found says
    // nothing of its order.
    if (stored == Stored::No && StationRecords::OlderThanKeys(entry.since))
    {
        LeaveToTheUser(dir, entry.key, written,
                       wxString::Format(L"The file of %s waited more than %d days to be put in place: whether the "
                                        L"order was stored can no longer be told.\nCheck the order, then put '%s' in "
                                        L"place or remove it.",
                                        SendName(file), kDoneActionDays, written));
        return;
    }
    if (stored == Stored::Yes)
    {
        struct stat info;
        if (lstat(written.fn_str(), &info) == 0)
        {
            if (!MoveIntoPlace(file, false))
                return;
            wxLogMessage(L"The file of purchase order n\u00b0 %04d was put in place: '%s'", file.orderId, file.path);
        }
        // Without its ".part" the file was moved just before the program ended, or by hand.
        else if (!wxFileExists(file.path))
            wxLogWarning(L"%s is stored, but its file '%s' is missing", SendName(file), file.path);
    }
    else if (wxFileExists(written) && unlink(written.fn_str()) == 0)
        wxLogMessage(L"%s was not stored: its unfinished file '%s' was removed", SendName(file), written);
    Drop(dir, entry.key, -1);
}

// A record that cannot be read: the file it waited to put in place is named, from the link
// beside it, and the record stays until the user has acted (the file put in place or
// removed, or the record removed). `stored` is whether the send of its key (its name) stored
// its order, when the database could say.
void TellUnread(const wxString& dir, const StationRecords::Folder::Entry& entry, Stored stored)
{
    const wxString part = LinkedFile(dir, entry.key);
    struct stat info;
    if (!part.empty() && lstat(part.fn_str(), &info) != 0)
    {
        Drop(dir, entry.key, -1); // its file was put in place or removed, as told
        return;
    }
    if (stored == Stored::Yes && !part.empty())
        StationRecords::TellUnread(
            entry, wxString::Format("its purchase order is stored, and the file '%s' it waited to put in place is that "
                                    "order's. Put it in place (its name without '.part'), then remove the record. Do "
                                    "not send the order again.",
                                    part));
    else if (stored == Stored::Yes)
        StationRecords::TellUnread(entry, "its purchase order is stored, and its file waits under a name ending in "
                                          "'.part' in the folder it was sent to, which the record cannot name. Put "
                                          "it in place (its name without '.part'), then remove the record. Do not "
                                          "send the order again.");
    else if (!part.empty())
        StationRecords::TellUnread(
            entry, wxString::Format("the file '%s' it waited to put in place may be a stored purchase order's. Check "
                                    "the supplier's orders, then put the file in place (its name without '.part') "
                                    "or remove it, and remove the record.",
                                    part));
    else
        StationRecords::TellUnread(entry, "it may be of a purchase order's file waiting to be put in place, which "
                                          "it cannot name (a file ending in '.part' in the folder it was sent to). "
                                          "Check the supplier's orders, then remove the record.");
}
} // namespace

namespace PurchaseOrder
{
wxArrayString LineFields(const OrderItemRow& line)
{
    wxArrayString fields;
    fields.Add(line.isbn);
    fields.Add(line.title);
    fields.Add(wxString::Format("%d", line.quantity));
    fields.Add(line.clientId != 0 ? wxString::Format("%04d-%04d", line.clientId, line.coId)
                                  : wxString("[stock]"));
    return fields;
}

wxString LineText(const wxArrayString& fields)
{
    wxString text;
    for (size_t i = 0; i < fields.GetCount(); ++i)
        text += (i == 0 ? wxString() : wxString("; ")) + fields[i];
    return text;
}

wxString OrderText(const std::vector<wxArrayString>& lines)
{
    wxString text;
    for (const wxArrayString& line : lines)
        text += LineText(line) + "\n";
    return text;
}

wxString CsvFileName(int supplierId, int orderId, const wxDateTime& day)
{
    return wxString::Format("%04d_%04d_%s.csv", supplierId, orderId, day.Format("%d_%m_%Y"));
}

wxString WebsiteUrl(const wxString& website)
{
    static const wxRegEx scheme("^[A-Za-z][A-Za-z0-9+.-]*://");
    return scheme.Matches(website) ? website : "http://" + website;
}

wxString WebsitePage(const wxString& website)
{
    return "<html><head>\n"
           "<meta http-equiv='Refresh' content='0; URL=" + HtmlEscaped(WebsiteUrl(website)) + "'>\n"
           "<meta http-equiv='Content-Type' content='text/html; charset=iso-8859-1'>\n"
           "</head></html>\n";
}

bool WriteFile(const wxString& path, const wxString& text)
{
    wxString reason;
    if (WriteBytes(path, text, false, false, &reason))
        return true;
    wxLogWarning("Impossible to open file '%s' for writing", path);
    return false;
}

Shop ShopOf(const wxString& host, unsigned port, const wxString& database)
{
    return {wxString::Format("%s:%u", host, port), database, wxString()};
}

bool IdentifyShop(Shop* shop)
{
    ZAVTables tables;
    wxString identity;
    const bool read = ReadShopIdentity(tables.GetDb(), &identity);
    if (read)
        shop->identity = identity;
    return read;
}

PendingFile::PendingFile(const wxString& path, int supplierId, int orderId, const wxString& recordsDir,
                         const ActionKey& key, const Shop& shop, const SendLabel& label)
    : m_path(path), m_supplierId(supplierId), m_orderId(orderId), m_recordsDir(recordsDir), m_key(key), m_shop(shop),
      m_label(label)
{
}

PendingFile::~PendingFile()
{
    if (m_record >= 0)
        close(m_record);
}

bool PendingFile::Write(const wxString& text)
{
    const wxString temporary = m_path + ".part";
    // The next start would take this text for the holder's, or the holder's for this one's.
    for (StationRecords::Folder::Entry& entry : Records(m_recordsDir).List(false))
    {
        Unplaced holder;
        const bool read = entry.state == StationRecords::Folder::State::Read && ReadRecord(entry.fields, &holder);
        if (entry.fd >= 0)
            close(entry.fd);
        if (read && holder.path == m_path)
        {
            wxLogWarning(L"The file name '%s' is held by %s, whose file is not in place yet: choose another name.",
                         m_path, SendName(holder));
            return false;
        }
    }
    if (wxFileExists(temporary))
    {
        wxLogWarning("The file name '%s' is held by the unfinished file '%s' of an earlier order: choose another "
                     "name.",
                     m_path, temporary);
        return false;
    }
    if (m_shop.identity.empty() && !IdentifyShop(&m_shop))
    {
        wxLogWarning("The shop's identity could not be read from its database: the file '%s' was not written",
                     m_path);
        return false;
    }
    // The folder's real place, kept with the record: the only one the file may go to.
    const wxString folder = RealFolder(FolderOf(m_path));
    if (folder.empty())
    {
        wxLogWarning("Impossible to open file '%s' for writing", temporary);
        return false;
    }
    const Unplaced file{m_path, folder, m_supplierId, m_orderId, m_key.Text(), m_shop, m_label};
    m_record = CreateRecord(m_recordsDir, file);
    if (m_record < 0)
        return false;
    // On the disk before the order's commit: the start that places it after a crash must
    // find the whole file.
    wxString reason;
    bool opened = false;
    if (WriteBytes(temporary, text, true, true, &reason, &opened))
    {
        m_written = true;
        return true;
    }
    if (!opened)
        wxLogWarning("Impossible to open file '%s' for writing", temporary);
    else
        wxLogWarning(L"The file of %s could not be written as '%s' (%s): it was not sent. Make room on that disk, "
                     L"or choose another folder, then send it again.",
                     SendName(file), temporary, reason);
    Withdraw();
    return false;
}

bool PendingFile::Place()
{
    if (!m_written ||
        !MoveIntoPlace(Unplaced{m_path, wxString(), m_supplierId, m_orderId, m_key.Text(), m_shop, m_label}, true))
        return false;
    m_written = false;
    Withdraw(); // only the record is left
    return true;
}

void PendingFile::Withdraw()
{
    if (m_written)
        unlink((m_path + ".part").fn_str());
    m_written = false;
    if (m_record < 0)
        return;
    Drop(m_recordsDir, m_key.Text(), m_record);
    m_record = -1;
}

void SettleUnplaced(const wxString& recordsDir, const Shop& shop)
{
    if (!wxDir::Exists(recordsDir))
        return;
    {
        // What a record left beside it once the record itself went (settled by another copy
        // of the program, or removed by the user).
        wxLogNull quiet;
        wxArrayString names;
        wxDir::GetAllFiles(recordsDir, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        for (const wxString& name : names)
            if ((name.EndsWith(kToldSuffix) || name.EndsWith(kFileSuffix)) &&
                !wxFileExists(name.BeforeLast('.') + (name.EndsWith(kFileSuffix) ? kRecordSuffix : "")))
                unlink(name.fn_str());
    }
    // One action: a silent server is waited for once and told once, and every record is kept.
    ServerAction action;
    std::unique_ptr<ZAVTables> tables;
    Shop here = shop;
    bool unanswered = false;
    // Whether the send of `key` to the shop `of` stored its order: asked of this shop's database
    // only, and no more once it did not answer. A record that cannot be read names no shop: a key
    // found stored is this shop's all the same, as no two sends share a key.
    const auto storedHere = [&](const std::string& key, const Shop* of) {
        if (unanswered || !ActionKey::FromText(key).IsValid() || (of != nullptr && of->database != here.database))
            return Stored::Unknown;
        if (!tables)
        {
            tables = std::make_unique<ZAVTables>();
            unanswered = here.identity.empty() && !ReadShopIdentity(tables->GetDb(), &here.identity);
        }
        if (unanswered || (of != nullptr && !SameShop(*of, here)))
            return Stored::Unknown;
        const Stored stored = KeyStored(tables->GetDb(), key);
        unanswered = stored == Stored::Unknown;
        return stored;
    };
    ChosenFolders chosen;
    chosen.read = ReadChosenFolders(recordsDir, &chosen.folders, &chosen.reason);
    for (StationRecords::Folder::Entry& entry : Records(recordsDir).List(true))
    {
        // Busy: its send still runs in another copy of the program.
        if (entry.state == StationRecords::Folder::State::Busy)
            continue;
        Unplaced file;
        if (entry.state == StationRecords::Folder::State::Read && !ReadRecord(entry.fields, &file))
        {
            entry.state = StationRecords::Folder::State::Damaged;
            entry.reason = "its fields are not those of a purchase order's file";
        }
        const bool read = entry.state == StationRecords::Folder::State::Read;
        const wxString refused = read ? OutOfPlace(recordsDir, entry.key, file, chosen) : wxString();
        if (!read)
            TellUnread(recordsDir, entry, storedHere(entry.key, nullptr));
        else if (!refused.empty())
        {
            // Refused, its order may be stored all the same: the user is told where its file is.
            wxString text = wxString::Format("The record '%s' names '%s' as its purchase order's file, which it may "
                                             "not place (%s): nothing was moved nor removed.",
                                             entry.path, file.path, refused);
            if (storedHere(file.key, &file.shop) == Stored::Yes)
                text += wxString::Format("\n%s is stored: its unfinished file is '%s.part'. Check it, put it in "
                                         "place by hand (its name without '.part') or remove it, then remove the "
                                         "record. Do not send the order again.",
                                         SendName(file), file.path);
            else
                text += " Check it, then remove the record.";
            StationRecords::TellOnce(entry.path, text);
        }
        // One from before sends had keys is only told, and moves nothing.
        else if (file.key.empty())
            LeaveToTheUser(recordsDir, entry.key, file.path + ".part",
                           wxString::Format(L"The file of %s was never put in place, and whether the order was "
                                            L"stored can not be told.\nCheck the order, then put '%s.part' in "
                                            L"place or remove it.",
                                            SendName(file), file.path));
        else
            Settle(storedHere(file.key, &file.shop), file, recordsDir, entry);
        if (entry.fd >= 0)
            close(entry.fd);
    }
}

bool ReserveId(int supplierId, int* orderId)
{
    ZAVTables tables;
    if (!tables.m_orders)
        return false;
    OrdersTable& orders = *tables.m_orders;
    FillOrder(orders, 0, supplierId);
    const bool numbered = orders.Insert() && orders.GetInsertedId() > 0;
    // The number is for the printout and the file's name only: one taken by an insert that
    // was undone can be handed out again, so the send is told stored by its key, not by it.
    const int reserved = orders.GetInsertedId();
    tables.RollbackTrans();
    if (!numbered)
    {
        LogSqlFailure("Error executing SQL INSERT Query");
        return false;
    }
    *orderId = reserved;
    return true;
}

bool StillPending(int supplierId, const std::vector<OrderItemRow*>& lines)
{
    ZAVTables tables;
    if (!tables.m_orderDetails)
        return false;
    for (const OrderItemRow* line : lines)
    {
        bool unchanged = false;
        if (!line->IsStoredAsRead(&tables, &unchanged))
            return false;
        if (!unchanged || line->poId != 0 || line->supplierId != supplierId)
        {
            wxLogWarning(line->ChangedElsewhereText());
            return false;
        }
    }
    return true;
}

bool Send(int supplierId, int orderId, const std::vector<OrderItemRow*>& lines, const Delivery& deliver,
          const Withdrawal& withdraw)
{
    return Send(ActionKey(), SendTried(orderId), supplierId, orderId, lines, deliver, withdraw) ==
           UnitOutcome::Stored;
}

TryWords SendTried(int orderId)
{
    return {wxString::Format(L"Purchase order n\u00b0 %04d of %s", orderId, wxDateTime::Now().Format("%H:%M")),
            "sent again"};
}

UnitOutcome Send(const ActionKey& key, const TryWords& tried, int supplierId, int orderId,
                 const std::vector<OrderItemRow*>& lines, const Delivery& deliver, const Withdrawal& withdraw)
{
    if (lines.empty())
    {
        if (withdraw)
            withdraw();
        return UnitOutcome::NotStored;
    }
    // Run again from the start when the server ends it to undo a deadlock: it asks nothing.
    wxString busy;
    UnitFailure failure;
    const UnitOutcome outcome = RunKeyedUnitOfWork(key, tried, [&](ZAVTables& tables) {
        if (!tables.GetDb() || !tables.m_orders || !tables.m_contacts || !tables.m_orderDetails)
            return false;
        busy = wxString::Format(L"Purchase order n\u00b0 %04d", orderId);
        FillOrder(*tables.m_orders, orderId, supplierId);
        if (!tables.m_orders->Insert())
        {
            LogSqlFailure("Error executing SQL INSERT Query");
            return false;
        }
        // Each line is linked only while it is still pending for this supplier as the user
        // saw it; a line another station sent, changed or deleted first fails the whole
        // order, so that no order is ever stored or delivered without its lines.
        for (OrderItemRow* line : lines)
        {
            if (line->poId != 0 || line->supplierId != supplierId)
            {
                wxLogWarning(line->ChangedElsewhereText());
                return false;
            }
            busy = wxString::Format(L"Order line n\u00b0 %04d (ISBN '%s')", line->id, line->isbn);
            if (!line->UpdateIds(&tables, -1, orderId))
                return false;
        }
        busy = wxString::Format(L"Supplier n\u00b0 %04d", supplierId);
        return FlagSupplier(tables, supplierId);
    }, &failure);
    TellUnitOutcome(outcome, kAborted, failure, busy, "purchase order");
    if (outcome == UnitOutcome::Unknown)
        return outcome; // what was prepared waits for the send's repeat, or the next start
    if (outcome == UnitOutcome::NotStored)
    {
        if (withdraw)
            withdraw();
        return outcome;
    }
    // Found stored after a lost answer, it was told so already.
    if (!failure.answerLost)
        wxLogMessage("Order proceed successfully");
    if (deliver)
        deliver();
    return outcome;
}
} // namespace PurchaseOrder
