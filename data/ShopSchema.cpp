#include "data/ShopSchema.h"

#include "data/LogHold.h"
#include "data/mysqlDb.h"

#include <mysqld_error.h>

wxString ShopSchemaNote(mysqlDb& db)
{
    // Asked of information_schema, which answers a login with row rights for the tables it may
    // read: a statement on a missing table would only fail.
    int keys = 0, identity = 0;
    bool read = false;
    {
        LogHold quiet;
        read = db.ExecSql("SELECT"
                          " (SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                          "  AND TABLE_NAME = 'doneactions' AND COLUMN_NAME = 'recordId'),"
                          " (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                          "  AND TABLE_NAME = 'shopidentity')") &&
               db.GetNext() && db.GetData(1, MYSQL_TYPE_LONG, &keys, 0, nullptr) &&
               db.GetData(2, MYSQL_TYPE_LONG, &identity, 0, nullptr);
        db.FreeResult();
        db.RollbackQuietly();
        quiet.Drop();
    }
    if (!read || (keys != 0 && identity != 0))
        return wxString();
    wxString note = "The shop's database was made by an earlier version of ZAV Tallydesk and has not been brought up "
                    "to date for this one: its administrator must do so, with data/upgrade.sql (see the README).\n\n";
    if (keys == 0)
        note += "Until then this station stores no sale, order, check-in, save or delete: each is refused, and "
                "nothing of it is stored.";
    else
        note += "Until then this station writes no purchase order as a file, and what the server left unconfirmed "
                "(a sale, an order or a save whose answer was lost while the server fell silent) is told only once "
                "it is done.";
    return note;
}

bool LacksSchema(unsigned error)
{
    return error == ER_NO_SUCH_TABLE || error == ER_BAD_FIELD_ERROR;
}
