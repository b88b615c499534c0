// A station's login as a shop's administrator gives it, or as an earlier version's lines gave it
// and the README's upgrade lines took back: it does a station's whole work through the
// program's own classes, and nothing more of the server. It makes and changes no table, view,
// routine or trigger, reaches no other database, however close its name is to the shop's, and
// sees no other login's statements.
#include "catalogue/PurchaseOrder.h"
#include "common/HeldTries.h"
#include "data/ConnectionSource.h"
#include "data/LogHold.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"
#include "orders/OrderItemRow.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/MoneyLiterals.h"
#include "tests/support/Stations.h"
#include "tests/support/StockBookLine.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"
#include "till/SaleWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const std::string kOther = "zavtest-" + zavtest::ProgramTag(); // the shop's name, "-" for its "_"

// The lines of the README's code block, in "Waiting for the database server", that holds
// `marker`, word for word but for the names: the station's login `user`@'%', and the shop's
// database written as the README says a name holding "_" is.
std::string ReadmeLines(const std::string& marker, const std::string& user)
{
    std::ifstream file(ZAV_SOURCE_DIR "/README.md");
    std::string line, sql, block;
    bool section = false, inBlock = false;
    while (std::getline(file, line))
    {
        if (line.rfind("## ", 0) == 0)
            section = line == "## Waiting for the database server";
        else if (section && line.find("```") != std::string::npos)
        {
            if (inBlock && block.find(marker) != std::string::npos)
                sql = block;
            block.clear();
            inBlock = !inBlock;
        }
        else if (section && inBlock)
            block += line + "\n";
    }
    std::string escaped = zavtest::TestDb().database;
    escaped.replace(escaped.find('_'), 1, "\\_");
    for (const auto& [from, to] : {std::pair<std::string, std::string>("'station'@'host'", "'" + user + "'@'%'"),
                                   {"'password'", "'counter-7'"},
                                   {"`shop`", "`" + escaped + "`"}})
    {
        if (from == "'password'" && marker != "CREATE USER")
            continue;
        EXPECT_NE(sql.find(from), std::string::npos) << from << " not in:\n" << sql;
        for (size_t at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size()))
            sql.replace(at, from.size(), to);
    }
    return sql;
}

mysqlConnectInf Login(const std::string& user)
{
    const zavtest::DbParams& db = zavtest::TestDb();
    return mysqlConnectInf(wxString(db.host), wxString(db.database), wxString(user), "counter-7", db.port);
}

// A login made from the README's lines for a station. The view they name is the
// administrator's, made once for the server (by scripts/test here).
mysqlConnectInf ReadmeStation()
{
    const std::string user = "zavreadme_" + zavtest::ProgramTag();
    const std::string sql = ReadmeLines("CREATE USER", user);
    zavtest::DropAtEnd("DROP USER IF EXISTS '" + user + "'@'%'");
    zavtest::ExecSql("DROP USER IF EXISTS '" + user + "'@'%';\n" + sql);
    return Login(user);
}

// The lines an earlier version gave a station's login, the shop's name written as they wrote it
// (unescaped, so that its "_" stands for any character): `$U` stands for the login, `$DB` for
// the shop. Then the README's upgrade lines, as an administrator runs them on an upgrade.
struct EarlierLines
{
    const char* version;
    const char* lines;
};
const EarlierLines kEarlierLines[] = {
    {"two versions ago", "CREATE USER $U IDENTIFIED BY 'counter-7'; GRANT ALL PRIVILEGES ON `$DB`.* TO $U;"
                         " GRANT PROCESS ON *.* TO $U;"},
    {"a version ago", "CREATE USER $U IDENTIFIED BY 'counter-7'; GRANT ALL PRIVILEGES ON `$DB`.* TO $U;"
                      " GRANT SELECT ON zav_cluster.connection_states TO $U;"},
};

std::string UpgradedUser(size_t version)
{
    // A letter for the version: a login a test makes is "zav", letters, then its program's tag,
    // so that it is dropped after a program that ended before dropping it.
    return "zavupgraded" + std::string(1, char('a' + version)) + "_" + zavtest::ProgramTag();
}

mysqlConnectInf UpgradedStation(size_t version)
{
    const std::string user = UpgradedUser(version);
    std::string lines = kEarlierLines[version].lines;
    for (const auto& [from, to] : {std::pair<std::string, std::string>("$U", "'" + user + "'@'%'"),
                                   {"$DB", zavtest::TestDb().database}})
        for (size_t at = lines.find(from); at != std::string::npos; at = lines.find(from, at + to.size()))
            lines.replace(at, from.size(), to);
    zavtest::DropAtEnd("DROP USER IF EXISTS '" + user + "'@'%'");
    zavtest::ExecSql("DROP USER IF EXISTS '" + user + "'@'%';\n" + lines);
    zavtest::ExecSql(ReadmeLines("REVOKE", user));
    return Login(user);
}
class StationLogin : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A database whose name differs from the shop's only where the shop's has "_".
        zavtest::DropAtEnd("DROP DATABASE IF EXISTS `" + kOther + "`");
        zavtest::ExecSql("CREATE DATABASE `" + kOther + "`; CREATE TABLE `" + kOther +
                         "`.kept (id INT PRIMARY KEY); INSERT INTO `" + kOther + "`.kept VALUES (1)");
    }

    static void TearDownTestSuite()
    {
        zavtest::ExecSql("DROP DATABASE IF EXISTS `" + kOther + "`; DROP USER IF EXISTS 'zavreadme_" +
                         zavtest::ProgramTag() + "'@'%'");
        for (size_t version = 0; version < std::size(kEarlierLines); ++version)
            zavtest::ExecSql("DROP USER IF EXISTS '" + UpgradedUser(version) + "'@'%'");
    }

    void SetUp() override { Fixture(); }

    // A supplier's book in stock, with a line pending for the supplier.
    static void Fixture()
    {
        zavtest::ClearAllTables();
        zavtest::ExecSql(
            "INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 0, 0), (2, 2.4, 1);"
            "INSERT INTO contacts (id, isSupplier, companyName, orderMethod) VALUES (5, 1, 'Books Ltd', 2);"
            "INSERT INTO books (ISBN, title, contacts_id, price, quantity, vatrates_id) VALUES"
            " ('2070360024', 'Stock book', 5, 12.30, 5, 2);"
            "INSERT INTO orderdetails (id, contacts_id, co_id, po_id, books_ISBN, quantity) VALUES"
            " (1, 5, 0, 0, '2070360024', 2)");
        CapturingLog::Get().Clear();
    }

    void TearDown() override
    {
        HeldTries::SetPlace(wxString(), wxString(), wxString());
        ConnectionSource::Clear();
    }

    // The logins, each tried by the same table: made as the shop's stations are given theirs,
    // and made by an earlier version's lines then upgraded by the README's.
    static std::vector<std::pair<std::string, mysqlConnectInf>> Logins()
    {
        std::vector<std::pair<std::string, mysqlConnectInf>> logins = {
            {"station_grants", zavtest::TestParameters()}, {"the README's lines", ReadmeStation()}};
        for (size_t version = 0; version < std::size(kEarlierLines); ++version)
            logins.emplace_back(std::string("the lines of ") + kEarlierLines[version].version + ", upgraded",
                                UpgradedStation(version));
        return logins;
    }
};

bool Sell(const mysqlConnectInf& login)
{
    ConnectionSource::SetParameters(login);
    ArrayOfCartRows rows;
    rows.Add(StockBookLine(12.30_fr));
    SaleRecord sale;
    sale.rows = &rows;
    sale.saleDate = wxDateTime::Now();
    sale.vatRates = {0.00_pct, 2.40_pct};
    sale.cash = 12.30_fr;
    return CompleteSale(sale, [](const wxString&) { return true; });
}

bool SendPurchaseOrder(const mysqlConnectInf& login)
{
    ConnectionSource::SetParameters(login);
    OrderItemRow line;
    {
        ZAVTables tables;
        if (!tables.GetOrderDetail(1, &line))
            return false;
    }
    int orderId = 0;
    return PurchaseOrder::ReserveId(5, &orderId) &&
           PurchaseOrder::Send(5, orderId, {&line}, [] { return true; }) &&
           zavtest::QueryValue("SELECT po_id FROM orderdetails WHERE id = 1") == std::to_string(orderId);
}

// A try whose COMMIT never reached the server, with the server silent after it: kept on the
// station's disk, then found not stored once the server answers.
bool FindHeldTry(const mysqlConnectInf& login)
{
    CommitRelay relay(login.port);
    if (!relay.Started())
        return false;
    mysqlConnectInf through = login;
    through.host = "127.0.0.1";
    through.port = relay.Port();
    ConnectionSource::SetParameters(through);
    zavtest::TempFolder folder("zav-held");
    HeldTries::SetPlace(wxString(folder.Path()), "127.0.0.1:1", "shop");
    {
        ZAVTables warm; // the connection the unit will use
    }
    relay.HoldBackNextCommits(1);
    relay.SetRefusing(true);
    const ActionKey key;
    const TryWords tried = {"The new VAT rate 7.70", "stored again"};
    UnitOutcome outcome = UnitOutcome::Stored;
    {
        LogHold held; // what the unit tells the user is not what is looked at here
        outcome = RunKeyedUnitOfWork(key, tried, [](ZAVTables& tables) {
            return tables.GetDb() != nullptr && tables.GetDb()->ExecSql("INSERT INTO vatrates (rate) VALUES (7.7)");
        });
        held.Drop();
    }
    EXPECT_EQ(outcome, UnitOutcome::Unknown);
    HeldTries::Leave(key, tried);
    relay.SetRefusing(false);
    CapturingLog::Get().Clear();
    HeldTries::LookForLeft();
    wxLog::FlushActive();
    HeldTries::SetPlace(wxString(), wxString(), wxString());
    return CapturingLog::Get().Contains("The new VAT rate 7.70 was not stored: it can be stored again.");
}
} // namespace

// A sale, a purchase order sent and a held try found, each as the program does it.
TEST_F(StationLogin, DoesAStationsWork)
{
    const struct
    {
        const char* what;
        bool (*work)(const mysqlConnectInf& login);
    } works[] = {
        {"a sale", Sell},
        {"a purchase order sent", SendPurchaseOrder},
        {"a held try found", FindHeldTry},
    };
    for (const auto& [name, login] : Logins())
        for (const auto& w : works)
        {
            SCOPED_TRACE(name + ": " + w.what);
            Fixture();
            EXPECT_TRUE(w.work(login)) << CapturingLog::Get().Dump();
            ConnectionSource::Clear();
        }
    EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM vatrates WHERE rate = 7.7"), "0");
}

// Every statement below is refused by the server for lack of the right.
TEST_F(StationLogin, MakesNothingAndReachesNoOtherDatabase)
{
    const std::string otherTable = "`" + kOther + "`.kept";
    const std::string madeDatabase = "zavtestX" + zavtest::ProgramTag(); // "X" for the shop's "_"
    const std::vector<std::string> refused = {
        "CREATE TABLE made_here (id INT)",
        "CREATE VIEW made_here AS SELECT ISBN FROM books",
        "CREATE PROCEDURE made_here() SELECT 1",
        "CREATE TRIGGER made_here BEFORE INSERT ON vatrates FOR EACH ROW SET NEW.rate = NEW.rate",
        "ALTER TABLE vatrates ADD COLUMN made_here INT",
        "SELECT id FROM " + otherTable,
        "INSERT INTO " + otherTable + " VALUES (2)",
        "UPDATE " + otherTable + " SET id = 3",
        "CREATE DATABASE " + madeDatabase,
        // The server's inner state, other logins' statements among it: the global PROCESS.
        "SHOW ENGINE INNODB STATUS",
    };
    for (const auto& [name, login] : Logins())
    {
        mysqlDb db;
        ASSERT_TRUE(db.Open(&login)) << name << ": " << db.LastError();
        for (const std::string& statement : refused)
        {
            SCOPED_TRACE(name + ": " + statement);
            LogHold held;
            const bool ran = db.ExecSql(wxString(statement));
            const unsigned error = db.LastErrno();
            held.Drop();
            EXPECT_FALSE(ran);
            // Access denied to the database, to the table or to the command; or, on a server
            // that logs its changes (a node of a cluster), a trigger refused for want of SUPER
            // before its own right is asked.
            EXPECT_TRUE(error == 1044 || error == 1142 || error == 1227 || error == 1419)
                << error << " " << db.LastError();
        }
        db.RollbackTrans();
    }
    EXPECT_EQ(zavtest::QueryRows("SELECT id FROM " + otherTable), std::vector<std::string>{"1"});
    EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" +
                                  madeDatabase + "'"),
              "0");
    // What a wider grant let through goes, so that the tests after this one find the shop as it was.
    zavtest::ExecSql("DROP DATABASE IF EXISTS " + madeDatabase +
                     "; DROP TABLE IF EXISTS made_here; DROP VIEW IF EXISTS made_here;"
                     " DROP PROCEDURE IF EXISTS made_here; DROP TRIGGER IF EXISTS made_here;"
                     " ALTER TABLE vatrates DROP COLUMN IF EXISTS made_here");
}
