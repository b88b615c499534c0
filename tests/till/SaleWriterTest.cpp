// Completing a sale against the real server: every table a sale touches, in one transaction.
#include "data/UnitOfWorkDoor.h"
#include "till/SaleWriter.h"
#include "data/mysqlDb.h"
#include "tests/support/MoneyLiterals.h"
#include "tests/support/Stations.h"
#include "tests/till/TillFixture.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
class SaleTest : public TillFixture
{
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        zavtest::ExecSql(
            "INSERT INTO contacts (id, isClient, lastName, deposit) VALUES (3, 1, 'Meier', 20);"
            "INSERT INTO books (ISBN, title, price, quantity) VALUES"
            " ('2070360024', 'Stock book', 12.30, 5), ('2253004227', 'Held book', 10, 0);"
            "INSERT INTO reserves (id, books_ISBN, contacts_id, quantity, damagedQuantity, price)"
            " VALUES (11, '2253004227', 3, 2, 2, 10)");
        sale.rows = &rows;
        sale.saleDate = wxDateTime(1, wxDateTime::Mar, 2011, 12, 0);
        sale.vatRates = {0.00_pct, 2.40_pct, 7.60_pct};
    }

    CartRow& AddRow(const char* isbn, Money price, int quantity, int discount, Rate vat,
                    int reserveId = 0, int held = 0)
    {
        CartRow row;
        row.isbn = isbn;
        row.price = price;
        row.quantity = quantity;
        row.discount = discount;
        row.vatRate = vat;
        row.reserveId = reserveId;
        row.reservedQuantity = held;
        row.GetRowTotal(&rows);
        rows.Add(row);
        return rows.Last();
    }

    static std::vector<std::string> Rows(const std::string& sql) { return zavtest::QueryRows(sql); }

    bool Complete(bool answer = true)
    {
        return CompleteSale(sale, [answer](const wxString& question) {
            asked.push_back(question);
            return answer;
        });
    }

    ArrayOfCartRows rows;
    SaleRecord sale;
    static std::vector<wxString> asked;
};
std::vector<wxString> SaleTest::asked;

const char* kDaysales = "SELECT paymentType, total FROM daysales ORDER BY paymentType";
const char* kDayvats = "SELECT vatrate, total FROM dayvats ORDER BY vatrate";
} // namespace

TEST_F(SaleTest, CompleteSaleWritesEveryTable)
{
    AddRow("2070360024", 12.30_fr, 3, 10, 2.40_pct);     // 33.20 from stock
    AddRow("2253004227", 10.00_fr, 2, 0, 7.60_pct, 11, 2); // 20.00, every held book
    sale.clientId = 3;
    sale.depositReimbursed = 20.00_fr;
    sale.cash = 40.00_fr;
    sale.balance = 6.80_fr; // 53.20 due, 20 from the deposit, 40 cash

    ASSERT_TRUE(Complete()) << CapturingLog::Get().Dump();
    EXPECT_TRUE(CapturingLog::Get().Contains("Transaction proceed successfully"));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "2");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves"), "0"); // emptied held books go
    EXPECT_EQ(Rows("SELECT contacts_id, invoices_id, books_ISBN, date, quantity, totalPrice"
                   " FROM sales ORDER BY id"),
              (std::vector<std::string>{"3|0|2070360024|2011-03-01|3|33.20",
                                        "3|0|2253004227|2011-03-01|2|20.00"}));
    EXPECT_EQ(Value("SELECT deposit FROM contacts WHERE id = 3"), "0.00");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM invoices"), "0");
    EXPECT_EQ(Rows(kDaysales), (std::vector<std::string>{"1|33.20"}));
    EXPECT_EQ(Rows(kDayvats), (std::vector<std::string>{"2.40|33.20", "7.60|20.00"}));
}

TEST_F(SaleTest, TwoSalesOfOneDayAddUpPerTypeAndRate)
{
    AddRow("2070360024", 12.30_fr, 3, 10, 2.40_pct);
    AddRow("2070360024", 10.00_fr, 1, 0, 7.60_pct);
    sale.cash = 50.00_fr;
    sale.balance = 6.80_fr;
    ASSERT_TRUE(Complete()) << CapturingLog::Get().Dump();
    sale.cash = 0.00_fr;
    sale.balance = 0.00_fr;
    sale.debitCard = 43.20_fr;
    ASSERT_TRUE(Complete()) << CapturingLog::Get().Dump();

    EXPECT_EQ(Rows(kDaysales), (std::vector<std::string>{"1|43.20", "3|43.20"}));
    EXPECT_EQ(Rows(kDayvats), (std::vector<std::string>{"2.40|66.40", "7.60|20.00"}));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "0");
}

TEST_F(SaleTest, ChangeGivenComesOffTheCash)
{
    AddRow("2070360024", 37.05_fr, 1, 0, 2.40_pct);
    const struct
    {
        Money cash, creditCard, balance;
        std::vector<std::string> daysales;
    } cases[] = {
        {50.00_fr, 0.00_fr, 12.95_fr, {"1|37.05"}},
        {0.00_fr, 40.00_fr, 2.95_fr, {"1|-2.95", "2|40.00"}},
    };
    for (const auto& c : cases)
    {
        zavtest::ExecSql("DELETE FROM daysales");
        sale.cash = c.cash;
        sale.creditCard = c.creditCard;
        sale.balance = c.balance;
        ASSERT_TRUE(Complete());
        EXPECT_EQ(Rows(kDaysales), c.daysales) << "cash " << c.cash.ToText() << ", card " << c.creditCard.ToText();
    }
}

TEST_F(SaleTest, ExemptOrZeroRateSalesWriteNoVatTotals)
{
    AddRow("2070360024", 12.30_fr, 1, 0, 2.40_pct);
    sale.vatExempt = true;
    sale.otherPayment = 12.30_fr;
    ASSERT_TRUE(Complete());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM dayvats"), "0");
    EXPECT_EQ(Rows(kDaysales), (std::vector<std::string>{"4|12.30"}));

    rows.Item(0).vatRate = 0.00_pct;
    sale.vatExempt = false;
    ASSERT_TRUE(Complete());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM dayvats"), "0");
}

TEST_F(SaleTest, DepositsMoveTheClientsBalance)
{
    AddRow("2070360024", 12.30_fr, 1, 0, 2.40_pct);
    sale.clientId = 3;
    sale.depositPaid = 50.00_fr;
    sale.depositReimbursed = 12.30_fr;
    ASSERT_TRUE(Complete());
    EXPECT_EQ(Value("SELECT deposit FROM contacts WHERE id = 3"), "57.70");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM daysales"), "0"); // paid from the deposit alone

    // Without a client a deposit paid counts in the sale but lands in no account.
    sale.clientId = 0;
    sale.depositReimbursed = 0.00_fr;
    sale.cash = 62.30_fr;
    ASSERT_TRUE(Complete());
    EXPECT_EQ(Value("SELECT deposit FROM contacts WHERE id = 3"), "57.70");
}

TEST_F(SaleTest, InvoiceRowAndDuplicateNumberRollsBackEverything)
{
    AddRow("2070360024", 12.30_fr, 3, 10, 2.40_pct);
    sale.clientId = 3;
    // Eleven digits, past what a 32-bit number holds, travel exact both ways.
    sale.invoiceNumber = 98765432101;
    sale.creditCard = 33.20_fr;
    EXPECT_TRUE(IsInvoiceNumberFree(98765432101).Value());
    ASSERT_TRUE(Complete()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Rows("SELECT id, date, isComplete FROM invoices"),
              (std::vector<std::string>{"98765432101|2011-03-01|0"}));
    EXPECT_EQ(Value("SELECT invoices_id FROM sales"), "98765432101");
    const ReadValue<bool> used = IsInvoiceNumberFree(98765432101);
    EXPECT_TRUE(used.IsRead());
    EXPECT_FALSE(used.Value());

    CapturingLog::Get().Clear();
    const std::string before = Value("SELECT COUNT(*) FROM sales");
    EXPECT_FALSE(Complete());
    EXPECT_TRUE(CapturingLog::Get().Contains("Invoice number already used"));
    EXPECT_TRUE(CapturingLog::Get().Contains("Transaction failed or has been aborted\nNo changes saved"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), before);
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "2");
    EXPECT_EQ(Rows(kDaysales), (std::vector<std::string>{"2|33.20"}));
    EXPECT_EQ(Rows(kDayvats), (std::vector<std::string>{"2.40|33.20"}));

    // The number is read before anything is written: a line that would fail does not hide
    // that it is taken.
    AddRow("2253004227", 10.00_fr, 1, 0, 7.60_pct, 99, 1);
    CapturingLog::Get().Clear();
    EXPECT_FALSE(Complete());
    EXPECT_TRUE(CapturingLog::Get().Contains("Invoice number already used"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), before);

    // Another till takes the number after this sale read it as free: the server's refusal
    // of the duplicate says the same as the check.
    rows.RemoveAt(1);
    sale.invoiceNumber = 2048;
    std::unique_ptr<mysqlDb> other(ConnectionSource::Open());
    ASSERT_TRUE(other->ExecSql("INSERT INTO invoices (id, date, isComplete) VALUES (2048, '2011-03-01', 0)"));
    CapturingLog::Get().Clear();
    bool completed = true;
    std::thread till([&] { completed = Complete(); });
    const bool waits = zavtest::WaitForStatements("INSERT INTO invoices%", 1);
    EXPECT_TRUE(UnitOfWorkDoor::Commit(*other));
    till.join();
    wxLog::FlushActive();
    ASSERT_TRUE(waits);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(CapturingLog::Get().Contains("Invoice number already used")) << CapturingLog::Get().Dump();
    EXPECT_FALSE(CapturingLog::Get().Dump().Contains("Duplicate entry")) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), before);
}

TEST_F(SaleTest, HeldBooksPartlySoldMismatchedOrGone)
{
    // One of two held books sold: the held row stays with one, damaged lowered with it.
    AddRow("2253004227", 10.00_fr, 1, 0, 7.60_pct, 11, 2);
    sale.clientId = 3;
    sale.cash = 10.00_fr;
    ASSERT_TRUE(Complete());
    EXPECT_EQ(Rows("SELECT quantity, damagedQuantity FROM reserves WHERE id = 11"),
              (std::vector<std::string>{"1|1"}));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2253004227'"), "0");

    // More sold than still held: No aborts the whole sale.
    rows.Item(0).quantity = 2;
    asked.clear();
    EXPECT_FALSE(Complete(false));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "ISBN '2253004227' quantity missmatch\n2 sold, 1 in books held for client\nContinue?");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "1");

    // Yes sells them and the emptied held books go.
    EXPECT_TRUE(Complete(true));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves"), "0");

    // The held books were removed meanwhile.
    CapturingLog::Get().Clear();
    EXPECT_FALSE(Complete());
    EXPECT_TRUE(CapturingLog::Get().Contains("Record not found in the database\nChanges won't be saved"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "2");
}

TEST_F(SaleTest, HeldBooksAreAskedAboutFirstAndCheckedAgainWhenWritten)
{
    // A stock book, then held book 11 (2 held) sold whole, then held book 12, whose one book
    // was sold since the cart was made: the question about 12 comes before anything is
    // written.
    zavtest::ExecSql("INSERT INTO reserves (id, books_ISBN, contacts_id, quantity) VALUES (12, '2253004227', 3, 0)");
    AddRow("2070360024", 12.30_fr, 1, 0, 2.40_pct);
    AddRow("2253004227", 10.00_fr, 2, 0, 7.60_pct, 11, 2);
    AddRow("2253004227", 10.00_fr, 1, 0, 7.60_pct, 12, 1);
    sale.clientId = 3;
    sale.vatExempt = true;

    // While the user is asked, another station sells the same books at once: nothing of
    // this sale holds them.
    bool probed = false;
    EXPECT_TRUE(CompleteSale(sale, [&](const wxString& question) {
        EXPECT_EQ(question, "ISBN '2253004227' quantity missmatch\n1 sold, 0 in books held for client\nContinue?");
        zavtest::ExecSql("SET SESSION innodb_lock_wait_timeout = 1;"
                         "UPDATE books SET quantity = quantity WHERE ISBN = '2070360024';"
                         "UPDATE reserves SET quantity = quantity WHERE id IN (11, 12)");
        probed = true;
        return true;
    })) << CapturingLog::Get().Dump();
    EXPECT_TRUE(probed);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "3");

    // This time another station takes one of held book 11's books while the question waits:
    // the sale no longer finds the two books it sells and is refused whole.
    zavtest::ExecSql("INSERT INTO reserves (id, books_ISBN, contacts_id, quantity) VALUES"
                     " (11, '2253004227', 3, 2), (12, '2253004227', 3, 0)");
    CapturingLog::Get().Clear();
    EXPECT_FALSE(CompleteSale(sale, [](const wxString&) {
        zavtest::ExecSql("UPDATE reserves SET quantity = 1 WHERE id = 11");
        return true;
    }));
    EXPECT_TRUE(CapturingLog::Get().Contains(
        "ISBN '2253004227': the books held for the client were changed at another station"))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "3");
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "4");
    EXPECT_EQ(Rows("SELECT id, quantity FROM reserves ORDER BY id"), (std::vector<std::string>{"11|1", "12|0"}));
}

// Two tills sell from the same held books at the same moment, each on its own connection:
// both sales count.
TEST_F(SaleTest, TwoTillsSellingFromOneHeldBookBothCount)
{
    zavtest::ExecSql("UPDATE reserves SET quantity = 4, damagedQuantity = 3 WHERE id = 11");
    AddRow("2253004227", 10.00_fr, 1, 0, 7.60_pct, 11, 4);
    sale.clientId = 3;
    sale.vatExempt = true; // the day's totals are not what this test is about
    std::vector<std::thread> tills;
    bool completed[2] = {};
    for (int i = 0; i < 2; ++i)
        tills.emplace_back([&, i] { completed[i] = CompleteSale(sale, [](const wxString&) { return false; }); });
    for (std::thread& till : tills)
        till.join();
    wxLog::FlushActive();
    EXPECT_TRUE(completed[0] && completed[1]) << CapturingLog::Get().Dump();
    EXPECT_EQ(Rows("SELECT quantity, damagedQuantity FROM reserves WHERE id = 11"), (std::vector<std::string>{"2|2"}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "2");
}

// A deposit another till used meanwhile is not taken twice: the server checks what is left.
TEST_F(SaleTest, DepositTakenMeanwhileFailsTheSale)
{
    AddRow("2070360024", 12.30_fr, 1, 0, 2.40_pct);
    sale.clientId = 3;
    sale.depositReimbursed = 12.30_fr; // the till read a deposit of 20.00
    zavtest::ExecSql("UPDATE contacts SET deposit = 10 WHERE id = 3");
    EXPECT_FALSE(Complete());
    EXPECT_TRUE(CapturingLog::Get().Contains("Deposit remburse exceed client's deposit"));
    EXPECT_EQ(Value("SELECT deposit FROM contacts WHERE id = 3"), "10.00");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "0");
}

// Amounts are stored as shown: a price of 24.45 and totals that single precision could not
// hold come back to the cent, and day totals of many sales are the exact sum.
TEST_F(SaleTest, AmountsAreStoredExactly)
{
    zavtest::ExecSql("INSERT INTO books (ISBN, title, price, quantity) VALUES ('2020000001', 'Exact', 24.45, 500)");
    EXPECT_EQ(Value("SELECT price FROM books WHERE ISBN = '2020000001'"), "24.45");
    AddRow("2020000001", 24.45_fr, 1, 0, 7.60_pct);
    AddRow("2070360024", 0.41_fr, 5, 50, 2.40_pct); // 1.025 exactly: 1.05
    sale.cash = 25.50_fr;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(Complete()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Rows("SELECT DISTINCT totalPrice FROM sales ORDER BY totalPrice"),
              (std::vector<std::string>{"1.05", "24.45"}));
    EXPECT_EQ(Rows(kDaysales), (std::vector<std::string>{"1|2550.00"}));
    EXPECT_EQ(Rows(kDayvats), (std::vector<std::string>{"2.40|105.00", "7.60|2445.00"}));
}

// Two tills on two connections selling at the same moment: the day totals hold every sale.
TEST_F(SaleTest, TwoTillsRacingKeepEveryDayTotal)
{
    zavtest::ExecSql(
        "INSERT INTO books (ISBN, title, price, quantity) VALUES"
        " ('2020000001', 'Till one', 12.35, 1000), ('2020000002', 'Till two', 7.10, 1000);"
        // The day is under way: its rows exist, as they do after the first sale.
        "INSERT INTO daysales (date, paymentType, total) VALUES ('2011-03-01', 1, 0), ('2011-03-01', 2, 0);"
        "INSERT INTO dayvats (date, vatrate, total) VALUES ('2011-03-01', 2.40, 0), ('2011-03-01', 7.60, 0)");
    constexpr int kSales = 60;
    std::atomic<int> committed[2] = {{0}, {0}};
    auto till = [&](int which) {
        ArrayOfCartRows cart;
        CartRow row;
        row.isbn = which == 0 ? "2020000001" : "2020000002";
        row.price = which == 0 ? 12.35_fr : 7.10_fr;
        row.quantity = 1;
        row.vatRate = which == 0 ? 2.40_pct : 7.60_pct;
        row.GetRowTotal(nullptr);
        cart.Add(row);
        SaleRecord mine;
        mine.rows = &cart;
        mine.saleDate = sale.saleDate;
        mine.vatRates = sale.vatRates;
        (which == 0 ? mine.cash : mine.creditCard) = row.rowTotal;
        for (int i = 0; i < kSales; ++i)
        {
            if (CompleteSale(mine, [](const wxString&) { return true; }))
                ++committed[which];
        }
    };
    std::thread first(till, 0);
    std::thread second(till, 1);
    first.join();
    second.join();

    ASSERT_EQ(committed[0] + committed[1], 2 * kSales) << CapturingLog::Get().Dump();
    EXPECT_EQ(Rows(kDaysales), (std::vector<std::string>{"1|741.00", "2|426.00"}));
    EXPECT_EQ(Rows(kDayvats), (std::vector<std::string>{"2.40|741.00", "7.60|426.00"}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "120");
}
