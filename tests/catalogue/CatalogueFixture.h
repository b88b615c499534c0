#pragma once

#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <string>

// Points the program's units of work at this program's test database, emptied before each
// test, with a small catalogue, and gives the test's windows a hidden parent frame.
class CatalogueFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const zavtest::DbParams& db = zavtest::TestDb();
        ConnectionSource::SetParameters(mysqlConnectInf(wxString(db.host), wxString(db.database),
                                                        wxString(db.user), wxString(db.password),
                                                        db.port));
        zavtest::ClearAllTables();
        Sql("INSERT INTO categories (id, name, isDefault) VALUES (1, 'Novel', 1), (2, 'Poetry', 0);"
            "INSERT INTO bindings (id, name, isDefault) VALUES (1, 'Paperback', 1), (2, 'Hardcover', 0);"
            "INSERT INTO displaycategories (id, name, isDefault) VALUES (1, 'Window', 0), (2, 'Shelf', 1);"
            "INSERT INTO publishers (id, name, isDefault) VALUES (1, 'Gallimard', 1), (2, 'Penguin', 0);"
            "INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 2.5, 1), (2, 7.7, 0);"
            "INSERT INTO contacts (id, isSupplier, companyName) VALUES (5, 1, 'Books Ltd'), (6, 1, 'Paper SA');"
            "INSERT INTO authors (id, lastName, firstName, note) VALUES (1, 'Smith', 'Anna', ''),"
            " (2, 'Jones', 'Bob', 'met at the fair'), (3, 'O''Brien', 'Flann', '');"
            "INSERT INTO books (ISBN, title, keyword, level, categories_id, bindings_id,"
            " displaycategories_id, publishers_id, vatrates_id, contacts_id, list_authors_id, price, quantity)"
            " VALUES ('2070360024', 'Two Hands', 'river stone', 'A1', 1, 1, 2, 1, 1, 5, 1, 12.5, 3),"
            " ('0140182675', 'The Third Policeman', 'bicycle', 'B2', 2, 2, 1, 2, 2, 5, 3, 20, 1),"
            " ('3161484100', 'Blue Sea', 'ocean', 'A2', 1, 2, 2, 1, 1, 6, 0, 8.4, 0);"
            "INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES"
            " ('2070360024', 1, 0), ('2070360024', 2, 0), ('0140182675', 3, 0)");
        CapturingLog::Get().Clear();
        m_frame = new wxFrame(nullptr, wxID_ANY, "test");
    }

    void TearDown() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle(); // the windows go now, not in a later test
        ConnectionSource::Clear();
    }

    static void Sql(const std::string& sql) { zavtest::ExecSql(sql); }
    static std::string Value(const std::string& sql) { return zavtest::QueryValue(sql); }

    wxFrame* m_frame = nullptr;
};

// Sends a button's click to the window that holds it, as the user's click does.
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
