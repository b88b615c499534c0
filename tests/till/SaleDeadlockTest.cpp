// Two tills selling the same two books in opposite order, each on its own connection: the
// server picks one sale as a deadlock's victim, which is written again, and both complete.
#include "data/mysqlDb.h"
#include "till/SaleWriter.h"
#include "tests/support/Stations.h"
#include "tests/till/TillFixture.h"

#include <wx/log.h>

#include <memory>
#include <thread>

namespace
{
class TwoTills : public TillFixture
{
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        Sql("INSERT INTO books (ISBN, title, quantity) VALUES ('2070360024', 'First', 10), ('2253004227', 'Second', 10)");
    }

    static SaleRecord Sale(ArrayOfCartRows& rows, const char* first, const char* second)
    {
        return OneOfEach(rows, {first, second}, wxDateTime(1, wxDateTime::Mar, 2011, 12, 0));
    }

    // Whether `count` sales wait for the lock of the first book.
    static bool WaitForSalesOnFirstBook(int count)
    {
        return zavtest::WaitForStatements("UPDATE books%''2070360024''%", count);
    }
};

TEST_F(TwoTills, SalesOfTheSameBooksInOppositeOrderBothComplete)
{
    // A third station holds the first book a moment, so that the deadlock happens every time:
    // till A waits for it; till B takes the second book and waits for the first too; once it
    // is free A takes it and asks for the second, which B holds.
    std::unique_ptr<mysqlDb> third(ConnectionSource::Open());
    ASSERT_TRUE(third);
    ASSERT_TRUE(third->ExecSql("SELECT quantity FROM books WHERE ISBN = '2070360024' FOR UPDATE"));

    ArrayOfCartRows rowsA, rowsB;
    const SaleRecord saleA = Sale(rowsA, "2070360024", "2253004227");
    const SaleRecord saleB = Sale(rowsB, "2253004227", "2070360024");
    bool soldA = false, soldB = false;
    std::thread tillA([&] { soldA = CompleteSale(saleA, nullptr); });
    const bool aWaits = WaitForSalesOnFirstBook(1);
    std::thread tillB([&] { soldB = CompleteSale(saleB, nullptr); });
    const bool bWaits = aWaits && WaitForSalesOnFirstBook(2);
    third->RollbackTrans();
    tillA.join();
    tillB.join();
    wxLog::FlushActive();
    ASSERT_TRUE(aWaits && bWaits);

    EXPECT_TRUE(soldA) << CapturingLog::Get().Dump();
    EXPECT_TRUE(soldB) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(quantity ORDER BY ISBN) FROM books"), "8,8");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "4") << "the victim's first writing left nothing behind";
    // The rerun is silent: the user reads two successes and nothing of the deadlock.
    EXPECT_FALSE(CapturingLog::Get().Dump().Contains("Deadlock")) << CapturingLog::Get().Dump();
    EXPECT_FALSE(CapturingLog::Get().Contains("Transaction failed or has been aborted\nNo changes saved"));
    int successes = 0;
    for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
        successes += entry.text == "Transaction proceed successfully";
    EXPECT_EQ(successes, 2);
}
// A third station holds a book of the sale: the sale waits for it until the lock wait ends,
// stores nothing, and names the book with the server's reason beside the till's own text.
TEST_F(TwoTills, ASaleOfABookHeldElsewhereNamesTheBook)
{
    zavtest::SetLockWait(1);
    std::unique_ptr<mysqlDb> third(ConnectionSource::Open());
    ASSERT_TRUE(third->ExecSql("SELECT quantity FROM books WHERE ISBN = '2253004227' FOR UPDATE"));
    ArrayOfCartRows rows;
    const SaleRecord sale = Sale(rows, "2070360024", "2253004227");
    rows[1].title = "Second";
    EXPECT_FALSE(CompleteSale(sale, nullptr));
    third->RollbackTrans();
    wxLog::FlushActive();
    EXPECT_TRUE(CapturingLog::Get().Contains("Transaction failed or has been aborted\nNo changes saved"));
    EXPECT_TRUE(CapturingLog::Get().Dump().Contains(
        "The book ISBN '2253004227' (Second) is in use at another station:\nLock wait timeout exceeded"))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(quantity ORDER BY ISBN) FROM books"), "10,10");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "0");
}
} // namespace
