// A database server that stops answering (frozen with SIGSTOP) holds one user action for its
// time-out once: the action makes one wait, by a ping or by one connection attempt, and the
// user reads the server's name once. The test's whole database lives on a server of its own,
// so that freezing it holds no other test program.
#include "till/DaySales.h"
#include "till/SaleWriter.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/FrozenServer.h"
#include "tests/support/MoneyLiterals.h"
#include "tests/support/Stations.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class FrozenServer : public zavtest::FrozenServerFixture<zavtest::DbFixture>
{
protected:
    static void SetUpTestSuite() { Start("frozen-till-server"); }
};

// The till's day totals: a list that loads through a unit of work of its own.
TEST_F(FrozenServer, AListLoadWaitsOnceAndTheNextLoadWorksOnceTheServerAnswers)
{
    for (size_t kept : {size_t(2), size_t(0)})
    {
        SCOPED_TRACE(::testing::Message() << kept << " connections kept");
        CapturingLog::Get().Clear();
        zavtest::KeepConnections(kept);
        DaySales sales;
        const zavtest::Waits waits =
            FrozenWaits([&sales] { EXPECT_TRUE(LoadDaySales(wxDateTime::Today(), &sales).IsUnread()); });
        // A kept connection's ping that got no answer is the action's one wait: no other kept
        // connection is pinged and no new connection is asked for. Without one kept, the one
        // wait is the new connection's.
        EXPECT_EQ(waits.keptUsed, kept == 0 ? 0u : 1u);
        EXPECT_EQ(waits.connectionAttempts, kept == 0 ? 1 : 0);
        EXPECT_EQ(NoAnswerMessages(), 1) << CapturingLog::Get().Dump();
        EXPECT_TRUE(CapturingLog::Get().Contains(
            wxString::Format("No answer from the database server 127.0.0.1:%u within 1 s", Server().Port())))
            << CapturingLog::Get().Dump();
        EXPECT_FALSE(CapturingLog::Get().Dump().Contains("Failed to connect")) << CapturingLog::Get().Dump();

        zavtest::ExecSql("INSERT INTO daysales (date, paymentType, total) VALUES (CURDATE(), 1, 12.30)");
        EXPECT_TRUE(LoadDaySales(wxDateTime::Today(), &sales).IsRead()) << CapturingLog::Get().Dump();
        EXPECT_EQ(sales.total, 12.30_fr);
        zavtest::ExecSql("DELETE FROM daysales");
        StartAfresh();
    }
}

// A sale of a held book reads the held books, then writes in a unit of work of its own: when
// the first got no answer, the second is not started.
TEST_F(FrozenServer, ASaleWaitsOnceAndWritesNothing)
{
    zavtest::ExecSql("INSERT INTO contacts (id, isClient, lastName) VALUES (3, 1, 'Meier');"
                     "INSERT INTO books (ISBN, title, price, quantity) VALUES ('2253004227', 'Held book', 10, 0);"
                     "INSERT INTO reserves (id, books_ISBN, contacts_id, quantity, damagedQuantity, price)"
                     " VALUES (11, '2253004227', 3, 2, 0, 10)");
    ArrayOfCartRows rows;
    CartRow row;
    row.isbn = "2253004227";
    row.price = 10.00_fr;
    row.quantity = 1;
    row.vatRate = 2.40_pct;
    row.reserveId = 11;
    row.reservedQuantity = 2;
    row.GetRowTotal(nullptr);
    rows.Add(row);
    SaleRecord sale;
    sale.rows = &rows;
    sale.clientId = 3;
    sale.saleDate = wxDateTime::Now();
    sale.cash = 10.00_fr;
    sale.vatRates = {2.40_pct};
    const auto noQuestion = [](const wxString& question) {
        ADD_FAILURE() << "asked: " << question;
        return false;
    };

    for (size_t kept : {size_t(2), size_t(0)})
    {
        SCOPED_TRACE(::testing::Message() << kept << " connections kept");
        CapturingLog::Get().Clear();
        zavtest::KeepConnections(kept);
        const zavtest::Waits waits =
            FrozenWaits([&] { EXPECT_FALSE(CompleteSale(sale, noQuestion)) << CapturingLog::Get().Dump(); });
        EXPECT_EQ(waits.keptUsed, kept == 0 ? 0u : 1u);
        EXPECT_EQ(waits.connectionAttempts, kept == 0 ? 1 : 0);
        EXPECT_EQ(NoAnswerMessages(), 1) << CapturingLog::Get().Dump();
        EXPECT_TRUE(CapturingLog::Get().Contains("Transaction failed or has been aborted\nNo changes saved"))
            << CapturingLog::Get().Dump();
        EXPECT_FALSE(CapturingLog::Get().Dump().Contains("Unable to open database tables"))
            << CapturingLog::Get().Dump();
        EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM sales"), "0");
        EXPECT_EQ(zavtest::QueryValue("SELECT quantity FROM reserves WHERE id = 11"), "2");
        StartAfresh();
    }

    // Once the server answers, the same sale goes through.
    CapturingLog::Get().Clear();
    EXPECT_TRUE(CompleteSale(sale, noQuestion)) << CapturingLog::Get().Dump();
    EXPECT_EQ(zavtest::QueryValue("SELECT quantity FROM reserves WHERE id = 11"), "1");
}
} // namespace
