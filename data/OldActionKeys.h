#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

class mysqlDb;

// How many keys of done actions a batch removes: few enough that the rows it holds are given
// back within milliseconds, enough to keep up with the busiest shop.
constexpr int kOldKeysBatch = 2000;

// Removes up to `batch` of the oldest keys stored more than kDoneActionDays ago, on `db`, in a
// transaction of its own. The keys are read without a lock and then removed one by one by
// their own values, so that the batch holds those rows alone and waits for no other: a sale
// storing its key, or another station's start, never waits for it, nor it for them. The
// number removed, or -1 when the server refused or failed (a deadlock, a row held elsewhere,
// a lost connection), with nothing kept: a later batch tries again.
// `stop`, when given and set meanwhile, ends the batch between two keys, rolled back.
// `yield`, when given, tells between two keys whether the user's work is under way: the batch
// then waits for it to end, holding the keys it removed, for a second at most; after that, or
// at once when a key it was to remove was found gone (its lock may cover more than the key),
// it ends there with what it removed committed (and *yielded set).
int ForgetOldActionKeys(mysqlDb& db, int batch = kOldKeysBatch, const std::atomic<bool>* stop = nullptr,
                        const std::function<bool()>& yield = nullptr, bool* yielded = nullptr);

// How long the user's work must have left the server alone before a batch goes on: the
// steps of one action (a sale's reading and its unit of work) follow each other closer.
constexpr std::chrono::milliseconds kOldKeysQuiet{100};

// Keeps the keys of done actions from growing without bound, off every path the user waits
// on: its batches run on a thread and a connection of their own, the first a while after it
// is made (once the main window is shown), then one a turn, the next soon after while batches
// come back full, so that a start costs the same however many old keys there are. It yields to
// the user's work: no batch begins while a unit of work holds a connection of the program, or
// gave it back less than kOldKeysQuiet ago, and a batch under way when one begins waits between
// two keys until it is over, so that a sale or a list costs what it costs without the sweeper.
// What a batch logs is told to no one: a failed batch is simply tried again at a later turn.
class OldActionKeysSweeper
{
public:
    struct Pace
    {
        std::chrono::milliseconds first{10000}; // to the first batch
        std::chrono::milliseconds full{1000};   // after a full batch: more keys are waiting
        std::chrono::milliseconds rest{3600000}; // once the old keys are gone
        std::chrono::milliseconds failed{60000}; // after a batch that failed
        int batch = kOldKeysBatch;
    };

    OldActionKeysSweeper();
    explicit OldActionKeysSweeper(const Pace& pace);
    // Stops the turns. A batch under way is waited for a short while; one that waits for a
    // silent server is left to end on its own, rather than holding the program's end for the
    // server's whole time-out.
    ~OldActionKeysSweeper();

    OldActionKeysSweeper(const OldActionKeysSweeper&) = delete;
    OldActionKeysSweeper& operator=(const OldActionKeysSweeper&) = delete;

private:
    struct Shared;
    static void Sweep(std::shared_ptr<Shared> shared, Pace pace);

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
