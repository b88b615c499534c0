#include "data/ZAVTables.h"
#include "tests/data/data_fixture.h"

#include <functional>

namespace
{
class Lookups : public DataFixture
{
protected:
    struct Details
    {
        wxString title, authors, keywords, publisher, category, display, binding, level, edition, volume,
            supplier;
        Rate vat = Rate::FromPercent(-1);
        Money price = Money::FromFrancs(-1);
    };

    static ReadOutcome Read(ZAVTables& tables, const wxString& isbn, Details& d)
    {
        return tables.GetBookDetails(isbn, &d.title, &d.authors, &d.keywords, &d.publisher, &d.category,
                                     &d.display, &d.binding, &d.level, &d.edition, &d.volume, &d.vat,
                                     &d.supplier, &d.price);
    }
};
} // namespace

TEST_F(Lookups, TitleAndSupplierText)
{
    zavtest::ExecSql("INSERT INTO contacts (id, companyName, accountNumber) VALUES (7, 'Gallimard', 'X-12'),"
                     " (8, 'Seuil', '');"
                     "INSERT INTO books (ISBN, title, contacts_id) VALUES ('A', 'Ailleurs', 7), ('B', 'Brume', 8),"
                     " ('C', 'Ciel', 0), ('D', 'Dune', 99)");
    ZAVTables tables;
    wxString text;
    ASSERT_TRUE(tables.GetBookTitle("A", &text, false).IsRead());
    EXPECT_EQ(text, "Ailleurs");
    EXPECT_TRUE(tables.GetBookTitle("Z", &text, false).IsNotFound());
    EXPECT_TRUE(CapturingLog::Get().Entries().empty()) << "silent without the warn flag";
    EXPECT_TRUE(tables.GetBookTitle("Z", &text, true).IsNotFound());
    EXPECT_TRUE(CapturingLog::Get().Contains("Record can't be loaded\nChanges won't be saved"));

    const struct
    {
        const char* isbn;
        wxString text;
    } cases[] = {
        {"A", wxString::FromUTF8("Gallimard (n° 0007), account X-12")},
        {"B", wxString::FromUTF8("Seuil (n° 0008)")},
        {"C", ""},
        {"D", ""},
    };
    for (const auto& c : cases)
    {
        text = "stale";
        ASSERT_TRUE(tables.GetBookSupplier(c.isbn, &text).IsRead()) << c.isbn;
        EXPECT_EQ(text, c.text) << c.isbn;
    }
    EXPECT_TRUE(tables.GetBookSupplier("Z", &text).IsNotFound());
    EXPECT_TRUE(tables.GetBookSupplier("A", nullptr).IsUnread());
}

TEST_F(Lookups, BookDetailsNameTheDefaultTypeAuthor)
{
    zavtest::ExecSql(
        "INSERT INTO authortypes (id, name, isDefault) VALUES (1, 'Author', 1), (2, 'Translator', 0);"
        "INSERT INTO authors (id, lastName, firstName) VALUES (1, 'Tradd', 'Tom'), (2, 'Woolf', 'Virginia'),"
        " (3, 'Homer', '');"
        "INSERT INTO publishers (id, name) VALUES (3, 'Folio');"
        "INSERT INTO vatrates (id, rate) VALUES (2, 2.5);"
        "INSERT INTO contacts (id, companyName) VALUES (7, 'Gallimard');"
        "INSERT INTO books (ISBN, title, keyword, level, price, publishers_id, vatrates_id, contacts_id) VALUES"
        " ('W', 'Waves', 'sea', 'B1', 19.5, 3, 2, 7), ('H', 'Odyssey', '', '', 0, 0, 0, 0), ('N', 'None', '', '', 0, 0, 0, 0);"
        "INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES"
        " ('W', 1, 2), ('W', 2, 1), ('H', 3, 1)");
    ZAVTables tables;
    Details d;
    ASSERT_TRUE(Read(tables, "W", d).IsRead());
    EXPECT_EQ(d.title, "Waves");
    EXPECT_EQ(d.authors, "Woolf, Virginia");
    EXPECT_EQ(d.keywords, "sea");
    EXPECT_EQ(d.publisher, "Folio");
    EXPECT_EQ(d.level, "B1");
    EXPECT_EQ(d.vat, Rate::FromHundredths(250));
    EXPECT_EQ(d.supplier, "Gallimard");
    EXPECT_EQ(d.price, Money::FromCents(1950));
    EXPECT_EQ(d.category, "");

    ASSERT_TRUE(Read(tables, "H", d).IsRead());
    EXPECT_EQ(d.authors, "Homer");
    EXPECT_EQ(d.publisher, "") << "nothing left over from the book before";
    EXPECT_EQ(d.vat, Rate());
    ASSERT_TRUE(Read(tables, "N", d).IsRead());
    EXPECT_EQ(d.authors, "");
    EXPECT_TRUE(Read(tables, "Z", d).IsNotFound());

    // Without a default author type, the first joined author stays.
    zavtest::ExecSql("UPDATE authortypes SET isDefault = 0");
    ASSERT_TRUE(tables.RollbackTrans());
    ASSERT_TRUE(Read(tables, "W", d).IsRead());
    EXPECT_EQ(d.authors, "Tradd, Tom");
    EXPECT_TRUE(tables.GetBookDetails("W", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
                    .IsRead());
}

// A book row the server sends but the program refuses (a value longer than the program holds,
// in a column widened by hand) is not read, never "not found"; nor is a book whose writer's row
// is refused after the book's own was read: it is never shown with the translator as its
// author, half read.
TEST_F(Lookups, ABookRowRefusedPartWayThroughItsReadIsNotRead)
{
    zavtest::ExecSql(
        "ALTER TABLE books MODIFY title VARCHAR(2000) NOT NULL DEFAULT '';"
        "ALTER TABLE authors MODIFY note VARCHAR(2000) NOT NULL DEFAULT '';"
        "INSERT INTO authortypes (id, name, isDefault) VALUES (1, 'Author', 1), (2, 'Translator', 0);"
        "INSERT INTO authors (id, lastName, firstName, note) VALUES (1, 'Tradd', 'Tom', ''),"
        " (2, 'Woolf', 'Virginia', REPEAT('n', 1100));"
        "INSERT INTO books (ISBN, title) VALUES ('L', REPEAT('t', 1100)), ('W', 'Waves');"
        "INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES ('W', 1, 2), ('W', 2, 1)");
    wxString text = "kept";
    Details details;
    {
        ZAVTables tables;
        const struct
        {
            const char* what;
            std::function<ReadOutcome()> read;
        } cases[] = {
            {"a title too long: its title", [&] { return tables.GetBookTitle("L", &text, false); }},
            {"a title too long: its supplier", [&] { return tables.GetBookSupplier("L", &text); }},
            {"a title too long: its details", [&] { return Read(tables, "L", details); }},
            {"its writer's note too long: its details", [&] { return Read(tables, "W", details); }},
        };
        for (const auto& c : cases)
        {
            CapturingLog::Get().Clear();
            EXPECT_TRUE(c.read().IsUnread()) << c.what;
            EXPECT_TRUE(CapturingLog::Get().Contains("does not fit the program's field")) << c.what;
        }
    }
    // The columns go back once the unit of work that read them has ended.
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(details.title, "");
    EXPECT_EQ(details.authors, "");
    zavtest::ExecSql("DELETE FROM books; DELETE FROM authors;"
                     "ALTER TABLE books MODIFY title VARCHAR(255) NOT NULL DEFAULT '';"
                     "ALTER TABLE authors MODIFY note VARCHAR(255) NOT NULL DEFAULT ''");
}

TEST_F(Lookups, DeliveryCheckInTotals)
{
    zavtest::ExecSql("INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity, notInvoicedQty) VALUES"
                     " (5, 'A', 3, 1), (5, 'B', 4, 0), (6, 'A', 9, 9)");
    ZAVTables tables;
    int lines = -1, quantity = -1, notInvoiced = -1;
    ASSERT_TRUE(tables.GetDeliveryCheckIn(5, &lines, &quantity, &notInvoiced));
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(quantity, 7);
    EXPECT_EQ(notInvoiced, 1);
    ASSERT_TRUE(tables.GetDeliveryCheckIn(7, &lines, &quantity, &notInvoiced));
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(quantity, 0);
    EXPECT_EQ(notInvoiced, 0);
    EXPECT_FALSE(tables.GetDeliveryCheckIn(5, &lines, nullptr, &notInvoiced));
}
