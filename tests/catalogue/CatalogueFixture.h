#pragma once

#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <string>

using zavtest::Click;
using zavtest::Logged;

// Points the program's units of work at this program's test database, emptied before each
// test, with a small catalogue, and gives the test's windows a hidden parent frame.
class CatalogueFixture : public zavtest::DbFrameFixture
{
protected:
    void SetUp() override
    {
        DbFrameFixture::SetUp();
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
    }

    void TearDown() override
    {
        DbFrameFixture::TearDown();
        wxTheApp->ProcessIdle(); // the windows go now, not in a later test
    }
};
