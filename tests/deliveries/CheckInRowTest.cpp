#include "data/ConnectionSource.h"
#include "data/mysqlDb.h"
#include "data/ZAVTables.h"
#include "deliveries/CheckInRow.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
class CheckInRowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const zavtest::DbParams& db = zavtest::StationDb();
        ConnectionSource::SetParameters(mysqlConnectInf(wxString(db.host), wxString(db.database),
                                                        wxString(db.user), wxString(db.password),
                                                        db.port));
        zavtest::ClearAllTables();
        zavtest::ExecSql(
            "INSERT INTO countries (id, name) VALUES (1, 'Switzerland');"
            "INSERT INTO places (id, countries_id, place, postcode) VALUES"
            " (1, 1, 'Geneva', '1200'), (2, 0, 'Nowhere', '9999');"
            // 1: default address; 2: no default address; 3: no address at all.
            "INSERT INTO contacts (id, title, firstName, lastName, companyName) VALUES"
            " (1, 'Mrs', 'Ada', 'Lovelace', ''), (2, '', '', '', 'Acme'), (3, '', 'Bob', '', '');"
            "INSERT INTO addresses (id, places_id, contacts_id, street1, street2, street3, isDefault)"
            " VALUES (10, 1, 1, 'Rue Haute 4', 'Second floor', '', 0),"
            " (11, 1, 1, 'Quai du Rhone 1', '', 'Box 7', 1),"
            " (20, 2, 2, 'Dead End 2', '', '', 0)");
        CapturingLog::Get().Clear();
    }
    void TearDown() override { ConnectionSource::Clear(); }

    static wxString Address(const CheckInRow& row)
    {
        return row.street1 + "|" + row.street2 + "|" + row.street3 + "|" + row.postcode + "|" +
               row.place + "|" + row.country;
    }
};
} // namespace

TEST_F(CheckInRowTest, NewRecordIsEmptyAndDatedToday)
{
    const CheckInRow row;
    EXPECT_EQ(row.date, wxDateTime::Today());
    EXPECT_TRUE(row.price.IsZero());
    EXPECT_EQ(row.coId + row.supplierId + row.clientId + row.qty, 0);
    EXPECT_TRUE(row.clientName.empty() && row.isbn.empty() && row.country.empty());
}

TEST_F(CheckInRowTest, CopiesAreIndependent)
{
    CheckInRow source;
    source.clientName = "Ada";
    source.qty = 3;
    CheckInRow copy(source);
    copy.clientName = "Bob";
    CheckInRow assigned;
    assigned = source;
    assigned.clientName << " Lovelace";
    EXPECT_EQ(source.clientName, "Ada");
    EXPECT_EQ(copy.qty, 3);

    ArrayOfCheckInRows rows;
    rows.Add(source);
    rows[0].clientName = "Changed";
    ArrayOfCheckInRows copied(rows);
    copied[0].clientName = "Again";
    EXPECT_EQ(source.clientName, "Ada");
    EXPECT_EQ(rows[0].clientName, "Changed");

    rows.Add(source, 2);
    ASSERT_EQ(rows.GetCount(), 3u);
    std::unique_ptr<CheckInRow> detached = rows.Detach(0);
    EXPECT_EQ(detached->clientName, "Changed");
    EXPECT_EQ(rows.GetCount(), 2u);
    EXPECT_EQ(rows[1].clientName, "Ada");
}

TEST_F(CheckInRowTest, NoContactMeansNothingToLoad)
{
    CheckInRow row;
    EXPECT_TRUE(row.LoadContactName().IsNotFound());
    EXPECT_TRUE(row.LoadAddrData(10, false).IsNotFound());
    EXPECT_TRUE(row.street1.empty());
    EXPECT_TRUE(CapturingLog::Get().Entries().empty()) << CapturingLog::Get().Dump();

    // Without a connection there is nothing to read either.
    ConnectionSource::Clear();
    row.clientId = 1;
    EXPECT_TRUE(row.LoadContactName().IsUnread());
    EXPECT_TRUE(row.LoadAddrData(10, false).IsUnread());
    EXPECT_TRUE(row.clientName.empty() && row.street1.empty());
}

TEST_F(CheckInRowTest, NameRunsFirstLastAndCompanyNamesTogether)
{
    zavtest::ExecSql("INSERT INTO contacts (id, title, firstName, lastName, companyName) VALUES"
                     " (4, 'Dr', 'Ada', '', 'Acme'), (5, '', 'Ada', 'Lovelace', 'Acme')");
    struct Case
    {
        int id;
        const char* name;
        const char* title;
    };
    const Case cases[] = {
        {1, "Ada Lovelace", "Mrs"},
        {2, "Acme", "keep"},          // an empty title leaves the record's title alone
        {3, "Bob ", "keep"},          // the blank after a first name stays
        {4, "Ada Acme", "Dr"},
        {5, "Ada LovelaceAcme", "keep"},
    };
    ZAVTables tables;
    for (const Case& c : cases)
    {
        CheckInRow row;
        row.clientId = c.id;
        row.clientTitle = "keep";
        EXPECT_TRUE(row.LoadContactName(&tables).IsRead()) << c.id;
        EXPECT_EQ(row.clientName, c.name) << c.id;
        EXPECT_EQ(row.clientTitle, c.title) << c.id;
    }
}

TEST_F(CheckInRowTest, MissingContactIsReportedAndChangesNothing)
{
    CheckInRow row;
    row.clientId = 99;
    row.clientName = "before";
    EXPECT_TRUE(row.LoadContactName().IsNotFound());
    EXPECT_EQ(row.clientName, "before");
    EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Warning, "Record not found in the database"));
}

TEST_F(CheckInRowTest, AddressChoice)
{
    struct Case
    {
        const char* what;
        int contact;
        int addressId;
        bool defaultOnly;
        bool found;
        const char* address;
    };
    const Case cases[] = {
        {"by id", 1, 10, false, true, "Rue Haute 4|Second floor||1200|Geneva|Switzerland"},
        {"the default", 1, 0, true, true, "Quai du Rhone 1||Box 7|1200|Geneva|Switzerland"},
        {"no default: any address", 2, 0, true, true, "Dead End 2|||9999|Nowhere|"},
        {"no address at all", 3, 0, true, false, "old|||||"},
        {"unknown id: no fallback", 1, 77, false, false, "old|||||"},
    };
    for (const Case& c : cases)
    {
        CheckInRow row;
        row.clientId = c.contact;
        row.street1 = "old";
        const ReadOutcome read = row.LoadAddrData(c.addressId, c.defaultOnly);
        EXPECT_EQ(read.GetKind(), c.found ? ReadOutcome::Kind::Read : ReadOutcome::Kind::NotFound) << c.what;
        EXPECT_EQ(Address(row), c.address) << c.what;
    }
    EXPECT_FALSE(CapturingLog::Get().Contains("Error executing SQL Query"))
        << CapturingLog::Get().Dump();
}

TEST_F(CheckInRowTest, LoadersUseTheGivenUnitOfWork)
{
    ZAVTables tables;
    // Written in this unit of work only: another connection would not see it.
    ASSERT_TRUE(tables.GetDb()->ExecSql(
        "INSERT INTO addresses (id, places_id, contacts_id, street1) VALUES (30, 1, 3, 'Uncommitted 1')"));
    CheckInRow row;
    row.clientId = 3;
    EXPECT_TRUE(row.LoadAddrData(30, false, &tables).IsRead());
    EXPECT_EQ(row.street1, "Uncommitted 1");
    EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM addresses WHERE id = 30"), "0");
}
