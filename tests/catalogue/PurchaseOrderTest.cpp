#include "catalogue/ContactsIds.h"
#include "catalogue/PurchaseOrder.h"
#include "common/StationRecords.h"
#include "common/UnplacedFiles.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "data/ConnectionSource.h"
#include "data/DbValue.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "mail/MailFrame.h"
#include "orders/OrderItemRow.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersListCtrl.h"
#include "tests/catalogue/ContactsFixture.h"
#include "tests/mail/MailPump.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/Stations.h"
#include "tests/support/WithoutFileOverride.h"

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/printdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Supplier 5 has two pending lines: one of client 7's order 123, one for the stock, whose
// title holds a semicolon. Line 3 went out on an older order; line 4 is another supplier's.
const char* const kFixture =
    "INSERT INTO contacts (id, isSupplier, companyName, email, orderMethod) VALUES"
    " (5, 1, 'Books Ltd', 'orders@books.test', 2), (6, 1, 'Paper SA', '', 0);"
    "INSERT INTO contacts (id, isClient, lastName) VALUES (7, 1, 'Rossi');"
    "INSERT INTO books (ISBN, title, contacts_id, price, quantity) VALUES"
    " ('2070360024', 'Two Hands', 5, 12.5, 0), ('0140182675', 'Semi; colon \xc3\xa9t\xc3\xa9', 5, 20, 0);"
    "INSERT INTO orders (id, contacts_id, orderStatus) VALUES (123, 7, 0), (200, 5, 0);"
    "INSERT INTO orderdetails (id, contacts_id, co_id, po_id, books_ISBN, quantity) VALUES"
    " (1, 5, 123, 0, '2070360024', 2), (2, 5, 0, 0, '0140182675', 1), (3, 5, 123, 200, '2070360024', 1),"
    " (4, 6, 0, 0, '2070360024', 4)";

const std::map<wxString, std::string> kLineOfIsbn = {
    {"2070360024", "2070360024; Two Hands; 2; 0007-0123"},
    {"0140182675", "0140182675; Semi; colon \x8et\x8e; 1; [stock]"}, // Mac Roman bytes
};

std::string FileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return "<missing>";
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    file.Read(&bytes[0], bytes.size());
    return bytes;
}

// The database's part of a send: purchase orders of supplier 5, line links, pending flag.
std::string DbState()
{
    return zavtest::QueryValue("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM orders WHERE contacts_id = 5),"
                               " (SELECT GROUP_CONCAT(po_id ORDER BY id) FROM orderdetails),"
                               " (SELECT hasOrderPending FROM contacts WHERE id = 5))");
}
const char* const kUnchanged = "1|0,0,200,0|0";
const char* const kOrdersWithoutLines =
    "SELECT COUNT(*) FROM orders WHERE contacts_id = 5"
    " AND NOT EXISTS (SELECT 1 FROM orderdetails WHERE orderdetails.po_id = orders.id)";

// What the user read, without the levels.
wxString LoggedText()
{
    wxString text;
    for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
        text += (text.empty() ? "" : "\n") + entry.text;
    return text;
}

// Where this station records the files it has still to put in place.
wxString RecordsDir()
{
    return ZAVApp::UnplacedFilesDir();
}

// The shop the program logged into: the test's server and database.
UnplacedFiles::Shop TestShop()
{
    const zavtest::DbParams& db = zavtest::TestDb();
    return UnplacedFiles::ShopOf(wxString(db.host), db.port, wxString(db.database));
}

wxString RecordOf(const ActionKey& key)
{
    return wxFileName(RecordsDir(), wxString(key.Text()) + ".unplaced").GetFullPath();
}

// A folder's real place, its links followed.
wxString RealPlace(const wxString& dir)
{
    char* real = realpath(dir.fn_str(), nullptr);
    const wxString place = real != nullptr ? wxString(real, wxConvFile) : wxString();
    free(real);
    return place;
}

size_t RecordsLeft()
{
    wxArrayString names;
    if (wxDir::Exists(RecordsDir()))
        wxDir::GetAllFiles(RecordsDir(), &names, "*.unplaced", wxDIR_FILES);
    return names.GetCount();
}

// Ends the calling process with SIGSYS the moment it asks the system to rename a file, as a
// crash at that point would: nothing of the program runs between its last step and its end.
bool DieAtTheFirstRename()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Supplier 5's pending lines as its editor shows them.
std::vector<OrderItemRow> PendingLines()
{
    std::vector<OrderItemRow> lines(2);
    ZAVTables tables;
    EXPECT_TRUE(tables.GetOrderDetail(1, &lines[0]));
    EXPECT_TRUE(tables.GetOrderDetail(2, &lines[1]));
    return lines;
}
} // namespace

class PurchaseOrderTest : public ContactsFixture
{
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        Sql(kFixture);
        // Logged into the test's shop, as the editor's records name it.
        GB::s_host = wxString(zavtest::TestDb().host);
        GB::s_port = zavtest::TestDb().port;
        GB::s_database = wxString(zavtest::TestDb().database);
        wxRemoveFile(ResourcesDir() + "order.log");
        wxFileName::Rmdir(RecordsDir(), wxPATH_RMDIR_RECURSIVE);
        wxFFile tpl(ResourcesDir() + ".orderST.txt", "w");
        tpl.Write(wxString("desk@tallydesk.test\n\n\n\n\nOrder\nPlease send us:\n+++\nThank you\n"));
    }

    // The supplier editor on supplier 5 with its pending lines selected and the method chosen.
    SupplierDetailsPanel* Editor(int method)
    {
        SupplierDetailsFrame* frame = new SupplierDetailsFrame(m_frame, ContactsIds::SupplierEditorWindow, "s");
        SupplierDetailsPanel* panel = frame->GetPanel();
        panel->LoadValues(5);
        panel->GetCbOrderMeth()->SetSelection(method);
        SelectAll(panel->GetLcPenditems());
        CapturingLog::Get().Clear();
        return panel;
    }

    // A send of supplier 5's pending lines as a file, as the editor makes it, in a process of
    // its own: the file written under its temporary name, the order sent, the file put in
    // place once the order is stored. `stop` runs once the file is written. The process opens
    // its own connections: none kept here is shared with it.
    static pid_t SendInAnotherProcess(int orderId, const wxString& path, const std::function<bool()>& stop)
    {
        std::vector<OrderItemRow> lines = PendingLines();
        ConnectionSource::SetParameters(zavtest::TestParameters());
        zavtest::SetLockWait(60);
        const pid_t child = fork();
        if (child != 0)
            return child;
        const ActionKey key;
        UnplacedFiles::PendingFile file(path, 5, orderId, RecordsDir(), key, TestShop());
        if (!file.Write(PurchaseOrder::OrderText({PurchaseOrder::LineFields(lines[0])})) || !stop())
            _exit(2);
        PurchaseOrder::Send(key, PurchaseOrder::SendTried(orderId), 5, orderId, {&lines[0], &lines[1]},
                            [&] { return file.Place(); });
        _exit(3); // neither destructors nor the log: this process never ends well
    }

    // The order text in the list's order of lines.
    static std::string ExpectedOrder(SupplierDetailsPanel* panel)
    {
        std::string text;
        for (const auto& row : *panel->GetLcPenditems()->GetRows())
            text += kLineOfIsbn.at(row->isbn) + "\n";
        return text;
    }
};

TEST_F(PurchaseOrderTest, LineTextsFileNamesAndTheForwardingPage)
{
    OrderItemRow line;
    line.isbn = "2070360024";
    line.title = "A; B";
    line.quantity = 3;
    line.clientId = 7;
    line.coId = 123;
    EXPECT_EQ(PurchaseOrder::LineText(PurchaseOrder::LineFields(line)), "2070360024; A; B; 3; 0007-0123");
    EXPECT_EQ(PurchaseOrder::LineFields(line)[1], "A; B") << "the fax takes the title whole";
    line.clientId = 0;
    EXPECT_EQ(PurchaseOrder::LineFields(line)[3], "[stock]");
    EXPECT_EQ(PurchaseOrder::CsvFileName(12, 345, wxDateTime(3, wxDateTime::Jul, 2010)), "0012_0345_03_07_2010.csv");

    const struct
    {
        const char* website;
        const char* refresh;
    } cases[] = {
        {"www.books.ch", "URL=http://www.books.ch'>"},
        {"https://books.ch/a?b=1&c=2", "URL=https://books.ch/a?b=1&amp;c=2'>"},
        {"x'><script>alert(1)</script>", "URL=http://x&#39;&gt;&lt;script&gt;alert(1)&lt;/script&gt;'>"},
        {"javascript:alert(1)", "URL=http://javascript:alert(1)'>"},
        {"www.libraire-\xc3\xa9t\xc3\xa9.ch", "URL=http://www.libraire-&#233;t&#233;.ch'>"},
    };
    for (const auto& c : cases)
    {
        const wxString path = ResourcesDir() + "website.htm";
        ASSERT_TRUE(PurchaseOrder::WriteFile(path, PurchaseOrder::WebsitePage(wxString::FromUTF8(c.website))));
        EXPECT_EQ(FileBytes(path), std::string("<html><head>\n<meta http-equiv='Refresh' content='0; ") + c.refresh +
                                       "\n<meta http-equiv='Content-Type' content='text/html; charset=iso-8859-1'>\n"
                                       "</head></html>\n")
            << c.website;
    }
    EXPECT_FALSE(PurchaseOrder::WriteFile(ResourcesDir() + "no/such/dir/x.csv", "x"));
    EXPECT_TRUE(Logged(("Impossible to open file '" + ResourcesDir() +
                        "no/such/dir/x.csv' for writing: No such file or directory").utf8_str()))
        << CapturingLog::Get().Dump();
}

TEST_F(PurchaseOrderTest, EveryFailingStepLeavesTheDatabaseAsItWas)
{
    // Each failure is injected by the server itself, with a trigger that refuses the write.
    const struct
    {
        const char* what;
        const char* trigger;
        const char* warning;
    } cases[] = {
        {"purchase order insert", "BEFORE INSERT ON orders", "Error executing SQL INSERT Query"},
        {"line link", "BEFORE UPDATE ON orderdetails", "Order process failed or has been aborted"},
        {"supplier flag", "BEFORE UPDATE ON contacts", "Order process failed or has been aborted"},
    };
    for (const auto& c : cases)
    {
        Sql("DROP TRIGGER IF EXISTS refuse");
        std::vector<OrderItemRow> lines = PendingLines();
        int orderId = 0;
        ASSERT_TRUE(PurchaseOrder::ReserveId(5, &orderId)) << c.what;
        Sql(std::string("CREATE TRIGGER refuse ") + c.trigger +
            " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
        bool delivered = false;
        CapturingLog::Get().Clear();
        EXPECT_FALSE(PurchaseOrder::Send(5, orderId, {&lines[0], &lines[1]}, [&] {
            delivered = true;
            return true;
        })) << c.what;
        EXPECT_EQ(DbState(), kUnchanged) << c.what;
        EXPECT_TRUE(Logged(c.warning)) << c.what;
        EXPECT_FALSE(Logged("Order proceed successfully")) << c.what;
        EXPECT_FALSE(delivered) << c.what << ": nothing goes out for a refused order";
    }
    Sql("DROP TRIGGER IF EXISTS refuse");

    // The server refusing to number an order stops the send before anything is asked.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON orders FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    int orderId = 0;
    CapturingLog::Get().Clear();
    EXPECT_FALSE(PurchaseOrder::ReserveId(5, &orderId));
    EXPECT_TRUE(Logged("Error executing SQL INSERT Query"));
    Sql("DROP TRIGGER refuse");
}

// Another station holds a line of the order: the send waits for it until the lock wait
// ends, stores nothing, and names the line with the server's reason.
TEST_F(PurchaseOrderTest, ASendOnALineHeldElsewhereNamesTheLine)
{
    zavtest::SetLockWait(1);
    std::vector<OrderItemRow> lines = PendingLines();
    int orderId = 0;
    ASSERT_TRUE(PurchaseOrder::ReserveId(5, &orderId));
    std::unique_ptr<mysqlDb> other(ConnectionSource::Open());
    ASSERT_TRUE(other->ExecSql("SELECT quantity FROM orderdetails WHERE id = 2 FOR UPDATE"));
    EXPECT_FALSE(PurchaseOrder::Send(5, orderId, {&lines[0], &lines[1]}, [] { return true; }));
    other->RollbackTrans();
    EXPECT_EQ(DbState(), kUnchanged);
    EXPECT_TRUE(Logged("Order process failed or has been aborted"));
    EXPECT_TRUE(CapturingLog::Get().Dump().Contains(wxString::FromUTF8(
        "Order line n\xc2\xb0 0002 (ISBN '0140182675') is in use at another station:\nLock wait timeout exceeded")))
        << CapturingLog::Get().Dump();
}

TEST_F(PurchaseOrderTest, AReservedNumberIsNeverGivenTwice)
{
    int first = 0, second = 0;
    ASSERT_TRUE(PurchaseOrder::ReserveId(5, &first));
    ASSERT_TRUE(PurchaseOrder::ReserveId(5, &second));
    EXPECT_GT(first, 200);
    EXPECT_GT(second, first);
    EXPECT_EQ(DbState(), kUnchanged) << "reserving stores nothing";
    Sql("INSERT INTO orders (contacts_id) VALUES (6)");
    EXPECT_GT(std::stoi(Value("SELECT MAX(id) FROM orders")), second) << "another station's order gets its own number";
}

// Two stations send the same pending lines at the same moment, each on its own connection:
// one order gets both lines, the other is refused whole, and no stored order lacks lines.
TEST_F(PurchaseOrderTest, TwoStationsSendingTheSameLinesOneWins)
{
    std::vector<OrderItemRow> station[2] = {PendingLines(), PendingLines()};
    int orderId[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(PurchaseOrder::ReserveId(5, &orderId[i]));
        ASSERT_TRUE(PurchaseOrder::StillPending(5, {&station[i][0], &station[i][1]}));
    }
    bool sent[2] = {};
    bool delivered[2] = {};
    std::vector<std::thread> sends;
    for (int i = 0; i < 2; ++i)
        sends.emplace_back([&, i] {
            sent[i] = PurchaseOrder::Send(5, orderId[i], {&station[i][0], &station[i][1]}, [&, i] {
                delivered[i] = true;
                return true;
            });
        });
    for (std::thread& send : sends)
        send.join();
    wxLog::FlushActive();

    ASSERT_NE(sent[0], sent[1]) << CapturingLog::Get().Dump();
    const int winner = sent[0] ? 0 : 1;
    EXPECT_TRUE(delivered[winner]);
    EXPECT_FALSE(delivered[1 - winner]) << "the refused order never goes out";
    const std::string id = std::to_string(orderId[winner]);
    EXPECT_EQ(DbState(), "2|" + id + "," + id + ",200,0|1");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orders WHERE id = " + std::to_string(orderId[1 - winner])), "0");
    EXPECT_EQ(Value(kOrdersWithoutLines), "0");
    EXPECT_TRUE(Logged("Order line n\xc2\xb0 0001 (ISBN '2070360024') was changed, sent or deleted at another station"))
        << CapturingLog::Get().Dump();
}

// What another station did between the user's choice and the send: each refuses the whole
// order and names the line, and the lines stay pending as the other station left them.
TEST_F(PurchaseOrderTest, LinesChangedElsewhereRefuseTheOrder)
{
    const struct
    {
        const char* what;
        const char* change;
        const char* named;
    } cases[] = {
        {"line deleted", "DELETE FROM orderdetails WHERE id = 2", "0002 (ISBN '0140182675')"},
        {"quantity changed", "UPDATE orderdetails SET quantity = 5 WHERE id = 1", "0001 (ISBN '2070360024')"},
        {"supplier changed", "UPDATE orderdetails SET contacts_id = 6 WHERE id = 2", "0002 (ISBN '0140182675')"},
        {"sent on another order", "UPDATE orderdetails SET po_id = 200 WHERE id = 1", "0001 (ISBN '2070360024')"},
    };
    for (const auto& c : cases)
    {
        Sql("DELETE FROM orderdetails WHERE id IN (1, 2)");
        Sql("INSERT INTO orderdetails (id, contacts_id, co_id, po_id, books_ISBN, quantity) VALUES"
            " (1, 5, 123, 0, '2070360024', 2), (2, 5, 0, 0, '0140182675', 1)");
        std::vector<OrderItemRow> lines = PendingLines();
        int orderId = 0;
        ASSERT_TRUE(PurchaseOrder::ReserveId(5, &orderId));
        Sql(c.change);
        const std::string after = DbState();
        const std::string named = std::string("Order line n\xc2\xb0 ") + c.named +
                                  " was changed, sent or deleted at another station";
        for (bool checkFirst : {true, false})
        {
            CapturingLog::Get().Clear();
            if (checkFirst)
                EXPECT_FALSE(PurchaseOrder::StillPending(5, {&lines[0], &lines[1]})) << c.what;
            else
                EXPECT_FALSE(PurchaseOrder::Send(5, orderId, {&lines[0], &lines[1]}, [] { return true; })) << c.what;
            EXPECT_TRUE(Logged(named.c_str())) << c.what << "\n" << CapturingLog::Get().Dump();
            EXPECT_EQ(DbState(), after) << c.what;
            EXPECT_EQ(Value(kOrdersWithoutLines), "0") << c.what;
        }
    }
}

TEST_F(PurchaseOrderTest, CsvOrderWritesLogClipboardAndFileAndCommits)
{
    SupplierDetailsPanel* panel = Editor(2);
    ASSERT_EQ(panel->GetLcPenditems()->GetItemCount(), 2);
    ASSERT_EQ(panel->GetLcOrders()->GetItemCount(), 1) << "the supplier's open purchase order 200";
    const std::string expected = ExpectedOrder(panel);
    const wxString csv = ResourcesDir() + "order.csv";
    // The user chooses in the dialog a name already taken: the send replaces that file, as chosen.
    ASSERT_TRUE(PurchaseOrder::WriteFile(csv, "an older order\n"));
    wxString proposed;
    // While the user chooses the file, no transaction holds what the order will change:
    // another station writes those rows at once.
    wxTEST_DIALOG(Click(panel, ContactsIds::SSendOrder), ExpectRun<wxFileDialog>([&](wxFileDialog* dialog) {
                      proposed = dialog->GetFilename();
                      Sql("SET SESSION innodb_lock_wait_timeout = 1;"
                          "UPDATE orderdetails SET quantity = quantity WHERE id IN (1, 2);"
                          "UPDATE contacts SET hasOrderPending = hasOrderPending WHERE id = 5");
                      dialog->SetPath(csv);
                      return wxID_OK;
                  }));

    const std::string orderId = Value("SELECT MAX(id) FROM orders WHERE contacts_id = 5");
    EXPECT_EQ(proposed, PurchaseOrder::CsvFileName(5, std::stoi(orderId), wxDateTime::Today()))
        << "the file is named after the order that is stored";
    EXPECT_EQ(DbState(), "2|" + orderId + "," + orderId + ",200,0|1");
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', date = CURDATE(), orderStatus, ordertreatments_id) FROM orders WHERE id = " + orderId), "1|0|0");
    EXPECT_EQ(FileBytes(ResourcesDir() + "order.log"), expected);
    EXPECT_EQ(FileBytes(csv), expected);
    EXPECT_FALSE(wxFileExists(csv + ".part"));
    EXPECT_EQ(RecordsLeft(), 0u);
    EXPECT_TRUE(Logged("Order proceed successfully")) << CapturingLog::Get().Dump();
    EXPECT_EQ(panel->GetLcPenditems()->GetItemCount(), 0) << "the pending list reloads";
    EXPECT_EQ(panel->GetLcOrders()->GetItemCount(), 2) << "the purchase-order list reloads";
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject clip;
    EXPECT_TRUE(wxTheClipboard->GetData(clip));
    wxTheClipboard->Close();
    EXPECT_EQ(std::string(clip.GetText().mb_str(wxCSConv("macintosh"))), expected);
}

// The server refuses the order after its file was chosen and written: no file is left for
// an order that does not exist.
TEST_F(PurchaseOrderTest, ARefusedCsvOrderLeavesNoFile)
{
    SupplierDetailsPanel* panel = Editor(2);
    const wxString csv = ResourcesDir() + "refused.csv";
    Sql("CREATE TRIGGER refuse BEFORE UPDATE ON contacts FOR EACH ROW SIGNAL SQLSTATE '45000'"
        " SET MESSAGE_TEXT = 'refused'");
    wxTEST_DIALOG(Click(panel, ContactsIds::SSendOrder), ExpectRun<wxFileDialog>([&](wxFileDialog* dialog) {
                      dialog->SetPath(csv);
                      return wxID_OK;
                  }));
    Sql("DROP TRIGGER refuse");
    EXPECT_EQ(DbState(), kUnchanged);
    EXPECT_TRUE(Logged("Order process failed or has been aborted"));
    EXPECT_FALSE(wxFileExists(csv));
    EXPECT_FALSE(wxFileExists(csv + ".part"));
    EXPECT_EQ(RecordsLeft(), 0u);
}

TEST_F(PurchaseOrderTest, ACancelledOrUnwritableOutputCommitsNothing)
{
    SupplierDetailsPanel* panel = Editor(2);
    const std::string expected = ExpectedOrder(panel);
    wxTEST_DIALOG(Click(panel, ContactsIds::SSendOrder), wxExpectModal<wxFileDialog>("", wxID_CANCEL));
    EXPECT_EQ(DbState(), kUnchanged);
    EXPECT_TRUE(Logged("Order process failed or has been aborted"));
    EXPECT_EQ(FileBytes(ResourcesDir() + "order.log"), expected) << "the log was written before the dialog";
    EXPECT_EQ(panel->GetLcPenditems()->GetItemCount(), 2);

    // An order log that cannot be written stops the order before anything goes out.
    wxRemoveFile(ResourcesDir() + "order.log");
    ASSERT_TRUE(wxMkdir(ResourcesDir() + "order.log"));
    CapturingLog::Get().Clear();
    Click(panel, ContactsIds::SSendOrder); // no dialog may open
    wxRmdir(ResourcesDir() + "order.log");
    EXPECT_EQ(DbState(), kUnchanged);
    EXPECT_TRUE(Logged(("Impossible to open file '" + ResourcesDir() + "order.log' for writing").utf8_str()));
    EXPECT_TRUE(Logged("Order process failed or has been aborted"));
}

TEST_F(PurchaseOrderTest, ACancelledFaxPrintCommitsNothing)
{
    SupplierDetailsPanel* panel = Editor(0);
    wxTEST_DIALOG(Click(panel, ContactsIds::SSendOrder), wxExpectDismissableModal<wxPrintDialogBase>(wxID_CANCEL));
    EXPECT_EQ(DbState(), kUnchanged);
    EXPECT_TRUE(Logged("Order process failed or has been aborted"));
    EXPECT_FALSE(Logged("Printing failed")) << "a cancellation is no printer error";
    EXPECT_FALSE(Logged("Order proceed successfully"));
    EXPECT_EQ(panel->GetLcPenditems()->GetItemCount(), 2);
}

TEST_F(PurchaseOrderTest, MailOrderOpensTheComposerAndReachesTheServer)
{
    SupplierDetailsPanel* panel = Editor(1);
    const std::string expected = ExpectedOrder(panel);
    Click(panel, ContactsIds::SSendOrder);
    EXPECT_EQ(DbState().substr(0, 2), "2|") << "committed as soon as the composer opens";
    MailFrame* composer = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (MailFrame* mail = dynamic_cast<MailFrame*>(window))
            composer = mail;
    ASSERT_NE(composer, nullptr);
    MailFields fields = composer->GetFields();
    EXPECT_EQ(fields.to, "orders@books.test");
    EXPECT_EQ(fields.from, "desk@tallydesk.test");
    EXPECT_TRUE(fields.body.StartsWith("Please send us:\n" + wxString(expected.c_str(), wxCSConv("macintosh")) + "\nThank you"))
        << fields.body;

    const char* port = getenv("ZAV_TEST_SMTP_PORT");
    const char* folder = getenv("ZAV_TEST_SMTP_DIR");
    if (!port || !folder)
        GTEST_SKIP() << "no SMTP server started (run through scripts/test)";
    fields.from = wxString::Format("po%d@tallydesk.test", int(getpid()));
    MailBatches mailing(fields, 40);
    wxString problem;
    ASSERT_TRUE(mailing.Check(problem)) << problem;
    MailServer server;
    server.host = "127.0.0.1";
    server.port = static_cast<unsigned short>(atoi(port));
    mailing.Start(server);
    ASSERT_TRUE(PumpUntil([&] { return !mailing.IsRunning(); }, 30000));
    ASSERT_TRUE(mailing.IsSent());
    wxArrayString envelopes;
    wxDir::GetAllFiles(folder, &envelopes, "*.env", wxDIR_FILES);
    std::string received;
    for (const wxString& path : envelopes)
        if (FileBytes(path).find(fields.from.ToStdString()) != std::string::npos)
            received = FileBytes(path.BeforeLast('.') + ".eml");
    EXPECT_NE(received.find("0140182675; Semi; colon \xe9t\xe9; 1; [stock]"), std::string::npos)
        << "the order text, sent as ISO-8859-1: " << received;
}

// The program ends between the order's commit and the move of its file: the order is stored,
// the supplier's file is there only under its temporary name. The next start puts it in
// place and says so, and a start after that finds nothing left to do.
TEST_F(PurchaseOrderTest, ASendEndedBetweenItsCommitAndTheMoveIsFinishedAtTheNextStart)
{
    int orderId = 0;
    ASSERT_TRUE(PurchaseOrder::ReserveId(5, &orderId));
    const wxString csv = ResourcesDir() + "crashed.csv";
    const pid_t child = SendInAnotherProcess(orderId, csv, DieAtTheFirstRename);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << "ended at the move, status " << status;

    const std::string id = std::to_string(orderId);
    EXPECT_EQ(DbState(), "2|" + id + "," + id + ",200,0|1") << "the order was committed before the move";
    EXPECT_FALSE(wxFileExists(csv));
    const std::string text = ToMacRoman(PurchaseOrder::OrderText({PurchaseOrder::LineFields(PendingLines()[0])}));
    EXPECT_EQ(FileBytes(csv + ".part"), text);
    EXPECT_EQ(RecordsLeft(), 1u);

    CapturingLog::Get().Clear();
    UnplacedFiles::Settle(RecordsDir(), TestShop());
    EXPECT_EQ(FileBytes(csv), text);
    EXPECT_FALSE(wxFileExists(csv + ".part"));
    EXPECT_TRUE(Logged(wxString::Format(L"The file of purchase order n\u00b0 %04d was put in place: '%s'", orderId, csv)
                           .utf8_str()))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(RecordsLeft(), 0u);

    CapturingLog::Get().Clear();
    UnplacedFiles::Settle(RecordsDir(), TestShop());
    EXPECT_EQ(CapturingLog::Get().Dump(), "");
    EXPECT_EQ(FileBytes(csv), text);
}

// The program ends while the order's unit of work waits for a line another station holds:
// nothing is stored, and the next start removes the file written for it.
TEST_F(PurchaseOrderTest, ASendEndedBeforeItsCommitLeavesNoFileAfterTheNextStart)
{
    int orderId = 0;
    ASSERT_TRUE(PurchaseOrder::ReserveId(5, &orderId));
    std::unique_ptr<mysqlDb> other(ConnectionSource::Open());
    ASSERT_TRUE(other->ExecSql("SELECT quantity FROM orderdetails WHERE id = 2 FOR UPDATE"));
    const wxString csv = ResourcesDir() + "never.csv";
    const pid_t child = SendInAnotherProcess(orderId, csv, [] { return true; });
    // The other process starts, writes and connects first: on a busy machine that may take
    // longer than one wait of the helper.
    bool waited = false;
    for (int i = 0; i < 12 && !waited; ++i)
        waited = zavtest::WaitForStatements("UPDATE orderdetails%", 1);
    const bool written = wxFileExists(csv + ".part");
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    other->RollbackTrans();
    ASSERT_TRUE(waited) << "the send never reached the held line";
    EXPECT_TRUE(written);
    EXPECT_EQ(RecordsLeft(), 1u);

    CapturingLog::Get().Clear();
    UnplacedFiles::Settle(RecordsDir(), TestShop());
    EXPECT_EQ(DbState(), kUnchanged);
    EXPECT_FALSE(wxFileExists(csv + ".part"));
    EXPECT_FALSE(wxFileExists(csv));
    EXPECT_TRUE(Logged(wxString::Format(L"Purchase order n\u00b0 %04d was not stored: its unfinished file '%s.part' was removed",
                                        orderId, csv)
                           .utf8_str()))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(RecordsLeft(), 0u);
}

// The file system refuses the move after the order was stored (a folder took the file's
// name): the user reads that the order is stored, its file is not, and where it is; each
// start tries again, replacing nothing, until the move succeeds.
TEST_F(PurchaseOrderTest, AFileThatCannotBePutInPlaceIsReportedAndTriedAgainAtEachStart)
{
    SupplierDetailsPanel* panel = Editor(2);
    const std::string expected = ExpectedOrder(panel);
    const wxString csv = ResourcesDir() + "taken.csv";
    wxTEST_DIALOG(Click(panel, ContactsIds::SSendOrder), ExpectRun<wxFileDialog>([&](wxFileDialog* dialog) {
                      dialog->SetPath(csv);
                      wxMkdir(csv);
                      return wxID_OK;
                  }));
    const std::string orderId = Value("SELECT MAX(id) FROM orders WHERE contacts_id = 5");
    EXPECT_EQ(DbState(), "2|" + orderId + "," + orderId + ",200,0|1");
    const std::string refused = wxString::Format(L"Purchase order n\u00b0 %04d to Books Ltd of %s (2 lines) is stored, but "
                                                 L"its file could not be put in place as '%s' (Is a directory).\nThe file "
                                                 L"is '%s.part': do not send the order again.",
                                                 std::stoi(orderId), wxDateTime::Today().Format("%d-%m-%Y"), csv, csv)
                                    .utf8_str()
                                    .data();
    EXPECT_TRUE(Logged(refused.c_str())) << CapturingLog::Get().Dump();
    EXPECT_EQ(FileBytes(csv + ".part"), expected);

    CapturingLog::Get().Clear();
    UnplacedFiles::Settle(RecordsDir(), TestShop());
    EXPECT_TRUE(Logged(wxString::Format(L"Purchase order n\u00b0 %04d to Books Ltd of %s (2 lines) is stored, but its "
                                        L"file was not put in place: '%s' is already there, and was not replaced.\n"
                                        L"The order's file is '%s.part'",
                                        std::stoi(orderId), wxDateTime::Today().Format("%d-%m-%Y"), csv, csv)
                           .utf8_str()))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(FileBytes(csv + ".part"), expected);

    ASSERT_TRUE(wxRmdir(csv));
    CapturingLog::Get().Clear();
    UnplacedFiles::Settle(RecordsDir(), TestShop());
    EXPECT_EQ(FileBytes(csv), expected);
    EXPECT_FALSE(wxFileExists(csv + ".part"));
    EXPECT_EQ(RecordsLeft(), 0u);
}

// A start settles a record by the key its send stored the order with, and only in the shop the
// record names, however its server was reached; a record older than the keys the database
// keeps is told once, and dropped once its unfinished file is gone.
TEST_F(PurchaseOrderTest, AStartSettlesARecordByItsSendsKeyInItsOwnShopOnly)
{
    enum End
    {
        Placed,
        Removed,
        Kept
    };
    struct Case
    {
        const char* what;
        bool keyStored;
        const char* host;     // the server as the sending station named it
        const char* identity; // another shop's, or none for the shop's own
        const char* database; // another database's name, or none for the shop's own
        bool numberTaken;     // another station's order of the supplier has the record's number
        int ageDays;
        End end;
        const char* told;
    };
    const Case cases[] = {
        {"key stored", true, nullptr, nullptr, nullptr, false, 0, Placed, "was put in place"},
        {"key stored, server named 'localhost'", true, "localhost", nullptr, nullptr, false, 0, Placed,
         "was put in place"},
        {"key never stored, its number given to another order", false, nullptr, nullptr, nullptr, true, 0, Removed,
         "Purchase order n\xc2\xb0 %04d to Books Ltd of %s (2 lines) was not stored: its unfinished file"},
        {"another shop's record", true, nullptr, "0f6e0c52-3e40-11f1-9d3a-525400123456", nullptr, false, 0, Kept,
         nullptr},
        {"a copy of the shop under another name", true, nullptr, nullptr, "training_copy", false, 0, Kept, nullptr},
        {"key no longer kept by the database", false, nullptr, nullptr, nullptr, false, kDoneActionDays + 1, Kept,
         "whether the order was stored can no longer be told"},
    };
    const wxDateTime day(3, wxDateTime::Jul, 2026);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int orderId = 0;
        ASSERT_TRUE(PurchaseOrder::ReserveId(5, &orderId));
        const wxString csv = ResourcesDir() + "settled.csv";
        wxRemoveFile(csv);
        const ActionKey key;
        UnplacedFiles::Shop shop = TestShop();
        if (c.host)
            shop = UnplacedFiles::ShopOf(c.host, zavtest::TestDb().port, shop.database);
        if (c.identity)
            shop.identity = c.identity;
        if (c.database)
            shop.database = c.database;
        {
            UnplacedFiles::PendingFile file(csv, 5, orderId, RecordsDir(), key, shop, {"Books Ltd", day, 2});
            ASSERT_TRUE(file.Write("the order's text\n"));
        }
        if (c.keyStored)
            Sql("INSERT INTO doneactions (actionKey) VALUES ('" + key.Text() + "')");
        if (c.numberTaken)
            Sql("INSERT INTO orders (id, contacts_id) VALUES (" + std::to_string(orderId) + ", 5)");
        if (c.ageDays > 0)
        {
            const wxDateTime then = wxDateTime::Now() - wxTimeSpan::Days(c.ageDays);
            ASSERT_TRUE(wxFileName(RecordOf(key)).SetTimes(&then, &then, nullptr));
        }
        CapturingLog::Get().Clear();
        UnplacedFiles::Settle(RecordsDir(), TestShop());
        if (c.told)
            EXPECT_TRUE(CapturingLog::Get().Contains(
                wxString::Format(wxString::FromUTF8(c.told), orderId, day.Format("%d-%m-%Y"))))
                << CapturingLog::Get().Dump();
        else
            EXPECT_EQ(CapturingLog::Get().Dump().ToStdString(), "");
        EXPECT_EQ(FileBytes(csv), c.end == Placed ? "the order's text\n" : "<missing>");
        EXPECT_EQ(wxFileExists(csv + ".part"), c.end == Kept);
        EXPECT_EQ(wxFileExists(RecordOf(key)), c.end == Kept);
        if (c.ageDays > 0)
        {
            CapturingLog::Get().Clear();
            UnplacedFiles::Settle(RecordsDir(), TestShop());
            EXPECT_EQ(CapturingLog::Get().Dump().ToStdString(), "") << "told once";
            EXPECT_TRUE(wxFileExists(RecordOf(key)));
            ASSERT_TRUE(wxRemoveFile(csv + ".part")); // as the user was told
            UnplacedFiles::Settle(RecordsDir(), TestShop());
            EXPECT_EQ(CapturingLog::Get().Dump().ToStdString(), "");
            EXPECT_EQ(RecordsLeft(), 0u) << "dropped once its file is gone";
        }
        wxRemoveFile(csv + ".part");
        wxFileName::Rmdir(RecordsDir(), wxPATH_RMDIR_RECURSIVE);
    }

    // A record from before sends had keys: told once, dropped once its file is gone.
    const wxString csv = ResourcesDir() + "keyless.csv";
    ASSERT_TRUE(wxFileName::Mkdir(RecordsDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(PurchaseOrder::WriteFile(csv + ".part", "text\n"));
    const wxString record = wxFileName(RecordsDir(), "old.unplaced").GetFullPath();
    wxFFile(record, "w").Write("supplier 5\norder 77\npath " + csv + "\n");
    for (int start = 0; start < 3; ++start)
    {
        if (start == 2)
        {
            ASSERT_TRUE(wxRemoveFile(csv + ".part"));
        }
        CapturingLog::Get().Clear();
        UnplacedFiles::Settle(RecordsDir(), TestShop());
        EXPECT_EQ(CapturingLog::Get().Contains(L"The file of Purchase order n\u00b0 0077 was never put in place"),
                  start == 0)
            << start << CapturingLog::Get().Dump();
        EXPECT_EQ(wxFileExists(record), start < 2) << start;
    }
    EXPECT_EQ(RecordsLeft(), 0u);
}

// A start whose server does not answer waits once, says so once and keeps every record; the
// next start settles them.
TEST_F(PurchaseOrderTest, AStartWithASilentServerWaitsOnceAndKeepsTheRecords)
{
    CommitRelay relay(zavtest::TestDb().port);
    ASSERT_TRUE(relay.Started());
    zavtest::ConnectThrough(relay);
    std::vector<ActionKey> keys(3);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const wxString csv = ResourcesDir() + wxString::Format("silent%zu.csv", i);
        wxRemoveFile(csv);
        UnplacedFiles::PendingFile file(csv, 5, 9000 + int(i), RecordsDir(), keys[i], TestShop());
        ASSERT_TRUE(file.Write("text\n"));
        Sql("INSERT INTO doneactions (actionKey) VALUES ('" + keys[i].Text() + "')");
    }
    zavtest::ConnectThrough(relay); // a start keeps no connection yet
    relay.SetRefusing(true);
    CapturingLog::Get().Clear();
    UnplacedFiles::Settle(RecordsDir(), TestShop());
    size_t told = 0;
    for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
        told += entry.text.StartsWith("No answer from the database server") ? 1 : 0;
    EXPECT_EQ(told, 1u) << CapturingLog::Get().Dump();
    EXPECT_EQ(RecordsLeft(), 3u);

    relay.SetRefusing(false);
    UnplacedFiles::Settle(RecordsDir(), TestShop());
    EXPECT_EQ(RecordsLeft(), 0u) << CapturingLog::Get().Dump();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const wxString csv = ResourcesDir() + wxString::Format("silent%zu.csv", i);
        EXPECT_EQ(FileBytes(csv), "text\n");
        wxRemoveFile(csv);
    }
    ConnectionSource::SetParameters(zavtest::TestParameters());
}

// A file name that a waiting record or an unfinished file holds is refused, naming what holds
// it: the earlier order's text is never overwritten nor placed as another order's.
TEST_F(PurchaseOrderTest, ASendToAFileNameStillHeldIsRefused)
{
    const wxString csv = ResourcesDir() + "held.csv";
    wxRemoveFile(csv);
    const ActionKey earlier;
    {
        UnplacedFiles::PendingFile file(csv, 5, 4242, RecordsDir(), earlier, TestShop(),
                                        {"Books Ltd", wxDateTime(3, wxDateTime::Jul, 2026), 1});
        ASSERT_TRUE(file.Write("earlier order\n"));
    }
    SupplierDetailsPanel* panel = Editor(2);
    const auto sendTo = [&] {
        CapturingLog::Get().Clear();
        wxTEST_DIALOG(Click(panel, ContactsIds::SSendOrder), ExpectRun<wxFileDialog>([&](wxFileDialog* dialog) {
                          dialog->SetPath(csv);
                          return wxID_OK;
                      }));
    };
    sendTo();
    EXPECT_TRUE(Logged(wxString::Format(L"The file name '%s' is held by Purchase order n\u00b0 4242 to Books Ltd of "
                                        L"03-07-2026 (1 line), whose file is not in place yet: choose another name.",
                                        csv)
                           .utf8_str()))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(DbState(), kUnchanged);
    EXPECT_EQ(FileBytes(csv + ".part"), "earlier order\n");

    // Its record gone, the unfinished file still holds the name.
    ASSERT_TRUE(wxRemoveFile(RecordOf(earlier)));
    sendTo();
    EXPECT_TRUE(CapturingLog::Get().Contains("is held by the unfinished file")) << CapturingLog::Get().Dump();
    EXPECT_EQ(DbState(), kUnchanged);
    EXPECT_EQ(FileBytes(csv + ".part"), "earlier order\n");
    EXPECT_EQ(RecordsLeft(), 0u);
    wxRemoveFile(csv + ".part");
}

// A CSV send whose COMMIT's answer was lost, or whose COMMIT never reached the server, with
// the server asked at once or only at the user's Send again: the order is stored once, the user
// told which, its file put in place and the lists reloaded once it is known stored.
TEST_F(PurchaseOrderTest, ASendWhoseAnswerWasLostIsStoredOnceAndItsFilePlaced)
{
    struct Case
    {
        const char* name;
        bool holdBack;
        bool downAfterLoss;
        const char* firstTold;
        bool secondFindsStored;
    };
    const char* const kStored = "The purchase order was stored; the server's answer was lost on the way";
    const Case cases[] = {
        {"answer lost, asked at once", false, false, kStored, false},
        {"commit held back, asked at once", true, false,
         "the server says the purchase order was not stored: it can be tried again", false},
        {"answer lost, server down until Send again", false, true, "it may have been stored", true},
        {"commit held back, server down until Send again", true, true, "it may have been stored", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        zavtest::ClearAllTables();
        Sql(kFixture);
        const wxString csv = ResourcesDir() + "lost.csv";
        wxRemoveFile(csv);
        CommitRelay relay(zavtest::TestDb().port);
        ASSERT_TRUE(relay.Started());
        zavtest::ConnectThrough(relay);
        SupplierDetailsPanel* panel = Editor(2);
        const std::string expected = ExpectedOrder(panel);
        if (c.holdBack)
            relay.HoldBackNextCommits(1);
        else
            relay.LoseNextCommitAnswers(1);
        relay.SetRefusing(c.downAfterLoss);
        wxTEST_DIALOG(Click(panel, ContactsIds::SSendOrder), ExpectRun<wxFileDialog>([&](wxFileDialog* dialog) {
                          dialog->SetPath(csv);
                          return wxID_OK;
                      }));
        relay.SetRefusing(false);
        EXPECT_TRUE(CapturingLog::Get().Contains(c.firstTold)) << CapturingLog::Get().Dump();
        if (c.firstTold != kStored)
        {
            EXPECT_FALSE(wxFileExists(csv)) << "no file before the order is known stored";
            EXPECT_EQ(panel->GetLcPenditems()->GetItemCount(), 2);
            CapturingLog::Get().Clear();
            SelectAll(panel->GetLcPenditems());
            if (c.holdBack && !c.downAfterLoss)
            {
                // Not stored and withdrawn: the send starts anew, its file chosen again.
                wxTEST_DIALOG(Click(panel, ContactsIds::SSendOrder), ExpectRun<wxFileDialog>([&](wxFileDialog* d) {
                                  d->SetPath(csv);
                                  return wxID_OK;
                              }));
            }
            else
                Click(panel, ContactsIds::SSendOrder); // repeats the order not confirmed
            EXPECT_FALSE(CapturingLog::Get().Contains("at another station")) << CapturingLog::Get().Dump();
            EXPECT_EQ(Logged(kStored), c.secondFindsStored) << CapturingLog::Get().Dump();
        }
        EXPECT_EQ(Logged("Order proceed successfully"), !(c.firstTold == kStored || c.secondFindsStored))
            << "a send found stored is told so once\n"
            << CapturingLog::Get().Dump();
        const std::string orderId = Value("SELECT MAX(id) FROM orders WHERE contacts_id = 5");
        EXPECT_EQ(DbState(), "2|" + orderId + "," + orderId + ",200,0|1") << "stored once";
        EXPECT_EQ(FileBytes(csv), expected);
        EXPECT_FALSE(wxFileExists(csv + ".part"));
        EXPECT_EQ(RecordsLeft(), 0u);
        EXPECT_EQ(panel->GetLcPenditems()->GetItemCount(), 0) << "the pending list reloads";
        wxGetTopLevelParent(panel)->Destroy();
        ConnectionSource::SetParameters(zavtest::TestParameters());
    }
}

// Send pressed again while the server is still silent leaves the order held: nothing is said to
// be unstored, its file and record stay, and other lines selected meanwhile are not sent under
// its key, which the user reads. With the server back, the order is found stored, once, and its
// file put in place.
TEST_F(PurchaseOrderTest, ASendRepeatedWhileTheServerIsStillSilentStaysHeld)
{
    zavtest::ClearAllTables();
    Sql(kFixture);
    const wxString csv = ResourcesDir() + "silent.csv";
    wxRemoveFile(csv);
    CommitRelay relay(zavtest::TestDb().port);
    ASSERT_TRUE(relay.Started());
    zavtest::ConnectThrough(relay);
    SupplierDetailsPanel* panel = Editor(2);
    const std::string expected = ExpectedOrder(panel);
    relay.LoseNextCommitAnswers(1);
    relay.SetRefusing(true);
    wxTEST_DIALOG(Click(panel, ContactsIds::SSendOrder), ExpectRun<wxFileDialog>([&](wxFileDialog* dialog) {
                      dialog->SetPath(csv);
                      return wxID_OK;
                  }));
    EXPECT_TRUE(Logged("it may have been stored")) << CapturingLog::Get().Dump();

    // The server still silent, Send with only the first line selected.
    OrderItemsListCtrl* pending = panel->GetLcPenditems();
    ASSERT_EQ(pending->GetItemCount(), 2);
    pending->SetItemState(1, 0, wxLIST_STATE_SELECTED);
    CapturingLog::Get().Clear();
    Click(panel, ContactsIds::SSendOrder);
    EXPECT_TRUE(Logged("The lines selected now were not sent")) << CapturingLog::Get().Dump();
    EXPECT_TRUE(Logged("it may have been stored")) << CapturingLog::Get().Dump();
    EXPECT_FALSE(Logged("Order process failed or has been aborted")) << CapturingLog::Get().Dump();
    EXPECT_FALSE(Logged("says the purchase order was not stored"));
    EXPECT_EQ(FileBytes(csv + ".part"), expected) << "the unfinished file stays";
    EXPECT_EQ(RecordsLeft(), 1u) << "and its record";

    relay.SetRefusing(false);
    CapturingLog::Get().Clear();
    Click(panel, ContactsIds::SSendOrder);
    EXPECT_TRUE(Logged("The purchase order was stored; the server's answer was lost on the way"))
        << CapturingLog::Get().Dump();
    EXPECT_FALSE(Logged("at another station")) << CapturingLog::Get().Dump();
    const std::string orderId = Value("SELECT MAX(id) FROM orders WHERE contacts_id = 5");
    EXPECT_EQ(DbState(), "2|" + orderId + "," + orderId + ",200,0|1") << "stored once, with both lines";
    EXPECT_EQ(FileBytes(csv), expected);
    EXPECT_FALSE(wxFileExists(csv + ".part"));
    EXPECT_EQ(RecordsLeft(), 0u);
    wxGetTopLevelParent(panel)->Destroy();
    ConnectionSource::SetParameters(zavtest::TestParameters());
}

// A record that cannot be read is never removed nor passed over: the user reads which record it
// is and the unfinished file it waited to put in place, once a start, and that its order is
// stored when the database knows its send's key; both stay until the user has acted on the file.
TEST_F(PurchaseOrderTest, ARecordThatCannotBeReadNamesItsFileAndStays)
{
    const char* const kStored = "its purchase order is stored, and the file '%s.part' it waited to put in place is "
                                "that order's.";
    const char* const kMayBe = "the file '%s.part' it waited to put in place may be a stored purchase order's.";
    const struct
    {
        const char* what;
        size_t keep; // bytes of the record kept, or all of them
        const char* replace;
        mode_t mode;
        const char* reason;
        bool stored;
    } cases[] = {
        {"empty", 0, nullptr, 0600, "it is empty", true},
        {"cut short", 30, nullptr, 0600, "it is cut short", true},
        {"cut short, its order not stored", 30, nullptr, 0600, "it is cut short", false},
        {"its last line feed missing", std::string::npos - 1, nullptr, 0600, "it is cut short", true},
        {"binary", std::string::npos, "\x89PNG\r\n\x1a\n\x00\x01", 0600, "it is not text", true},
        {"unreadable by this account", std::string::npos, nullptr, 0000, "Permission denied", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString csv = ResourcesDir() + "damaged.csv";
        const ActionKey key;
        {
            UnplacedFiles::PendingFile file(csv, 5, 9100, RecordsDir(), key, TestShop());
            ASSERT_TRUE(file.Write("the order's text\n"));
        }
        if (c.stored)
            Sql("INSERT INTO doneactions (actionKey) VALUES ('" + key.Text() + "')");
        std::string bytes = FileBytes(RecordOf(key));
        if (c.replace)
            bytes = std::string(c.replace, 10);
        else if (c.keep == std::string::npos - 1)
            bytes.pop_back();
        else if (c.keep != std::string::npos)
            bytes.resize(c.keep);
        {
            wxFFile record(RecordOf(key), "wb");
            record.Write(bytes.data(), bytes.size());
        }
        chmod(RecordOf(key).fn_str(), c.mode);
        const wxString told = wxString::Format("The record '%s' could not be read (%s): ", RecordOf(key), c.reason) +
                              wxString::Format(c.stored ? kStored : kMayBe, csv);
        for (int start = 0; start < 2; ++start)
        {
            CapturingLog::Get().Clear();
            {
                zavtest::WithoutFileOverride plainUser;
                UnplacedFiles::Settle(RecordsDir(), TestShop());
            }
            EXPECT_EQ(LoggedText().StartsWith(told), start == 0) << CapturingLog::Get().Dump();
            EXPECT_TRUE(wxFileExists(RecordOf(key)));
            EXPECT_EQ(FileBytes(csv + ".part"), "the order's text\n");
        }
        // The user put the file in place: the record goes with it at the next start.
        chmod(RecordOf(key).fn_str(), 0600);
        ASSERT_TRUE(wxRenameFile(csv + ".part", csv));
        CapturingLog::Get().Clear();
        StationRecords::TellAgain();
        UnplacedFiles::Settle(RecordsDir(), TestShop());
        EXPECT_EQ(CapturingLog::Get().Dump(), "");
        EXPECT_EQ(RecordsLeft(), 0u);
        wxRemoveFile(csv);
        StationRecords::TellAgain();
    }
}

// A record names the file it places; one planted or changed to place another (a path stepping
// out of its folder, a path the link beside it does not name, an unfinished file that is a link
// leading elsewhere) is refused and told, and nothing is moved.
TEST_F(PurchaseOrderTest, ARecordPlacesOnlyTheFileItWasMadeFor)
{
    // The user chose "orders" for the file; the user's own files lie beside it and in it.
    const wxString chosen = ResourcesDir() + "orders/";
    const wxString outside = ResourcesDir() + "victim.txt";
    const wxString inside = chosen + "victim.txt";
    ASSERT_TRUE(wxFileName::Mkdir(chosen + "sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxRemoveFile(chosen + "elsewhere");
    ASSERT_EQ(symlink(ResourcesDir().fn_str(), (chosen + "elsewhere").fn_str()), 0);
    const struct
    {
        const char* what;
        wxString path;   // written into the record in place of the file it was made for
        bool linkAgrees; // the link beside the record is made to name that path's file too
        wxString victim; // the user's file the path would put the planted file over
        bool partIsALink;
        const char* reason;
    } cases[] = {
        {"a path stepping out of its folder", chosen + "sub/../victim.txt", false, inside, false,
         "its path steps out of the folder it names"},
        {"another path than its link's", inside, false, inside, false, "the file beside it names"},
        {"an unfinished file that is a link", wxString(), false, outside, true,
         "its unfinished file is not a plain file"},
        {"a path and a link that agree on another folder", outside, true, outside, false,
         "is not the one chosen for it"},
        {"a path and a link through a linked folder", chosen + "elsewhere/victim.txt", true, outside, false,
         "is not the one chosen for it"},
        {"a path, a link and a folder that agree on a folder never chosen", outside, true, outside, false,
         "is not in the list of the folders chosen for purchase-order files on this station"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString csv = chosen + "planted.csv";
        const ActionKey key;
        {
            UnplacedFiles::PendingFile file(csv, 5, 9200, RecordsDir(), key, TestShop());
            ASSERT_TRUE(file.Write("the order's text\n"));
        }
        Sql("INSERT INTO doneactions (actionKey) VALUES ('" + key.Text() + "')");
        ASSERT_TRUE(PurchaseOrder::WriteFile(c.victim, "the user's own file\n"));
        ASSERT_TRUE(PurchaseOrder::WriteFile(c.victim + ".part", "planted\n"));
        wxString named = csv;
        if (!c.path.empty())
        {
            std::string record = FileBytes(RecordOf(key));
            const std::string from = "path " + std::string(csv.utf8_str()) + "\n";
            record.replace(record.rfind(from), from.size(), "path " + std::string(c.path.utf8_str()) + "\n");
            // Its folder named as the path names it, as a record written for that folder would.
            const std::string folder = "folder " + std::string(RealPlace(chosen.BeforeLast('/')).utf8_str()) + "\n";
            const std::string real = "folder " + std::string(RealPlace(c.path.BeforeLast('/')).utf8_str()) + "\n";
            if (std::string(c.reason).find("not in the list") != std::string::npos &&
                record.find(folder) != std::string::npos)
                record.replace(record.find(folder), folder.size(), real);
            wxFFile(RecordOf(key), "wb").Write(record.data(), record.size());
            named = c.path;
        }
        if (c.linkAgrees)
        {
            const wxString link = wxFileName(RecordsDir(), wxString(key.Text()) + ".file").GetFullPath();
            ASSERT_TRUE(wxRemoveFile(link));
            ASSERT_EQ(symlink((c.path + ".part").fn_str(), link.fn_str()), 0);
        }
        if (c.partIsALink)
        {
            ASSERT_TRUE(wxRemoveFile(csv + ".part"));
            ASSERT_EQ(symlink((c.victim + ".part").fn_str(), (csv + ".part").fn_str()), 0);
        }
        CapturingLog::Get().Clear();
        StationRecords::TellAgain();
        UnplacedFiles::Settle(RecordsDir(), TestShop());
        EXPECT_TRUE(LoggedText().StartsWith(wxString::Format(
            "The record '%s' names '%s' as its purchase order's file, which it may not place (", RecordOf(key), named)))
            << CapturingLog::Get().Dump();
        EXPECT_TRUE(LoggedText().Contains(c.reason)) << CapturingLog::Get().Dump();
        // Its order is stored: the user reads so, and where its unfinished file is.
        EXPECT_TRUE(LoggedText().Contains(wxString::Format(
            L"\nPurchase order n\u00b0 9200 is stored: its unfinished file is '%s.part'.", named)))
            << CapturingLog::Get().Dump();
        EXPECT_EQ(FileBytes(c.victim), "the user's own file\n");
        EXPECT_EQ(FileBytes(c.victim + ".part"), "planted\n");
        EXPECT_FALSE(wxFileExists(csv));
        EXPECT_TRUE(wxFileExists(RecordOf(key))) << "left for the user";
        wxFileName::Rmdir(RecordsDir(), wxPATH_RMDIR_RECURSIVE);
        wxRemoveFile(csv + ".part");
        wxRemoveFile(c.victim + ".part");
    }
    wxRemoveFile(chosen + "elsewhere");
}

// A send keeps its record the same whatever the desktop's credential store does (locked,
// absent, silent, its prompt cancelled, its secret replaced): nothing of the record depends on
// it. Whatever a field holds, and whatever secret an older record was sealed with, the stored
// order's file is put in place at the next start.
TEST_F(PurchaseOrderTest, AStoredOrdersFileIsPlacedWhateverTheCredentialStoreDidAndWhateverAFieldHolds)
{
    const char* const kUnsealed = "";
    const struct
    {
        const char* what;
        const char* supplier;
        const char* name;
        const char* seal; // the seal line an older program's record bore, or none (kUnsealed)
    } cases[] = {
        {"written while the credential store was locked, absent, silent or its prompt cancelled", "Books Ltd",
         "store.csv", kUnsealed},
        {"sealed by an older program with a secret since replaced or lost", "Books Ltd", "sealed.csv",
         "seal 6b1f0e9a0c4d2e7f8a9b0c1d2e3f4a5b6c7d8e9f0a1b2c3d4e5f6a7b8c9d0e1f\n"},
        {"a supplier's name holding a pasted line break", "Books\r\nLtd", "name.csv", nullptr},
        {"a path holding a line break", "Books Ltd", "line\nbreak.csv", nullptr},
        {"a path holding a backslash, kept as records always kept it", "Books Ltd", "back\\nslash.csv", nullptr},
    };
    const wxDateTime day(3, wxDateTime::Jul, 2026);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString csv = ResourcesDir() + wxString::FromUTF8(c.name);
        const wxString supplier = wxString::FromUTF8(c.supplier);
        const ActionKey key;
        {
            // The program ended between the order's commit and the move of its file.
            UnplacedFiles::PendingFile file(csv, 5, 9500, RecordsDir(), key, TestShop(), {supplier, day, 2});
            ASSERT_TRUE(file.Write("the order's text\n"));
        }
        Sql("INSERT INTO doneactions (actionKey) VALUES ('" + key.Text() + "')");
        std::string record = FileBytes(RecordOf(key));
        if (c.seal)
        {
            // As an older program left it: its seal line, if any, in place of any other.
            for (size_t at = record.find("\nseal "); at != std::string::npos; at = record.find("\nseal "))
                record.erase(at + 1, record.find('\n', at + 1) - at);
            record += c.seal;
            wxFFile(RecordOf(key), "wb").Write(record.data(), record.size());
        }
        if (!csv.Contains("\n"))
        {
            EXPECT_NE(record.find("\npath " + std::string(csv.utf8_str()) + "\n"), std::string::npos)
                << "a path a line can hold is kept as it is: " << record;
        }
        for (StationRecords::Folder::Entry& entry : StationRecords::Folder(RecordsDir(), ".unplaced").List(false))
        {
            EXPECT_EQ(StationRecords::Value(entry.fields, "name"), c.supplier);
            EXPECT_EQ(StationRecords::Value(entry.fields, "path"), std::string(csv.utf8_str()));
            close(entry.fd);
        }

        CapturingLog::Get().Clear();
        StationRecords::TellAgain();
        UnplacedFiles::Settle(RecordsDir(), TestShop());
        EXPECT_EQ(FileBytes(csv), "the order's text\n") << CapturingLog::Get().Dump();
        EXPECT_FALSE(wxFileExists(csv + ".part"));
        EXPECT_TRUE(Logged(wxString::Format(L"The file of purchase order n\u00b0 9500 was put in place: '%s'", csv)
                               .utf8_str()))
            << CapturingLog::Get().Dump();
        EXPECT_EQ(RecordsLeft(), 0u);
        wxRemoveFile(csv);
        wxRemoveFile(csv + ".part");
        wxFileName::Rmdir(RecordsDir(), wxPATH_RMDIR_RECURSIVE);
    }
}

// A start never replaces a file already in place: not with the planted unfinished file beside
// an old record put back (its order placed long ago), nor with a stored order's own file when
// another file took its name after the program ended. The user reads that the order is stored
// and where its unfinished file is; once the user has put things right, the record goes.
TEST_F(PurchaseOrderTest, AStartNeverReplacesAFileAlreadyInPlace)
{
    const struct
    {
        const char* what;
        bool putBack;
        const char* inPlace; // what the name holds at the start
        const char* part;    // what the unfinished file holds
    } cases[] = {
        {"an old record and its link put back beside a planted unfinished file", true, "the order's text\n",
         "planted\n"},
        {"a file put under the name after the send ended", false, "the user's own file\n", "the order's text\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString csv = ResourcesDir() + "inplace.csv";
        wxRemoveFile(csv);
        const ActionKey key;
        const wxString link = wxFileName(RecordsDir(), wxString(key.Text()) + ".file").GetFullPath();
        std::string saved;
        {
            UnplacedFiles::PendingFile file(csv, 5, 9600, RecordsDir(), key, TestShop());
            ASSERT_TRUE(file.Write("the order's text\n"));
            saved = FileBytes(RecordOf(key));
            Sql("INSERT INTO doneactions (actionKey) VALUES ('" + key.Text() + "')");
            if (c.putBack)
            {
                ASSERT_TRUE(file.Place());
            }
        }
        if (c.putBack)
        {
            ASSERT_EQ(RecordsLeft(), 0u);
            wxFFile(RecordOf(key), "wb").Write(saved.data(), saved.size());
            ASSERT_EQ(symlink((csv + ".part").fn_str(), link.fn_str()), 0);
        }
        ASSERT_TRUE(PurchaseOrder::WriteFile(c.putBack ? csv + ".part" : csv, c.putBack ? c.part : c.inPlace));
        for (int start = 0; start < 2; ++start)
        {
            CapturingLog::Get().Clear();
            UnplacedFiles::Settle(RecordsDir(), TestShop());
            EXPECT_TRUE(Logged(wxString::Format(L"Purchase order n\u00b0 9600 is stored, but its file was not put in "
                                                L"place: '%s' is already there, and was not replaced.\nThe order's "
                                                L"file is '%s.part'",
                                                csv, csv)
                                   .utf8_str()))
                << CapturingLog::Get().Dump();
            EXPECT_EQ(FileBytes(csv), c.inPlace);
            EXPECT_EQ(FileBytes(csv + ".part"), c.part);
            EXPECT_TRUE(wxFileExists(RecordOf(key)));
        }
        // The user removed the file that should not be there: the record goes, nothing else.
        ASSERT_TRUE(wxRemoveFile(c.putBack ? csv + ".part" : csv));
        if (!c.putBack)
        {
            ASSERT_TRUE(wxRenameFile(csv + ".part", csv));
        }
        CapturingLog::Get().Clear();
        UnplacedFiles::Settle(RecordsDir(), TestShop());
        EXPECT_EQ(CapturingLog::Get().Dump(), "");
        EXPECT_EQ(FileBytes(csv), "the order's text\n");
        EXPECT_EQ(RecordsLeft(), 0u);
        wxRemoveFile(csv);
        wxFileName::Rmdir(RecordsDir(), wxPATH_RMDIR_RECURSIVE);
    }
}

// The program writes no file through a link it did not make: neither the order log's nor the
// forwarding page's file written over (a link under its own name, or under the name an older
// program wrote it under first), nor the mark of a record told once.
TEST_F(PurchaseOrderTest, NoFileIsWrittenThroughALinkPlantedUnderItsName)
{
    const wxString log = ResourcesDir() + "linked.log";
    const wxString outside = ResourcesDir() + "outside.txt";
    const wxString elsewhere = ResourcesDir() + "elsewhere.txt";
    for (const wxString& path : {log, log + ".new", outside, elsewhere})
        wxRemoveFile(path);
    ASSERT_TRUE(PurchaseOrder::WriteFile(outside, "the user's own file\n"));
    ASSERT_EQ(symlink(outside.fn_str(), log.fn_str()), 0);
    ASSERT_EQ(symlink(elsewhere.fn_str(), (log + ".new").fn_str()), 0);
    ASSERT_TRUE(PurchaseOrder::WriteFile(log, "the order\n"));
    EXPECT_EQ(FileBytes(log), "the order\n");
    struct stat info;
    EXPECT_TRUE(lstat(log.fn_str(), &info) == 0 && S_ISREG(info.st_mode)) << "the link itself was replaced";
    EXPECT_EQ(FileBytes(outside), "the user's own file\n");
    EXPECT_FALSE(wxFileExists(elsewhere));

    // A record of an older program, told once and marked so.
    const wxString csv = ResourcesDir() + "marked.csv";
    ASSERT_TRUE(wxFileName::Mkdir(RecordsDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(PurchaseOrder::WriteFile(csv + ".part", "text\n"));
    const wxString record = wxFileName(RecordsDir(), "old.unplaced").GetFullPath();
    wxFFile(record, "w").Write("supplier 5\norder 77\npath " + csv + "\n");
    const wxString marked = ResourcesDir() + "marked-elsewhere.txt";
    wxRemoveFile(marked);
    ASSERT_EQ(symlink(marked.fn_str(), (record + ".told").fn_str()), 0);
    for (int start = 0; start < 2; ++start)
    {
        CapturingLog::Get().Clear();
        UnplacedFiles::Settle(RecordsDir(), TestShop());
        EXPECT_EQ(CapturingLog::Get().Contains(L"The file of Purchase order n\u00b0 0077 was never put in place"),
                  start == 0)
            << CapturingLog::Get().Dump();
    }
    EXPECT_FALSE(wxFileExists(marked));
    EXPECT_TRUE(lstat((record + ".told").fn_str(), &info) == 0 && S_ISREG(info.st_mode));
    for (const wxString& path : {log, log + ".new", outside, elsewhere, marked, csv + ".part"})
        wxRemoveFile(path);
    wxFileName::Rmdir(RecordsDir(), wxPATH_RMDIR_RECURSIVE);
}

// The list of the folders chosen for purchase-order files cannot be read (a link planted under
// its name, cut short, refused to this account), or another copy of the program holds it: the
// start names it and what to do, whether a record waits or not, and moves nothing by it (not a
// planted record's file into a folder only a planted list names); a send is refused in the same
// words, nothing written; once the user did as told, the send goes.
TEST_F(PurchaseOrderTest, AListOfChosenFoldersThatCannotBeReadIsNamedAndStopsASend)
{
    const wxString chosen = ResourcesDir() + "chosen/";
    const wxString outside = ResourcesDir() + "outside/";
    const wxString scratch = ResourcesDir() + "scratch-records";
    const wxString list = wxFileName(RecordsDir(), "chosen-folders").GetFullPath();
    const wxString planted = wxFileName(scratch, "chosen-folders").GetFullPath();
    const struct
    {
        const char* what;
        std::function<void()> breakIt;
        const char* reason; // why it could not be read; none when it is held
    } cases[] = {
        {"a hard link planted under its name, to a list naming another folder",
         [&] {
             ASSERT_TRUE(wxRemoveFile(list));
             ASSERT_EQ(link(planted.fn_str(), list.fn_str()), 0);
         },
         "it has other names"},
        {"a symbolic link planted under its name", [&] {
             ASSERT_TRUE(wxRemoveFile(list));
             ASSERT_EQ(symlink(planted.fn_str(), list.fn_str()), 0);
         },
         "it is not a plain file"},
        {"cut short", [&] {
             const std::string bytes = FileBytes(list);
             wxFFile(list, "wb").Write(bytes.data(), bytes.size() - 1);
         },
         "it is cut short"},
        {"refused to this account", [&] { chmod(list.fn_str(), 0000); }, "Permission denied"},
        {"held by a stopped copy of the program", [] {}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const wxString& dir : {chosen, outside})
            ASSERT_TRUE(wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        // An earlier send to the chosen folder, in place: the list names that folder alone.
        {
            UnplacedFiles::PendingFile first(chosen + "first.csv", 5, 9700, RecordsDir(), ActionKey(), TestShop());
            ASSERT_TRUE(first.Write("the first order\n"));
            ASSERT_TRUE(first.Place());
        }
        // A record planted among the station's, of a stored order, for a folder never chosen
        // here, which another list names.
        const ActionKey plantedKey;
        {
            UnplacedFiles::PendingFile file(outside + "planted.csv", 5, 9701, scratch, plantedKey, TestShop());
            ASSERT_TRUE(file.Write("planted\n"));
        }
        Sql("INSERT INTO doneactions (actionKey) VALUES ('" + plantedKey.Text() + "')");
        for (const char* suffix : {".unplaced", ".file"})
            ASSERT_EQ(rename(wxFileName(scratch, plantedKey.Text() + suffix).GetFullPath().fn_str(),
                             wxFileName(RecordsDir(), plantedKey.Text() + suffix).GetFullPath().fn_str()),
                      0);
        const std::string plantedList = FileBytes(planted);
        c.breakIt();
        const int hold = c.reason ? -1 : open(RecordsDir().fn_str(), O_RDONLY | O_DIRECTORY);
        if (hold >= 0)
        {
            ASSERT_EQ(flock(hold, LOCK_EX), 0);
        }
        const wxString unread = c.reason ? wxString::Format("the list of the folders chosen for purchase-order files, "
                                                            "'%s', could not be read (%s)",
                                                            list, c.reason)
                                         : wxString();

        CapturingLog::Get().Clear();
        StationRecords::TellAgain();
        {
            zavtest::WithoutFileOverride plainUser;
            UnplacedFiles::Settle(RecordsDir(), TestShop());
        }
        if (c.reason)
        {
            EXPECT_TRUE(LoggedText().Contains(wxString::Format("The list of the folders chosen for purchase-order "
                                                               "files, '%s', could not be read (%s): no purchase-order "
                                                               "file waiting on this station is put in place, and no "
                                                               "purchase order can be sent as a CSV file, until it is "
                                                               "removed. Remove it",
                                                               list, c.reason)))
                << CapturingLog::Get().Dump();
        }
        else
        {
            EXPECT_FALSE(LoggedText().Contains("The list of the folders chosen")) << CapturingLog::Get().Dump();
        }
        EXPECT_TRUE(LoggedText().Contains(wxString::Format(L"Purchase order n\u00b0 9701 is stored: its unfinished "
                                                           L"file is '%splanted.csv.part'.",
                                                           outside)))
            << CapturingLog::Get().Dump();
        EXPECT_FALSE(wxFileExists(outside + "planted.csv")) << "nothing placed outside";
        EXPECT_EQ(FileBytes(outside + "planted.csv.part"), "planted\n");

        CapturingLog::Get().Clear();
        {
            zavtest::WithoutFileOverride plainUser;
            UnplacedFiles::PendingFile file(chosen + "refused.csv", 5, 9702, RecordsDir(), ActionKey(), TestShop());
            EXPECT_FALSE(file.Write("another order\n"));
        }
        const wxString refused =
            c.reason ? wxString::Format(L"Purchase order n\u00b0 9702 was not sent: %s. Remove it", unread)
                     : wxString::Format(L"Purchase order n\u00b0 9702 was not sent: the list of the folders chosen "
                                        L"for purchase-order files, '%s', is held by another copy of the program on "
                                        L"this station, which may be stopped.",
                                        list);
        EXPECT_TRUE(LoggedText().StartsWith(refused)) << CapturingLog::Get().Dump();
        EXPECT_FALSE(wxFileExists(chosen + "refused.csv.part"));
        EXPECT_EQ(RecordsLeft(), 1u) << "only the planted one";
        EXPECT_EQ(FileBytes(planted), plantedList) << "nothing written through a planted list";

        // As the user was told: the list removed, or the other copy ended.
        if (hold >= 0)
            close(hold);
        else
            ASSERT_TRUE(wxRemoveFile(list));
        {
            UnplacedFiles::PendingFile file(chosen + "again.csv", 5, 9703, RecordsDir(), ActionKey(), TestShop());
            EXPECT_TRUE(file.Write("another order\n")) << CapturingLog::Get().Dump();
            file.Withdraw();
        }
        wxFileName::Rmdir(RecordsDir(), wxPATH_RMDIR_RECURSIVE);
        for (const wxString& dir : {chosen, outside, scratch})
            wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    }
}

// Once the list or the folder changed after the send, a record is refused in words that say
// what happened: the list gone, the folder's entry lost, the folder removed or renamed, and
// then where its stored order's file is now is not known. Nothing is moved.
TEST_F(PurchaseOrderTest, ARecordWhoseListOrFolderChangedIsToldWhatHappened)
{
    const wxString folder = ResourcesDir() + "sent";
    const wxString csv = folder + "/changed.csv";
    const wxString list = wxFileName(RecordsDir(), "chosen-folders").GetFullPath();
    const wxString unknown = wxString::Format(L"\nPurchase order n\u00b0 9800 is stored, but its unfinished file is no "
                                              L"longer '%s.part': where it is now is not known.",
                                              csv);
    const wxString there = wxString::Format(L"\nPurchase order n\u00b0 9800 is stored: its unfinished file is '%s.part'.",
                                            csv);
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString real = RealPlace(folder);
    const struct
    {
        const char* what;
        std::function<void()> change;
        wxString reason;
        wxString stored;
    } cases[] = {
        {"the list removed", [&] { ASSERT_TRUE(wxRemoveFile(list)); },
         wxString::Format("the list of the folders chosen for purchase-order files, '%s', is missing: whether its "
                          "folder '%s' was chosen on this station can no longer be told",
                          list, real),
         there},
        {"its entry lost from the list", [&] { wxFFile(list, "wb").Write(std::string("/elsewhere\0", 11)); },
         wxString::Format("its folder '%s' is not in the list of the folders chosen for purchase-order files on this "
                          "station (never chosen, or its entry lost)",
                          real),
         there},
        {"the folder removed", [&] { ASSERT_TRUE(wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE)); },
         wxString::Format("its folder '%s' is gone (removed, or renamed)", folder), unknown},
        {"the folder renamed", [&] { ASSERT_TRUE(wxRenameFile(folder, folder + "-renamed")); },
         wxString::Format("its folder '%s' is gone (removed, or renamed)", folder), unknown},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        const ActionKey key;
        {
            UnplacedFiles::PendingFile file(csv, 5, 9800, RecordsDir(), key, TestShop());
            ASSERT_TRUE(file.Write("the order's text\n"));
        }
        Sql("INSERT INTO doneactions (actionKey) VALUES ('" + key.Text() + "')");
        c.change();
        CapturingLog::Get().Clear();
        StationRecords::TellAgain();
        UnplacedFiles::Settle(RecordsDir(), TestShop());
        EXPECT_TRUE(LoggedText().StartsWith(wxString::Format("The record '%s' names '%s' as its purchase order's file, "
                                                             "which it may not place (%s): nothing was moved nor "
                                                             "removed.%s",
                                                             RecordOf(key), csv, c.reason, c.stored)))
            << CapturingLog::Get().Dump();
        EXPECT_FALSE(wxFileExists(csv));
        EXPECT_FALSE(wxFileExists(folder + "-renamed/changed.csv"));
        EXPECT_TRUE(wxFileExists(RecordOf(key))) << "left for the user";
        wxFileName::Rmdir(RecordsDir(), wxPATH_RMDIR_RECURSIVE);
        for (const wxString& dir : {folder, folder + "-renamed"})
            wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    }
}

// A full disk where the supplier's file goes, or where the station keeps its records: nothing
// half written stays (no empty ".part", no record), and the user reads in the program's words
// what was not sent.
TEST_F(PurchaseOrderTest, AFullDiskLeavesNothingHalfWrittenAndSaysWhatWasNotSent)
{
    zavtest::SmallDisk disk("zav-po-disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system of the test's own (mounting needs root)";
    const struct
    {
        const char* what;
        wxString csv;
        wxString records;
        const char* told;
    } cases[] = {
        {"the supplier's folder", wxString(disk.Path()) + "/po_0005.csv", RecordsDir(),
         "The file of Purchase order n\xc2\xb0 9300 to Books Ltd of 03-07-2026 (2 lines) could not be written as "
         "'%s.part' (No space left on device): it was not sent."},
        {"the station's records", ResourcesDir() + "po_0005.csv", wxString(disk.Path()) + "/unplaced",
         "Purchase order n\xc2\xb0 9300 to Books Ltd of 03-07-2026 (2 lines) could not be recorded on this "
         "station's disk (No space left on device): it was not sent."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(wxFileName::Mkdir(disk.Path() + "/unplaced", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        disk.Fill();
        CapturingLog::Get().Clear();
        {
            UnplacedFiles::PendingFile file(c.csv, 5, 9300, c.records, ActionKey(), TestShop(),
                                            {"Books Ltd", wxDateTime(3, wxDateTime::Jul, 2026), 2});
            EXPECT_FALSE(file.Write("the order's text\n"));
        }
        wxString told = wxString::FromUTF8(c.told);
        told.Replace("%s", c.csv);
        EXPECT_TRUE(LoggedText().StartsWith(told))
            << CapturingLog::Get().Dump();
        EXPECT_EQ(CapturingLog::Get().Entries().size(), 1u) << "no line of the toolkit's";
        EXPECT_FALSE(wxFileExists(c.csv + ".part"));
        wxArrayString left;
        wxDir::GetAllFiles(c.records, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        // The folder chosen stays chosen.
        const int list = left.Index(wxFileName(c.records, "chosen-folders").GetFullPath());
        if (list != wxNOT_FOUND)
            left.RemoveAt(static_cast<size_t>(list));
        EXPECT_EQ(left.GetCount(), 0u) << "no record";
        disk.Free();
    }
}
