#pragma once

#include <string>
#include <vector>

// Tests that need the database share one fresh database per test program, created on the
// private server that scripts/test starts (its address comes from the ZAV_TEST_DB_* variables)
// from data/schema.sql, and dropped when the program ends.
//
// Whatever a test program makes on the test server is named zav...<tag>, with the program's
// own tag (ProgramTag), after its database zavtest_<tag>; that database's comment names the
// process that answers for it (failfast::Owner). What a program ended without dropping (its
// keeper killed) is dropped by the next run of scripts/test, or at the end of the run, by
// scripts/lib/servers.sh's drop_ended_test_programs.
namespace zavtest
{
// This program's tag, unique to it among programs of any machine using the same test server:
// its process id, "x" and eight random hexadecimal digits.
const std::string& ProgramTag();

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

// A statement for the test server's administrator that undoes what this program is about to
// make on the server beyond its database (a login, another database, named with the program's
// tag): noted on disk, in the keeper's own folder (failfast::NotesFolder), before it is made,
// so that it runs when the program ends, however it ends, even when it ends at once on a
// failure or is killed. One statement, holding "IF EXISTS": it may run twice. The keeper runs
// the notes last first, so that the database, noted first, goes last.
void DropAtEnd(const std::string& sql);
// Run by the test keeper once the test program has ended: runs what the program noted in
// `folder` with DropAtEnd, then removes the folder.
void DropWhatWasLeft(const std::string& folder);
} // namespace zavtest
