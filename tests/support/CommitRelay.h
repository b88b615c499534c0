#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Stands between the program's client connections and a test's MariaDB server, on loopback,
// to lose what a station can lose on a network: the server's answer to a COMMIT, or the
// COMMIT itself. Listens on a free loopback port and relays every connection to
// 127.0.0.1:serverPort, all of them on one thread of its own; the destructor closes every
// connection and joins the thread.
//
// A COMMIT is a command whose text is COMMIT in any case, with any spaces around it, as
// mysql_commit sends it. Neither TLS nor the compressed protocol is relayed.
class CommitRelay
{
public:
    explicit CommitRelay(unsigned serverPort);
    ~CommitRelay();

    CommitRelay(const CommitRelay&) = delete;
    CommitRelay& operator=(const CommitRelay&) = delete;

    // False when no loopback port could be had: Port is then 0.
    bool Started() const { return m_port > 0; }
    // Where the program connects instead of the server.
    unsigned Port() const { return m_port; }

    // The next `count` COMMITs reach the server, which commits; its answer is read and
    // dropped and both sides of the connection closed, so the client reads error 2013.
    void LoseNextCommitAnswers(int count = 1);
    // The next `count` COMMITs never reach the server: both sides of the connection are closed
    // at once, so the server rolls back and the client reads error 2013. Asked for along
    // with LoseNextCommitAnswers, holding back comes first.
    void HoldBackNextCommits(int count = 1);
    // The next `count` COMMITs reach the server late: the client's side of the connection is
    // closed at once, so the client reads error 2013, and the COMMIT is held until another
    // connection sends a SELECT (the program asking whether it was stored) and that SELECT is
    // answered or has waited 200 ms for its answer: only then is the COMMIT passed on, so it
    // arrives just after the program asked. The server commits; its answer is dropped. One no
    // connection asks about is never passed on, and the server rolls it back once the relay
    // ends. Holding back and losing an answer, when also asked for, come first.
    void DelayNextCommits(int count = 1);
    // With `waiting`, a COMMIT lost or held back leaves its connection open instead: the client
    // waits for an answer that never comes, until it ends (a program killed) or the relay does,
    // and only then is the server's side closed. The server has committed (its answer read and
    // dropped), or holds the transaction open until then and rolls it back (held back).
    void KeepWaiting(bool waiting);
    // While refusing, every new connection is closed as soon as it is taken, so the server
    // seems down to the client; connections already relayed go on.
    void SetRefusing(bool refusing);
    // `hook` sees the text of every statement a client sends (a query, or one prepared)
    // before it is passed on, on the relay's thread: a test can stop the server there, to
    // make it fall silent in the middle of a window's opening. An empty hook sees nothing.
    void BeforeStatement(std::function<void(const std::string& text)> hook);

    // COMMITs that came through, those whose answers were lost or that were held back
    // included.
    int CommitsSeen() const { return m_commitsSeen; }
    int AnswersLost() const { return m_answersLost; }
    int CommitsHeldBack() const { return m_commitsHeldBack; }
    int CommitsDelayed() const { return m_commitsDelayed; }

private:
    struct Link;

    void Run();
    // Takes every connection waiting, and opens its own to the server for each.
    void Accept(std::vector<std::unique_ptr<Link>>& links);
    // Takes one of the COMMITs still to be lost or held back, if any.
    static bool TakeOne(std::atomic<int>& pending);
    // Passes the late COMMITs on once a question asked after them is answered or has waited
    // long enough; the time poll may wait until then (-1: no question under way).
    int PassLateCommits(std::vector<std::unique_ptr<Link>>& links);

    unsigned m_serverPort;
    unsigned m_port = 0;
    int m_listener = -1;
    // Written to by the destructor, to end the thread's wait.
    int m_wake[2] = {-1, -1};

    std::atomic<int> m_toLose{0};
    std::atomic<int> m_toHoldBack{0};
    std::atomic<int> m_toDelay{0};
    // Late COMMITs held now; the relay's thread alone counts them.
    int m_lateHeld = 0;
    std::atomic<bool> m_refusing{false};
    std::atomic<bool> m_keepWaiting{false};
    std::atomic<int> m_commitsSeen{0};
    std::atomic<int> m_answersLost{0};
    std::atomic<int> m_commitsHeldBack{0};
    std::atomic<int> m_commitsDelayed{0};
    std::mutex m_hookMutex;
    std::function<void(const std::string&)> m_beforeStatement;

    std::thread m_thread;
};
