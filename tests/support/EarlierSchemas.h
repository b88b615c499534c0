#pragma once

// A shop's database as earlier versions of the program made it, and the administrator's step
// that brings one up to date: data/upgrade.sql run by the mariadb client on the shop's database,
// as the README says.
#include "tests/support/TestDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zavtest
{
// An earlier version's schema: what takes today's (data/schema.sql) back to it, each taking the
// newer ones' changes back too. Newest first.
struct EarlierSchema
{
    const char* version;
    std::string back;
};

inline std::vector<EarlierSchema> EarlierSchemas()
{
    const std::string identity = "DROP TABLE shopidentity;";
    const std::string keys = identity + "DROP TABLE doneactions;";
    const std::string index = keys + "ALTER TABLE orderdetails DROP INDEX orderdetails_po_lines, ADD INDEX "
                                     "orderdetails_po (po_id); ALTER TABLE orders DROP INDEX orders_status;";
    return {
        {"before the shop's identity", identity},
        {"before a key noted its record", identity + "ALTER TABLE doneactions DROP COLUMN recordId;"},
        {"before the keys", keys},
        {"before the purchase-order lines index", index},
        {"the first, with FLOAT amounts",
         index + "ALTER TABLE books MODIFY price FLOAT NOT NULL DEFAULT 0;"
                 "ALTER TABLE contacts MODIFY deposit FLOAT NOT NULL DEFAULT 0;"
                 "ALTER TABLE orderdetails MODIFY price FLOAT NOT NULL DEFAULT 0;"
                 "ALTER TABLE sales MODIFY totalPrice FLOAT NOT NULL DEFAULT 0;"
                 "ALTER TABLE reserves MODIFY price FLOAT NOT NULL DEFAULT 0;"
                 "ALTER TABLE daysales MODIFY total FLOAT NOT NULL DEFAULT 0;"
                 "ALTER TABLE dayvats MODIFY total FLOAT NOT NULL DEFAULT 0;"},
    };
}

// Feeds `input` to the mariadb client on `database` of the test server, as the test server's
// administrator; true when the client succeeded. *output gets what it printed.
inline bool RunMariadbClient(const std::string& database, const std::string& input, std::string* output)
{
    const DbParams& db = TestDb();
    char path[] = "/tmp/zav-client-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return false;
    close(fd);
    std::ofstream(path, std::ios::trunc) << input;
    const auto quoted = [](const std::string& text) {
        std::string out = "'";
        for (const char c : text)
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    };
    const std::string command = "MYSQL_PWD=" + quoted(db.password) + " mariadb --no-defaults --protocol=TCP -h " +
                                quoted(db.host) + " -P " + std::to_string(db.port) + " -u " + quoted(db.user) +
                                " -N " + quoted(database) + " <" + path + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    output->clear();
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        *output += buffer;
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    unlink(path);
    return status == 0;
}

// The administrator's step on `database`, followed by `after` in the same session.
inline bool RunUpgradeStep(const std::string& database, std::string* output, const std::string& after = "")
{
    std::ifstream file(ZAV_SOURCE_DIR "/data/upgrade.sql");
    std::stringstream step;
    step << file.rdbuf();
    return !step.str().empty() && RunMariadbClient(database, step.str() + "\n" + after, output);
}
} // namespace zavtest
