#pragma once

#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <string>

// Points the program's units of work at this program's test database, emptied before each
// test, and gives the test's windows a hidden parent frame.
class CommonFixture : public ::testing::Test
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
        m_frame = new wxFrame(nullptr, wxID_ANY, "test");
    }

    void TearDown() override
    {
        m_frame->Destroy();
        ConnectionSource::Clear();
    }

    static void Sql(const std::string& sql) { zavtest::ExecSql(sql); }

    static std::string Value(const std::string& sql) { return zavtest::QueryValue(sql); }
    static int Number(const std::string& sql) { return std::stoi("0" + zavtest::QueryValue(sql)); }

    wxFrame* m_frame = nullptr;
};

// Clicks a button of a shown window as the user would: the event goes up to the dialog.
inline void Click(wxWindow* top, int id)
{
    wxWindow* button = top->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

inline bool Logged(const char* text)
{
    return CapturingLog::Get().Contains(wxString::FromUTF8(text));
}
