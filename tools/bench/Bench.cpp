// The lists benchmark: the program's own loads of every list and search of its pages, timed
// from the search to the list's first paint, against the same statements run by the `mariadb`
// client on the same server; then the write paths and the start-up. Run by scripts/bench,
// which builds it, starts the server and makes the shops.
//
// Without --list it prints the table: for each list it starts itself again with --list, so
// that each list's peak memory is that of a process holding the whole main window and that
// one list. With --list it opens the main window and loads the list nine times, each load
// followed by one run of its statements through the client, so that a busy spell of the
// machine falls on both sides alike, and by a bare repaint of the list; it prints one line:
// "result <rows> <statements per load> <program median ms> <client median ms> <median of the
// loads' ratios> <repaint median ms> <peak KiB> <tables read in full>".
#include "app/GB.h"
#include "app/LoginDlg.h"
#include "app/MainFrame.h"
#include "app/ZAVApp.h"
#include "catalogue/PurchaseOrder.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksPanel.h"
#include "catalogue/ClientsListCtrl.h"
#include "catalogue/ClientsPanel.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SuppliersListCtrl.h"
#include "catalogue/SuppliersPanel.h"
#include "data/ConnectionSource.h"
#include "data/ContactsTables.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "deliveries/CheckInStore.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "deliveries/DeliveriesPanel.h"
#include "orders/HistoriesListCtrl.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrderItemsQuery.h"
#include "orders/OrdersListCtrl.h"
#include "orders/OrdersPanel.h"
#include "orders/ResearchesListCtrl.h"
#include "orders/ResearchesPanel.h"
#include "till/SaleWriter.h"

#include <mysql.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Options
{
    std::string host = "127.0.0.1";
    int port = 3306;
    std::string database;
    std::string user = "root";
    std::string password;
    std::string list;
    std::string workDir = ".";
    std::string smallDatabase; // the shop the write paths are also timed on
    long books = 0;
};

Options g_options;

// Loads (and write runs) per line. The machine's speed drifts in spells of seconds, so each
// program load is paired with the client's run right after it and the line's ratio is the
// median of the pairs' ratios.
constexpr int kLoads = 9;

// Numbers of the generated shop that the searches aim at (see make-shop.sh).
long Scale(long atMillion, long least)
{
    const long n = g_options.books * atMillion / 1000000;
    return n < least ? least : n;
}
long Clients() { return Scale(200000, 100); }
long Suppliers() { return Scale(2000, 10); }
long FirstSupplier() { return Clients() + 1; }
long OpenPurchaseSupplier()
{
    // The supplier of the last purchase order, which is open.
    return FirstSupplier() + Scale(55000, 10) % Suppliers();
}

// The bench's own connection, for the server's counters and its general log.
class Server
{
public:
    Server()
    {
        mysql_init(&m_mysql);
        if (!mysql_real_connect(&m_mysql, g_options.host.c_str(), g_options.user.c_str(), g_options.password.c_str(),
                                g_options.database.c_str(), static_cast<unsigned>(g_options.port), nullptr, 0))
        {
            std::cerr << "bench: cannot connect: " << mysql_error(&m_mysql) << "\n";
            std::exit(2);
        }
    }
    ~Server() { mysql_close(&m_mysql); }

    void Exec(const std::string& sql)
    {
        if (mysql_query(&m_mysql, sql.c_str()) != 0)
            std::cerr << "bench: " << sql << ": " << mysql_error(&m_mysql) << "\n";
        if (MYSQL_RES* result = mysql_store_result(&m_mysql))
            mysql_free_result(result);
    }

    std::string Value(const std::string& sql)
    {
        std::string value;
        if (mysql_query(&m_mysql, sql.c_str()) == 0)
            if (MYSQL_RES* result = mysql_store_result(&m_mysql))
            {
                if (MYSQL_ROW row = mysql_fetch_row(result))
                    value = row[mysql_num_fields(result) - 1] ? row[mysql_num_fields(result) - 1] : "";
                mysql_free_result(result);
            }
        return value;
    }

    // Every row of the result, its cells joined by tabs.
    std::vector<std::vector<std::string>> Rows(const std::string& sql)
    {
        std::vector<std::vector<std::string>> rows;
        if (mysql_query(&m_mysql, sql.c_str()) == 0)
            if (MYSQL_RES* result = mysql_store_result(&m_mysql))
            {
                while (MYSQL_ROW row = mysql_fetch_row(result))
                {
                    std::vector<std::string> cells;
                    for (unsigned i = 0; i < mysql_num_fields(result); ++i)
                        cells.push_back(row[i] ? row[i] : "");
                    rows.push_back(cells);
                }
                mysql_free_result(result);
            }
        return rows;
    }

    // Statements every connection has sent, less the one asking.
    long Questions() { return std::atol(Value("SHOW GLOBAL STATUS LIKE 'Questions'").c_str()); }
    unsigned long Id() { return mysql_thread_id(&m_mysql); }

private:
    MYSQL m_mysql;
};

struct Bench
{
    const char* name;
    // One load of the list in the open main window; returns its rows.
    std::function<long(MainFrame*)> load;
};

// The list the last load filled: its first paint ends the load's clock.
wxWindow* g_list = nullptr;

template <class L>
L* Shown(L* list)
{
    g_list = list;
    return list;
}

template <class P>
P* PageOf(MainFrame* frame, int id)
{
    return dynamic_cast<P*>(frame->FindWindow(id));
}

void Type(wxWindow* page, int id, const wxString& text)
{
    if (wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(page->FindWindow(id)))
        field->ChangeValue(text);
}

void Press(wxWindow* page, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(page->FindWindow(id));
    page->GetEventHandler()->ProcessEvent(event);
}

long SearchBooks(MainFrame* frame, int field, const wxString& text)
{
    BooksPanel* page = PageOf<BooksPanel>(frame, 20006);
    for (int id : {BooksIds::Isbn, BooksIds::Title, BooksIds::Author, BooksIds::Keyword, BooksIds::Level})
        Type(page, id, wxString());
    if (field != 0)
        Type(page, field, text);
    Press(page, BooksIds::Search);
    return Shown(page->GetList())->GetItemCount();
}

long SearchClients(MainFrame* frame, int field, const wxString& text)
{
    ClientsPanel* page = PageOf<ClientsPanel>(frame, 20004);
    for (int id : {ContactsIds::ClientLastName, ContactsIds::ClientPostcode})
        Type(page, id, wxString());
    if (field != 0)
        Type(page, field, text);
    Press(page, ContactsIds::ClientSearch);
    return Shown(page->GetList())->GetItemCount();
}

// A list of an editor, in a window of its own as the editor holds it.
template <class L>
L* EditorList(MainFrame* frame, int id)
{
    static std::map<int, L*> lists;
    L*& list = lists[id];
    if (list == nullptr)
    {
        wxFrame* editor = new wxFrame(frame, wxID_ANY, "editor", wxDefaultPosition, wxSize(700, 400));
        list = new L(editor, id, wxDefaultPosition, wxSize(680, 380));
        editor->Show();
    }
    return list;
}

const std::vector<Bench>& Benches()
{
    static const std::vector<Bench> benches = {
        {"books, empty search (all)", [](MainFrame* f) { return SearchBooks(f, 0, ""); }},
        {"books, broad title prefix", [](MainFrame* f) { return SearchBooks(f, BooksIds::Title, "Story07"); }},
        {"books, ISBN", [](MainFrame* f) { return SearchBooks(f, BooksIds::Isbn, "0000012343"); }},
        {"books, author", [](MainFrame* f) { return SearchBooks(f, BooksIds::Author, "Author000123"); }},
        {"books, keyword", [](MainFrame* f) { return SearchBooks(f, BooksIds::Keyword, "kw4242 "); }},
        {"clients, all", [](MainFrame* f) { return SearchClients(f, 0, ""); }},
        {"clients by last name", [](MainFrame* f) { return SearchClients(f, ContactsIds::ClientLastName, "Name042"); }},
        {"clients by postcode", [](MainFrame* f) { return SearchClients(f, ContactsIds::ClientPostcode, "1042"); }},
        {"suppliers, all",
         [](MainFrame* f) {
             SuppliersPanel* page = PageOf<SuppliersPanel>(f, 20005);
             Press(page, ContactsIds::SupplierSearch);
             return long(Shown(page->GetList())->GetItemCount());
         }},
        {"open client orders",
         [](MainFrame* f) {
             OrdersPanel* page = PageOf<OrdersPanel>(f, 20010);
             page->LoadValues();
             return long(Shown(page->GetLcOrders())->GetItemCount());
         }},
        {"open purchase orders",
         [](MainFrame* f) {
             OrdersPanel* page = PageOf<OrdersPanel>(f, 20009);
             page->LoadValues();
             return long(Shown(page->GetLcOrders())->GetItemCount());
         }},
        {"open deliveries",
         [](MainFrame* f) {
             DeliveriesPanel* page = PageOf<DeliveriesPanel>(f, 20007);
             page->LoadValues();
             return long(Shown(page->GetLcDeliveries())->GetItemCount());
         }},
        {"researches",
         [](MainFrame* f) {
             ResearchesPanel* page = PageOf<ResearchesPanel>(f, 20008);
             page->LoadValues();
             return long(Shown(page->GetLcResearches())->GetItemCount());
         }},
        {"open order lines of one client",
         [](MainFrame* f) {
             OrderItemsListCtrl* list = EditorList<OrderItemsListCtrl>(f, 10040);
             if (list->GetColUsed() == 0)
                 list->SetType(OrderListType::ClientOpenLines, nullptr, nullptr);
             list->contactId = 40; // the client of open order 3
             list->GetValues();
             return long(Shown(list)->GetItemCount());
         }},
        {"pending lines of one supplier",
         [](MainFrame* f) {
             OrderItemsListCtrl* list = EditorList<OrderItemsListCtrl>(f, 10084);
             if (list->GetColUsed() == 0)
                 list->SetType(OrderListType::SupplierPending, nullptr, nullptr);
             list->contactId = int(FirstSupplier());
             list->GetValues();
             return long(Shown(list)->GetItemCount());
         }},
        {"open purchase orders of one supplier",
         [](MainFrame* f) {
             OrdersListCtrl* list = EditorList<OrdersListCtrl>(f, 10085);
             if (list->GetColUsed() == 0)
                 list->SetOrdersType(OrdersListType::SupplierPurchaseOrders);
             list->contactId = int(OpenPurchaseSupplier());
             list->GetValues();
             return long(Shown(list)->GetItemCount());
         }},
        {"sales history of one client",
         [](MainFrame* f) {
             HistoriesClientSalesLC* list = EditorList<HistoriesClientSalesLC>(f, 10300);
             int quantity = 0;
             Money total;
             list->GetValues(1, &quantity, &total);
             return long(Shown(list)->GetItemCount());
         }},
    };
    return benches;
}

long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The statements the program's connections sent while the general log was on, in order.
std::vector<std::string> LoggedStatements(const std::string& logFile, unsigned long ownThread)
{
    std::vector<std::string> statements;
    std::ifstream log(logFile);
    std::string line;
    static const std::regex entry(R"(^(?:\S+\s+\S+)?\s+(\d+)\s+(Query|Execute)\t(.*)$)");
    std::smatch match;
    while (std::getline(log, line))
        if (std::regex_match(line, match, entry) && std::stoul(match[1]) != ownThread)
            statements.push_back(match[3]);
    return statements;
}

void SetUpProgram()
{
    GB::s_listsImageList = std::make_unique<wxImageList>(16, 16, true);
    ConnectionSource::SetParameters(mysqlConnectInf(wxString(g_options.host), wxString(g_options.database),
                                                    wxString(g_options.user), wxString(g_options.password),
                                                    g_options.port));
}

// The first paint of a watched window after Arm, waited for in an event loop of its own that
// sleeps between events as the application's does: a loop that kept yielding would run the
// idle handlers over and over and delay the paint it measures.
struct PaintWatch
{
    bool armed = false;
    bool painted = false;
    std::chrono::steady_clock::time_point at;
    wxGUIEventLoop* loop = nullptr;

    void Watch(wxWindow* window)
    {
        window->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            if (armed && !painted)
            {
                painted = true;
                at = std::chrono::steady_clock::now();
                if (loop != nullptr)
                    loop->ScheduleExit();
            }
            event.Skip();
        });
        for (wxWindow* child : window->GetChildren())
            Watch(child);
    }
    void Arm()
    {
        armed = true;
        painted = false;
    }
    // Runs the event loop until the paint came; the ms from `start` to it, or -1 when none
    // came within ten seconds.
    double WaitFrom(std::chrono::steady_clock::time_point start)
    {
        if (!painted)
        {
            wxGUIEventLoop waiting;
            wxTimer deadline;
            deadline.Bind(wxEVT_TIMER, [&waiting](wxTimerEvent&) { waiting.ScheduleExit(); });
            deadline.StartOnce(10000);
            loop = &waiting;
            waiting.Run();
            loop = nullptr;
        }
        armed = false;
        return painted ? std::chrono::duration<double, std::milli>(at - start).count() : -1;
    }
};

// Runs the event loop for a while: GTK paints a window at most once a frame (about 16 ms), so
// a timed load or repaint that followed a paint sooner would be timed waiting for the frame.
void Settle()
{
    wxGUIEventLoop waiting;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&waiting](wxTimerEvent&) { waiting.ScheduleExit(); });
    timer.StartOnce(25);
    waiting.Run();
}

// Brings the notebook page holding the window to the front, as the user does before searching.
void ShowPageOf(wxWindow* window)
{
    for (wxWindow* child = window; child != nullptr && child->GetParent() != nullptr; child = child->GetParent())
        if (wxBookCtrlBase* book = dynamic_cast<wxBookCtrlBase*>(child->GetParent()))
        {
            const int page = book->FindPage(child);
            if (page != wxNOT_FOUND)
                book->SetSelection(static_cast<size_t>(page));
        }
}

// The same statements through the mariadb client: the sum of the times it reports.
double ClientMs(const std::string& statementsFile)
{
    std::ostringstream command;
    command << "mariadb --no-defaults -h" << g_options.host << " -P" << g_options.port << " -u" << g_options.user
            << (g_options.password.empty() ? "" : " -p" + g_options.password)
            << " --default-character-set=utf8mb4 -N -vvv " << g_options.database << " < " << statementsFile;
    FILE* pipe = popen(command.str().c_str(), "r");
    if (pipe == nullptr)
        return 0;
    static const std::regex timing(R"(\((\d+\.\d+) sec\))");
    double seconds = 0;
    char buffer[4096];
    std::string line;
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
    {
        line += buffer;
        if (line.empty() || line.back() != '\n')
            continue;
        std::smatch match;
        if (line.find(" sec)") != std::string::npos && std::regex_search(line, match, timing))
            seconds += std::stod(match[1]);
        line.clear();
    }
    pclose(pipe);
    return seconds * 1000;
}

// The tables the statements' plans read whole ("ALL"), or whole through an index ("index"),
// on the shop measured; "-" for none.
std::string FullReads(Server& server, const std::vector<std::string>& statements)
{
    std::string tables;
    for (const std::string& statement : statements)
    {
        if (statement.rfind("SELECT", 0) != 0)
            continue;
        // EXPLAIN columns: id, select_type, table, type, possible_keys, key, ...
        for (const std::vector<std::string>& row : server.Rows("EXPLAIN " + statement))
            // A derived table or subquery's materialized rows ("<derived2>") are the few found.
            if (row.size() > 3 && row[2].rfind("<", 0) != 0 && (row[3] == "ALL" || row[3] == "index"))
            {
                const std::string table = row[2] + (row[3] == "index" ? "(index)" : "");
                if (tables.find(table) == std::string::npos)
                    tables += (tables.empty() ? "" : ",") + table;
            }
    }
    return tables.empty() ? "-" : tables;
}

// From OK at the real login dialog to the main window's first paint: the application's own
// start, its login answered as the user would, with this server's settings.
class LoginAnswer : public wxModalDialogHook
{
public:
    std::chrono::steady_clock::time_point ok;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (LoginDlg* login = dynamic_cast<LoginDlg*>(dialog))
        {
            login->GetTcHost()->ChangeValue(g_options.host);
            login->GetTcDatabase()->ChangeValue(g_options.database);
            login->GetTcUser()->ChangeValue(g_options.user);
            login->GetTcPasswd()->ChangeValue(g_options.password);
            GB::s_port = static_cast<unsigned>(g_options.port);
            login->TransferDataFromWindow();
            ok = std::chrono::steady_clock::now();
            return wxID_OK;
        }
        std::cerr << "bench: a dialog came at start-up: " << dialog->GetTitle() << "\n";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

int RunStartup()
{
    Server server;
    const long before = server.Questions();
    LoginAnswer answer;
    answer.Register();
    if (!wxTheApp->CallOnInit())
        return 1;
    PaintWatch paint;
    wxWindow* frame = wxTheApp->GetTopWindow();
    if (frame == nullptr)
        return 1;
    paint.Watch(frame);
    paint.Arm();
    const double ms = paint.WaitFrom(answer.ok);
    const long statements = server.Questions() - before - 1;
    answer.Unregister();
    std::cout << "result 0 " << statements << " " << ms << " 0 0 0 " << PeakKiB() << " -\n";
    frame->Destroy();
    wxTheApp->OnExit();
    return 0;
}

// The write paths, each in one unit of work that is rolled back in place of its commit, so
// that the shop stays as it was made: the commit itself is not timed.
struct Write
{
    const char* name;
    // Prepares what the user has on screen (untimed) and returns the timed part.
    std::function<std::function<bool()>(ZAVTables&)> prepare;
    // Undoes, untimed, what the timed part committed: a purchase order is stored and
    // committed before it is delivered, so it cannot be rolled back in place of its commit.
    std::function<void(ZAVTables&)> undo;
};

// The purchase order the last timed send stored, and its supplier's pending flag before it.
int g_sentOrderId = 0;
int g_supplierFlag = 0;

// A 3-line till sale of books 1 to 3, paid in cash.
std::function<bool()> PrepareSale(ZAVTables& tables)
{
    auto rows = std::make_shared<ArrayOfCartRows>();
    auto sale = std::make_shared<SaleRecord>();
    for (int book = 1; book <= 3; ++book)
    {
        auto row = std::make_unique<CartRow>();
        row->isbn = wxString::Format("%010d", book);
        row->title = "Story";
        row->price = Money::FromCents(1250);
        row->quantity = 1;
        row->GetRowTotal(nullptr);
        sale->cash = sale->cash + row->rowTotal;
        rows->Add(std::move(row));
    }
    sale->rows = rows.get();
    sale->saleDate = wxDateTime::Today();
    return [&tables, rows, sale] {
        SaleWriter writer(tables, *sale);
        return writer.ProceedAll();
    };
}

// A check-in of 100 books: a purchase order of the first supplier with 100 lines of its
// books, each for a client order, and the delivery that brings them, made untimed in the
// unit of work; each book is then checked in to its own line as the wizard does.
std::function<bool()> PrepareCheckIn(ZAVTables& tables)
{
    const long supplier = FirstSupplier();
    const int clientOrder = 2000000001, purchaseOrder = 2000000002, delivery = 2000000001;
    mysqlDb* db = tables.GetDb();
    db->ExecSql("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    tables.RollbackTrans();
    std::ostringstream sql;
    sql << "INSERT INTO orders (id, contacts_id, date, orderStatus) VALUES (" << clientOrder << ", 1, CURDATE(), 0), ("
        << purchaseOrder << ", " << supplier << ", CURDATE(), 0)";
    db->ExecSql(sql.str());
    sql.str("");
    sql << "INSERT INTO orderdetails (contacts_id, co_id, po_id, books_ISBN, date, quantity, deliveredQuantity, price)"
           " SELECT "
        << supplier << ", " << clientOrder << ", " << purchaseOrder << ", LPAD(" << Suppliers()
        << " * seq, 10, '0'), CURDATE(), 1, 0, 12.5 FROM seq_1_to_100";
    db->ExecSql(sql.str());
    sql.str("");
    sql << "INSERT INTO deliveries (id, contacts_id, date, quantity, invoicedLines) VALUES (" << delivery << ", "
        << supplier << ", CURDATE(), 100, 100)";
    db->ExecSql(sql.str());
    return [&tables, supplier, purchaseOrder, delivery] {
        for (long n = 1; n <= 100; ++n)
        {
            CheckInBook book;
            book.isbn = wxString::Format("%010ld", Suppliers() * n);
            book.supplierId = int(supplier);
            book.deliveryId = delivery;
            bool found = false;
            CheckInLines purchase, candidates;
            if (!CheckInStore::FindOpenPurchaseLine(tables, book.isbn, book.supplierId, &found) || !found ||
                !CheckInStore::LoadPurchaseLines(tables, book.isbn, book.supplierId, &purchase) ||
                purchase.rows.IsEmpty())
                return false;
            const int lineId = purchase.rows[0].lineId;
            if (!CheckInStore::LoadCandidateLines(tables, book.isbn, nullptr, &candidates))
                return false;
            ArrayOfCheckInRows chosen;
            for (const auto& candidate : candidates.rows)
                if (candidate->lineId == lineId)
                {
                    CheckInRow line = *candidate;
                    line.qty = 1;
                    chosen.Add(line);
                }
            if (chosen.IsEmpty() || !CheckInStore::WriteAttribution(tables, book, lineId, purchaseOrder, &chosen))
                return false;
        }
        return true;
    };
}

// A 40-line purchase order of the first supplier's pending lines, sent as the supplier's
// editor sends it; its delivery answers "not sent", so the order rolls back.
std::function<bool()> PrepareSend(ZAVTables& tables)
{
    auto pending = std::make_shared<ArrayOfOrderItemRows>();
    OrderItemsQuery::Filter filter;
    filter.contactId = int(FirstSupplier());
    OrderItemsQuery::LoadLines(tables, OrderListType::SupplierPending, filter, pending.get());
    tables.m_contacts->m_whereClause =
        wxString::Format("contacts.id = %ld AND contacts.hasOrderPending = 1", FirstSupplier());
    g_supplierFlag = tables.m_contacts->Count("*");
    tables.m_contacts->m_whereClause.clear();
    return [pending] {
        std::vector<OrderItemRow*> lines;
        for (size_t i = 0; i < pending->GetCount() && lines.size() < 40; ++i)
            lines.push_back(&pending->Item(i));
        int orderId = 0;
        const int supplier = int(FirstSupplier());
        if (lines.size() < 40 || !PurchaseOrder::ReserveId(supplier, &orderId) ||
            !PurchaseOrder::StillPending(supplier, lines))
            return false;
        wxLogNull quiet; // the refused delivery's warning
        g_sentOrderId = orderId;
        return PurchaseOrder::Send(supplier, orderId, lines, [] { return false; });
    };
}

// The sent lines pending again, the order gone and the supplier's flag as it was.
void UndoSend(ZAVTables& tables)
{
    if (g_sentOrderId == 0)
        return;
    mysqlDb* db = tables.GetDb();
    db->ExecSql(wxString::Format("UPDATE orderdetails SET po_id = 0 WHERE po_id = %d", g_sentOrderId));
    db->ExecSql(wxString::Format("DELETE FROM orders WHERE id = %d", g_sentOrderId));
    db->ExecSql(wxString::Format("UPDATE contacts SET hasOrderPending = %d WHERE id = %ld", g_supplierFlag,
                                 FirstSupplier()));
    tables.CommitTrans();
    g_sentOrderId = 0;
}

const std::vector<Write>& Writes()
{
    static const std::vector<Write> writes = {
        {"write: till sale of 3 lines", PrepareSale, {}},
        {"write: check-in of 100 books", PrepareCheckIn, {}},
        {"write: purchase order of 40 lines", PrepareSend, UndoSend},
    };
    return writes;
}

// Times the write on the chosen shop and, turn by turn, on the small one, so that a busy spell
// of the machine falls on both; prints "result <statements> <median ms> <statements on the small
// shop> <its median ms> <median of the turns' ratios>".
int RunWrite(const Write& write)
{
    struct Shop
    {
        std::string database;
        long books;
        std::vector<double> times;
        long questions = 0;
    };
    std::vector<Shop> shops = {{g_options.database, g_options.books, {}, 0}};
    if (!g_options.smallDatabase.empty() && g_options.smallDatabase != g_options.database)
        shops.push_back({g_options.smallDatabase, 10000, {}, 0});
    Server server;
    std::vector<double> ratios;
    for (int run = 0; run < kLoads; ++run)
    {
        for (Shop& shop : shops)
        {
            // The shop's ids scale with its own size.
            g_options.database = shop.database;
            g_options.books = shop.books;
            SetUpProgram();
            ZAVTables tables;
            if (!tables.GetDb())
                return 1;
            const std::function<bool()> timed = write.prepare(tables);
            const long before = server.Questions();
            const auto start = std::chrono::steady_clock::now();
            const bool ok = timed();
            shop.times.push_back(Ms(start));
            shop.questions += server.Questions() - before - 1;
            tables.RollbackTrans();
            if (write.undo)
                write.undo(tables);
            tables.GetDb()->ExecSql("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ");
            if (!ok)
            {
                std::cerr << "bench: " << write.name << " failed on " << shop.database << "\n";
                return 1;
            }
        }
        if (shops.size() == 2 && shops[1].times.back() > 0)
            ratios.push_back(shops[0].times.back() / shops[1].times.back());
    }
    const Shop& small = shops.back();
    std::cout << "result " << shops[0].questions / kLoads << " " << Median(shops[0].times) << " "
              << small.questions / kLoads << " " << Median(small.times) << " " << Median(ratios) << "\n";
    return 0;
}

int RunOne()
{
    if (g_options.list == "startup")
        return RunStartup();
    for (const Write& write : Writes())
        if (write.name == g_options.list)
            return RunWrite(write);
    const Bench* bench = nullptr;
    for (const Bench& b : Benches())
        if (b.name == g_options.list)
            bench = &b;
    if (bench == nullptr)
    {
        std::cerr << "bench: no list named " << g_options.list << "\n";
        return 2;
    }
    SetUpProgram();
    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk", wxDefaultPosition, wxSize(1000, 700));
    frame->Show();
    frame->LoadValues();
    wxTheApp->Yield();

    Server server;
    // Once with the general log on, untimed: the statements the mariadb client will replay.
    const std::string logFile = g_options.workDir + "/general.log";
    std::remove(logFile.c_str());
    server.Exec("SET GLOBAL general_log_file = '" + logFile + "'");
    server.Exec("SET GLOBAL general_log = 1");
    long rows = bench->load(frame);
    server.Exec("SET GLOBAL general_log = 0");
    std::vector<std::string> statements;
    for (const std::string& statement : LoggedStatements(logFile, server.Id()))
        if (statement.rfind("SET GLOBAL general_log", 0) != 0)
            statements.push_back(statement);
    const std::string statementsFile = g_options.workDir + "/statements.sql";
    {
        std::ofstream out(statementsFile);
        for (const std::string& statement : statements)
            out << statement << ";\n";
    }
    if (g_list == nullptr)
        return 1;
    ShowPageOf(g_list);
    PaintWatch paint;
    paint.Watch(g_list);
    wxTheApp->Yield();

    // Each round: a load, the client's run of the same statements right after it, and a bare
    // repaint of the list (the toolkit's own cost, which a list of a few rows cannot go under).
    std::vector<double> times, client, ratios, repaints;
    long questions = 0;
    for (int run = 0; run < kLoads; ++run)
    {
        Settle();
        const long before = server.Questions();
        paint.Arm();
        const auto start = std::chrono::steady_clock::now();
        rows = bench->load(frame);
        times.push_back(paint.WaitFrom(start));
        questions += server.Questions() - before - 1;
        client.push_back(ClientMs(statementsFile));
        if (client.back() > 0)
            ratios.push_back(times.back() / client.back());
        Settle();
        paint.Arm();
        const auto refreshed = std::chrono::steady_clock::now();
        g_list->Refresh();
        repaints.push_back(paint.WaitFrom(refreshed));
    }
    std::cout << "result " << rows << " " << questions / kLoads << " " << Median(times) << " " << Median(client) << " "
              << Median(ratios) << " " << Median(repaints) << " " << PeakKiB() << " " << FullReads(server, statements)
              << "\n";
    frame->Destroy();
    return 0;
}

std::string Quote(const std::string& text)
{
    return "'" + text + "'";
}

// Runs one line of the table in a process of its own; false when it failed.
bool RunChild(const char* self, const std::string& name, const std::string& database, std::string* result)
{
    // The small shop is scripts/bench's one of 10,000 books: its ids scale with that size.
    const long books = database == g_options.smallDatabase ? 10000 : g_options.books;
    std::ostringstream command;
    command << Quote(self) << " --host " << g_options.host << " --port " << g_options.port << " --database "
            << database << " --user " << g_options.user << " --books " << books << " --work "
            << Quote(g_options.workDir) << " --list " << Quote(name);
    if (!g_options.smallDatabase.empty())
        command << " --small-database " << g_options.smallDatabase;
    if (!g_options.password.empty())
        command << " --password " << g_options.password;
    FILE* pipe = popen(command.str().c_str(), "r");
    char buffer[4096];
    result->clear();
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr)
        if (std::strncmp(buffer, "result ", 7) == 0)
            *result = buffer + 7;
    if (pipe != nullptr)
        pclose(pipe);
    return !result->empty();
}

struct Measured
{
    long rows = 0, statements = 0, peak = 0;
    double ms = 0, sql = 0, ratio = 0, repaint = 0;
    std::string full;
};

bool Parse(const std::string& result, Measured* m)
{
    std::istringstream fields(result);
    return bool(fields >> m->rows >> m->statements >> m->ms >> m->sql >> m->ratio >> m->repaint >> m->peak >> m->full);
}

struct MeasuredWrite
{
    long statements = 0, smallStatements = 0;
    double ms = 0, smallMs = 0, ratio = 0;
};

bool Parse(const std::string& result, MeasuredWrite* m)
{
    std::istringstream fields(result);
    return bool(fields >> m->statements >> m->ms >> m->smallStatements >> m->smallMs >> m->ratio);
}

int RunAll(const char* self)
{
    std::printf("%-38s %9s %6s %11s %11s %7s %11s %9s  %s\n", "list", "rows", "stmts", "program ms", "mariadb ms",
                "ratio", "repaint ms", "peak MiB", "read in full");
    for (const Bench& bench : Benches())
    {
        std::string result;
        Measured m;
        if (!RunChild(self, bench.name, g_options.database, &result) || !Parse(result, &m))
        {
            std::printf("%-38s failed\n", bench.name);
            continue;
        }
        std::printf("%-38s %9ld %6ld %11.1f %11.1f %7.2f %11.1f %9.0f  %s\n", bench.name, m.rows, m.statements, m.ms,
                    m.sql, m.ratio, m.repaint, m.peak / 1024.0, m.full.c_str());
        std::fflush(stdout);
    }

    const bool twoShops = !g_options.smallDatabase.empty() && g_options.smallDatabase != g_options.database;
    std::printf("\n%-38s %6s %11s", "write path", "stmts", "ms");
    if (twoShops)
        std::printf(" %6s %11s %7s", "stmts", "ms", "ratio");
    std::printf("\n%-38s %18s", "", g_options.database.c_str());
    if (twoShops)
        std::printf(" %18s", g_options.smallDatabase.c_str());
    std::printf("\n");
    for (const Write& write : Writes())
    {
        std::string result;
        MeasuredWrite m;
        if (!RunChild(self, write.name, g_options.database, &result) || !Parse(result, &m))
        {
            std::printf("%-38s failed\n", write.name);
            continue;
        }
        std::printf("%-38s %6ld %11.1f", write.name, m.statements, m.ms);
        if (twoShops)
            std::printf(" %6ld %11.1f %7.2f", m.smallStatements, m.smallMs, m.ratio);
        std::printf("\n");
        std::fflush(stdout);
    }

    std::string result;
    Measured m;
    if (RunChild(self, "startup", g_options.database, &result) && Parse(result, &m))
        std::printf("\n%-38s %6ld %11.1f  (OK at the login to the main window's first paint; peak %.0f MiB)\n",
                    "startup", m.statements, m.ms, m.peak / 1024.0);
    else
        std::printf("\nstartup failed\n");
    return 0;
}

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--host")
            g_options.host = value;
        else if (key == "--port")
            g_options.port = std::atoi(value.c_str());
        else if (key == "--database")
            g_options.database = value;
        else if (key == "--user")
            g_options.user = value;
        else if (key == "--password")
            g_options.password = value;
        else if (key == "--list")
            g_options.list = value;
        else if (key == "--work")
            g_options.workDir = value;
        else if (key == "--books")
            g_options.books = std::atol(value.c_str());
        else if (key == "--small-database")
            g_options.smallDatabase = value;
    }
    if (g_options.database.empty())
    {
        std::cerr << "usage: zav-bench --port P --database D --books N [--small-database D2] [--user U]"
                     " [--password W] [--work DIR]\n";
        return 2;
    }
    if (g_options.list.empty())
        return RunAll(argv[0]);

    // The start-up runs the application's own; the lists, a bare one.
    if (g_options.list == "startup")
        wxApp::SetInstance(new ZAVApp);
    else
        wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || (g_options.list != "startup" && !wxTheApp->CallOnInit()))
    {
        std::cerr << "bench: the toolkit could not start (is DISPLAY set?)\n";
        return 1;
    }
    // Messages such as "No record found" would open a log window and wait.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // An assert would open a dialog and wait for a click that never comes.
    wxSetAssertHandler(nullptr);
    const int result = RunOne();
    wxTheApp->ProcessIdle();
    wxEntryCleanup();
    return result;
}
