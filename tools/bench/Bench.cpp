// The lists benchmark: the program's own loads of every list and search of its pages, timed
// from the search to the list's first paint, against the same statements run by a plain C loop
// on the same server; then the write paths, committed on copies of the shops, and the
// start-up, answered at the shown login by a Return and by a click typed through the X server,
// step by step, with the till's first sale after it beside later ones. Run by scripts/bench,
// which builds it, starts the server and the window manager and makes the shops.
//
// Without --list it prints the table: for each list it starts itself again with --list, so
// that each list's peak memory is that of a process holding the whole main window and that
// one list. With --list it opens the main window and loads the list in pairs with a run of its
// statements by the C loop, each side first in turn, so that a busy spell of the machine falls
// on both sides alike, each pair followed by a bare repaint of the list; it prints one line:
// "result <rows> <statements per load> <the program against the C loop (Fields)> <repaint
// median ms> <peak KiB> <tables read in full>".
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
#include "common/AddressPhoneStore.h"
#include "common/HeldTries.h"
#include "common/UnplacedFiles.h"
#include "data/ConnectionSource.h"
#include "data/ContactsTables.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "data/OldActionKeys.h"
#include "deliveries/CheckInPages.h"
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
#include "tools/bench/Comparison.h"
#include "tools/bench/XServer.h"

#include <gtk/gtk.h>
#include <libsecret/secret.h>
#include <mysql.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdarg>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace
{
// A whole number written alone in `text` (blanks and a "kB" unit after it aside); -1 when it
// holds none.
long WholeNumber(const std::string& text);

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
// program load is paired with the C loop's run beside it, and a line whose medians' ratio the
// pairs' own ratios do not bear out is told as unsteady (Comparison).
constexpr int kLoads = 9;
// A write's turns: more than a load's, as the record's cost is told from the server's spread.
constexpr int kWriteTurns = 15;
// Pairs of a list's load and the C loop's run of its statements, for a list that loads within a
// second: at least this many, more for a quick list, up to the ms they may take in all.
constexpr int kPairs = 15;
constexpr int kMostPairs = 101;
constexpr double kPairsSpan = 3000;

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

// The bench's own connection, for the general log, the plans and the shops' copies.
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

    bool Exec(const std::string& sql)
    {
        const bool ok = mysql_query(&m_mysql, sql.c_str()) == 0;
        if (!ok)
            std::cerr << "bench: " << sql << ": " << mysql_error(&m_mysql) << "\n";
        if (MYSQL_RES* result = mysql_store_result(&m_mysql))
            mysql_free_result(result);
        return ok;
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
L* EditorList(MainFrame* frame, int id, const wxString& part = wxString())
{
    static std::map<int, L*> lists;
    L*& list = lists[id];
    if (list == nullptr)
    {
        wxFrame* editor = new wxFrame(frame, wxID_ANY, "editor", wxDefaultPosition, wxSize(700, 400));
        // A list named where it is made takes its name; the others know theirs.
        if constexpr (std::is_constructible_v<L, wxWindow*, int, wxString, wxPoint, wxSize>)
            list = new L(editor, id, part, wxDefaultPosition, wxSize(680, 380));
        else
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
             OrderItemsListCtrl* list = EditorList<OrderItemsListCtrl>(f, 10040, "the books not yet delivered");
             if (list->GetColUsed() == 0)
                 list->SetType(OrderListType::ClientOpenLines, nullptr, nullptr);
             list->contactId = 40; // the client of open order 3
             list->GetValues();
             return long(Shown(list)->GetItemCount());
         }},
        {"pending lines of one supplier",
         [](MainFrame* f) {
             OrderItemsListCtrl* list = EditorList<OrderItemsListCtrl>(f, 10084, "the books pending");
             if (list->GetColUsed() == 0)
                 list->SetType(OrderListType::SupplierPending, nullptr, nullptr);
             list->contactId = int(FirstSupplier());
             list->GetValues();
             return long(Shown(list)->GetItemCount());
         }},
        {"open purchase orders of one supplier",
         [](MainFrame* f) {
             OrdersListCtrl* list = EditorList<OrdersListCtrl>(f, 10085, "the orders");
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

long WholeNumber(const std::string& text)
{
    const char* first = text.c_str();
    while (*first == ' ' || *first == '\t')
        ++first;
    const char* last = text.c_str() + text.size();
    long value = -1;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first)
        return -1;
    for (const char* rest = end; rest != last; ++rest)
        if (*rest != ' ' && *rest != '\t' && *rest != 'k' && *rest != 'B')
            return -1;
    return value;
}

// A "Vm...:" line of the process's status, in KiB; 0 when absent.
long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::max(0L, WholeNumber(line.substr(prefix.size())));
    return 0;
}

long PeakKiB()
{
    return StatusKiB("VmHWM");
}

// A comparison on a child's result line ("<pairs> <first> <second> <ratio> <pairs' median>
// <lower quartile> <upper quartile> <1 when steady>"), and read back by the line's printer.
std::string Fields(const Comparison& c)
{
    std::ostringstream fields;
    fields << c.pairs << " " << c.first << " " << c.second << " " << c.ratio << " " << c.pairsMedian << " " << c.lower
           << " " << c.upper << " " << (c.steady ? 1 : 0);
    return fields.str();
}

bool Read(std::istream& fields, Comparison* c)
{
    int steady = 0;
    const bool read = bool(fields >> c->pairs >> c->first >> c->second >> c->ratio >> c->pairsMedian >> c->lower >>
                           c->upper >> steady);
    c->steady = steady == 1;
    return read;
}

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The statements the program's connections (by the server's ids) sent while the general log
// was on, in order.
std::vector<std::string> LoggedStatements(const std::string& logFile, const std::set<unsigned long>& connections)
{
    std::vector<std::string> statements;
    std::ifstream log(logFile);
    std::string line;
    static const std::regex entry(R"(^(?:\S+\s+\S+)?\s+(\d+)\s+(Query|Execute)\t(.*)$)");
    std::smatch match;
    while (std::getline(log, line))
        if (std::regex_match(line, match, entry) && connections.count(std::stoul(match[1])) != 0)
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

// The time the writes spent in the station's record of their tries, its synced write
// included, and the units that wrote one: what the record itself costs, apart from the
// server's own spread from one turn to the next.
std::atomic<long long> g_recordNs{0};
std::atomic<long> g_recordedUnits{0};

template <typename F>
auto TimedRecord(F&& call)
{
    const auto start = std::chrono::steady_clock::now();
    struct Add
    {
        std::chrono::steady_clock::time_point start;
        ~Add()
        {
            g_recordNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                              .count();
        }
    } add{start};
    return call();
}

bool TimedKeep(const ActionKey& key, const TryWords& tried, bool tell)
{
    return TimedRecord([&] { return HeldTries::Keep(key, tried, tell); });
}

void TimedSettle(const ActionKey& key)
{
    TimedRecord([&] { HeldTries::Settle(key); });
}

bool TimedOpen(const ActionKey& key, const TryWords& tried)
{
    return TimedRecord([&] {
        const bool opened = HeldTries::Open(key, tried);
        if (opened)
            ++g_recordedUnits;
        return opened;
    });
}

void TimedClose(const ActionKey& key)
{
    TimedRecord([&] { HeldTries::Close(key); });
}

// Where the station keeps the tries of its keyed units, installed as the program's start does
// once it knows the shop, so that every write is timed with the record a station writes; or,
// `kept` false, none, to tell what the record costs.
void KeepTries(bool kept)
{
    if (!kept)
    {
        HeldTries::SetPlace(wxString(), wxString(), wxString());
        // Nothing of the record at all, not even the thread that would write it.
        SetTryKeeper(nullptr, nullptr);
        return;
    }
    HeldTries::SetPlace(ZAVApp::DataDir() + "held", wxString::Format("%s:%u", g_options.host, g_options.port),
                        wxString(g_options.database), [](wxString* identity) {
                            UnplacedFiles::Shop shop;
                            if (!UnplacedFiles::IdentifyShop(&shop))
                                return false;
                            *identity = shop.identity;
                            return true;
                        });
    // The slot the program makes once its window is up.
    HeldTries::Ready();
    // The same calls as the program's, each timed.
    SetTryKeeper(&TimedKeep, &TimedSettle, &TimedOpen, &TimedClose);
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
    // Called at the paint, before the window is drawn.
    std::function<void()> onPaint;

    void Watch(wxWindow* window)
    {
        window->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            if (armed && !painted)
            {
                painted = true;
                at = std::chrono::steady_clock::now();
                if (onPaint)
                    onPaint();
                if (loop != nullptr)
                    loop->ScheduleExit();
            }
            event.Skip();
        });
        // A dialog or frame of its own is not part of the window.
        for (wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel())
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

// The same statements run by a plain C loop on the program's own connection, lent as the
// program's loads borrow it (its check and its giving back left out of the time), so that both
// sides are served by the same server thread and session: a server thread the system runs on a
// busier core would otherwise slow one side for a whole run. Each statement sent, its rows read
// one by one as they come (each row's cells and lengths looked at), and let go; the whole in ms
// on the bench's clock.
class CLoop
{
public:
    // The ms the statements took, or -1 when one failed.
    double Run(const std::vector<std::string>& statements)
    {
        const ConnectionLease lease = ConnectionSource::Lend();
        MYSQL* mysql = lease ? lease->GetHandle() : nullptr;
        if (mysql == nullptr)
        {
            std::cerr << "bench: the C loop has no connection\n";
            return -1;
        }
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& statement : statements)
        {
            if (mysql_real_query(mysql, statement.data(), statement.size()) != 0)
                return Failed(mysql, statement);
            MYSQL_RES* result = mysql_use_result(mysql);
            if (result == nullptr)
            {
                if (mysql_field_count(mysql) != 0)
                    return Failed(mysql, statement);
                continue;
            }
            const unsigned columns = mysql_num_fields(result);
            while (MYSQL_ROW row = mysql_fetch_row(result))
            {
                const unsigned long* lengths = mysql_fetch_lengths(result);
                for (unsigned i = 0; i < columns; ++i)
                    m_bytes += row[i] != nullptr ? lengths[i] + static_cast<unsigned char>(row[i][0]) : 0;
            }
            const bool read = mysql_errno(mysql) == 0;
            mysql_free_result(result);
            if (!read)
                return Failed(mysql, statement);
        }
        return Ms(start);
    }

private:
    static double Failed(MYSQL* mysql, const std::string& statement)
    {
        std::cerr << "bench: the C loop: " << statement.substr(0, 80) << ": " << mysql_error(mysql) << "\n";
        return -1;
    }

    // What the rows held, summed so that their reading is not left out.
    unsigned long long m_bytes = 0;
};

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

// The write paths, committed as the program commits them, on copies of the shops made for
// them (CopyShop), so that the generated shops stay as made. Each turn's own data is made and
// committed untimed before it, so that every turn does the same work.
struct Write
{
    const char* name;
    // Makes what the user has on screen (untimed) and returns the timed part.
    std::function<std::function<bool()>()> prepare;
    // Undoes, untimed, what the timed part committed, where the next turn needs it undone.
    std::function<void()> undo;
    // Whether the timed part did its work, looked at untimed, where its own outcome does not
    // tell it.
    std::function<bool()> check;
};

// Commits `work` untimed; false (after a message) when it failed.
bool Untimed(const char* what, const std::function<bool(ZAVTables&)>& work)
{
    if (RunUnitOfWork(work))
        return true;
    std::cerr << "bench: " << what << " failed on " << g_options.database << "\n";
    return false;
}

// Connections kept for the timed part, as a station that has been working keeps them: the
// check-in holds the run's connection while each page's step takes another.
void KeepTwoConnections()
{
    ZAVTables first, second;
}

// The purchase order the last timed send stored, and its supplier's pending flag before it.
int g_sentOrderId = 0;
int g_supplierFlag = 0;

// A 3-line till sale of books 1 to 3, paid in cash, completed as the till completes it when
// called; the books' stock is the caller's.
std::function<bool()> ThreeBookSale()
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
    return [rows, sale] { return CompleteSale(*sale, [](const wxString&) { return true; }); };
}

// The sale's books in stock, as the till's cart mostly has them.
const char* const kSaleStock =
    "UPDATE books SET quantity = %d WHERE ISBN IN ('0000000001', '0000000002', '0000000003')";

std::function<bool()> PrepareSale()
{
    if (!Untimed("the sale's stock", [](ZAVTables& tables) {
            return tables.GetDb()->ExecSql(wxString::Format(kSaleStock, 5));
        }))
        return {};
    KeepTwoConnections();
    return ThreeBookSale();
}

// One check-in run of the wizard for one delivered book, through the calls its pages make:
// the ISBN page finds the book's purchase-order line; the book page reads the book and tries
// its price step (the price as shown, kept as the book's own, as the page has it checked);
// the purchase-order page reads the supplier's lines and 1 is typed on the delivery's; the
// client-order page reads that line's candidates, its own line is taken with the quantity it
// offers and the attribution step is tried with the steps before it; the last label page
// writes the run and commits it. The run's connection is set up and given back as the
// delivery's dialog does around the wizard; the label's printing is left out.
bool CheckInOneBook(const wxString& isbn, int supplierId, int deliveryId, int purchaseOrder)
{
    ZAVTables run;
    mysqlDb* db = run.GetDb();
    if (db == nullptr)
        return false;
    db->ExecSql("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    run.RollbackTrans();
    const auto end = [&run, db](bool stored) {
        run.RollbackTrans();
        db->ExecSql("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ");
        return stored;
    };
    CheckInPlan plan;

    if (!CheckInStore::FindOpenPurchaseLine(run, isbn, supplierId).IsRead())
        return end(false);

    CheckInBook book;
    book.isbn = isbn;
    book.supplierId = supplierId;
    book.deliveryId = deliveryId;
    wxString texts[11];
    Rate vat;
    if (!run.GetBookDetails(isbn, &texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &texts[5], &texts[6],
                            &texts[7], &texts[8], &texts[9], &vat, &texts[10], &book.price)
             .IsRead())
        return end(false);
    book.category = texts[4];
    book.displayCategory = texts[5];
    const CheckInPlan::Step price = [book](ZAVTables& tables, CheckInPlan::Created&, wxString* busy) {
        return CheckInStore::StoreDefaultPrice(tables, book.isbn, book.price, busy);
    };
    if (!RunPlanStep(nullptr, plan, price, PlanEnd::AddStep))
        return end(false);

    CheckInLines purchase;
    if (!CheckInStore::LoadPurchaseLines(run, isbn, supplierId, &purchase))
        return end(false);
    wxArrayString typed;
    for (const auto& row : purchase.rows)
        typed.Add(row->poId == purchaseOrder ? "1" : "");
    ArrayOfCheckInRows chosenLines;
    if (!CheckInStore::CheckPurchaseChoice(typed, purchase.rows, &chosenLines))
        return end(false);
    const CheckInRow current = chosenLines[0];

    // No other purchase-order line was chosen, so none is hidden.
    CheckInLines candidates;
    if (!CheckInStore::LoadCandidateLines(run, isbn, [](int) { return false; }, &candidates))
        return end(false);
    typed.Clear();
    for (const auto& row : candidates.rows)
        typed.Add(row->lineId == current.lineId ? wxString::Format("%d", current.qty) : wxString());
    ArrayOfCheckInRows attributed;
    bool foreign = false;
    if (!CheckInStore::CheckLineChoice(typed, candidates.rows, current.qty, current.poId, &attributed, &foreign))
        return end(false);
    for (const auto& row : attributed)
        row->lineId = plan.Keep(row->lineId);
    const int purchaseLineId = plan.Keep(current.lineId);
    const int poId = current.poId;
    const CheckInPlan::Step attribution = [=](ZAVTables& tables, CheckInPlan::Created& created, wxString* busy) {
        ArrayOfCheckInRows lines = attributed;
        for (const auto& row : lines)
            if ((row->lineId = CheckInPlan::Find(row->lineId, created)) == 0)
                return false;
        const int lineId = CheckInPlan::Find(purchaseLineId, created);
        return lineId != 0 && CheckInStore::WriteAttribution(tables, book, lineId, poId, &lines, busy, &created);
    };
    if (!RunPlanStep(nullptr, plan, attribution, PlanEnd::AddStep))
        return end(false);

    return end(RunPlanStep(nullptr, plan, {}, PlanEnd::Store));
}

// A check-in of 100 books, one wizard run a book: a purchase order of the first supplier with
// 100 lines of its books, each for a client order, and the delivery that brings them, made
// and committed untimed for each turn.
std::function<bool()> PrepareCheckIn()
{
    static int turn = 0;
    const int supplier = int(FirstSupplier());
    const int clientOrder = 2000000000 + 10 * ++turn, purchaseOrder = clientOrder + 1, delivery = clientOrder;
    if (!Untimed("the check-in's delivery", [&](ZAVTables& tables) {
            mysqlDb* db = tables.GetDb();
            std::ostringstream orders, lines, deliveries;
            orders << "INSERT INTO orders (id, contacts_id, date, orderStatus) VALUES (" << clientOrder
                   << ", 1, CURDATE(), 0), (" << purchaseOrder << ", " << supplier << ", CURDATE(), 0)";
            lines << "INSERT INTO orderdetails (contacts_id, co_id, po_id, books_ISBN, date, quantity,"
                     " deliveredQuantity, price) SELECT "
                  << supplier << ", " << clientOrder << ", " << purchaseOrder << ", LPAD(" << Suppliers()
                  << " * seq, 10, '0'), CURDATE(), 1, 0, 12.5 FROM seq_1_to_100";
            deliveries << "INSERT INTO deliveries (id, contacts_id, date, quantity, invoicedLines) VALUES ("
                       << delivery << ", " << supplier << ", CURDATE(), 100, 100)";
            return db->ExecSql(orders.str()) && db->ExecSql(lines.str()) && db->ExecSql(deliveries.str());
        }))
        return {};
    KeepTwoConnections();
    return [supplier, purchaseOrder, delivery] {
        for (long n = 1; n <= 100; ++n)
            if (!CheckInOneBook(wxString::Format("%010ld", Suppliers() * n), supplier, delivery, purchaseOrder))
                return false;
        return true;
    };
}

// A 40-line purchase order of the first supplier's pending lines, sent as the supplier's
// editor sends it; its delivery answers "not sent", which leaves the order stored.
std::function<bool()> PrepareSend()
{
    auto pending = std::make_shared<ArrayOfOrderItemRows>();
    if (!Untimed("reading the pending lines", [&](ZAVTables& tables) {
            OrderItemsQuery::Filter filter;
            filter.contactId = int(FirstSupplier());
            OrderItemsQuery::LoadLines(tables, OrderListType::SupplierPending, filter, pending.get());
            tables.m_contacts->m_whereClause =
                wxString::Format("contacts.id = %ld AND contacts.hasOrderPending = 1", FirstSupplier());
            g_supplierFlag = tables.m_contacts->Count("*");
            tables.m_contacts->m_whereClause.clear();
            return true;
        }))
        return {};
    KeepTwoConnections();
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

// The sent lines pending again, the order gone and the supplier's flag as it was, so that
// every turn sends the same 40 lines.
void UndoSend()
{
    if (g_sentOrderId == 0)
        return;
    Untimed("undoing the send", [](ZAVTables& tables) {
        mysqlDb* db = tables.GetDb();
        return db->ExecSql(wxString::Format("UPDATE orderdetails SET po_id = 0 WHERE po_id = %d", g_sentOrderId)) &&
               db->ExecSql(wxString::Format("DELETE FROM orders WHERE id = %d", g_sentOrderId)) &&
               db->ExecSql(wxString::Format("UPDATE contacts SET hasOrderPending = %d WHERE id = %ld", g_supplierFlag,
                                            FirstSupplier()));
    });
    g_sentOrderId = 0;
}

// The address the last turn's delete deletes.
int g_addressId = 0;

// A second address of the first client, made and committed untimed, deleted as the client's
// editor deletes it from its list of addresses: a keyed unit of work of its own, its try kept
// on the station's disk while its outcome is not known.
std::function<bool()> PrepareAddressDelete()
{
    g_addressId = 0;
    if (!Untimed("the address to delete", [](ZAVTables& tables) {
            mysqlDb* db = tables.GetDb();
            if (!db->ExecSql("INSERT INTO addresses (places_id, contacts_id, street1, isDefault)"
                             " VALUES (1, 1, '2 Side Street', 0)"))
                return false;
            g_addressId = static_cast<int>(mysql_insert_id(db->GetHandle()));
            return g_addressId != 0;
        }))
        return {};
    KeepTwoConnections();
    const int id = g_addressId;
    return [id] {
        AddressPhoneStore::DeleteAddresses({id});
        return true;
    };
}

// The delete tells its user what became of it and returns nothing: the address must be gone.
bool AddressDeleted()
{
    bool gone = false;
    return Untimed("looking for the deleted address",
                   [&gone](ZAVTables& tables) {
                       gone = tables.CheckIfUnused("addresses", "addresses.id", g_addressId);
                       return true;
                   }) &&
           gone;
}

const std::vector<Write>& Writes()
{
    static const std::vector<Write> writes = {
        {"write: till sale of 3 lines", PrepareSale, {}, {}},
        {"write: check-in of 100 books", PrepareCheckIn, {}, {}},
        {"write: purchase order of 40 lines", PrepareSend, UndoSend, {}},
        {"write: delete of an address", PrepareAddressDelete, {}, AddressDeleted},
    };
    return writes;
}

// The start-up as the user meets it, under the window manager: the application's own start and
// its real login, which once it has painted, holds the keyboard and shows its OK is filled
// with this server's settings and answered by a Return or a click on OK sent through the X
// server (XTest), as a keyboard or a mouse sends them. The answer is timed on the X server's
// clock: from the time the server stamped on the key or button press to the server's time at
// the main window's first paint, read by a property change that comes back stamped. On the
// way, what the program does is seen from outside it: the press and the OK's click through an
// event filter, the login's end through the modal hook, the client library's calls that wait
// for the server through the linker's wrapping of them, the main window's realizing and
// mapping through GTK's signals, and the login leaving the screen and the main window coming
// on it through a connection of the bench's own, which the server tells of them at once.
// The bench's clock is put on the server's by a stamp read between two readings of it (to a
// millisecond: the server's clock counts whole ones). The line's own end is what the user
// sees: the main window drawn on the screen, read from the screen's pixels by a connection of
// the bench's own (the program's paint goes to the toolkit's buffer first); the program's part
// of it ends with its start-up code, the window manager's with the window's frame mapped.
using Clock = std::chrono::steady_clock;
Clock::time_point g_processStart;

double MsOf(Clock::time_point at)
{
    return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

// The client library's calls that wait for the server, while noted: when each started and ended.
struct ServerCall
{
    const char* what;
    Clock::time_point start, end;
};
std::vector<ServerCall> g_calls;
bool g_noteCalls = false;
std::thread::id g_mainThread;

// The statements the program sends from its main thread, where every unit of work the bench
// times runs, counted while g_counting is on as its calls into the client library send them to
// the server, on every connection: a query, a prepared statement's run, a commit, a rollback,
// the character set's SET NAMES. The bench's own connection (Server) sends through calls that
// are not wrapped, and the C loop runs while counting is off, so neither is counted; nor is any
// other client of the server.
std::atomic<bool> g_counting{false};
std::atomic<long> g_sent{0};
// The DELETE statements sent, and answered, from the program's other threads: the old keys'
// sweeper's.
std::atomic<long> g_sweeperDeletes{0};
// The server's ids of the connections the counted statements went through (main thread only).
std::set<unsigned long> g_programConnections;

bool IsDelete(const char* query, unsigned long length)
{
    unsigned long at = 0;
    while (at < length && std::isspace(static_cast<unsigned char>(query[at])))
        ++at;
    static const char kDelete[] = "DELETE";
    for (unsigned long i = 0; i < sizeof kDelete - 1; ++i, ++at)
        if (at >= length || std::toupper(static_cast<unsigned char>(query[at])) != kDelete[i])
            return false;
    return true;
}

template <class Result>
Result Counted(Result result, MYSQL* mysql, const char* query = nullptr, unsigned long length = 0)
{
    if (g_counting)
    {
        if (std::this_thread::get_id() == g_mainThread)
        {
            ++g_sent;
            if (mysql != nullptr)
                g_programConnections.insert(mysql_thread_id(mysql));
        }
        else if (query != nullptr && IsDelete(query, length))
            ++g_sweeperDeletes;
    }
    return result;
}

template <class Call>
auto Noted(const char* what, Call call)
{
    if (!g_noteCalls || std::this_thread::get_id() != g_mainThread)
        return call();
    const Clock::time_point start = Clock::now();
    auto result = call();
    g_calls.push_back({what, start, Clock::now()});
    return result;
}
} // namespace

extern "C" {
MYSQL* __real_mysql_real_connect(MYSQL*, const char*, const char*, const char*, const char*, unsigned int,
                                 const char*, unsigned long);
int __real_mysql_set_character_set(MYSQL*, const char*);
int __real_mysql_ping(MYSQL*);
int __real_mysql_real_query(MYSQL*, const char*, unsigned long);
MYSQL_RES* __real_mysql_store_result(MYSQL*);
int __real_mysql_stmt_prepare(MYSQL_STMT*, const char*, unsigned long);
int __real_mysql_stmt_execute(MYSQL_STMT*);
int __real_mysql_stmt_store_result(MYSQL_STMT*);
my_bool __real_mysql_commit(MYSQL*);
my_bool __real_mysql_rollback(MYSQL*);

MYSQL* __wrap_mysql_real_connect(MYSQL* mysql, const char* host, const char* user, const char* password,
                                 const char* database, unsigned int port, const char* socket, unsigned long flags)
{
    return Noted("connect",
                 [&] { return __real_mysql_real_connect(mysql, host, user, password, database, port, socket, flags); });
}
int __wrap_mysql_set_character_set(MYSQL* mysql, const char* name)
{
    return Counted(Noted("character set", [&] { return __real_mysql_set_character_set(mysql, name); }), mysql);
}
int __wrap_mysql_ping(MYSQL* mysql)
{
    return Noted("ping", [&] { return __real_mysql_ping(mysql); });
}
int __wrap_mysql_real_query(MYSQL* mysql, const char* query, unsigned long length)
{
    return Counted(Noted("query", [&] { return __real_mysql_real_query(mysql, query, length); }), mysql, query,
                   length);
}
MYSQL_RES* __wrap_mysql_store_result(MYSQL* mysql)
{
    return Noted("result", [&] { return __real_mysql_store_result(mysql); });
}
int __wrap_mysql_stmt_prepare(MYSQL_STMT* statement, const char* query, unsigned long length)
{
    return Noted("prepare", [&] { return __real_mysql_stmt_prepare(statement, query, length); });
}
int __wrap_mysql_stmt_execute(MYSQL_STMT* statement)
{
    return Counted(Noted("execute", [&] { return __real_mysql_stmt_execute(statement); }), statement->mysql);
}
int __wrap_mysql_stmt_store_result(MYSQL_STMT* statement)
{
    return Noted("result", [&] { return __real_mysql_stmt_store_result(statement); });
}
my_bool __wrap_mysql_commit(MYSQL* mysql)
{
    return Counted(Noted("commit", [&] { return __real_mysql_commit(mysql); }), mysql);
}
my_bool __wrap_mysql_rollback(MYSQL* mysql)
{
    return Counted(Noted("rollback", [&] { return __real_mysql_rollback(mysql); }), mysql);
}
}

namespace
{
// When the program synced a file to the disk (fsync, fdatasync) and asked the desktop's
// credential store for an item, on any thread: the start-up line says how many of each came on
// the user's way to the login and to the main window.
struct Waits
{
    std::mutex mutex;
    std::vector<Clock::time_point> syncs, lookups;
};
Waits g_waits;

void NoteWait(std::vector<Clock::time_point> Waits::*list)
{
    const Clock::time_point at = Clock::now();
    const std::lock_guard<std::mutex> lock(g_waits.mutex);
    (g_waits.*list).push_back(at);
}

// Those of `list` from `from` up to `to`.
long WaitsBetween(std::vector<Clock::time_point> Waits::*list, Clock::time_point from, Clock::time_point to)
{
    const std::lock_guard<std::mutex> lock(g_waits.mutex);
    return static_cast<long>(std::count_if((g_waits.*list).begin(), (g_waits.*list).end(),
                                           [&](Clock::time_point at) { return at >= from && at <= to; }));
}
} // namespace

extern "C" {
int __real_fsync(int);
int __real_fdatasync(int);

int __wrap_fsync(int fd)
{
    NoteWait(&Waits::syncs);
    return __real_fsync(fd);
}
int __wrap_fdatasync(int fd)
{
    NoteWait(&Waits::syncs);
    return __real_fdatasync(fd);
}
// The store's look-up takes its item's attributes as arguments of its own; they go on to the
// form that takes them as a table.
gchar* __wrap_secret_password_lookup_sync(const SecretSchema* schema, GCancellable* cancellable, GError** error, ...)
{
    NoteWait(&Waits::lookups);
    va_list arguments;
    va_start(arguments, error);
    GHashTable* attributes = secret_attributes_buildv(schema, arguments);
    va_end(arguments);
    if (attributes == nullptr)
        return nullptr;
    gchar* secret = secret_password_lookupv_sync(schema, attributes, cancellable, error);
    g_hash_table_unref(attributes);
    return secret;
}
}

namespace
{
// What the program does with the answer, as an event filter sees it: the Return's arrival or
// the mouse button's press on OK, with the server's stamp on it, and the OK's click.
class AnswerWatch : public wxEventFilter
{
public:
    bool keySeen = false, okSeen = false, byEnter = false;
    long keyStamp = 0;
    Clock::time_point keyAt, okAt;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (!keySeen && (((type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) &&
                          static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_RETURN) ||
                         (type == wxEVT_LEFT_DOWN && event.GetId() == wxID_OK)))
        {
            keySeen = true;
            keyAt = Clock::now();
            keyStamp = event.GetTimestamp();
        }
        else if (keySeen && !okSeen &&
                 ((type == wxEVT_BUTTON && event.GetId() == wxID_OK) || type == wxEVT_TEXT_ENTER))
        {
            // Return in a field answers the login through the field's own Enter, not OK.
            okSeen = true;
            byEnter = type == wxEVT_TEXT_ENTER;
            okAt = Clock::now();
        }
        return Event_Skip;
    }
};

// The main window's realizing (its first show) and mapping, through GTK's own signals.
struct FrameSignals
{
    bool realized = false, mapped = false;
    Clock::time_point realizedAt, mappedAt;

    static void OnRealize(GtkWidget*, gpointer self)
    {
        auto* signals = static_cast<FrameSignals*>(self);
        if (!signals->realized)
        {
            signals->realized = true;
            signals->realizedAt = Clock::now();
        }
    }
    static gboolean OnMap(GtkWidget*, GdkEvent*, gpointer self)
    {
        auto* signals = static_cast<FrameSignals*>(self);
        if (!signals->mapped)
        {
            signals->mapped = true;
            signals->mappedAt = Clock::now();
        }
        return FALSE;
    }
};

class ShownLogin : public wxModalDialogHook
{
public:
    ShownLogin(XServer& x, bool click) : m_x(x), m_click(click) {}

    Clock::time_point shown, seen, closed, sent;
    bool painted = false, pressed = false, ended = false;
    XWindowId loginWindow = 0, loginFrame = 0;
    // The server's ms less the bench's, taken right before the key.
    double offset = 0;
    WindowWatch screen;
    // The main window, which the login stands before.
    wxWindow* frame = nullptr;
    std::function<void()> onPress;

protected:
    int Enter(wxDialog* dialog) override
    {
        LoginDlg* login = dynamic_cast<LoginDlg*>(dialog);
        if (login == nullptr)
        {
            std::cerr << "bench: a dialog came at start-up: " << dialog->GetTitle() << "\n";
            return wxID_CANCEL;
        }
        if (m_seen)
        {
            std::cerr << "bench: the server refused the login\n";
            return wxID_CANCEL;
        }
        frame = login->GetParent();
        WatchPaint(login, login);
        // A login that never paints or never gets the keyboard is closed, so that the bench ends.
        m_unseen.Bind(wxEVT_TIMER, [this, login](wxTimerEvent&) {
            if (pressed)
                return;
            m_seen = true;
            m_focus.Stop();
            std::cerr << "bench: the login did not paint, show its OK and take the keyboard within ten seconds\n";
            login->EndModal(wxID_CANCEL);
        });
        m_unseen.StartOnce(10000);
        return wxID_NONE; // shown for real
    }
    void Exit(wxDialog*) override
    {
        if (pressed && !ended)
        {
            ended = true;
            closed = Clock::now();
        }
    }

private:
    // The first paint of the login or of any of its windows: the user sees it, then types
    // (after the show, which fills the fields from the station's settings) and presses Return
    // once the window manager has given it the keyboard.
    void WatchPaint(wxWindow* window, LoginDlg* login)
    {
        window->Bind(wxEVT_PAINT, [this, login](wxPaintEvent& event) {
            event.Skip();
            if (m_seen)
                return;
            m_seen = true;
            painted = true;
            shown = Clock::now();
            login->CallAfter([this, login] { Fill(login); });
        });
        for (wxWindow* child : window->GetChildren())
            WatchPaint(child, login);
    }

    void Fill(LoginDlg* login)
    {
        login->GetTcHost()->ChangeValue(g_options.host);
        login->GetTcDatabase()->ChangeValue(g_options.database);
        login->GetTcUser()->ChangeValue(g_options.user);
        login->GetTcPasswd()->ChangeValue(g_options.password);
        GB::s_port = static_cast<unsigned>(g_options.port);
        loginWindow = XWindowOf(login->GetHandle());
        // The user answers once the login holds the keyboard and its OK can be seen (the
        // splash, which stays on top, covers it until it closes), a moment after the pointer
        // came over OK, as a hand moves and then clicks. The keyboard has typed before the
        // Return, as the password's typing does: the first key from a keyboard the server had
        // not heard from yet (the XTest one) makes GTK read the keymap again, some 120 ms that
        // the Return of a keyboard in use never waits.
        m_focus.Bind(wxEVT_TIMER, [this, login](wxTimerEvent&) {
            if (pressed || loginWindow == 0 || !m_x.HasFocus(loginWindow))
                return;
            if (!m_ready)
            {
                const wxWindow* ok = login->FindWindow(wxID_OK);
                const wxPoint middle = ok->GetScreenPosition() + ok->GetSize() / 2;
                loginFrame = m_x.TopLevelOf(loginWindow);
                if (m_x.MovePointer(middle.x, middle.y) != loginFrame)
                    return;
                m_ready = true;
                m_readyAt = Clock::now();
                if (!m_click)
                    m_x.PressShift();
            }
            if (Clock::now() - m_readyAt < std::chrono::milliseconds(300))
                return;
            m_focus.Stop();
            Press();
        });
        m_focus.Start(5);
    }

    void Press()
    {
        seen = m_readyAt;
        screen.Start({loginWindow, loginFrame});
        offset = m_x.Offset();
        pressed = true;
        if (onPress)
            onPress();
        sent = Clock::now();
        if (m_click)
            m_x.Click();
        else
            m_x.PressReturn();
    }

    XServer& m_x;
    const bool m_click;
    bool m_seen = false, m_ready = false;
    Clock::time_point m_readyAt;
    wxTimer m_unseen, m_focus;
};

// Sales of the till after the start, on the connections the start left: the first one, then
// later ones a moment apart, each with the ms spent in the client library's calls that wait
// for the server. The books' stock was set before the start.
struct SalesAfterStart
{
    long statements = 0;
    double first = -1, firstInServer = -1, later = -1, laterInServer = -1;
};

SalesAfterStart TimedSales()
{
    SalesAfterStart sales;
    std::vector<double> times, inServer;
    for (int run = 0; run <= kLoads; ++run)
    {
        Settle();
        const std::function<bool()> sale = ThreeBookSale();
        const long before = g_sent;
        g_calls.clear();
        g_noteCalls = true;
        const Clock::time_point start = Clock::now();
        const bool ok = sale();
        times.push_back(Ms(start));
        g_noteCalls = false;
        double waited = 0;
        for (const ServerCall& call : g_calls)
            waited += std::chrono::duration<double, std::milli>(call.end - call.start).count();
        inServer.push_back(waited);
        if (run == 0)
            sales.statements = g_sent - before;
        if (!ok)
        {
            std::cerr << "bench: a till sale after the start failed\n";
            return SalesAfterStart();
        }
    }
    sales.first = times.front();
    sales.firstInServer = inServer.front();
    sales.later = Median(std::vector<double>(times.begin() + 1, times.end()));
    sales.laterInServer = Median(std::vector<double>(inServer.begin() + 1, inServer.end()));
    return sales;
}

// Answered by Return ("startup") or by a click on OK ("startup by click"). Prints "result
// <statements> <ms to the login's first paint> <ms to its OK in sight> <ms from the answer to the main window's first
// paint> <peak KiB> <statements of a sale> <ms of the first sale after the start> <its ms in
// the server's calls> <median ms of the later ones> <theirs in the server's calls> <ms from the
// answer to the main window drawn on the screen> <ms of it to the program's start-up code
// done> <ms from then to the window's frame mapped>" (the sales after Return only), and before
// it a line "step <ms from the answer> <ms in the server's calls since the step before>
// <what>" for each step seen on the way.
int RunStartup()
{
    wxLog::SetLogLevel(wxLOG_Warning);
    XServer x;
    if (!x.Usable())
    {
        std::cerr << "bench: the X server types no keys (no XTest)\n";
        return 1;
    }
    // The whole start's statements, from the application's start to the main window drawn.
    g_sent = 0;
    g_counting = true;
    const bool click = g_options.list == "startup by click";
    ShownLogin login(x, click);
    AnswerWatch answer;
    FrameSignals signals;
    PaintWatch paint;
    ScreenWatch drawn;
    unsigned long paintedOnServer = 0;
    login.onPress = [&] {
        drawn.Start();
        paint.Watch(login.frame);
        paint.onPaint = [&] { paintedOnServer = x.Now(); };
        paint.Arm();
        GtkWidget* widget = login.frame->GetHandle();
        g_signal_connect(widget, "realize", G_CALLBACK(FrameSignals::OnRealize), &signals);
        g_signal_connect(widget, "map-event", G_CALLBACK(FrameSignals::OnMap), &signals);
        wxEvtHandler::AddFilter(&answer);
        g_noteCalls = true;
    };
    login.Register();
    const bool started = wxTheApp->CallOnInit();
    const Clock::time_point initDone = Clock::now();
    wxWindow* frame = wxTheApp->GetTopWindow();
    if (!started || !login.pressed || frame == nullptr)
    {
        std::cerr << "bench: the start-up did not reach the main window\n";
        login.Unregister();
        return 1;
    }
    paint.WaitFrom(initDone);
    g_noteCalls = false;
    // What the screen shows a while after: the window as drawn, to find when it got there.
    {
        wxGUIEventLoop waiting;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&waiting](wxTimerEvent&) { waiting.ScheduleExit(); });
        timer.StartOnce(1000);
        waiting.Run();
    }
    drawn.Stop();
    wxEvtHandler::RemoveFilter(&answer);
    login.screen.Stop();
    login.Unregister();
    g_signal_handlers_disconnect_by_data(frame->GetHandle(), &signals);
    const long statements = g_sent;
    const long peak = PeakKiB();
    if (!paint.painted || !answer.keySeen)
    {
        std::cerr << "bench: " << (answer.keySeen ? "the main window never painted" : "the answer never came") << "\n";
        return 1;
    }
    // The server's clock counts in 32 bits of ms.
    const auto serverMs = [](unsigned long later, unsigned long earlier) {
        return double(static_cast<uint32_t>(later - earlier));
    };
    const unsigned long pressedOnServer = static_cast<unsigned long>(answer.keyStamp);
    const double toMain = serverMs(paintedOnServer, pressedOnServer);

    // The steps, in the order they came; the ones the program does not take are left out.
    struct Step
    {
        Clock::time_point at;
        std::string what;
    };
    std::vector<Step> steps;
    steps.push_back({login.sent, click ? "the click sent (XTest)" : "the Return sent (XTest)"});
    steps.push_back({answer.keyAt, click ? "the button's press reaches the program" : "the Return reaches the program"});
    if (answer.okSeen)
        steps.push_back(
            {answer.okAt, answer.byEnter ? "the login answered by its field's Enter" : "the login's OK clicked"});
    if (login.ended)
        steps.push_back({login.closed, "the login checked and ended (modal loop over)"});
    // The calls of the start's units of work: the login's connection, then each unit's check
    // of the kept connection (a ping) as it begins: the tables' check, then the pages' loads.
    bool connected = false;
    int pings = 0;
    for (const ServerCall& call : g_calls)
    {
        if (!connected && std::strcmp(call.what, "connect") == 0)
        {
            connected = true;
            steps.push_back({call.start, "the login's connection asked for"});
        }
        else if (connected && std::strcmp(call.what, "ping") == 0 && pings < 2)
            steps.push_back({call.start, ++pings == 1 ? "the tables' check begins" : "the pages' loads begin"});
    }
    if (signals.realized)
        steps.push_back({signals.realizedAt, "the main window shown (realized)"});
    steps.push_back({initDone, "the program's start-up code done"});
    Clock::time_point at;
    if (login.screen.Gone(login.loginWindow, &at))
        steps.push_back({at, "the login's window unmapped by the server"});
    if (login.loginFrame != login.loginWindow && login.screen.Gone(login.loginFrame, &at))
        steps.push_back({at, "the login off the screen (its frame unmapped)"});
    const XWindowId frameWindow = XWindowOf(frame->GetHandle());
    Clock::time_point frameMappedAt;
    const bool frameMapped = frameWindow != 0 && login.screen.Mapped(x.TopLevelOf(frameWindow), &frameMappedAt);
    if (frameMapped)
        steps.push_back({frameMappedAt, "the main window on the screen (its frame mapped)"});
    Clock::time_point drawnAt;
    const bool settled = drawn.SettledAt(&drawnAt);
    if (settled)
        steps.push_back({drawnAt, "the main window drawn on the screen (read there)"});
    if (signals.mapped)
        steps.push_back({signals.mappedAt, "the main window's mapping reaches the program"});
    steps.push_back({paint.at, "the main window's first paint"});
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    const double inputMs = double(pressedOnServer) - login.offset;
    // What the user sees: the main window drawn on the screen; of it, the program's part up to
    // its start-up code done (the main window shown), the window manager's up to the window's
    // frame mapped, and then the drawing (the mapping reaching the program, its paint, and the
    // paint reaching the screen).
    const double toDrawn = settled ? MsOf(drawnAt) - inputMs : -1;
    const double programPart = MsOf(initDone) - inputMs;
    const double managerPart = frameMapped ? MsOf(frameMappedAt) - MsOf(initDone) : -1;
    Clock::time_point previous = steps.front().at;
    for (const Step& step : steps)
    {
        double inServer = 0;
        for (const ServerCall& call : g_calls)
            if (call.start >= previous && call.start < step.at)
                inServer += std::chrono::duration<double, std::milli>(call.end - call.start).count();
        std::cout << "step " << MsOf(step.at) - inputMs << " " << inServer << " " << step.what << "\n";
        previous = step.at;
    }

    // The sales once, after the start answered by Return.
    const SalesAfterStart sales = click ? SalesAfterStart() : TimedSales();
    const double toLogin = std::chrono::duration<double, std::milli>(login.shown - g_processStart).count();
    const double toSeen = std::chrono::duration<double, std::milli>(login.seen - g_processStart).count();
    // The syncs and the store's look-ups the user waited through: up to the login's first paint,
    // and from the answer to the main window drawn (its first paint, when the screen never settled).
    const Clock::time_point answered = login.sent;
    const Clock::time_point end = settled ? drawnAt : paint.at;
    const long lookupsToLogin = WaitsBetween(&Waits::lookups, g_processStart, login.shown);
    const long syncsToMain = WaitsBetween(&Waits::syncs, answered, end);
    const long lookupsToMain = WaitsBetween(&Waits::lookups, answered, end);
    std::cout << "result " << statements << " " << toLogin << " " << toSeen << " " << toMain << " " << peak << " " << sales.statements
              << " " << sales.first << " " << sales.firstInServer << " " << sales.later << " " << sales.laterInServer
              << " " << toDrawn << " " << programPart << " " << managerPart << " " << lookupsToLogin << " "
              << syncsToMain << " " << lookupsToMain << "\n";
    frame->Destroy();
    wxTheApp->OnExit();
    return 0;
}

// Times the write on the chosen shop's copy and, turn by turn, on the small one's, so that a
// busy spell of the machine falls on both, each with the station's record of its try; then on
// the chosen shop's again without the record, before or after it in turn; prints "result
// <statements> <statements on the small shop> <the chosen shop against the small one
// (Fields)> <the chosen shop with the record against without it (Fields)> <median ms spent in
// the record itself> <units that wrote a record, a turn>".
int RunWrite(const Write& write)
{
    struct Shop
    {
        std::string database;
        long books;
        std::vector<double> times;
        long statements = 0;
    };
    std::vector<Shop> shops = {{g_options.database, g_options.books, {}, 0}};
    if (!g_options.smallDatabase.empty() && g_options.smallDatabase != g_options.database)
        shops.push_back({g_options.smallDatabase, 10000, {}, 0});
    // The till's "Transaction proceed successfully" and the like; warnings still show.
    wxLog::SetLogLevel(wxLOG_Warning);
    std::vector<double> bare, recordMs;
    long units = 0;
    // One turn on `shop`, with the station's record or without it; false when it failed.
    const auto turn = [&](Shop& shop, bool kept, std::vector<double>* times) {
        // The shop's ids scale with its own size.
        g_options.database = shop.database;
        g_options.books = shop.books;
        SetUpProgram();
        KeepTries(kept);
        const std::function<bool()> timed = write.prepare();
        if (!timed)
            return false;
        g_sent = 0;
        g_counting = true;
        g_recordNs = 0;
        g_recordedUnits = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = timed();
        times->push_back(Ms(start));
        g_counting = false;
        if (kept)
            shop.statements += g_sent;
        if (kept && &shop == &shops[0])
        {
            recordMs.push_back(g_recordNs / 1e6);
            units = g_recordedUnits;
        }
        const bool done = ok && (!write.check || write.check());
        if (write.undo)
            write.undo();
        if (!done)
            std::cerr << "bench: " << write.name << " failed on " << shop.database << "\n";
        return done;
    };
    for (int run = 0; run < kWriteTurns; ++run)
    {
        // Without the record first in every other turn, so that a busy spell falls on both.
        if (run % 2 == 1 && !turn(shops[0], false, &bare))
            return 1;
        for (Shop& shop : shops)
            if (!turn(shop, true, &shop.times))
                return 1;
        if (run % 2 == 0 && !turn(shops[0], false, &bare))
            return 1;
    }
    KeepTries(false);
    const Shop& small = shops.back();
    const Comparison shopsCompared =
        shops.size() == 2 ? Compare(shops[0].times, small.times, 2) : Comparison();
    std::cout << "result " << shops[0].statements / kWriteTurns << " " << small.statements / kWriteTurns << " "
              << Fields(shopsCompared) << " " << Fields(Compare(shops[0].times, bare, 2)) << " " << Median(recordMs)
              << " " << units << "\n";
    return 0;
}

// Makes `to` a copy of the shop `from`, table by table with its indexes; false when a
// statement failed.
bool CopyShop(Server& server, const std::string& from, const std::string& to)
{
    bool ok = server.Exec("DROP DATABASE IF EXISTS " + to) &&
              server.Exec("CREATE DATABASE " + to + " CHARACTER SET utf8mb4") &&
              server.Exec("SET SESSION unique_checks = 0, foreign_key_checks = 0");
    for (const std::vector<std::string>& row :
         server.Rows("SELECT table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE'"
                     " AND table_schema = '" + from + "'"))
    {
        const std::string source = from + "." + row[0], copy = to + "." + row[0];
        ok = ok && server.Exec("CREATE TABLE " + copy + " LIKE " + source) &&
             server.Exec("INSERT INTO " + copy + " SELECT * FROM " + source) && server.Exec("ANALYZE TABLE " + copy);
    }
    server.Exec("SET SESSION unique_checks = 1, foreign_key_checks = 1");
    return ok;
}

// The lists' memory over a sequence of searches, in one process holding the whole main
// window: every book, then every client, then every book again, then narrower searches
// replacing both lists, then both whole again. Prints "result <KiB resident with both lists
// whole> <KiB resident once both were replaced by the narrower ones> <peak KiB over the whole
// sequence> <books> <clients> <peak KiB up to the second search of every book> <KiB resident
// after it>".
const char kMemorySequence[] = "memory: books then clients";

long ResidentKiB()
{
    return StatusKiB("VmRSS");
}

int RunMemorySequence()
{
    SetUpProgram();
    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk", wxDefaultPosition, wxSize(1000, 700));
    frame->Show();
    frame->LoadValues();
    wxTheApp->Yield();
    // Each search as the user makes it: its page in front, the list shown, the event over.
    const auto search = [frame](const std::function<long(MainFrame*)>& load) {
        const long rows = load(frame);
        ShowPageOf(g_list);
        Settle();
        return rows;
    };
    const long books = search([](MainFrame* f) { return SearchBooks(f, 0, ""); });
    const long clients = search([](MainFrame* f) { return SearchClients(f, 0, ""); });
    const long bothWhole = ResidentKiB();
    search([](MainFrame* f) { return SearchBooks(f, 0, ""); });
    const long peakAgain = PeakKiB();
    const long residentAgain = ResidentKiB();
    search([](MainFrame* f) { return SearchBooks(f, BooksIds::Title, "Story07"); });
    search([](MainFrame* f) { return SearchClients(f, ContactsIds::ClientLastName, "Name042"); });
    const long replaced = ResidentKiB();
    search([](MainFrame* f) { return SearchBooks(f, 0, ""); });
    search([](MainFrame* f) { return SearchClients(f, 0, ""); });
    std::cout << "result " << bothWhole << " " << replaced << " " << PeakKiB() << " " << books << " " << clients
              << " " << peakAgain << " " << residentAgain << "\n";
    frame->Destroy();
    return 0;
}

// A till sale while the old-keys sweeper works through a million keys, against the same sale
// with no sweeper, in pairs in one process, each side first in turn (alone then during, during
// then alone, ...), so that a busy spell of the machine falls on both alike: before each sale
// with the sweeper, its deletes are seen reaching the server, so that the sale begins in the
// middle of a batch. Prints "result <a sale during the sweep against a sale alone (Fields)>
// <the sweeper's deletes while the sales ran> <old keys it removed>".
const char kSaleDuringSweep[] = "till sale during the sweep";

int RunSaleDuringSweep()
{
    SetUpProgram();
    KeepTries(true);
    Server server;
    // The sweeper's deletes, as its thread sends them; the sale's own are on the main thread.
    g_counting = true;
    const auto deletes = [] { return long(g_sweeperDeletes); };
    const std::string countOld = "SELECT COUNT(*) FROM doneactions WHERE doneAt < NOW() - INTERVAL " +
                                 std::to_string(kDoneActionDays) + " DAY";
    const long oldBefore = WholeNumber(server.Value(countOld));
    std::vector<double> alone, during;
    long sweeperDeletes = 0;
    const auto saleAlone = [&] {
        std::function<bool()> sale = PrepareSale();
        if (!sale)
            return false;
        Settle();
        const Clock::time_point start = Clock::now();
        if (!sale())
            return false;
        alone.push_back(Ms(start));
        return true;
    };
    const auto saleDuring = [&] {
        std::function<bool()> sale = PrepareSale();
        if (!sale)
            return false;
        OldActionKeysSweeper::Pace pace;
        pace.first = std::chrono::milliseconds(0);
        pace.full = std::chrono::milliseconds(0);
        auto sweeper = std::make_unique<OldActionKeysSweeper>(pace);
        long before = deletes();
        for (int wait = 0; wait < 500 && deletes() < before + 200; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        before = deletes();
        const Clock::time_point start = Clock::now();
        const bool sold = sale();
        during.push_back(Ms(start));
        sweeperDeletes += deletes() - before;
        sweeper.reset();
        return sold;
    };
    for (int turn = 0; turn < kPairs; ++turn)
    {
        const bool sold = turn % 2 == 0 ? saleAlone() && saleDuring() : saleDuring() && saleAlone();
        if (!sold)
            return 1;
    }
    g_counting = false;
    const long oldAfter = WholeNumber(server.Value(countOld));
    std::cout << "result " << Fields(Compare(during, alone, 2)) << " " << sweeperDeletes << " " << oldBefore - oldAfter
              << "\n";
    return 0;
}

int RunOne()
{
    if (g_options.list == kMemorySequence)
        return RunMemorySequence();
    if (g_options.list == kSaleDuringSweep)
        return RunSaleDuringSweep();
    if (g_options.list == "startup" || g_options.list == "startup by click")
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
    // Once with the general log on, untimed: the statements the C loop will run.
    const std::string logFile = g_options.workDir + "/general.log";
    std::remove(logFile.c_str());
    server.Exec("SET GLOBAL general_log_file = '" + logFile + "'");
    server.Exec("SET GLOBAL general_log = 1");
    g_programConnections.clear();
    g_counting = true;
    long rows = bench->load(frame);
    g_counting = false;
    server.Exec("SET GLOBAL general_log = 0");
    const std::vector<std::string> statements = LoggedStatements(logFile, g_programConnections);
    if (g_list == nullptr)
        return 1;
    ShowPageOf(g_list);
    PaintWatch paint;
    paint.Watch(g_list);
    wxTheApp->Yield();

    // Pairs of a load and the C loop's run of the same statements, the two in turn first (A B,
    // B A, ...), so that a busy spell of the machine, and whatever the one leaves the other
    // (the server's caches, a core woken), falls on both sides alike; then a bare repaint of
    // the list (the toolkit's own cost, which a list of a few rows cannot go under). A quick
    // list gets more pairs, as many as about three seconds hold, so that its median stands
    // however the machine's load moves; one whose statements take more than a second, fewer.
    CLoop cLoop;
    const double once = cLoop.Run(statements);
    const int pairs = once > 1000 ? kLoads
                                  : std::clamp(int(kPairsSpan / (2.5 * std::max(once, 1.0))), kPairs, kMostPairs);
    std::vector<double> times, client, repaints;
    g_sent = 0;
    for (int run = 0; run < pairs; ++run)
    {
        const auto load = [&] {
            Settle();
            paint.Arm();
            g_counting = true;
            const auto start = std::chrono::steady_clock::now();
            rows = bench->load(frame);
            times.push_back(paint.WaitFrom(start));
            g_counting = false;
        };
        const auto loop = [&] {
            Settle();
            client.push_back(cLoop.Run(statements));
        };
        if (run % 2 == 0)
        {
            load();
            loop();
        }
        else
        {
            loop();
            load();
        }
        Settle();
        paint.Arm();
        const auto refreshed = std::chrono::steady_clock::now();
        g_list->Refresh();
        repaints.push_back(paint.WaitFrom(refreshed));
    }
    std::cout << "result " << rows << " " << g_sent / pairs << " " << Fields(Compare(times, client, 2)) << " "
              << Median(repaints) << " " << PeakKiB() << " " << FullReads(server, statements) << "\n";
    frame->Destroy();
    return 0;
}

std::string Quote(const std::string& text)
{
    return "'" + text + "'";
}

// Runs one line of the table in a process of its own, on `database` (and, for a write path,
// `smallDatabase`); false when it failed. The child's "step " lines go to `steps`, when given.
bool RunChild(const char* self, const std::string& name, const std::string& database,
              const std::string& smallDatabase, std::string* result, std::vector<std::string>* steps = nullptr)
{
    std::ostringstream command;
    command << Quote(self) << " --host " << g_options.host << " --port " << g_options.port << " --database "
            << database << " --user " << g_options.user << " --books " << g_options.books << " --work "
            << Quote(g_options.workDir) << " --list " << Quote(name);
    if (!smallDatabase.empty())
        command << " --small-database " << smallDatabase;
    if (!g_options.password.empty())
        command << " --password " << g_options.password;
    FILE* pipe = popen(command.str().c_str(), "r");
    char buffer[4096];
    result->clear();
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr)
        if (std::strncmp(buffer, "result ", 7) == 0)
            *result = buffer + 7;
        else if (steps != nullptr && std::strncmp(buffer, "step ", 5) == 0)
            steps->push_back(buffer + 5);
    if (pipe != nullptr)
        pclose(pipe);
    return !result->empty();
}

struct Measured
{
    long rows = 0, statements = 0, peak = 0;
    // The program's loads against the C loop's runs.
    Comparison loads;
    double repaint = 0;
    std::string full;
};

bool Parse(const std::string& result, Measured* m)
{
    std::istringstream fields(result);
    return fields >> m->rows >> m->statements && Read(fields, &m->loads) && fields >> m->repaint >> m->peak >> m->full;
}

// What every table's ratio columns mean, printed once before the tables.
const char kRatioLegend[] =
    "ratio: the line's median ms over the median it is set against (the C loop's, the one without the\n"
    "  record, the small shop's, the line above), as both are shown; a line is judged by it.\n"
    "by pair: the median of the pairs' own ratios (each pair's two times taken side by side), and their\n"
    "  quartiles: half the pairs lie between them.\n"
    "unsteady: the ratio lies outside those quartiles: the machine's load moved during the line and the\n"
    "  two medians come from different spells, so the line is not to be judged; run it again.\n\n";

// `text` without the blanks that end it: the columns that end a line leave none.
std::string Trimmed(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The ratio columns of a line (see kRatioLegend), or their header; `last` when they end it.
std::string RatioColumns(const Comparison& c, bool last = false)
{
    char text[64];
    if (c.pairs == 0 || c.ratio <= 0)
        std::snprintf(text, sizeof text, "%7s %7s %9s %-8s", "-", "-", "-", "");
    else
    {
        char quartiles[32];
        std::snprintf(quartiles, sizeof quartiles, "%.2f-%.2f", c.lower, c.upper);
        std::snprintf(text, sizeof text, "%7.2f %7.2f %9s %-8s", c.ratio, c.pairsMedian, quartiles,
                      c.steady ? "" : "unsteady");
    }
    return last ? Trimmed(text) : text;
}

std::string RatioHeader(const char* ratio = "ratio", bool last = false)
{
    char text[64];
    std::snprintf(text, sizeof text, "%7s %7s %9s %-8s", ratio, "by pair", "quartiles", "");
    return last ? Trimmed(text) : text;
}

struct MeasuredWrite
{
    long statements = 0, smallStatements = 0;
    // The chosen shop against the small one, and the chosen shop with the record against it
    // without the record.
    Comparison shops, record;
    double recordMs = 0;
    long units = 0;
};

bool Parse(const std::string& result, MeasuredWrite* m)
{
    std::istringstream fields(result);
    return fields >> m->statements >> m->smallStatements && Read(fields, &m->shops) && Read(fields, &m->record) &&
           fields >> m->recordMs >> m->units;
}

struct MeasuredStartup
{
    long statements = 0, peak = 0, saleStatements = 0;
    double toLogin = 0, toSeen = 0, toMain = 0, firstSale = 0, firstSaleInServer = 0, laterSale = 0, laterSaleInServer = 0;
    // From the answer to the main window drawn on the screen, and of it the program's part and
    // the window manager's (see RunStartup); -1 when not seen.
    double toDrawn = -1, programPart = -1, managerPart = -1;
    // The credential store's look-ups up to the login's first paint; the syncs and look-ups from
    // the answer to the main window drawn.
    long lookupsToLogin = 0, syncsToMain = 0, lookupsToMain = 0;
};

bool Parse(const std::string& result, MeasuredStartup* m)
{
    std::istringstream fields(result);
    return bool(fields >> m->statements >> m->toLogin >> m->toSeen >> m->toMain >> m->peak >> m->saleStatements >> m->firstSale >>
                m->firstSaleInServer >> m->laterSale >> m->laterSaleInServer >> m->toDrawn >> m->programPart >>
                m->managerPart >> m->lookupsToLogin >> m->syncsToMain >> m->lookupsToMain);
}

// The start-up, on the chosen shop's copy for the write paths (the sales after it write), with
// the sale's books in stock for the sales: answered by Return, then by a click on OK.
void RunStartupOn(const char* self, Server& server, const std::string& database)
{
    server.Exec("UPDATE " + database + ".books SET quantity = 100 WHERE ISBN IN ('0000000001', '0000000002',"
                " '0000000003')");
    std::printf("\n%-46s %6s %11s %11s\n", "start-up, login shown", "stmts", "ms", "server ms");
    MeasuredStartup byReturn;
    for (const char* answer : {"Return", "click"})
    {
        const bool click = std::strcmp(answer, "click") == 0;
        std::string result;
        std::vector<std::string> steps;
        MeasuredStartup m;
        if (!RunChild(self, click ? "startup by click" : "startup", database, std::string(), &result, &steps) ||
            !Parse(result, &m))
        {
            std::printf("start-up answered by %s failed\n", answer);
            continue;
        }
        if (!click)
        {
            byReturn = m;
            std::printf("%-46s %6s %11.1f\n", "start to the login's first paint", "", m.toLogin);
            std::printf("  %-51s %11ld\n", "credential-store look-ups on the way", m.lookupsToLogin);
            std::printf("%-46s %6s %11.1f\n", "start to the login's OK in sight", "", m.toSeen);
        }
        const std::string line = std::string(answer) + " to the main window drawn";
        std::printf("%-46s %6ld %11.1f %11s  (peak %.0f MiB)\n", line.c_str(), m.statements, m.toDrawn, "",
                    m.peak / 1024.0);
        std::printf("  %-51s %11.1f\n", "the program's: to its start-up code done", m.programPart);
        std::printf("  %-51s %11.1f\n", "the window manager's: to the window mapped", m.managerPart);
        std::printf("  %-51s %11.1f\n", "the drawing: to the window on the screen",
                    m.toDrawn - m.programPart - m.managerPart);
        std::printf("  %-51s %11ld\n", "syncs (fsync, fdatasync) on the way", m.syncsToMain);
        std::printf("  %-51s %11ld\n", "credential-store look-ups on the way", m.lookupsToMain);
        for (const std::string& step : steps)
        {
            std::istringstream fields(step);
            double at = 0, inServer = 0;
            std::string what;
            if (fields >> at >> inServer && std::getline(fields >> std::ws, what))
                std::printf("  %-51s %11.1f %11.1f\n", what.c_str(), at, inServer);
        }
    }
    if (byReturn.saleStatements > 0)
    {
        std::printf("%-46s %6ld %11.1f %11.1f\n", "the first till sale after the start", byReturn.saleStatements,
                    byReturn.firstSale, byReturn.firstSaleInServer);
        std::printf("%-46s %6ld %11.1f %11.1f\n", "a later till sale (median of the next nine)",
                    byReturn.saleStatements, byReturn.laterSale, byReturn.laterSaleInServer);
    }
}

// The memory line: the lists' memory over a sequence of searches (RunMemorySequence).
void RunMemoryLine(const char* self)
{
    std::string result;
    long bothWhole = 0, replaced = 0, peak = 0, books = 0, clients = 0, peakAgain = 0, residentAgain = 0;
    const bool ran = RunChild(self, kMemorySequence, g_options.database, std::string(), &result);
    std::istringstream fields(result);
    if (!ran || !(fields >> bothWhole >> replaced >> peak >> books >> clients >> peakAgain >> residentAgain))
    {
        std::printf("\n%s failed\n", kMemorySequence);
        return;
    }
    std::printf("\n%-46s %9s\n", "lists' memory, one process", "MiB");
    std::printf("%-46s %9.0f\n", ("all " + std::to_string(books) + " books, then all " + std::to_string(clients) +
                                   " clients").c_str(), bothWhole / 1024.0);
    std::printf("%-46s %9.0f\n", "  all books searched again: the peak so far", peakAgain / 1024.0);
    std::printf("%-46s %9.0f\n", "  all books searched again: resident after", residentAgain / 1024.0);
    std::printf("%-46s %9.0f\n", "  both lists replaced by narrower searches", replaced / 1024.0);
    std::printf("%-46s %9.0f\n", "  peak, after both whole again", peak / 1024.0);
}

// A start with a million keys of done actions older than they are kept, against one with none,
// on the write paths' copy of the shop: the two tables are swapped in turn by renaming, three
// pairs of starts answered by a click, each pair's ratio.
void RunOldKeysStarts(const char* self, Server& server, const std::string& database)
{
    const std::string kept = database + ".doneactions", old = database + ".doneactions_old",
                      none = database + ".doneactions_none";
    std::cerr << "Making a million old keys..." << std::endl;
    const auto making = std::chrono::steady_clock::now();
    if (!server.Exec("DROP TABLE IF EXISTS " + old) || !server.Exec("CREATE TABLE " + old + " LIKE " + kept) ||
        !server.Exec("INSERT INTO " + old + " (actionKey, doneAt) SELECT MD5(seq), NOW() - INTERVAL " +
                     std::to_string(kDoneActionDays + 10) + " DAY - INTERVAL seq SECOND FROM seq_1_to_1000000"))
    {
        std::printf("\nstart with old keys not run: the keys could not be made\n");
        return;
    }
    std::cerr << "Made in " << long(Ms(making) / 1000) << " s." << std::endl;
    const auto swap = [&](bool withOld) {
        return withOld ? server.Exec("RENAME TABLE " + kept + " TO " + none + ", " + old + " TO " + kept)
                       : server.Exec("RENAME TABLE " + kept + " TO " + old + ", " + none + " TO " + kept);
    };
    std::vector<double> without, with;
    long statementsWithout = 0, statementsWith = 0;
    for (int pair = 0; pair < 3; ++pair)
    {
        std::string result;
        MeasuredStartup a, b;
        const bool ranA = RunChild(self, "startup by click", database, std::string(), &result) && Parse(result, &a);
        const bool swapped = swap(true);
        const bool ranB = swapped && RunChild(self, "startup by click", database, std::string(), &result) &&
                          Parse(result, &b);
        if (!swapped || !swap(false) || !ranA || !ranB)
        {
            std::printf("\nstart with old keys failed\n");
            return;
        }
        without.push_back(a.toDrawn);
        with.push_back(b.toDrawn);
        statementsWithout = a.statements;
        statementsWith = b.statements;
    }
    const std::string left = server.Value("SELECT COUNT(*) FROM " + old);
    // Then a till sale while the sweeper removes them, against one alone.
    std::string sweepResult;
    Comparison sweep;
    long sweeperDeletes = 0, removed = 0;
    bool swept = false;
    if (swap(true))
    {
        std::istringstream fields;
        swept = RunChild(self, kSaleDuringSweep, database, std::string(), &sweepResult);
        fields.str(sweepResult);
        swept = swept && Read(fields, &sweep) && fields >> sweeperDeletes >> removed;
        swap(false);
    }
    server.Exec("DROP TABLE " + old);
    const Comparison starts = Compare(with, without, 1);
    std::printf("\n%-46s %6s %11s %s\n", "start-up and old keys (3 pairs)", "stmts", "ms",
                RatioHeader("ratio", true).c_str());
    std::printf("%-46s %6ld %11.1f\n", "click to the main window, no old keys", statementsWithout, starts.second);
    std::printf("%-46s %6ld %11.1f %s\n", "click to the main window, 1,000,000 old keys", statementsWith, starts.first,
                RatioColumns(starts, true).c_str());
    std::printf("  %-44s %6s\n", "old keys left after the starts", left.c_str());
    if (!swept)
    {
        std::printf("till sale during the sweep failed\n");
        return;
    }
    std::printf("%-46s %6s %11s %s\n",
                ("till sale and the sweeper (" + std::to_string(sweep.pairs) + " pairs)").c_str(), "", "ms",
                RatioHeader("ratio", true).c_str());
    std::printf("%-46s %6s %11.2f\n", "a till sale, no sweeper", "", sweep.second);
    std::printf("%-46s %6s %11.2f %s\n", "a till sale during the sweep of old keys", "", sweep.first,
                RatioColumns(sweep, true).c_str());
    std::printf("  %-44s %6ld\n", "the sweeper's deletes while the sales ran", sweeperDeletes);
    std::printf("  %-44s %6ld\n", "old keys the sweeper removed meanwhile", removed);
}

// The write paths' table, on copies of the shops made for them and dropped after.
void RunWrites(const char* self)
{
    const bool twoShops = !g_options.smallDatabase.empty() && g_options.smallDatabase != g_options.database;
    const std::string copy = g_options.database + "_writes";
    const std::string smallCopy = twoShops ? g_options.smallDatabase + "_writes" : std::string();
    Server server;
    std::cerr << "Copying the shops for the write paths..." << std::endl;
    const auto copying = std::chrono::steady_clock::now();
    if (!CopyShop(server, g_options.database, copy) || (twoShops && !CopyShop(server, g_options.smallDatabase, smallCopy)))
    {
        std::printf("\nwrite paths and start-up not run: the shops could not be copied\n");
        return;
    }
    std::cerr << "Copied in " << long(Ms(copying) / 1000) << " s." << std::endl;
    // Each write as a station makes it, its try kept on the station's disk; then the same
    // write on the chosen shop without that record, and what the record costs: the ratio of
    // the two medians, with the turns' own ratios beside it; the last two the time the write
    // spent in the record itself (its one synced write a unit included) and the units that
    // wrote one.
    std::printf("\n%-38s %6s %11s", "write path, committed", "stmts", "ms");
    if (twoShops)
        std::printf(" %6s %11s %s", "stmts", "ms", RatioHeader().c_str());
    std::printf(" %11s %s %9s %6s", "no record", RatioHeader("record").c_str(), "in record", "units");
    std::printf("\n%-38s %18s", "", g_options.database.c_str());
    if (twoShops)
        std::printf(" %18s %34s", g_options.smallDatabase.c_str(), "");
    std::printf(" %11s %7s %26s %9s\n", "ms", "costs", "", "ms");
    for (const Write& write : Writes())
    {
        std::string result;
        MeasuredWrite m;
        if (!RunChild(self, write.name, copy, smallCopy, &result) || !Parse(result, &m))
        {
            std::printf("%-38s failed\n", write.name);
            continue;
        }
        std::printf("%-38s %6ld %11.2f", write.name, m.statements, m.record.first);
        if (twoShops)
            std::printf(" %6ld %11.2f %s", m.smallStatements, m.shops.second, RatioColumns(m.shops).c_str());
        std::printf(" %11.2f %s %9.2f %6ld\n", m.record.second, RatioColumns(m.record).c_str(), m.recordMs, m.units);
        std::fflush(stdout);
    }
    RunStartupOn(self, server, copy);
    RunOldKeysStarts(self, server, copy);
    server.Exec("DROP DATABASE " + copy);
    if (twoShops)
        server.Exec("DROP DATABASE " + smallCopy);
}

// The open purchase orders list, whose rows each carry a date, with the time zone as a desktop
// has it (TZ unset: the C library's mktime looked at /etc/localtime again for every date it
// made) and given in TZ, in alternated pairs of processes so that a busy spell of the machine
// falls on both alike. Both ratios to the client stay side by side: the dates cost the same.
void RunDatesLines(const char* self)
{
    const char* list = "open purchase orders";
    const char* const had = std::getenv("TZ");
    const std::string kept = had != nullptr ? had : "";
    std::printf("\n%-38s %9s %6s %11s %11s %s\n", "dates, the time zone", "rows", "stmts", "program ms", "C loop ms",
                RatioHeader("ratio", true).c_str());
    constexpr int kPairs = 2;
    for (int pair = 0; pair < kPairs; ++pair)
        for (const bool zoneSet : {false, true})
        {
            if (zoneSet)
                setenv("TZ", ":/etc/localtime", 1);
            else
                unsetenv("TZ");
            std::string result;
            Measured m;
            const std::string line = std::string(list) + (zoneSet ? ", TZ set" : ", TZ unset");
            if (!RunChild(self, list, g_options.database, std::string(), &result) || !Parse(result, &m))
                std::printf("%-38s failed\n", line.c_str());
            else
                std::printf("%-38s %9ld %6ld %11.2f %11.2f %s\n", line.c_str(), m.rows, m.statements, m.loads.first,
                            m.loads.second, RatioColumns(m.loads, true).c_str());
            std::fflush(stdout);
        }
    if (had != nullptr)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
}

int RunAll(const char* self)
{
    std::printf("%s", kRatioLegend);
    std::printf("%-38s %9s %6s %11s %11s %s %5s %10s %8s  %s\n", "list", "rows", "stmts", "program ms", "C loop ms",
                RatioHeader().c_str(), "pairs", "repaint ms", "peak MiB", "read in full");
    for (const Bench& bench : Benches())
    {
        std::string result;
        Measured m;
        if (!RunChild(self, bench.name, g_options.database, std::string(), &result) || !Parse(result, &m))
        {
            std::printf("%-38s failed\n", bench.name);
            continue;
        }
        std::printf("%-38s %9ld %6ld %11.2f %11.2f %s %5d %10.1f %8.0f  %s\n", bench.name, m.rows, m.statements,
                    m.loads.first, m.loads.second, RatioColumns(m.loads).c_str(), m.loads.pairs, m.repaint,
                    m.peak / 1024.0, m.full.c_str());
        std::fflush(stdout);
    }
    RunDatesLines(self);

    RunMemoryLine(self);

    // The start-up follows the write paths, on their copy of the shop.
    RunWrites(self);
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
    g_processStart = std::chrono::steady_clock::now();
    g_mainThread = std::this_thread::get_id();
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--host")
            g_options.host = value;
        else if (key == "--port")
            g_options.port = static_cast<int>(WholeNumber(value));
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
            g_options.books = WholeNumber(value);
        else if (key == "--small-database")
            g_options.smallDatabase = value;
    }
    if (g_options.database.empty() || g_options.port <= 0 || g_options.books < 0)
    {
        std::cerr << "usage: zav-bench --port P --database D --books N [--small-database D2] [--user U]"
                     " [--password W] [--work DIR]\n";
        return 2;
    }
    if (g_options.list.empty())
        return RunAll(argv[0]);

    // The start-up runs the application's own; the lists, a bare one.
    if (g_options.list.rfind("startup", 0) == 0)
        wxApp::SetInstance(new ZAVApp);
    else
        wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || (g_options.list.rfind("startup", 0) != 0 && !wxTheApp->CallOnInit()))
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
