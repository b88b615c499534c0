#pragma once

#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>

typedef struct _GCancellable GCancellable;

// Finds a server's IPv4 address without holding the window: the system's resolver runs on a
// thread of GIO's own and its answer comes back through the event loop. One look-up serves every
// session of a sending; each session waits for that one answer and may stop waiting at any time.
// The system's resolver says "try again later" both when no name server answered and when one
// answered with a failure (server failure, refused): the name servers are then asked once more,
// directly, so that the user learns which.
class HostLookup : public std::enable_shared_from_this<HostLookup>
{
public:
    enum Outcome
    {
        Pending,
        Found,
        NotFound,        // the name does not exist, or has no IPv4 address
        NoAnswer,        // no name server answered
        FailureAnswered, // a name server answered that it could not or would not look the name up
        Failed           // the resolver failed otherwise (see the problem)
    };

    // Starts looking the host up; a dotted IPv4 address is found at once.
    static std::shared_ptr<HostLookup> Start(const wxString& host);
    // A look-up still running is cancelled; its waiters are not called.
    ~HostLookup();
    HostLookup(const HostLookup&) = delete;
    HostLookup& operator=(const HostLookup&) = delete;

    const wxString& GetHost() const { return m_host; }
    Outcome GetOutcome() const { return m_outcome; }
    // The dotted IPv4 address, once found.
    const wxString& GetAddress() const { return m_address; }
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
    struct Call;
    struct Probe;
    static void OnAnswer(void* source, void* result, void* data);
    // Asks the name servers directly, off the window's thread, why the resolver got no answer.
    void StartProbe();
    static void RunProbe(void* task, void* source, void* data, void* cancellable);
    static void OnProbeAnswer(void* source, void* result, void* data);
    void Answer(Outcome outcome, const wxString& address, const wxString& error);

    wxString m_host;
    Outcome m_outcome = Pending;
    wxString m_address;
    wxString m_error;
    wxString m_nameServer; // the name server that answered with a failure
    GCancellable* m_cancellable = nullptr;
    std::map<int, std::function<void()>> m_waiters;
    int m_lastWaiter = 0;
};
