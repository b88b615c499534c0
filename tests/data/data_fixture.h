#pragma once

#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

// Points the data layer at this program's test database, emptied before each test.
class DataFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const zavtest::DbParams& db = zavtest::TestDb();
        ConnectionSource::SetParameters(mysqlConnectInf(wxString(db.host), wxString(db.database),
                                                        wxString(db.user), wxString(db.password), db.port));
        zavtest::ClearAllTables();
        CapturingLog::Get().Clear();
    }

    void TearDown() override { ConnectionSource::Clear(); }

    // A committed value seen by another connection than the program's.
    static std::string Committed(const std::string& sql) { return zavtest::QueryValue(sql); }
};
