#pragma once

#include "orders/DisplayListDlg.h"
#include "tests/support/ExpectRun.h"

#include <gtest/gtest.h>
#include <wx/testing.h>

#include <functional>

// A history dialog, checked for its title and closed unseen.
class ExpectHistory : public wxExpectModalBase<DisplayListDlg, ExpectHistory>
{
public:
    explicit ExpectHistory(const wxString& title) : m_title(title) { Describe(title); }

protected:
    int OnInvoked(DisplayListDlg* dlg) const override
    {
        EXPECT_EQ(m_title, dlg->GetTitle());
        return wxID_CANCEL;
    }

private:
    wxString m_title;
};

