#pragma once

#include "common/BookIsbnEntryDlg.h"
#include "orders/DisplayListDlg.h"
#include "tests/support/ExpectRun.h"

#include <gtest/gtest.h>
#include <wx/testing.h>

#include <functional>

// The ISBN entry answered as if typed and confirmed.
class EnterIsbn : public wxExpectModalBase<BookIsbnEntryDlg, EnterIsbn>
{
public:
    explicit EnterIsbn(const wxString& isbn) : m_isbn(isbn) {}

protected:
    int OnInvoked(BookIsbnEntryDlg* dialog) const override
    {
        dialog->GetTcIsbn()->ChangeValue(m_isbn);
        dialog->TransferDataFromWindow();
        return wxID_OK;
    }

private:
    wxString m_isbn;
};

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

