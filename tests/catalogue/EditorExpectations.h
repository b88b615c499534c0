#pragma once

#include "orders/DisplayListDlg.h"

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

// Runs the test's own steps on a dialog in place of the user; their result ends it.
template <class T>
class ExpectRun : public wxExpectModalBase<T, ExpectRun<T>>
{
public:
    explicit ExpectRun(std::function<int(T*)> steps) : m_steps(std::move(steps)) {}

protected:
    int OnInvoked(T* dlg) const override { return m_steps(dlg); }

private:
    std::function<int(T*)> m_steps;
};
