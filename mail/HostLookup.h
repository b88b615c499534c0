#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>

typedef struct _GCancellable GCancellable;

// Finds a server's addresses, IPv4 and IPv6, without holding the window: the system's resolver
// runs on threads of GIO's own, one for each family, and their answers come back through the
// event loop. Once one family has addresses, the other is waited for a short grace only: a name
// server that never answers one question does not hold up the addresses the other gave. One
// look-up serves every session of a sending; each session waits for that one answer and may stop
// waiting at any time. The system's resolver says "try again later" both when no name server answered
// and when one answered with a failure (server failure, refused): so that the user learns which
// without a second wait, the name servers are asked directly at the same time, and their answer,
// if any came, is read once the resolver has given up.
class HostLookup : public std::enable_shared_from_this<HostLookup>
{
public:
    enum Outcome
    {
        Pending,
        Found,
        NotFound,        // the name does not exist
        NoAddress,       // the name exists but has no address
        NoAnswer,        // no name server answered
        FailureAnswered, // a name server answered that it could not or would not look the name up
        Failed           // the resolver failed otherwise (see the problem)
    };

    // Starts looking the host up; an IPv4 or IPv6 address, the latter also in brackets, is found
    // at once.
    static std::shared_ptr<HostLookup> Start(const wxString& host);
    // A look-up still running is cancelled; its waiters are not called.
    ~HostLookup();
    HostLookup(const HostLookup&) = delete;
    HostLookup& operator=(const HostLookup&) = delete;

    const wxString& GetHost() const { return m_host; }
    Outcome GetOutcome() const { return m_outcome; }
    // The addresses found, as text, in the order to try them: the resolver's order within each
    // family, IPv6 first where this machine has a route to it.
    const wxArrayString& GetAddresses() const { return m_addresses; }
    // Why nothing was found, in the user's words.
    wxString GetProblem() const;
    // The words for a look-up given up because it took longer than a session may wait.
    static wxString NoAnswerProblem(const wxString& host);

    // Calls back once, through the event loop, when the answer is in; only while the look-up
    // is pending. The number returned stops the wait.
    int Wait(std::function<void()> callback);
    void StopWaiting(int id);

private:
    explicit HostLookup(const wxString& host);
    struct Job;
    static void Run(void* task, void* source, void* data, void* cancellable);
    static void OnAnswer(void* source, void* result, void* data);
    static int OnGraceOver(void* data);
    void StartJob(int family);
    // Takes one family's answer; decides once both are in, or when the other's grace is over.
    void TakeAnswer(const Job& job);
    void Decide();
    void Answer(Outcome outcome, const wxArrayString& addresses, const wxString& error);

    wxString m_host;
    Outcome m_outcome = Pending;
    wxArrayString m_addresses;
    wxString m_error;
    wxString m_nameServer; // the name server that answered with a failure
    GCancellable* m_cancellable = nullptr;
    std::unique_ptr<Job> m_four; // each family's answer once it is in
    std::unique_ptr<Job> m_six;
    unsigned m_grace = 0;        // the source of the grace given the other family, 0 when none
    std::map<int, std::function<void()>> m_waiters;
    int m_lastWaiter = 0;
};
