#include "catalogue/PurchaseOrder.h"

#include "data/ConnectionSource.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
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

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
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

bool WriteBytes(const wxString& path, const wxString& text, bool durable, bool overwrite = true)
{
    wxFile file;
    bool opened;
    {
        wxLogNull quiet; // the one warning below says it for the user
        opened = file.Create(path, overwrite, wxS_DEFAULT);
    }
    const std::string bytes = ToMacRoman(text);
    if (!opened || file.Write(bytes.data(), bytes.size()) != bytes.size() || (durable && !file.Flush()) ||
        !file.Close())
    {
        wxLogWarning("Impossible to open file '%s' for writing", path);
        return false;
    }
    return true;
}

// A file a send still has to put in place, as its record keeps it.
struct Unplaced
{
    wxString path;
    int supplierId = 0;
    int orderId = 0;
    std::string key; // empty in a record written before sends had keys
    PurchaseOrder::Shop shop;
    PurchaseOrder::SendLabel label; // empty in a record written before sends were labelled
};

const char kRecordSuffix[] = ".unplaced";
const char kNewRecordSuffix[] = ".new";
// Beside a record the user was told to settle by hand: told once, not at every start.
const char kToldSuffix[] = ".told";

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
    if (!recorded.identity.empty())
        return recorded.identity == shop.identity;
    return recorded.server == shop.server;
}

// The identity the shop's database was given when it was made (or brought up to date).
bool ReadIdentity(mysqlDb* db, wxString* identity)
{
    char text[64] = {};
    my_bool isNull = 0;
    if (db == nullptr || !db->ExecSql("SELECT identity FROM shopidentity WHERE id = 1") || !db->GetNext() ||
        !db->GetData(1, MYSQL_TYPE_VAR_STRING, text, sizeof text, &isNull) || isNull || text[0] == '\0')
        return false;
    *identity = wxString::FromAscii(text);
    return true;
}

// Named by the send's key: order numbers of two shops' databases meet on one disk.
wxString RecordPath(const wxString& dir, const std::string& key, const char* suffix = kRecordSuffix)
{
    return wxFileName(dir, wxString::FromAscii(key.c_str()) + suffix).GetFullPath();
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

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The record, on the disk and locked for as long as the returned descriptor is open (the lock
// ends with the process, also when it is killed); -1, with the warning, when it cannot be
// kept. It is written under a temporary name and linked to its own, so that a start listing
// the folder meanwhile never reads half a record, and a record already there is never
// replaced.
int CreateRecord(const wxString& dir, const Unplaced& file)
{
    const wxString name = RecordPath(dir, file.key);
    const wxString temporary = RecordPath(dir, file.key, kNewRecordSuffix);
    int fd = -1;
    if (wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        fd = open(temporary.fn_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
    {
        // A line feed in a supplier's name would end its field early.
        wxString supplier = file.label.supplier;
        supplier.Replace("\n", " ");
        supplier.Replace("\r", " ");
        const std::string text =
            std::string(wxString::Format("supplier %d\norder %d\nkey %s\nshop %s\ndatabase %s\ndate %s\nlines %d\n"
                                         "name %s\npath ",
                                         file.supplierId, file.orderId, wxString::FromAscii(file.key.c_str()),
                                         file.shop.identity, file.shop.database,
                                         file.label.day.IsValid() ? file.label.day.FormatISODate() : wxString("-"),
                                         file.label.lines, supplier)
                            .utf8_str()) +
            std::string(file.path.utf8_str()) + "\n";
        const bool kept = flock(fd, LOCK_EX) == 0 && WriteAll(fd, text) && fsync(fd) == 0 &&
                          link(temporary.fn_str(), name.fn_str()) == 0;
        unlink(temporary.fn_str());
        if (kept && SyncFolder(dir))
            return fd;
        if (kept)
            unlink(name.fn_str());
        close(fd);
    }
    wxLogWarning("Impossible to open file '%s' for writing", name);
    return -1;
}

// A line "<name> <value>" at `at`, the value up to the line's end; `at` moves past it.
bool ReadField(const std::string& bytes, size_t* at, const std::string& name, std::string* value)
{
    const std::string prefix = name + " ";
    if (bytes.compare(*at, prefix.size(), prefix) != 0)
        return false;
    const size_t end = bytes.find('\n', *at);
    if (end == std::string::npos)
        return false;
    *value = bytes.substr(*at + prefix.size(), end - *at - prefix.size());
    *at = end + 1;
    return true;
}

bool ReadRecord(int fd, Unplaced* file)
{
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(n));
    if (n < 0 || bytes.empty() || bytes.back() != '\n')
        return false;
    size_t at = 0;
    std::string supplier, order, server, identity, database, day, lines, name;
    if (!ReadField(bytes, &at, "supplier", &supplier) || !ReadField(bytes, &at, "order", &order))
        return false;
    // A record of a send without a key names neither its key nor its shop; one written
    // before shops kept an identity names the server instead, and its send is not labelled.
    if (ReadField(bytes, &at, "key", &file->key) &&
        !((ReadField(bytes, &at, "shop", &identity) || ReadField(bytes, &at, "server", &server)) &&
          ReadField(bytes, &at, "database", &database)))
        return false;
    if (!identity.empty() &&
        !(ReadField(bytes, &at, "date", &day) && ReadField(bytes, &at, "lines", &lines) &&
          ReadField(bytes, &at, "name", &name)))
        return false;
    const std::string pathPrefix = "path ";
    if (bytes.compare(at, pathPrefix.size(), pathPrefix) != 0)
        return false;
    // A record whose numbers do not read whole is not this program's: it is left alone.
    const WholeLimits ids{1, 2147483647, false};
    wxString reason;
    if (!ReadTypedWhole(wxString::FromUTF8(supplier), ids, &file->supplierId, &reason) ||
        !ReadTypedWhole(wxString::FromUTF8(order), ids, &file->orderId, &reason))
        return false;
    file->shop = {wxString::FromUTF8(server), wxString::FromUTF8(database), wxString::FromUTF8(identity)};
    if (!identity.empty() && day != "-")
    {
        const WholeLimits count{0, 2147483647, false};
        if (!file->label.day.ParseISODate(wxString::FromUTF8(day)) ||
            !ReadTypedWhole(wxString::FromUTF8(lines), count, &file->label.lines, &reason))
            return false;
        file->label.supplier = wxString::FromUTF8(name);
    }
    file->path = wxString::FromUTF8(bytes.substr(at + pathPrefix.size(), bytes.size() - at - pathPrefix.size() - 1));
    return !file->path.empty();
}

// The waiting record that holds `path`, if any, whoever's it is.
bool FindHolder(const wxString& dir, const wxString& path, Unplaced* holder)
{
    if (!wxDir::Exists(dir))
        return false;
    wxArrayString names;
    wxDir::GetAllFiles(dir, &names, wxString("*") + kRecordSuffix, wxDIR_FILES);
    for (const wxString& name : names)
    {
        const int fd = open(name.fn_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const bool read = ReadRecord(fd, holder);
        close(fd);
        if (read && holder->path == path)
            return true;
    }
    return false;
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

// For a stored order: the written file into its place, or a warning that says where it is.
bool MoveIntoPlace(const Unplaced& file)
{
    const wxString written = file.path + ".part";
    if (rename(written.fn_str(), file.path.fn_str()) != 0)
    {
        const wxString reason = wxSysErrorMsgStr(errno);
        wxLogWarning(L"%s is stored, but its file could not be put in place as '%s' (%s).\n"
                     L"The file is '%s': do not send the order again.",
                     SendName(file), file.path, reason, written);
        return false;
    }
    SyncFolder(wxFileName(file.path).GetPath());
    return true;
}

// A record whose order can no longer be told stored: told once, then left to the user, and
// dropped once its unfinished file is gone (put in place or removed, as told).
void LeaveToTheUser(const Unplaced& file, const wxString& record, const wxString& text)
{
    const wxString told = record + kToldSuffix;
    if (!wxFileExists(file.path + ".part"))
    {
        unlink(record.fn_str());
        unlink(told.fn_str());
        return;
    }
    if (wxFileExists(told))
        return;
    wxLogWarning(text);
    const int fd = open(told.fn_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        close(fd);
}

// A file whose send ended without a word: in place when its send's key is stored, removed
// when it is not, and the record with it; the record stays when the database cannot say or
// the move failed, for the next start. False when the database could not say.
bool Settle(mysqlDb* db, const Unplaced& file, const wxString& record)
{
    const wxString written = file.path + ".part";
    const Stored stored = KeyStored(db, file.key);
    if (stored == Stored::Unknown)
        return false;
    // The database forgets keys after some days: an older record's key not found says
    // nothing of its order.
    const time_t oldest = time(nullptr) - time_t(kDoneActionDays) * 24 * 60 * 60;
    if (stored == Stored::No && wxFileModificationTime(record) < oldest)
    {
        LeaveToTheUser(file, record,
                       wxString::Format(L"The file of %s waited more than %d days to be put in place: whether the "
                                        L"order was stored can no longer be told.\nCheck the order, then put '%s' in "
                                        L"place or remove it.",
                                        SendName(file), kDoneActionDays, written));
        return true;
    }
    if (stored == Stored::Yes)
    {
        if (wxFileExists(written))
        {
            if (!MoveIntoPlace(file))
                return true;
            wxLogMessage(L"The file of purchase order n\u00b0 %04d was put in place: '%s'", file.orderId, file.path);
        }
        // Without its ".part" the file was moved just before the program ended, or by hand.
        else if (!wxFileExists(file.path))
            wxLogWarning(L"%s is stored, but its file '%s' is missing", SendName(file), file.path);
    }
    else if (wxFileExists(written) && wxRemoveFile(written))
        wxLogMessage(L"%s was not stored: its unfinished file '%s' was removed", SendName(file), written);
    unlink(record.fn_str());
    unlink((record + kToldSuffix).fn_str());
    return true;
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
    return WriteBytes(path, text, false);
}

Shop ShopOf(const wxString& host, unsigned port, const wxString& database)
{
    return {wxString::Format("%s:%u", host, port), database, wxString()};
}

bool IdentifyShop(Shop* shop)
{
    ZAVTables tables;
    wxString identity;
    const bool read = ReadIdentity(tables.GetDb(), &identity);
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
    Unplaced holder;
    if (FindHolder(m_recordsDir, m_path, &holder))
    {
        wxLogWarning(L"The file name '%s' is held by %s, whose file is not in place yet: choose another name.",
                     m_path, SendName(holder));
        return false;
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
    m_record = CreateRecord(m_recordsDir, Unplaced{m_path, m_supplierId, m_orderId, m_key.Text(), m_shop, m_label});
    if (m_record < 0)
        return false;
    // On the disk before the order's commit: the start that places it after a crash must
    // find the whole file.
    if (WriteBytes(temporary, text, true, false))
    {
        m_written = true;
        return true;
    }
    Withdraw();
    return false;
}

bool PendingFile::Place()
{
    if (!m_written || !MoveIntoPlace(Unplaced{m_path, m_supplierId, m_orderId, m_key.Text(), m_shop, m_label}))
        return false;
    m_written = false;
    Withdraw(); // only the record is left
    return true;
}

void PendingFile::Withdraw()
{
    if (m_written)
        wxRemoveFile(m_path + ".part");
    m_written = false;
    if (m_record < 0)
        return;
    unlink(RecordPath(m_recordsDir, m_key.Text()).fn_str());
    close(m_record);
    m_record = -1;
}

void SettleUnplaced(const wxString& recordsDir, const Shop& shop)
{
    if (!wxDir::Exists(recordsDir))
        return;
    wxArrayString names;
    wxDir::GetAllFiles(recordsDir, &names, wxEmptyString, wxDIR_FILES);
    names.Sort();
    // One action: a silent server is waited for once and told once, and every record is kept.
    ServerAction action;
    std::unique_ptr<ZAVTables> tables;
    Shop here = shop;
    bool unanswered = false;
    for (const wxString& name : names)
    {
        const bool record = name.EndsWith(kRecordSuffix);
        if (name.EndsWith(kToldSuffix) && !wxFileExists(name.BeforeLast('.')))
            unlink(name.fn_str()); // its record was settled by another copy of the program
        if (!record && !name.EndsWith(kNewRecordSuffix))
            continue;
        const int fd = open(name.fn_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Locked: its send still runs in another copy of the program.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        {
            Unplaced file;
            if (!record || !ReadRecord(fd, &file))
                unlink(name.fn_str()); // never finished, so its send ended before writing the file
            else if (file.key.empty())
                LeaveToTheUser(file, name,
                               wxString::Format(L"The file of %s was never put in place, and whether the order was "
                                                L"stored can not be told.\nCheck the order, then put '%s.part' in "
                                                L"place or remove it.",
                                                SendName(file), file.path));
            else if (file.shop.database == here.database && !unanswered)
            {
                if (!tables)
                {
                    tables = std::make_unique<ZAVTables>();
                    unanswered = here.identity.empty() && !ReadIdentity(tables->GetDb(), &here.identity);
                }
                if (!unanswered && SameShop(file.shop, here))
                    unanswered = !Settle(tables->GetDb(), file, name);
            }
        }
        close(fd);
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
