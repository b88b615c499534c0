#include "common/UnplacedFiles.h"

#include "common/StationRecords.h"
#include "data/ConnectionSource.h"
#include "data/DbValue.h"
#include "data/ShopIdentity.h"
#include "data/TypedNumber.h"
#include "data/WholeFile.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using UnplacedFiles::Shop;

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
    Shop shop;
    UnplacedFiles::SendLabel label; // empty in a record written before sends were labelled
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
    const UnplacedFiles::SendLabel& label = file.label;
    if (!label.day.IsValid())
        return OrderName(file.orderId);
    return wxString::Format(L"%s to %s of %s (%d %s)", OrderName(file.orderId), label.supplier,
                            label.day.Format("%d-%m-%Y"), label.lines, label.lines == 1 ? "line" : "lines");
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
// elsewhere. Each folder is added before the first record that names it is written. The list's
// folders are each ended by a NUL byte (a path never holds one).
const char kChosenFolders[] = "chosen-folders";

wxString ChosenFoldersPath(const wxString& dir)
{
    return Records(dir).Dir() + "/" + kChosenFolders;
}

// The list as it was read.
struct ChosenFolders
{
    enum class State
    {
        Read,
        Missing, // none was ever made, or it was removed
        Unreadable
    };
    State state = State::Read;
    wxString reason; // why it could not be read
    std::vector<wxString> folders;
};

ChosenFolders ReadChosenFolders(const wxString& dir)
{
    ChosenFolders chosen;
    std::string bytes;
    bool missing = false;
    if (!Records(dir).ReadFile(kChosenFolders, &bytes, &missing, &chosen.reason))
        chosen.state = ChosenFolders::State::Unreadable;
    else if (missing)
        chosen.state = ChosenFolders::State::Missing;
    else if (!bytes.empty() && bytes.back() != '\0')
    {
        chosen.state = ChosenFolders::State::Unreadable;
        chosen.reason = "it is cut short";
    }
    else
        for (size_t at = 0; at < bytes.size(); at = bytes.find('\0', at) + 1)
            chosen.folders.push_back(wxString(bytes.c_str() + at, wxConvFile));
    return chosen;
}

// What the user reads of a list that cannot be read, once a start.
void TellUnreadList(const wxString& dir, const wxString& reason)
{
    const wxString list = ChosenFoldersPath(dir);
    StationRecords::TellOnce(list, wxString::Format("The list of the folders chosen for purchase-order files, '%s', "
                                                    "could not be read (%s): no purchase-order file waiting on this "
                                                    "station is put in place, and no purchase order can be sent as a "
                                                    "CSV file, until it is removed. Remove it: a file still waiting is "
                                                    "then told at the next start, to be put in place by hand.",
                                                    list, reason));
}

// Why a send's folder could not be added to the list.
enum class NotAdded
{
    Unreadable, // the list is there but cannot be read
    Held,       // another copy of the program holds it
    Refused     // the disk refused (errno set)
};

// Adds `folder` to the list, written whole while the records' folder is held, so that two
// programs adding folders at once never lose one another's. False, with why.
bool KeepChosenFolder(const wxString& dir, const wxString& folder, NotAdded* notAdded, wxString* reason)
{
    const StationRecords::Folder records = Records(dir);
    const int hold = records.Hold(reason);
    if (hold < 0)
    {
        *notAdded = errno == EWOULDBLOCK ? NotAdded::Held : NotAdded::Refused;
        return false;
    }
    ChosenFolders chosen = ReadChosenFolders(dir);
    bool kept = chosen.state != ChosenFolders::State::Unreadable;
    if (!kept)
    {
        *notAdded = NotAdded::Unreadable;
        *reason = chosen.reason;
    }
    else if (std::find(chosen.folders.begin(), chosen.folders.end(), folder) == chosen.folders.end())
    {
        chosen.folders.push_back(folder);
        std::string bytes;
        for (const wxString& each : chosen.folders)
            bytes += std::string(each.fn_str()) + '\0';
        kept = records.WriteFile(kChosenFolders, bytes, reason);
        *notAdded = NotAdded::Refused;
    }
    const int error = errno;
    close(hold);
    errno = error;
    return kept;
}

// The words of a send whose record could not be kept: what was not sent, why, and what to do.
void TellNotRecorded(const wxString& dir, const wxString& send, NotAdded notAdded, int error, const wxString& reason)
{
    const wxString list = ChosenFoldersPath(dir);
    switch (notAdded)
    {
    case NotAdded::Unreadable:
        wxLogWarning("%s was not sent: the list of the folders chosen for purchase-order files, '%s', could not be "
                     "read (%s). Remove it (a file still waiting to be put in place is then told at the next start, "
                     "to be put in place by hand), then send the order again.",
                     send, list, reason);
        return;
    case NotAdded::Held:
        wxLogWarning("%s was not sent: the list of the folders chosen for purchase-order files, '%s', is held by "
                     "another copy of the program on this station, which may be stopped. Let that copy end its "
                     "send, or end it, then send the order again.",
                     send, list);
        return;
    case NotAdded::Refused:
        break;
    }
    if (error == ENOSPC || error == EDQUOT)
        wxLogWarning("%s could not be recorded on this station's disk (%s): it was not sent. Make room on the disk, "
                     "then send it again.",
                     send, reason);
    else if (error == ENOLCK)
        wxLogWarning("%s could not be recorded on this station's disk, which refuses file locks ('%s': %s): it was "
                     "not sent. Have this station's data folder moved to a disk that takes file locks.",
                     send, Records(dir).Dir(), reason);
    else
        wxLogWarning("%s could not be recorded on this station's disk (%s): it was not sent. Check the folder '%s', "
                     "then send it again.",
                     send, reason, Records(dir).Dir());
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
    NotAdded notAdded = NotAdded::Refused;
    const int fd = KeepChosenFolder(dir, file.folder, &notAdded, &reason)
                       ? Records(dir).Write(file.key, fields, false, &reason)
                       : -1;
    int error = errno;
    if (fd >= 0)
    {
        unlink(LinkOf(dir, file.key).fn_str()); // left by a record removed by hand
        if (symlink((file.path + ".part").fn_str(), LinkOf(dir, file.key).fn_str()) == 0 &&
            StationRecords::SyncFolder(dir))
            return fd;
        error = errno;
        reason = wxSysErrorMsgStr(error);
        Drop(dir, file.key, fd);
    }
    TellNotRecorded(dir, SendName(file), notAdded, error, reason);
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

// The real place of `dir`, every link on the way followed; empty, with errno set, when it has
// none (gone, or not to be reached).
wxString RealFolder(const wxString& dir)
{
    char* real = realpath(dir.fn_str(), nullptr);
    if (real == nullptr)
        return wxString();
    const wxString place(real, wxConvFile);
    free(real);
    return place;
}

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
// a plain file, not a link that leads elsewhere. Why not, in words that say what changed, when
// it may not. A path, a link and a folder that agree do not make another folder the user's.
wxString OutOfPlace(const wxString& dir, const std::string& key, const Unplaced& file, const ChosenFolders& chosen)
{
    const wxString& path = file.path;
    const wxString name = path.AfterLast('/');
    if (!path.StartsWith("/") || name.empty() || name == "." || name == ".." || path.Contains("//") ||
        path.Contains("/./") || path.Contains("/../"))
        return "its path steps out of the folder it names";
    const wxString folder = ChosenFolderOf(file);
    const wxString real = RealFolder(FolderOf(path));
    const int error = errno;
    if (real.empty() && (error == ENOENT || error == ENOTDIR))
        return wxString::Format("its folder '%s' is gone (removed, or renamed)", FolderOf(path));
    if (real.empty())
        return wxString::Format("its folder '%s' cannot be reached (%s)", FolderOf(path), wxSysErrorMsgStr(error));
    if (real != folder)
        return wxString::Format("the folder of its path, '%s', is not the one chosen for it, '%s'", real, folder);
    // A record from before sends had keys is only told, and moves nothing wherever it lies.
    if (!file.key.empty() && chosen.state == ChosenFolders::State::Unreadable)
        return wxString::Format("the list of the folders chosen for purchase-order files, '%s', could not be read "
                                "(%s)",
                                ChosenFoldersPath(dir), chosen.reason);
    if (!file.key.empty() && chosen.state == ChosenFolders::State::Missing)
        return wxString::Format("the list of the folders chosen for purchase-order files, '%s', is missing: whether "
                                "its folder '%s' was chosen on this station can no longer be told",
                                ChosenFoldersPath(dir), folder);
    if (!file.key.empty() && std::find(chosen.folders.begin(), chosen.folders.end(), folder) == chosen.folders.end())
        return wxString::Format("its folder '%s' is not in the list of the folders chosen for purchase-order files on "
                                "this station (never chosen, or its entry lost)",
                                folder);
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
    int error = GiveFileName(dir, part, name, false) ? 0 : errno;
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
            StationRecords::SyncFolder(FolderOf(file.path));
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
void SettleFile(Stored stored, const Unplaced& file, const wxString& dir, const StationRecords::Folder::Entry& entry)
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

namespace UnplacedFiles
{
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
        wxLogWarning("Impossible to open file '%s' for writing: %s", temporary, wxSysErrorMsgStr(errno));
        return false;
    }
    const Unplaced file{m_path, folder, m_supplierId, m_orderId, m_key.Text(), m_shop, m_label};
    m_record = CreateRecord(m_recordsDir, file);
    if (m_record < 0)
        return false;
    // On the disk before the order's commit: the start that places it after a crash must
    // find the whole file. The unfinished name is the file's temporary one: never a file found
    // there.
    wxString reason;
    bool opened = false;
    StationRecords::WholeWrite how;
    how.mode = 0666;
    how.sync = true;
    how.fresh = true;
    how.opened = &opened;
    if (StationRecords::WriteWhole(temporary, ToMacRoman(text), how, &reason))
    {
        m_written = true;
        return true;
    }
    if (!opened)
        wxLogWarning("Impossible to open file '%s' for writing: %s", temporary, reason);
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

void Settle(const wxString& recordsDir, const Shop& shop)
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
    // Told whether a record waits or not: the next send to a file would be refused by it.
    const ChosenFolders chosen = ReadChosenFolders(recordsDir);
    if (chosen.state == ChosenFolders::State::Unreadable)
        TellUnreadList(recordsDir, chosen.reason);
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
        if (unanswered || (of != nullptr && !StationRecords::SameShop(*of, here)))
            return Stored::Unknown;
        const Stored stored = KeyStored(tables->GetDb(), key);
        unanswered = stored == Stored::Unknown;
        return stored;
    };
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
            // Refused, its order may be stored all the same: the user is told where its file is,
            // or that where it is now is not known (its folder removed or renamed).
            const wxString part = file.path + ".part";
            struct stat info;
            wxString text = wxString::Format("The record '%s' names '%s' as its purchase order's file, which it may "
                                             "not place (%s): nothing was moved nor removed.",
                                             entry.path, file.path, refused);
            if (storedHere(file.key, &file.shop) != Stored::Yes)
                text += " Check it, then remove the record.";
            else if (lstat(part.fn_str(), &info) == 0)
                text += wxString::Format("\n%s is stored: its unfinished file is '%s'. Check it, put it in place by "
                                         "hand (its name without '.part') or remove it, then remove the record. Do "
                                         "not send the order again.",
                                         SendName(file), part);
            else
                text += wxString::Format("\n%s is stored, but its unfinished file is no longer '%s': where it is now "
                                         "is not known. Look for it and put it in place by hand (its name without "
                                         "'.part'), then remove the record. Do not send the order again.",
                                         SendName(file), part);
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
            SettleFile(storedHere(file.key, &file.shop), file, recordsDir, entry);
        if (entry.fd >= 0)
            close(entry.fd);
    }
}
} // namespace UnplacedFiles
