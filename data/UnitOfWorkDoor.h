#pragma once

// The one door through which work is committed. Only the data layer's own sources may pass it
// (its library is built with ZAV_DATA_LAYER), and the tests, which stand where a unit of work
// would (ZAV_TEST_COMMITS): code outside the data layer that includes this header does not
// build, so it cannot commit a transaction itself and runs its work through RunUnitOfWork,
// RunKeyedUnitOfWork or a KeyedSave instead.
#if !defined(ZAV_DATA_LAYER) && !defined(ZAV_TEST_COMMITS)
#error "Only the data layer commits: run the work through a unit of work (data/UnitOfWork.h)"
#endif

#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"

class UnitOfWorkDoor
{
public:
    static bool Commit(ZAVTables& tables) { return tables.CommitTrans(); }
    static bool Commit(mysqlDb& db, bool* cutOff = nullptr) { return db.CommitTrans(cutOff); }
    static UnitOutcome CommitKeyed(ZAVTables& tables, const ActionKey& key, UnitFailure* failure)
    {
        return tables.CommitKeyed(key, failure);
    }
};
