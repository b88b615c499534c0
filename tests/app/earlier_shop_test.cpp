// A station started on a shop whose database an earlier version of the program made, before and
// after its administrator brought it up to date: the station reads once, in plain words, what
// the administrator must do and what it cannot do until then, and never the server's words of a
// missing table; once the database is up to date, the station works, and a try it held there is
// told.
#include "app/GB.h"
#include "app/ZAVApp.h"
#include "data/ConnectionSource.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/CheckInStore.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/EarlierSchemas.h"
#include "tests/support/MoneyLiterals.h"
#include "tests/support/NoDialogs.h"
#include "tests/support/StockBookLine.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"
#include "till/SaleWriter.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <memory>
#include <string>

using shelltest::AppUnderTest;
using shelltest::ExpectLogin;
using shelltest::ExpectMessageWith;

namespace
{
// The server's and the client library's words of what the database lacks.
const char* const kRawWords[] = {"doesn't exist", "Unknown column", "mysql_real_query", "Transaction failed"};

class EarlierShop : public testing::Test
{
protected:
    void SetUp() override
    {
        // The station's own folders (its held tries) are this test's.
        wxGetEnv("XDG_DATA_HOME", &m_dataHome);
        wxSetEnv("XDG_DATA_HOME", m_home.Path());
        ASSERT_TRUE(m_relay.Started());
        wxConfigBase* config = wxConfigBase::Get();
        config->Write("/Connection/Host", "127.0.0.1");
        config->Write("/Connection/Database", wxString(zavtest::TestDb().database));
        config->Write("/Connection/User", wxString(shelltest::ServerLogin::Get().user));
        config->Write("/Connection/Port", long(m_relay.Port()));
        zavtest::ClearAllTables();
        zavtest::ExecSql("INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 0, 0), (2, 2.4, 1);"
                         "INSERT INTO books (ISBN, title, price, quantity, vatrates_id) VALUES"
                         " ('2070360024', 'Stock book', 12.30, 5, 2)");
        CapturingLog::Get().Clear();
    }

    void TearDown() override
    {
        if (m_dataHome.empty())
            wxUnsetEnv("XDG_DATA_HOME");
        else
            wxSetEnv("XDG_DATA_HOME", m_dataHome);
    }

    // A start answered with the staff's password; the note on the database, when expected, is
    // the one box it shows, and its text goes to *note. The settings are those the program saved
    // as it ended.
    void Start(AppUnderTest& app, bool noteExpected, wxString* note = nullptr)
    {
        if (wxConfigBase::Get(false) == nullptr)
            m_config.Open();
        const ExpectLogin login(shelltest::ServerLogin::kPassword, wxID_OK);
        if (noteExpected)
        {
            wxTEST_DIALOG(app->OnInit(), login,
                          ExpectMessageWith({"The shop's database was made by an earlier version of ZAV Tallydesk",
                                             "its administrator must do so, with data/upgrade.sql"},
                                            note));
        }
        else
        {
            wxTEST_DIALOG(app->OnInit(), login);
        }
        wxLog::FlushActive();
    }

    static void ExpectNoRawWords()
    {
        for (const char* words : kRawWords)
            EXPECT_FALSE(CapturingLog::Get().Contains(words)) << words << " in:\n" << CapturingLog::Get().Dump();
    }

    // How many messages tell of the sale that was tried: its words, then `told`.
    static int Told(const wxString& told)
    {
        int count = 0;
        for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
            count += entry.text.StartsWith("The sale of ") && entry.text.EndsWith(told) ? 1 : 0;
        return count;
    }

    // The till's sale of the shop's book, paid in cash.
    static UnitOutcome Sell()
    {
        ArrayOfCartRows rows;
        rows.Add(StockBookLine(12.30_fr));
        SaleRecord sale;
        sale.rows = &rows;
        sale.saleDate = wxDateTime::Now();
        sale.vatRates = {0.00_pct, 2.40_pct};
        sale.cash = 12.30_fr;
        UnitOutcome outcome = UnitOutcome::NotStored;
        CompleteSale(sale, [](const wxString&) { return true; }, &outcome);
        return outcome;
    }

    // A check-in's Finish of one book, as its last page finishes the run: true when stored.
    static bool CheckIn(wxWindow* parent)
    {
        CheckInPlan plan;
        plan.SetName("The check-in of delivery n\u00b0 0005");
        plan.Add([](ZAVTables& tables, CheckInPlan::Created&, wxString*) {
            return tables.GetDb() &&
                   tables.GetDb()->ExecSql("UPDATE books SET quantity = quantity + 1 WHERE ISBN = '2070360024'");
        });
        return RunPlanStep(parent, plan, {}, PlanEnd::Store);
    }

    static std::string Sales() { return zavtest::QueryValue("SELECT COUNT(*) FROM sales"); }
    static std::string Stock() { return zavtest::QueryValue("SELECT quantity FROM books WHERE ISBN = '2070360024'"); }

    static void Upgrade()
    {
        std::string output;
        ASSERT_TRUE(zavtest::RunUpgradeStep(zavtest::TestDb().database, &output)) << output;
    }

    shelltest::TempConfig m_config;
    zavtest::TempFolder m_home{"zav-earlier-shop"};
    wxString m_dataHome;
    // The station reaches the server through it, so that a sale's answer can be lost.
    CommitRelay m_relay{zavtest::TestDb().port};
    zavtest::NoDialogs m_noDialogs{__FILE__, __LINE__};
};
} // namespace

// Without the keys of what was stored, nothing a station keeps a key for can be stored: the
// start says so once, and a sale and a check-in are refused in the same plain words, with
// nothing stored. Once the administrator's step has run, the next start says nothing and both
// are stored.
TEST_F(EarlierShop, BeforeTheKeysTheStationIsToldOnceAndStoresNothingUntilTheStep)
{
    for (const zavtest::EarlierSchema& earlier : zavtest::EarlierSchemas())
    {
        if (earlier.back.find("DROP TABLE doneactions") == std::string::npos &&
            earlier.back.find("DROP COLUMN recordId") == std::string::npos)
            continue;
        SCOPED_TRACE(earlier.version);
        zavtest::ExecSql(earlier.back);
        CapturingLog::Get().Clear();
        {
            AppUnderTest app;
            wxString note;
            Start(app, true, &note);
            EXPECT_TRUE(note.Contains("Until then this station stores no sale, order, check-in, save or delete"))
                << note;
            EXPECT_EQ(Sell(), UnitOutcome::NotStored);
            wxLog::FlushActive();
            EXPECT_TRUE(CapturingLog::Get().Contains(
                "The sale was not stored: the shop's database lacks what this version of the program keeps there, "
                "and its administrator must bring it up to date first."))
                << CapturingLog::Get().Dump();
            EXPECT_EQ(Sales(), "0");
            bool checkedIn = true;
            wxTEST_DIALOG(checkedIn = CheckIn(wxTheApp->GetTopWindow()),
                          ExpectMessageWith({"The check-in was not stored: the shop's database lacks what this version "
                                             "of the program keeps there, and its administrator must bring it up to "
                                             "date first."}));
            EXPECT_FALSE(checkedIn);
            EXPECT_EQ(Stock(), "5");
            ExpectNoRawWords();
            app->OnExit();
        }
        Upgrade();
        CapturingLog::Get().Clear();
        {
            AppUnderTest app;
            Start(app, false);
            EXPECT_EQ(Sell(), UnitOutcome::Stored) << CapturingLog::Get().Dump();
            EXPECT_EQ(Sales(), "1");
            EXPECT_TRUE(CheckIn(wxTheApp->GetTopWindow())) << CapturingLog::Get().Dump();
            EXPECT_EQ(Stock(), "5");
            app->OnExit();
        }
        zavtest::ExecSql("DELETE FROM sales; DELETE FROM daysales; DELETE FROM dayvats;"
                         " UPDATE books SET quantity = 5 WHERE ISBN = '2070360024'");
    }
}

// Without the shop's identity, a sale whose answer was lost while the server fell silent is
// held, and cannot be told while the database cannot say which shop it is: the starts say why,
// and nothing of the server's words. Once the administrator's step has run, the next start
// tells that it was stored.
TEST_F(EarlierShop, BeforeTheIdentityAHeldSaleIsToldOnceTheStepHasRun)
{
    zavtest::ExecSql(zavtest::EarlierSchemas().front().back);
    {
        AppUnderTest app;
        wxString note;
        Start(app, true, &note);
        EXPECT_TRUE(note.Contains("Until then this station writes no purchase order as a file")) << note;
        // The answer to the sale's COMMIT is lost, and the server seems down until the program
        // has ended.
        {
            ZAVTables warm;
        }
        m_relay.LoseNextCommitAnswers(2);
        m_relay.SetRefusing(true);
        EXPECT_EQ(Sell(), UnitOutcome::Unknown) << CapturingLog::Get().Dump();
        app->OnExit();
    }
    m_relay.SetRefusing(false);
    EXPECT_EQ(Sales(), "1");

    CapturingLog::Get().Clear();
    {
        AppUnderTest app;
        Start(app, true);
        EXPECT_EQ(Told(" was stored."), 0) << CapturingLog::Get().Dump();
        app->OnExit();
    }
    ExpectNoRawWords();

    Upgrade();
    CapturingLog::Get().Clear();
    {
        AppUnderTest app;
        Start(app, false);
        EXPECT_EQ(Told(" was stored."), 1) << CapturingLog::Get().Dump();
        app->OnExit();
    }
    EXPECT_EQ(Sales(), "1");
}
