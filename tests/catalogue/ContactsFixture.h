#pragma once

#include "app/GB.h"
#include "app/ZAVApp.h"
#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/toplevel.h>

#include <string>
#include <vector>

using zavtest::Click;
using zavtest::Logged;

// Points the units of work at this program's test database, emptied before each test, sets
// a card key, and gives the test's windows a hidden parent frame. Editors the test opened are
// destroyed in the tear-down.
class ContactsFixture : public zavtest::DbFrameFixture
{
protected:
    void SetUp() override
    {
        DbFrameFixture::SetUp();
        GB::s_key1 = "0123456789abcdef0123456789abcdef";
    }

    void TearDown() override
    {
        const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : windows)
            if (window != m_frame) // the base destroys its own frame
                window->Destroy();
        DbFrameFixture::TearDown();
        wxTheApp->ProcessIdle();
    }

    // The program's resources folder: the user's copy, in the tests' own home.
    static wxString ResourcesDir() { return ZAVApp::ResourcesDir(); }
};

inline void SelectAll(wxListCtrl* list)
{
    for (long i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}
