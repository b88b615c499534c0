#include "tests/support/TestDatabase.h"

#include "data/TypedNumber.h"
#include "tests/support/FailFast.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace zavtest
{
namespace
{
std::string Env(const char* name, const char* fallback = "")
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

MYSQL* Connect(const DbParams& params, bool withDatabase)
{
    MYSQL* handle = mysql_init(nullptr);
    const char* db = withDatabase ? params.database.c_str() : nullptr;
    if (!mysql_real_connect(handle, params.host.c_str(), params.user.c_str(), params.password.c_str(),
                            db, params.port, nullptr, CLIENT_MULTI_STATEMENTS))
    {
        ADD_FAILURE() << "test database connection failed: " << mysql_error(handle);
        mysql_close(handle);
        return nullptr;
    }
    mysql_set_character_set(handle, "utf8mb4");
    return handle;
}

// Runs every statement of a text and drains their results.
bool RunAll(MYSQL* handle, const std::string& sql, std::string* error)
{
    if (mysql_real_query(handle, sql.c_str(), sql.size()) != 0)
    {
        *error = mysql_error(handle);
        return false;
    }
    int status = 0;
    do
    {
        if (MYSQL_RES* result = mysql_store_result(handle))
            mysql_free_result(result);
        status = mysql_next_result(handle);
        if (status > 0)
        {
            *error = mysql_error(handle);
            return false;
        }
    } while (status == 0);
    return true;
}

// What a function of scripts/lib/servers.sh prints, given `arguments` (the tests' own names,
// which hold no quote: each goes to the shell in single quotes, as a word of its own).
std::string ServersScript(const std::string& function, const std::vector<std::string>& arguments)
{
    std::string command = "bash -c '. \"$0\" && " + function + " \"$@\"' '" ZAV_SOURCE_DIR "/scripts/lib/servers.sh'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    std::string sql;
    if (FILE* output = popen(command.c_str(), "r"))
    {
        char buffer[512];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, output)) > 0)
            sql.append(buffer, n);
        if (pclose(output) != 0)
            sql.clear();
    }
    if (sql.empty())
        ADD_FAILURE() << "nothing from scripts/lib/servers.sh: " << command;
    return sql;
}

// The test server's administrator, as scripts/test names it. No port (0) when none is set;
// a port that is no number is refused with `reason`, never read as another port.
DbParams ServerFromEnvironment(std::string* reason)
{
    DbParams params;
    params.host = Env("ZAV_TEST_DB_HOST", "127.0.0.1");
    params.user = Env("ZAV_TEST_DB_USER", "root");
    params.password = Env("ZAV_TEST_DB_PASSWORD");
    const std::string port = Env("ZAV_TEST_DB_PORT");
    int value = 0;
    wxString why;
    if (!port.empty() && !ReadTypedWhole(wxString::FromUTF8(port), WholeLimits{1, 65535}, &value, &why))
        *reason = "ZAV_TEST_DB_PORT \"" + port + "\": " + why.utf8_string();
    params.port = static_cast<unsigned>(value);
    return params;
}

// Where a test program notes what DropAtEnd runs: a file of the folder its keeper made.
std::string NotesFile(const std::string& folder)
{
    return folder + "/drop.sql";
}

// Random hexadecimal digits, two for each byte.
std::string RandomHex(size_t bytes)
{
    std::ifstream random("/dev/urandom", std::ios::binary);
    std::vector<unsigned char> read(bytes);
    random.read(reinterpret_cast<char*>(read.data()), static_cast<std::streamsize>(bytes));
    std::string text;
    for (unsigned char byte : read)
    {
        static const char digits[] = "0123456789abcdef";
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// A password no one guesses, for a login that lives as long as the test program.
std::string NewPassword()
{
    return RandomHex(12);
}

struct Database
{
    DbParams params;
    DbParams station;
    bool ready = false;

    Database()
    {
        std::string reason;
        params = ServerFromEnvironment(&reason);
        params.database = "zavtest_" + ProgramTag();
        if (!reason.empty())
        {
            ADD_FAILURE() << reason;
            return;
        }
        if (params.port == 0)
        {
            ADD_FAILURE() << "ZAV_TEST_DB_PORT is not set: run the tests through scripts/test";
            return;
        }
        std::ifstream file(ZAV_SOURCE_DIR "/data/schema.sql");
        std::stringstream schema;
        schema << file.rdbuf();
        if (schema.str().empty())
        {
            ADD_FAILURE() << "data/schema.sql is missing or empty";
            return;
        }
        DropAtEnd("DROP DATABASE IF EXISTS " + params.database);
        MYSQL* server = Connect(params, false);
        if (!server)
            return;
        std::string error;
        // Its comment names who answers for it, for the next run to tell whether that one ended.
        const std::string create = "DROP DATABASE IF EXISTS " + params.database + "; CREATE DATABASE " +
                                   params.database + " CHARACTER SET utf8mb4 COMMENT 'zavtest-owner " +
                                   failfast::Owner() + "'";
        if (!RunAll(server, create, &error))
            ADD_FAILURE() << "cannot create the test database: " << error;
        mysql_close(server);
        MYSQL* db = Connect(params, true);
        if (!db)
            return;
        ready = RunAll(db, schema.str(), &error);
        if (!ready)
            ADD_FAILURE() << "cannot load data/schema.sql: " << error;
        mysql_close(db);
        if (ready)
            ready = MakeStation();
    }

    // Any host: the test server may be another machine's, reached by any of its names.
    bool MakeStation()
    {
        station = params;
        station.user = "zavstation_" + ProgramTag();
        station.password = NewPassword();
        MYSQL* server = Connect(params, false);
        if (server == nullptr)
            return false;
        // The view the grants name: made once by scripts/test, as an administrator makes it,
        // and here only on a server of this program's own (PrivateServer), where it is missing.
        std::string sql;
        if (mysql_query(server, "SELECT 1 FROM information_schema.VIEWS WHERE TABLE_SCHEMA = 'zav_cluster'"
                                " AND TABLE_NAME = 'connection_states'") == 0)
            if (MYSQL_RES* result = mysql_store_result(server))
            {
                if (mysql_num_rows(result) == 0)
                    sql = ClusterView();
                mysql_free_result(result);
            }
        const std::string grants = StationGrants(station.user, params.database, "%");
        if (grants.empty())
        {
            mysql_close(server);
            return false;
        }
        DropAtEnd("DROP USER IF EXISTS '" + station.user + "'@'%'");
        std::string error;
        const bool made = RunAll(server,
                                 sql + "DROP USER IF EXISTS '" + station.user + "'@'%'; CREATE USER '" +
                                     station.user + "'@'%' IDENTIFIED BY '" + station.password + "';\n" + grants,
                                 &error);
        if (!made)
            ADD_FAILURE() << "cannot make the station's login: " << error;
        mysql_close(server);
        return made;
    }

    void DropStation()
    {
        if (station.user.empty())
            return;
        MYSQL* handle = mysql_init(nullptr);
        if (mysql_real_connect(handle, params.host.c_str(), params.user.c_str(), params.password.c_str(), nullptr,
                               params.port, nullptr, 0))
        {
            const std::string drop = "DROP USER IF EXISTS '" + station.user + "'@'%'";
            mysql_query(handle, drop.c_str());
        }
        mysql_close(handle);
        station.user.clear();
    }

    ~Database()
    {
        if (params.port == 0)
            return;
        DropStation();
        MYSQL* handle = mysql_init(nullptr);
        if (mysql_real_connect(handle, params.host.c_str(), params.user.c_str(), params.password.c_str(),
                               nullptr, params.port, nullptr, 0))
        {
            const std::string drop = "DROP DATABASE IF EXISTS " + params.database;
            mysql_query(handle, drop.c_str());
        }
        mysql_close(handle);
    }
};

Database& TheDatabase()
{
    static Database database;
    return database;
}
} // namespace

const std::string& ProgramTag()
{
    static const std::string tag = std::to_string(getpid()) + "x" + RandomHex(4);
    return tag;
}

const DbParams& TestDb()
{
    Database& db = TheDatabase();
    if (!db.ready)
    {
        ADD_FAILURE() << "no test database";
        static const DbParams none;
        return none;
    }
    return db.params;
}

const DbParams& StationDb()
{
    const DbParams& db = TestDb();
    return db.port == 0 ? db : TheDatabase().station;
}

void DropStationLogin()
{
    TheDatabase().DropStation();
}

std::string StationGrants(const std::string& user, const std::string& database, const std::string& host)
{
    return ServersScript("station_grants", {user, database, host});
}

std::string ClusterView()
{
    return ServersScript("cluster_view", {});
}

void ExecSql(const std::string& sql)
{
    const DbParams& params = TestDb();
    MYSQL* handle = Connect(params, true);
    if (!handle)
        return;
    std::string error;
    if (!RunAll(handle, sql, &error))
        ADD_FAILURE() << "fixture SQL failed: " << error << "\n" << sql;
    mysql_close(handle);
}

std::vector<std::string> QueryRows(const std::string& sql)
{
    std::vector<std::string> rows;
    MYSQL* handle = Connect(TestDb(), true);
    if (!handle)
        return rows;
    if (mysql_query(handle, sql.c_str()) != 0)
    {
        ADD_FAILURE() << "query failed: " << mysql_error(handle) << "\n" << sql;
        mysql_close(handle);
        return rows;
    }
    if (MYSQL_RES* result = mysql_store_result(handle))
    {
        const unsigned columns = mysql_num_fields(result);
        while (MYSQL_ROW row = mysql_fetch_row(result))
        {
            std::string line;
            for (unsigned i = 0; i < columns; ++i)
            {
                if (i)
                    line += "|";
                line += row[i] ? row[i] : "NULL";
            }
            rows.push_back(line);
        }
        mysql_free_result(result);
    }
    mysql_close(handle);
    return rows;
}

std::string QueryValue(const std::string& sql)
{
    MYSQL* handle = Connect(TestDb(), true);
    if (!handle)
        return {};
    std::string value;
    if (mysql_query(handle, sql.c_str()) != 0)
        ADD_FAILURE() << "query failed: " << mysql_error(handle) << "\n" << sql;
    else if (MYSQL_RES* result = mysql_store_result(handle))
    {
        MYSQL_ROW row = mysql_fetch_row(result);
        if (row && row[0])
            value = row[0];
        mysql_free_result(result);
    }
    mysql_close(handle);
    return value;
}

void ClearAllTables()
{
    std::string sql = "SET FOREIGN_KEY_CHECKS = 0";
    // The database's identity is the database's own, not the shop's data.
    for (const std::string& table : QueryRows("SHOW TABLES"))
        if (table != "shopidentity")
            sql += "; DELETE FROM `" + table + "`";
    sql += "; SET FOREIGN_KEY_CHECKS = 1";
    ExecSql(sql);
}

void DropAtEnd(const std::string& sql)
{
    const std::string& folder = failfast::NotesFolder();
    if (folder.empty())
    {
        ADD_FAILURE() << "no folder to note what to drop at the end: " << sql;
        return;
    }
    const std::string path = NotesFile(folder);
    // A statement a line: the keeper reads them back last first.
    std::string line = sql;
    for (char& c : line)
        if (c == '\n')
            c = ' ';
    line += ";\n";
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    const bool noted = fd >= 0 && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (fd >= 0)
        close(fd);
    if (!noted)
        ADD_FAILURE() << "cannot note in " << path << " what to drop at the end: " << std::strerror(errno);
}

void DropWhatWasLeft(const std::string& folder)
{
    if (folder.empty())
        return;
    const std::string path = NotesFile(folder);
    std::vector<std::string> lines;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
    {
        std::string text;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        close(fd);
        std::istringstream split(text);
        for (std::string line; std::getline(split, line);)
            if (!line.empty())
                lines.insert(lines.begin(), line);
    }
    unlink(path.c_str());
    rmdir(folder.c_str());
    if (lines.empty())
        return;
    std::string noted;
    for (const std::string& line : lines)
        noted += line + "\n";
    std::string reason;
    const DbParams params = ServerFromEnvironment(&reason);
    // No port: what it made was on a server of its own, gone with it. A port refused: the
    // program made nothing, its first test failed saying why.
    if (params.port == 0 || !reason.empty())
        return;
    MYSQL* handle = mysql_init(nullptr);
    const unsigned int seconds = 10; // a server that does not answer keeps no runner waiting
    mysql_options(handle, MYSQL_OPT_CONNECT_TIMEOUT, &seconds);
    mysql_options(handle, MYSQL_OPT_READ_TIMEOUT, &seconds);
    std::string error;
    const bool dropped = mysql_real_connect(handle, params.host.c_str(), params.user.c_str(),
                                            params.password.c_str(), nullptr, params.port, nullptr,
                                            CLIENT_MULTI_STATEMENTS) != nullptr &&
                         RunAll(handle, noted, &error);
    if (!dropped)
        std::fprintf(stderr, "What the test program made on the test server could not all be dropped (%s):\n%s",
                     error.empty() ? mysql_error(handle) : error.c_str(), noted.c_str());
    mysql_close(handle);
}
} // namespace zavtest
