#pragma once

#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <memory>

#include <string>
#include <vector>

// Units of work reach this program's test database, emptied before each test; windows get a
// hidden parent frame.
class OrdersFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const zavtest::DbParams& db = zavtest::TestDb();
        ConnectionSource::SetParameters(mysqlConnectInf(wxString(db.host), wxString(db.database),
                                                        wxString(db.user), wxString(db.password), db.port));
        zavtest::ClearAllTables();
        CapturingLog::Get().Clear();
        m_frame = new wxFrame(nullptr, wxID_ANY, "test");
        // A dialog that no wxTEST_DIALOG expects fails the test instead of waiting for a user.
        m_noDialogs = std::make_unique<wxTestingModalHook>(__FILE__, __LINE__);
    }

    void TearDown() override
    {
        m_noDialogs.reset();
        m_frame->Destroy();
        ConnectionSource::Clear();
    }

    static void Sql(const std::string& sql) { zavtest::ExecSql(sql); }
    // What another connection sees: only committed work counts.
    static std::string Value(const std::string& sql) { return zavtest::QueryValue(sql); }
    static bool Logged(const char* text) { return CapturingLog::Get().Contains(wxString::FromUTF8(text)); }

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

    wxFrame* m_frame = nullptr;
    std::unique_ptr<wxTestingModalHook> m_noDialogs;
};

// Answers a message box after checking its text.
class MessageShown : public wxExpectModalBase<wxMessageDialog, MessageShown>
{
public:
    MessageShown(const wxString& text, int answer) : m_text(text), m_answer(answer) { Describe(text); }

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_EQ(box->GetMessage(), m_text);
        return m_answer;
    }

private:
    wxString m_text;
    int m_answer;
};

// Presses a button of a window as the user would: the event goes up to the dialog.
inline void Click(wxWindow* top, int id)
{
    wxWindow* button = top->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}
