#include "data/UnitOfWorkDoor.h"
#include "data/ConnectionSource.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"
#include "tests/data/data_fixture.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/Stations.h"

#include <errmsg.h>

#include <map>
#include <string>

namespace
{
// Every unit of work runs through a relay that can lose the server's answer to a COMMIT, or
// the COMMIT itself.
class KeyedUnit : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        m_relay = std::make_unique<CommitRelay>(zavtest::TestParameters().port);
        zavtest::ConnectThrough(*m_relay);
    }

    void TearDown() override
    {
        DataFixture::TearDown();
        m_relay.reset();
    }

    // One category a run, so that a second store shows as a second row.
    UnitOutcome Store(const ActionKey& key, UnitFailure* failure)
    {
        return RunKeyedUnitOfWork(
            key, {"The category of 12:04", "stored again"},
            [this](ZAVTables& tables) {
                ++m_runs;
                return tables.GetDb() != nullptr &&
                       tables.GetDb()->ExecSql("INSERT INTO categories (name) VALUES ('kept once')");
            },
            failure);
    }

    static std::string Stored() { return Value("SELECT COUNT(*) FROM categories WHERE name = 'kept once'"); }

    std::unique_ptr<CommitRelay> m_relay;
    int m_runs = 0;
};

const char kStoredDespiteLoss[] = "The sale was stored; the server's answer was lost on the way";
} // namespace

TEST_F(KeyedUnit, AKeyStoredOnceIsNeverStoredAgain)
{
    const ActionKey key;
    UnitFailure failure;
    EXPECT_EQ(Store(key, &failure), UnitOutcome::Stored);
    EXPECT_FALSE(failure.answerLost);
    EXPECT_EQ(Store(key, &failure), UnitOutcome::Stored);
    EXPECT_TRUE(failure.answerLost) << "found stored by the earlier try";
    EXPECT_EQ(m_runs, 1) << "the work of a stored key does not run again";
    EXPECT_EQ(Stored(), "1");

    ActionKey next = key;
    next.Renew();
    EXPECT_NE(next.Text(), key.Text());
    EXPECT_EQ(Store(next, &failure), UnitOutcome::Stored);
    EXPECT_EQ(Stored(), "2");
    EXPECT_FALSE(ActionKey::FromText("0123456789abcdef0123456789abcde'").IsValid());
    EXPECT_EQ(ActionKey::FromText(key.Text()).Text(), key.Text());
}

// Each case loses the answer to the first try's COMMIT, or the COMMIT itself, with the server
// reachable again at once or only for the next try; the user repeats what the window offers.
TEST_F(KeyedUnit, ACommitWhoseAnswerWasLostIsFoundOutBeforeAnythingIsWrittenAgain)
{
    struct Case
    {
        const char* name;
        bool holdBack;            // the COMMIT never reaches the server
        bool downAfterLoss;       // new connections are refused until the second try
        UnitOutcome first;
        bool firstAnswerLost;     // the server was asked within the same try
        const char* storedAfterFirst;
        bool secondAnswerLost;    // the second try found the key stored
        int runs;
    };
    const Case cases[] = {
        {"answer lost, server asked at once", false, false, UnitOutcome::Stored, true, "1", true, 1},
        {"commit held back, server asked at once", true, false, UnitOutcome::NotStored, true, "0", false, 2},
        {"answer lost, server down until the next try", false, true, UnitOutcome::Unknown, false, "1", true, 1},
        {"commit held back, server down until the next try", true, true, UnitOutcome::Unknown, false, "0", false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sql("DELETE FROM categories");
        CapturingLog::Get().Clear();
        m_runs = 0;
        const ActionKey key;
        if (c.holdBack)
            m_relay->HoldBackNextCommits(1);
        else
            m_relay->LoseNextCommitAnswers(1);
        // The relay refuses only new connections: the unit's own is kept from before.
        {
            ZAVTables warm;
        }
        m_relay->SetRefusing(c.downAfterLoss);

        UnitFailure failure;
        const UnitOutcome first = Store(key, &failure);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(failure.answerLost, c.firstAnswerLost);
        EXPECT_EQ(failure.commitUnconfirmed, c.first == UnitOutcome::Unknown);
        EXPECT_EQ(Stored(), c.storedAfterFirst);
        TellUnitOutcome(first, "Transaction failed", failure, "", "sale");
        EXPECT_EQ(zavtest::Logged(kStoredDespiteLoss), first == UnitOutcome::Stored);
        EXPECT_EQ(CapturingLog::Get().Contains("it may have been stored"), first == UnitOutcome::Unknown)
            << CapturingLog::Get().Dump();

        m_relay->SetRefusing(false);
        CapturingLog::Get().Clear();
        EXPECT_EQ(Store(key, &failure), UnitOutcome::Stored);
        EXPECT_EQ(failure.answerLost, c.secondAnswerLost);
        EXPECT_EQ(Stored(), "1") << "stored once, whatever was lost";
        EXPECT_EQ(m_runs, c.runs);
    }
}

TEST_F(KeyedUnit, AnswersLostTwiceInARowStoreOnce)
{
    const ActionKey key;
    m_relay->LoseNextCommitAnswers(2);
    {
        ZAVTables warm;
    }
    m_relay->SetRefusing(true);
    UnitFailure failure;
    EXPECT_EQ(Store(key, &failure), UnitOutcome::Unknown);
    m_relay->SetRefusing(false);
    // The second try finds the key before it writes: its COMMIT is never sent.
    EXPECT_EQ(Store(key, &failure), UnitOutcome::Stored);
    EXPECT_TRUE(failure.answerLost);
    EXPECT_EQ(Stored(), "1");
    EXPECT_EQ(m_relay->AnswersLost(), 1);
}

// A window that writes its unit by hand claims and commits the key through the unit of work.
TEST_F(KeyedUnit, AUnitWrittenByHandIsAskedAfterALostAnswer)
{
    const ActionKey key;
    m_relay->LoseNextCommitAnswers(1);
    UnitFailure failure;
    {
        ZAVTables tables;
        bool storedBefore = true;
        ASSERT_TRUE(tables.ClaimKey(key, &storedBefore));
        EXPECT_FALSE(storedBefore);
        ASSERT_TRUE(tables.GetDb()->ExecSql("INSERT INTO categories (name) VALUES ('kept once')"));
        EXPECT_EQ(UnitOfWorkDoor::CommitKeyed(tables, key, &failure), UnitOutcome::Stored);
        EXPECT_TRUE(failure.answerLost);
        EXPECT_EQ(failure.error, unsigned(CR_SERVER_LOST));
    }
    {
        ZAVTables tables;
        bool storedBefore = false;
        ASSERT_TRUE(tables.ClaimKey(key, &storedBefore));
        EXPECT_TRUE(storedBefore);
    }
    EXPECT_EQ(Stored(), "1");
}

namespace
{
// The station's records of tries, as the program's record store keeps them: by key.
std::map<std::string, wxString> g_kept;

bool KeepInMemory(const ActionKey& key, const TryWords& tried, bool)
{
    g_kept[key.Text()] = tried.text;
    return true;
}

void SettleInMemory(const ActionKey& key)
{
    g_kept.erase(key.Text());
}

struct InstalledKeeper
{
    InstalledKeeper()
    {
        g_kept.clear();
        SetTryKeeper(&KeepInMemory, &SettleInMemory);
    }
    ~InstalledKeeper() { SetTryKeeper(nullptr, nullptr); }
};
} // namespace

// A try the server left unknown is kept with its words from that moment; a run that never
// reached the server, and a look that only asks, leave it kept; a run or a window's look that
// finds it stored or not stored settles it.
TEST_F(KeyedUnit, ATryIsKeptWhileItsOutcomeIsNotKnownAndSettledOnceItIs)
{
    const InstalledKeeper keeper;
    const auto kept = [](const ActionKey& key) { return g_kept.count(key.Text()) == 1; };
    for (const bool holdBack : {false, true})
    {
        SCOPED_TRACE(holdBack ? "commit held back" : "answer lost");
        Sql("DELETE FROM categories");
        const ActionKey key;
        if (holdBack)
            m_relay->HoldBackNextCommits(1);
        else
            m_relay->LoseNextCommitAnswers(1);
        {
            ZAVTables warm;
        }
        m_relay->SetRefusing(true);
        EXPECT_EQ(Store(key, nullptr), UnitOutcome::Unknown);
        ASSERT_TRUE(kept(key));
        EXPECT_EQ(g_kept[key.Text()], "The category of 12:04");

        // Repeated while the server still refuses: nothing of the key is known.
        EXPECT_EQ(Store(key, nullptr), UnitOutcome::NotStored);
        EXPECT_EQ(LookUpTry(key), UnitOutcome::Unknown);
        EXPECT_TRUE(kept(key));

        m_relay->SetRefusing(false);
        EXPECT_EQ(LookUpKey(key), holdBack ? UnitOutcome::NotStored : UnitOutcome::Stored);
        EXPECT_TRUE(kept(key)) << "the record keeping's own look only asks";
        if (holdBack)
        {
            // Not stored, and the repeat's work refuses: known not stored all the same.
            EXPECT_EQ(RunKeyedUnitOfWork(key, {"The category of 12:04", "stored again"},
                                         [](ZAVTables&) { return false; }),
                      UnitOutcome::NotStored);
        }
        else
            EXPECT_EQ(LookUpTry(key), UnitOutcome::Stored);
        EXPECT_FALSE(kept(key));
        EXPECT_EQ(Stored(), holdBack ? "0" : "1");
    }
}
