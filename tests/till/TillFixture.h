#pragma once

#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

// Units of work of the till reach this program's test database, emptied before each test.
class TillFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const zavtest::DbParams& db = zavtest::TestDb();
        ConnectionSource::SetParameters(mysqlConnectInf(wxString(db.host), wxString(db.database),
                                                        wxString(db.user), wxString(db.password),
                                                        db.port));
        zavtest::ClearAllTables();
        CapturingLog::Get().Clear();
    }

    void TearDown() override { ConnectionSource::Clear(); }

    // What another connection sees, so only committed work counts.
    static std::string Committed(const std::string& sql) { return zavtest::QueryValue(sql); }
};
