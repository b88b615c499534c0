// The demo shop loads on top of the schema, holds together, and reads back through the
// program's own connection.
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
class DemoShop : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::ifstream file(ZAV_SOURCE_DIR "/data/demo.sql");
        std::stringstream demo;
        demo << file.rdbuf();
        ASSERT_FALSE(demo.str().empty());
        zavtest::ExecSql(demo.str());
    }
};

TEST_F(DemoShop, EveryReferenceLeadsToARow)
{
    // Each query counts the rows whose reference finds nothing.
    const char* const broken[] = {
        "SELECT COUNT(*) FROM books LEFT JOIN vatrates ON books.vatrates_id = vatrates.id WHERE vatrates.id IS NULL",
        "SELECT COUNT(*) FROM books LEFT JOIN bindings ON books.bindings_id = bindings.id WHERE bindings.id IS NULL",
        "SELECT COUNT(*) FROM books LEFT JOIN categories ON books.categories_id = categories.id "
        "WHERE categories.id IS NULL",
        "SELECT COUNT(*) FROM books LEFT JOIN displaycategories ON books.displaycategories_id = displaycategories.id "
        "WHERE displaycategories.id IS NULL",
        "SELECT COUNT(*) FROM books LEFT JOIN publishers ON books.publishers_id = publishers.id "
        "WHERE publishers.id IS NULL",
        "SELECT COUNT(*) FROM books LEFT JOIN authors ON books.list_authors_id = authors.id WHERE authors.id IS NULL",
        "SELECT COUNT(*) FROM books LEFT JOIN contacts ON books.contacts_id = contacts.id "
        "WHERE books.contacts_id <> 0 AND (contacts.id IS NULL OR contacts.isSupplier <> 1)",
        "SELECT COUNT(*) FROM books LEFT JOIN book_has_author ON books.ISBN = book_has_author.books_ISBN "
        "AND books.list_authors_id = book_has_author.authors_id WHERE book_has_author.books_ISBN IS NULL",
        "SELECT COUNT(*) FROM book_has_author LEFT JOIN books ON book_has_author.books_ISBN = books.ISBN "
        "LEFT JOIN authors ON book_has_author.authors_id = authors.id "
        "LEFT JOIN authortypes ON book_has_author.authortypes_id = authortypes.id "
        "WHERE books.ISBN IS NULL OR authors.id IS NULL OR authortypes.id IS NULL",
        "SELECT COUNT(*) FROM places LEFT JOIN countries ON places.countries_id = countries.id "
        "WHERE countries.id IS NULL",
        // An address or phone type must be one offered for its contact's role.
        "SELECT COUNT(*) FROM addresses LEFT JOIN places ON addresses.places_id = places.id "
        "LEFT JOIN contacts ON addresses.contacts_id = contacts.id "
        "LEFT JOIN addresstypes ON addresses.addresstypes_id = addresstypes.id "
        "WHERE places.id IS NULL OR contacts.id IS NULL OR addresstypes.id IS NULL "
        "OR addresstypes.supplierAddressType <> contacts.isSupplier",
        "SELECT COUNT(*) FROM phones LEFT JOIN contacts ON phones.contacts_id = contacts.id "
        "LEFT JOIN phonetypes ON phones.phonetypes_id = phonetypes.id "
        "WHERE contacts.id IS NULL OR phonetypes.id IS NULL OR phonetypes.supplierPhoneType <> contacts.isSupplier",
        // A contact's default address and phone are its own rows marked default.
        "SELECT COUNT(*) FROM contacts LEFT JOIN addresses ON contacts.default_addresses_id = addresses.id "
        "AND addresses.contacts_id = contacts.id AND addresses.isDefault = 1 WHERE addresses.id IS NULL",
        "SELECT COUNT(*) FROM contacts LEFT JOIN phones ON contacts.default_phones_id = phones.id "
        "AND phones.contacts_id = contacts.id AND phones.isDefault = 1 WHERE phones.id IS NULL",
        "SELECT COUNT(*) FROM contacts LEFT JOIN paymentmethods ON contacts.paymentmethods_id = paymentmethods.id "
        "WHERE contacts.isSupplier = 1 AND paymentmethods.id IS NULL",
        "SELECT COUNT(*) FROM contacts WHERE contacts.isSupplier + contacts.isClient <> 1 "
        "OR contacts.orderMethod > 2 OR contacts.contactType > 1",
    };
    for (const char* query : broken)
        EXPECT_EQ(zavtest::QueryValue(query), "0") << query;
}

TEST_F(DemoShop, ValueTablesHaveOneDefaultEach)
{
    const char* const tables[] = {"categories", "displaycategories", "bindings", "publishers",
                                  "authortypes", "ordertreatments", "paymentmethods", "countries",
                                  "vatrates"};
    for (const char* table : tables)
    {
        EXPECT_EQ(zavtest::QueryValue(std::string("SELECT SUM(isDefault) FROM ") + table), "1") << table;
    }
    // Address and phone types are offered in a client view and a supplier view.
    EXPECT_EQ(zavtest::QueryRows("SELECT supplierAddressType, SUM(isDefault) FROM addresstypes "
                                 "GROUP BY supplierAddressType"),
              (std::vector<std::string>{"0|1", "1|1"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT supplierPhoneType, SUM(isDefault) FROM phonetypes GROUP BY supplierPhoneType"),
              (std::vector<std::string>{"0|1", "1|1"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT rate FROM vatrates ORDER BY rate"),
              (std::vector<std::string>{"2.40", "7.60", "8.00"}));
}

TEST_F(DemoShop, AccentedNamesReadBackThroughTheProgramsConnection)
{
    const zavtest::DbParams& params = zavtest::StationDb();
    const mysqlConnectInf connect(params.host, params.database, params.user, params.password, params.port);
    mysqlDb db;
    ASSERT_TRUE(db.Open(&connect));
    PlacesTable place(&db, 0);
    place.m_whereClause = "places.postcode = '1204'";
    ASSERT_TRUE(place.Query());
    ASSERT_TRUE(place.GetNext());
    EXPECT_EQ(GetText(place.place), wxString::FromUTF8("Genève"));
    db.Close();
}
} // namespace
