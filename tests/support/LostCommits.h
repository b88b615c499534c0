#pragma once

// A window's unit of work whose COMMIT, or the server's answer to it, is lost on the way.
#include "data/ConnectionSource.h"
#include "data/ZAVTables.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/Stations.h"

#include <gtest/gtest.h>

#include <memory>

namespace zavtest
{
// What the relay does to the first try's COMMIT.
enum class CommitLoss
{
    // The server stores it, its answer is lost, and the server is asked at once.
    AnswerLost,
    // The same, and the server seems down until the user tries again: whether it was stored
    // is not known before the repeat. The repeat's own COMMIT would lose its answer too.
    AnswerLostServerDown,
    // The COMMIT never reaches the server, which is asked at once.
    HeldBack,
    // The same, and the server seems down until Heal: whether it was stored is not known.
    HeldBackServerDown
};

// For a test's trace.
inline const char* Describe(CommitLoss loss)
{
    switch (loss)
    {
    case CommitLoss::AnswerLost:
        return "answer lost, server asked at once";
    case CommitLoss::AnswerLostServerDown:
        return "answer lost, server down until the repeat";
    case CommitLoss::HeldBack:
        return "commit held back, server asked at once";
    case CommitLoss::HeldBackServerDown:
        return "commit held back, server down until healed";
    }
    return "";
}

// Puts a relay between the program's connections and the test database. Made after the
// fixture pointed the program at the test database, destroyed after its tear-down.
class LostCommits
{
public:
    LostCommits()
    {
        m_relay = std::make_unique<CommitRelay>(TestParameters().port);
        ConnectThrough(*m_relay);
    }

    // Arms the relay for the first try's COMMIT. The server seems down only to new
    // connections: one is kept ready for the unit before.
    void Arm(CommitLoss loss)
    {
        m_relay->LoseNextCommitAnswers(0);
        m_relay->HoldBackNextCommits(0);
        m_relay->DelayNextCommits(0);
        m_relay->SetRefusing(false);
        switch (loss)
        {
        case CommitLoss::AnswerLost:
            m_relay->LoseNextCommitAnswers(1);
            break;
        case CommitLoss::AnswerLostServerDown:
            m_relay->LoseNextCommitAnswers(2);
            {
                ZAVTables warm;
            }
            m_relay->SetRefusing(true);
            break;
        case CommitLoss::HeldBack:
            m_relay->HoldBackNextCommits(1);
            break;
        case CommitLoss::HeldBackServerDown:
            m_relay->HoldBackNextCommits(1);
            {
                ZAVTables warm;
            }
            m_relay->SetRefusing(true);
            break;
        }
    }

    // Arms the relay for the first try's COMMIT to be still on its way when the connection is
    // lost: it reaches the server, which stores it, just after the program asked.
    void ArmLate()
    {
        Arm(CommitLoss::AnswerLost);
        m_relay->LoseNextCommitAnswers(0);
        m_relay->DelayNextCommits(1);
    }

    // The server answers new connections again, for the user's repeat.
    void Heal() { m_relay->SetRefusing(false); }

    // The relay itself, for a test that watches the statements it passes.
    CommitRelay& Relay() { return *m_relay; }

private:
    std::unique_ptr<CommitRelay> m_relay;
};
} // namespace zavtest
