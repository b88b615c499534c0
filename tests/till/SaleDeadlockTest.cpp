// Two tills selling the same two books in opposite order, each on its own connection: the
// server picks one sale as a deadlock's victim, which is written again, and both complete.
#include "data/mysqlDb.h"
#include "till/SaleWriter.h"
#include "tests/till/TillFixture.h"

#include <wx/log.h>

#include <chrono>
#include <memory>
#include <string>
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

    // A till's sale of one copy of each book, in the order given.
    static SaleRecord Sale(ArrayOfCartRows& rows, const char* first, const char* second)
    {
        for (const char* isbn : {first, second})
        {
            CartRow row;
            row.isbn = isbn;
            row.quantity = 1;
            rows.Add(row);
        }
        SaleRecord sale;
        sale.rows = &rows;
        sale.saleDate = wxDateTime(1, wxDateTime::Mar, 2011, 12, 0);
        return sale;
    }

    // How many sessions of this test's database are in their stock update of the first book,
    // which for a one-row update means waiting for its lock.
    static bool WaitForSalesOnFirstBook(int count)
    {
        for (int i = 0; i < 400; ++i)
        {
            if (std::stoi(Value("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                "AND COMMAND = 'Query' AND INFO LIKE 'UPDATE books%''2070360024''%'")) >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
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
} // namespace
