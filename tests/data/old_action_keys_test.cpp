// The keys of done actions are removed a batch at a time, off the paths a user waits on.
#include "data/UnitOfWorkDoor.h"
#include "data/ConnectionSource.h"
#include "data/OldActionKeys.h"
#include "data/UnitOfWork.h"
#include "data/mysqlDb.h"
#include "tests/data/data_fixture.h"
#include "tests/support/Stations.h"

#include <wx/app.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{
class OldActionKeys : public DataFixture
{
protected:
    // Keys "o1" ... of actions done 91 ... days ago (the first the oldest), and two recent
    // ones, one of them a day short of old.
    void SetUp() override
    {
        DataFixture::SetUp();
        MakeOldKeys();
        Sql("INSERT INTO doneactions (actionKey, doneAt) VALUES ('" + Key("r", 1) + "', NOW() - INTERVAL " +
            std::to_string(kDoneActionDays - 1) + " DAY), ('" + Key("r", 2) + "', NOW())");
    }

    static void MakeOldKeys()
    {
        for (int i = 1; i <= kOld; ++i)
            Sql("INSERT INTO doneactions (actionKey, doneAt) VALUES ('" + Key("o", i) + "', NOW() - INTERVAL " +
                std::to_string(kDoneActionDays + 1 + kOld - i) + " DAY)");
    }

    // A key of 32 hexadecimal digits whose start tells it apart ("o" old, "r" recent).
    static std::string Key(const char* kind, int i)
    {
        const std::string start = std::string(kind[0] == 'o' ? "0" : "f") + std::to_string(i);
        return start + std::string(32 - start.size(), 'a');
    }

    // Which of the keys are left: "o" and the numbers of the old ones left, then "r" and the
    // recent ones'.
    static std::string Left()
    {
        std::string left = "o";
        for (int i = 1; i <= kOld; ++i)
            if (Value("SELECT COUNT(*) FROM doneactions WHERE actionKey = '" + Key("o", i) + "'") == "1")
                left += std::to_string(i);
        left += " r";
        for (int i = 1; i <= 2; ++i)
            if (Value("SELECT COUNT(*) FROM doneactions WHERE actionKey = '" + Key("r", i) + "'") == "1")
                left += std::to_string(i);
        return left;
    }

    static constexpr int kOld = 5;
};
} // namespace

TEST_F(OldActionKeys, ABatchRemovesTheOldestOldKeysUpToItsSize)
{
    std::unique_ptr<mysqlDb> db(ConnectionSource::Open());
    ASSERT_TRUE(db);
    const struct
    {
        int removed;
        const char* left;
    } batches[] = {{2, "o345 r12"}, {2, "o5 r12"}, {1, "o r12"}, {0, "o r12"}};
    for (const auto& batch : batches)
    {
        EXPECT_EQ(ForgetOldActionKeys(*db, 2), batch.removed);
        EXPECT_EQ(Left(), batch.left);
        EXPECT_FALSE(db->InTransaction());
    }
}

// A sale stores its key while a batch runs: neither waits for the other.
TEST_F(OldActionKeys, ABatchDoesNotWaitForAKeyBeingStored)
{
    zavtest::SetLockWait(1);
    std::unique_ptr<mysqlDb> sale(ConnectionSource::Open());
    std::unique_ptr<mysqlDb> db(ConnectionSource::Open());
    ASSERT_TRUE(sale && db);
    ASSERT_TRUE(sale->ExecSql("INSERT INTO doneactions (actionKey) VALUES ('" + Key("r", 3) + "')"));
    EXPECT_EQ(ForgetOldActionKeys(*db), kOld) << CapturingLog::Get().Dump();
    EXPECT_TRUE(UnitOfWorkDoor::Commit(*sale));
    EXPECT_EQ(Left(), "o r12");
}

// A batch that meets a key another connection holds fails whole and tells no one; a later turn
// removes the keys once it is free.
TEST_F(OldActionKeys, TheSweeperTriesAgainAfterAFailedBatchAndTellsNoOne)
{
    std::unique_ptr<mysqlDb> holder(ConnectionSource::Open());
    ASSERT_TRUE(holder);
    ASSERT_TRUE(holder->ExecSql("SELECT * FROM doneactions WHERE actionKey = '" + Key("o", 1) + "' FOR UPDATE"));
    OldActionKeysSweeper::Pace pace;
    pace.first = std::chrono::milliseconds(0);
    pace.full = std::chrono::milliseconds(0);
    pace.failed = std::chrono::milliseconds(100);
    pace.batch = 2;
    auto sweeper = std::make_unique<OldActionKeysSweeper>(pace);
    ASSERT_TRUE(zavtest::WaitForStatements("DELETE FROM doneactions%", 1));
    // Past the sweeper's lock wait: that batch has failed.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(Left(), "o12345 r12");
    holder->RollbackTrans();
    for (int wait = 0; wait < 200 && Left() != "o r12"; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Left(), "o r12");
    sweeper.reset();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(CapturingLog::Get().Dump().ToStdString(), "");
}

// While a unit of work holds a connection of the program, no batch begins; once it is given
// back, the sweeper goes on.
TEST_F(OldActionKeys, TheSweeperWaitsWhileAUnitOfWorkHoldsAConnection)
{
    ConnectionLease unit = ConnectionSource::Lend();
    ASSERT_TRUE(unit);
    OldActionKeysSweeper::Pace pace;
    pace.first = std::chrono::milliseconds(0);
    pace.full = std::chrono::milliseconds(0);
    pace.batch = 2;
    auto sweeper = std::make_unique<OldActionKeysSweeper>(pace);
    // Long past its first turns.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(Left(), "o12345 r12");
    unit.GiveBack();
    for (int wait = 0; wait < 200 && Left() != "o r12"; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Left(), "o r12");
}

// A batch that meets the user's work between two keys waits for it holding what it removed,
// uncommitted, and then goes on; a key found gone meanwhile (another station removed it) ends
// the batch before the next key, with what it removed committed.
TEST_F(OldActionKeys, ABatchWaitsForTheUsersWorkAndEndsWhenAKeyWasGone)
{
    std::unique_ptr<mysqlDb> db(ConnectionSource::Open());
    ASSERT_TRUE(db);
    int asked = 0;
    std::string seenWhileWaiting;
    const auto userWorksAtThirdKey = [&] {
        if (++asked == 4)
            seenWhileWaiting = std::string(db->InTransaction() ? "open " : "closed ") + Left();
        return asked >= 3 && asked <= 5;
    };
    bool yielded = true;
    EXPECT_EQ(ForgetOldActionKeys(*db, kOld, nullptr, userWorksAtThirdKey, &yielded), kOld);
    EXPECT_FALSE(yielded);
    EXPECT_EQ(seenWhileWaiting, "open o12345 r12");
    EXPECT_EQ(Left(), "o r12");

    MakeOldKeys();
    asked = 0;
    const auto thirdKeyGoneThenUserWorks = [&] {
        if (++asked == 3)
            Sql("DELETE FROM doneactions WHERE actionKey = '" + Key("o", 3) + "'");
        return asked >= 4;
    };
    EXPECT_EQ(ForgetOldActionKeys(*db, kOld, nullptr, thirdKeyGoneThenUserWorks, &yielded), 2);
    EXPECT_TRUE(yielded);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Left(), "o45 r12");
}
