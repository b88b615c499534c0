#pragma once

#include <string>
#include <vector>

// Tests that need the database share one fresh database per test program, created on the
// private server that scripts/test starts (its address comes from the ZAV_TEST_DB_* variables)
// from data/schema.sql, and dropped when the program ends.
namespace zavtest
{
struct DbParams
{
    std::string host;
    unsigned port = 0;
    std::string user;
    std::string password;
    std::string database;
};

// Creates the database on first use; fails the calling test (and returns empty params)
// when no test server is configured or the schema cannot be loaded.
const DbParams& TestDb();

// The login the program's own connections use in the tests, as a shop's station logs in: a
// login of the test server given a station's rights on the test database by
// scripts/lib/servers.sh's station_grants (rows only: no table, view, routine or trigger),
// with a password of its own; made with the database, dropped when the program ends. TestDb()
// keeps the administrator's login, for fixtures and checks.
const DbParams& StationDb();
// Drops that login now: for a server that stops before the program ends.
void DropStationLogin();

// Runs statements on the test database outside the program's own layer (fixtures, checks).
// Several statements may be separated by ";". Fails the calling test on an error.
void ExecSql(const std::string& sql);

// First column of the first row of a query; empty when there is no row or the value is NULL.
std::string QueryValue(const std::string& sql);

// Every row of a query, columns joined by "|", NULL as "NULL".
std::vector<std::string> QueryRows(const std::string& sql);

// The SQL, for the server's root, that gives a station's login USER@HOST (made beforehand) its
// rights on `database`, as scripts/run gives them: scripts/lib/servers.sh's station_grants. The
// view it names must be there (ClusterView). Statements end with ";" at the end of a line. Fails
// the calling test when it cannot be run.
std::string StationGrants(const std::string& user, const std::string& database,
                          const std::string& host = "127.0.0.1");
// The SQL, for the server's root, that makes the view of the connections' states that the
// stations of a cluster read, as scripts/run makes it (scripts/lib/servers.sh's cluster_view).
std::string ClusterView();

// Empties every table of the test database, so that a test starts from its own fixture.
void ClearAllTables();

// Statements for the test server's administrator that undo what this program is about to make
// on the server beyond its database (a login, another database): noted on disk before it is
// made, so that they run when the program ends, however it ends, even when it ends at once on
// a failure or is killed. Each statement should hold "IF EXISTS": it may run twice.
void DropAtEnd(const std::string& sql);
// Run by the test keeper once the test program `program` has ended: runs what it noted with
// DropAtEnd, then forgets it.
void DropWhatWasLeft(int program);
} // namespace zavtest
