// A station's program cut down to one keyed unit of work, through the real door and the real
// record keeping of held tries: it stores a VAT rate of its own through the relay at the port
// given, keeping its try in the folder given, and then ends by itself, or is ended by the test
// while its COMMIT waits for an answer.
//
//   held_try_child <records folder> <relay port> <database> <key>
//
// The login is the test server's (ZAV_TEST_DB_USER, ZAV_TEST_DB_PASSWORD). Exits 0 when the
// unit was stored, 1 when it was not, 2 when its outcome is not known, 3 on a wrong call.
#include "common/HeldTries.h"
#include "data/ConnectionSource.h"
#include "data/TypedNumber.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"

#include <wx/log.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 3;
    const ActionKey key = ActionKey::FromText(argv[4]);
    int64_t port = 0;
    wxString reason;
    if (!key.IsValid() || !ReadTypedWhole(wxString::FromUTF8(argv[2]), WholeLimits{1, 65535}, &port, &reason))
        return 3;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const char* user = std::getenv("ZAV_TEST_DB_USER");
    const char* password = std::getenv("ZAV_TEST_DB_PASSWORD");
    ConnectionSource::SetParameters(mysqlConnectInf("127.0.0.1", argv[3], user ? user : "root",
                                                    password ? password : "",
                                                    static_cast<unsigned>(port)));
    HeldTries::SetPlace(wxString::FromUTF8(argv[1]), "127.0.0.1:1", "shop");
    const UnitOutcome outcome = RunKeyedUnitOfWork(key, {"The new VAT rate 7.70", "stored again"},
                                                   [](ZAVTables& tables) {
                                                       return tables.GetDb() != nullptr &&
                                                              tables.GetDb()->ExecSql(
                                                                  "INSERT INTO vatrates (rate) VALUES (7.7)");
                                                   });
    switch (outcome)
    {
    case UnitOutcome::Stored:
        return 0;
    case UnitOutcome::NotStored:
        return 1;
    case UnitOutcome::Unknown:
        break;
    }
    return 2;
}
