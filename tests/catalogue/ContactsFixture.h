#pragma once

#include "app/GB.h"
#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>

#include <string>
#include <vector>

// Points the units of work at this program's test database, emptied before each test, sets
// a card key, and gives the test's windows a hidden parent frame. Editors the test opened are
// destroyed in the tear-down.
class ContactsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const zavtest::DbParams& db = zavtest::TestDb();
        ConnectionSource::SetParameters(mysqlConnectInf(wxString(db.host), wxString(db.database),
                                                        wxString(db.user), wxString(db.password),
                                                        db.port));
        zavtest::ClearAllTables();
        GB::s_key1 = "0123456789abcdef0123456789abcdef";
        CapturingLog::Get().Clear();
        m_frame = new wxFrame(nullptr, wxID_ANY, "test");
    }

    void TearDown() override
    {
        const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : windows)
            window->Destroy();
        wxTheApp->ProcessIdle();
        ConnectionSource::Clear();
    }

    static void Sql(const std::string& sql) { zavtest::ExecSql(sql); }
    static std::string Value(const std::string& sql) { return zavtest::QueryValue(sql); }

    // The program's resources folder: the one beside the test program, made when missing.
    static wxString ResourcesDir()
    {
        const wxString dir =
            wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/resources";
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return dir + "/";
    }

    wxFrame* m_frame = nullptr;
};

inline bool Logged(const char* text)
{
    return CapturingLog::Get().Contains(wxString::FromUTF8(text));
}

inline void SelectAll(wxListCtrl* list)
{
    for (long i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Sends a button's click to the window that holds it, as the user's click does.
inline void Click(wxWindow* top, int id)
{
    wxWindow* button = top->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}
