#pragma once

#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/NoDialogs.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <memory>

#include <string>
#include <vector>

using zavtest::Click;
using zavtest::Logged;

// Units of work reach this program's test database, emptied before each test; windows get a
// hidden parent frame.
class OrdersFixture : public zavtest::DbFrameFixture
{
protected:
    void SetUp() override
    {
        DbFrameFixture::SetUp();
        // A dialog that no wxTEST_DIALOG expects fails the test instead of waiting for a user.
        m_noDialogs = std::make_unique<zavtest::NoDialogs>(__FILE__, __LINE__);
    }

    void TearDown() override
    {
        m_noDialogs.reset();
        DbFrameFixture::TearDown();
    }

    // Every order line as "co|po|supplier|qty|delivered", in the order they were made.
    static std::vector<std::string> Lines()
    {
        return zavtest::QueryRows("SELECT co_id, po_id, contacts_id, quantity, deliveredQuantity"
                                  " FROM orderdetails ORDER BY id");
    }

    // Client 1; suppliers 2 and 3; book B1 at 10.00 from supplier 2; client order 10 and
    // purchase order 20, both open.
    static void ShopFixture()
    {
        Sql("INSERT INTO contacts (id, isClient, isSupplier, firstName, lastName, companyName) VALUES"
            " (1, 1, 0, 'Ann', 'Lee', ''), (2, 0, 1, '', '', 'Books SA'), (3, 0, 1, '', '', 'Other SA');"
            "INSERT INTO books (ISBN, title, price, contacts_id, quantity) VALUES ('B1', 'First book', 10, 2, 4);"
            "INSERT INTO orders (id, contacts_id, orderStatus) VALUES (10, 1, 0), (20, 2, 0)");
    }

    std::unique_ptr<zavtest::NoDialogs> m_noDialogs;
};

// Answers a message box (wxOK, wxYES, wxNO or wxCANCEL) after checking its text.
class MessageShown : public wxExpectModalBase<wxMessageDialog, MessageShown>
{
public:
    MessageShown(const wxString& text, int answer) : m_text(text), m_answer(answer) { Describe(text); }

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_EQ(box->GetMessage(), m_text);
        // The box returns the button's id, not its style flag.
        switch (m_answer)
        {
        case wxYES: return wxID_YES;
        case wxNO: return wxID_NO;
        case wxCANCEL: return wxID_CANCEL;
        default: return wxID_OK;
        }
    }

private:
    wxString m_text;
    int m_answer;
};
