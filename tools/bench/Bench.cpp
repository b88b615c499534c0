// The lists benchmark: the program's own loads of every list and search of its pages, timed
// against the same statements run by the `mariadb` client on the same server. Run by
// scripts/bench, which builds it, starts the server and makes the shop.
//
// Without --list it prints the table: for each list it starts itself again with --list, so
// that each list's peak memory is that of a process holding the whole main window and that
// one list. With --list it opens the main window, loads the list five times, and prints one
// line: "result <rows> <statements per load> <median ms> <peak KiB> <statements file>".
#include "app/GB.h"
#include "app/MainFrame.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksPanel.h"
#include "catalogue/ClientsListCtrl.h"
#include "catalogue/ClientsPanel.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SuppliersListCtrl.h"
#include "catalogue/SuppliersPanel.h"
#include "data/ConnectionSource.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "deliveries/DeliveriesPanel.h"
#include "orders/HistoriesListCtrl.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersListCtrl.h"
#include "orders/OrdersPanel.h"
#include "orders/ResearchesListCtrl.h"
#include "orders/ResearchesPanel.h"

#include <mysql.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/init.h>
#include <wx/log.h>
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
    long books = 0;
};

Options g_options;

// Numbers of the generated shop that the searches aim at (see make-shop.sh).
long Scale(long atMillion, long least)
{
    const long n = g_options.books * atMillion / 1000000;
    return n < least ? least : n;
}
long Clients() { return Scale(200000, 100); }
long FirstSupplier() { return Clients() + 1; }
long OpenPurchaseSupplier()
{
    // The supplier of the last purchase order, which is open.
    return FirstSupplier() + Scale(20000, 10) % Scale(2000, 10);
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
    return page->GetList()->GetItemCount();
}

long SearchClients(MainFrame* frame, int field, const wxString& text)
{
    ClientsPanel* page = PageOf<ClientsPanel>(frame, 20004);
    for (int id : {ContactsIds::ClientLastName, ContactsIds::ClientPostcode})
        Type(page, id, wxString());
    if (field != 0)
        Type(page, field, text);
    Press(page, ContactsIds::ClientSearch);
    return page->GetList()->GetItemCount();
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
             return long(page->GetList()->GetItemCount());
         }},
        {"open client orders",
         [](MainFrame* f) {
             OrdersPanel* page = PageOf<OrdersPanel>(f, 20010);
             page->LoadValues();
             return long(page->GetLcOrders()->GetItemCount());
         }},
        {"open purchase orders",
         [](MainFrame* f) {
             OrdersPanel* page = PageOf<OrdersPanel>(f, 20009);
             page->LoadValues();
             return long(page->GetLcOrders()->GetItemCount());
         }},
        {"open deliveries",
         [](MainFrame* f) {
             DeliveriesPanel* page = PageOf<DeliveriesPanel>(f, 20007);
             page->LoadValues();
             return long(page->GetLcDeliveries()->GetItemCount());
         }},
        {"researches",
         [](MainFrame* f) {
             ResearchesPanel* page = PageOf<ResearchesPanel>(f, 20008);
             page->LoadValues();
             return long(page->GetLcResearches()->GetItemCount());
         }},
        {"open order lines of one client",
         [](MainFrame* f) {
             OrderItemsListCtrl* list = EditorList<OrderItemsListCtrl>(f, 10040);
             if (list->GetColUsed() == 0)
                 list->SetType(OrderListType::ClientOpenLines, nullptr, nullptr);
             list->contactId = 40; // the client of open order 3
             list->GetValues();
             return long(list->GetItemCount());
         }},
        {"pending lines of one supplier",
         [](MainFrame* f) {
             OrderItemsListCtrl* list = EditorList<OrderItemsListCtrl>(f, 10084);
             if (list->GetColUsed() == 0)
                 list->SetType(OrderListType::SupplierPending, nullptr, nullptr);
             list->contactId = int(FirstSupplier());
             list->GetValues();
             return long(list->GetItemCount());
         }},
        {"open purchase orders of one supplier",
         [](MainFrame* f) {
             OrdersListCtrl* list = EditorList<OrdersListCtrl>(f, 10085);
             if (list->GetColUsed() == 0)
                 list->SetOrdersType(OrdersListType::SupplierPurchaseOrders);
             list->contactId = int(OpenPurchaseSupplier());
             list->GetValues();
             return long(list->GetItemCount());
         }},
        {"sales history of one client",
         [](MainFrame* f) {
             HistoriesClientSalesLC* list = EditorList<HistoriesClientSalesLC>(f, 10300);
             int quantity = 0;
             Money total;
             list->GetValues(1, &quantity, &total);
             return long(list->GetItemCount());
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

// From OK at the login to a usable main window: what the application does after the login.
int RunStartup()
{
    GB::s_listsImageList = std::make_unique<wxImageList>(16, 16, true);
    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk");
    frame->Show();
    wxTheApp->Yield();
    Server server;
    const long before = server.Questions();
    const auto start = std::chrono::steady_clock::now();
    SetUpProgram();
    {
        mysqlDb startup;
        const mysqlConnectInf parameters(wxString(g_options.host), wxString(g_options.database),
                                         wxString(g_options.user), wxString(g_options.password), g_options.port);
        startup.Open(&parameters);
        ZAVTables check;
        frame->LoadValues();
        wxTheApp->Yield();
    }
    const double ms = Ms(start);
    const long statements = server.Questions() - before - 1;
    std::cout << "result 0 " << statements << " " << ms << " " << PeakKiB() << " -\n";
    frame->Destroy();
    return 0;
}

int RunOne()
{
    if (g_options.list == "startup")
        return RunStartup();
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
    const std::vector<std::string> statements = LoggedStatements(logFile, server.Id());
    const std::string statementsFile = g_options.workDir + "/statements.sql";
    {
        std::ofstream out(statementsFile);
        for (const std::string& statement : statements)
            if (statement.rfind("SET GLOBAL general_log", 0) != 0)
                out << statement << ";\n";
    }

    std::vector<double> times;
    long questions = 0;
    for (int run = 0; run < 5; ++run)
    {
        const long before = server.Questions();
        const auto start = std::chrono::steady_clock::now();
        rows = bench->load(frame);
        times.push_back(Ms(start));
        questions += server.Questions() - before - 1;
        wxTheApp->Yield();
    }
    std::cout << "result " << rows << " " << questions / 5 << " " << Median(times) << " " << PeakKiB() << " "
              << statementsFile << "\n";
    frame->Destroy();
    return 0;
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

std::string Quote(const std::string& text)
{
    return "'" + text + "'";
}

int RunAll(const char* self)
{
    std::vector<std::string> names;
    for (const Bench& bench : Benches())
        names.push_back(bench.name);
    names.push_back("startup");

    std::printf("%-38s %9s %6s %11s %11s %7s %9s\n", "list", "rows", "stmts", "program ms", "mariadb ms", "ratio",
                "peak MiB");
    for (const std::string& name : names)
    {
        std::ostringstream command;
        command << Quote(self) << " --host " << g_options.host << " --port " << g_options.port << " --database "
                << g_options.database << " --user " << g_options.user << " --books " << g_options.books
                << " --work " << Quote(g_options.workDir) << " --list " << Quote(name);
        if (!g_options.password.empty())
            command << " --password " << g_options.password;
        FILE* pipe = popen(command.str().c_str(), "r");
        char buffer[4096];
        std::string result;
        while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr)
            if (std::strncmp(buffer, "result ", 7) == 0)
                result = buffer + 7;
        if (pipe != nullptr)
            pclose(pipe);
        std::istringstream fields(result);
        long rows = 0, statements = 0, peak = 0;
        double ms = 0;
        std::string statementsFile;
        if (!(fields >> rows >> statements >> ms >> peak >> statementsFile))
        {
            std::printf("%-38s failed\n", name.c_str());
            continue;
        }
        if (statementsFile == "-")
        {
            std::printf("%-38s %9s %6ld %11.1f %11s %7s %9.0f\n", name.c_str(), "", statements, ms, "", "",
                        peak / 1024.0);
            continue;
        }
        std::vector<double> client;
        for (int run = 0; run < 5; ++run)
            client.push_back(ClientMs(statementsFile));
        const double sql = Median(client);
        std::printf("%-38s %9ld %6ld %11.1f %11.1f %7.2f %9.0f\n", name.c_str(), rows, statements, ms, sql,
                    sql > 0 ? ms / sql : 0, peak / 1024.0);
        std::fflush(stdout);
    }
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
    }
    if (g_options.database.empty())
    {
        std::cerr << "usage: zav-bench --port P --database D --books N [--user U] [--password W] [--work DIR]\n";
        return 2;
    }
    if (g_options.list.empty())
        return RunAll(argv[0]);

    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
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
