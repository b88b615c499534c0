#include "mail/HostLookup.h"

#include <gio/gio.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <resolv.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

// What the thread of the look-up is given, and what it found; GIO keeps it until the answer has
// been taken, whether or not the look-up is still there.
struct HostLookup::Job
{
    std::weak_ptr<HostLookup> owner;
    std::string host;
    int family = AF_INET;
    int error = 0; // the resolver's
    int systemError = 0;
    std::vector<std::string> addresses;
    std::vector<std::string> unroutable; // IPv6 addresses this machine has no route to
    int code = -1;          // the response code of the name servers' direct answer; -1 when none came
    std::string nameServer; // who gave it
};

namespace
{
// How often a wait of the look-up's thread looks whether it was cancelled.
const int g_cancelCheckMs = 100;
// How long the other family is waited for once one has given addresses.
const unsigned g_graceMs = 250;

// Whether this machine has a route to the address: a datagram socket connects without sending
// anything, and fails when there is none.
bool HasRoute(const sockaddr* address, socklen_t length)
{
    const int fd = socket(address->sa_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_storage target{};
    std::memcpy(&target, address, std::min<size_t>(length, sizeof target));
    // Any port will do; none is reached.
    if (target.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6*>(&target)->sin6_port = htons(9);
    const bool routed = connect(fd, reinterpret_cast<const sockaddr*>(&target), length) == 0;
    close(fd);
    return routed;
}

// A response code other than "no error" and "no such name", in the user's words.
wxString FailureWords(int code)
{
    switch (code)
    {
    case ns_r_servfail:
        return _("server failure");
    case ns_r_refused:
        return _("refused");
    default:
        return wxString::Format(_("error code %d"), code);
    }
}

// The address in a host name written as one: "192.0.2.1", "::1", "[::1]", "[IPv6:::1]".
wxString AddressLiteral(const wxString& host)
{
    wxString text = host;
    if (text.StartsWith("[") && text.EndsWith("]"))
    {
        text = text.Mid(1, text.length() - 2);
        if (text.Left(5).IsSameAs("IPv6:", false))
            text = text.Mid(5);
    }
    GInetAddress* literal = g_inet_address_new_from_string(text.utf8_str());
    if (!literal)
        return wxString();
    gchar* canonical = g_inet_address_to_string(literal);
    const wxString address = wxString::FromUTF8(canonical);
    g_free(canonical);
    g_object_unref(literal);
    return address;
}

// The question for the name's address, sent to every IPv4 name server the system names when the
// look-up starts, so that their answer is there to be read once the resolver has given up.
class DirectQuestion
{
public:
    explicit DirectQuestion(const std::string& host)
    {
        struct __res_state state;
        std::memset(&state, 0, sizeof state);
        if (res_ninit(&state) != 0)
            return;
        m_length = res_nmkquery(&state, ns_o_query, host.c_str(), ns_c_in, ns_t_a, nullptr, 0, nullptr, m_query,
                                sizeof m_query);
        for (int i = 0; i < state.nscount && i < MAXNS; ++i)
            if (state.nsaddr_list[i].sin_family == AF_INET)
                m_servers.push_back(state.nsaddr_list[i]);
        // One try of the resolver's: the answer comes within it or not at all.
        m_end = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(state.retrans, 1));
        res_nclose(&state);
        if (m_length <= 0 || m_servers.empty())
            return;
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return;
        for (const sockaddr_in& server : m_servers)
            sendto(m_fd, m_query, size_t(m_length), 0, reinterpret_cast<const sockaddr*>(&server), sizeof server);
    }
    ~DirectQuestion()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    DirectQuestion(const DirectQuestion&) = delete;
    DirectQuestion& operator=(const DirectQuestion&) = delete;

    // Takes the first answer that came, waiting for it at most until the end of the one try it
    // was given (after the resolver's own wait, that end has passed). False when none came.
    bool Answer(GCancellable* cancellable, int& code, std::string& nameServer)
    {
        if (m_fd < 0)
            return false;
        for (;;)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(m_end - std::chrono::steady_clock::now()).count();
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, int(std::max<long long>(0, std::min<long long>(left, g_cancelCheckMs)))) <= 0)
            {
                if (left <= 0 || g_cancellable_is_cancelled(cancellable))
                    return false;
                continue;
            }
            unsigned char answer[NS_PACKETSZ];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t got =
                recvfrom(m_fd, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
            // Only an answer to this question, from a server it went to, counts.
            const bool asked = std::any_of(m_servers.begin(), m_servers.end(), [&](const sockaddr_in& server) {
                return server.sin_addr.s_addr == from.sin_addr.s_addr && server.sin_port == from.sin_port;
            });
            if (got < NS_HFIXEDSZ || !asked || answer[0] != m_query[0] || answer[1] != m_query[1] ||
                !(answer[2] & 0x80))
                continue;
            code = answer[3] & 0x0f;
            char text[INET_ADDRSTRLEN] = "";
            inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
            nameServer = text;
            return true;
        }
    }

private:
    unsigned char m_query[NS_PACKETSZ];
    int m_length = 0;
    std::vector<sockaddr_in> m_servers;
    std::chrono::steady_clock::time_point m_end;
    int m_fd = -1;
};
} // namespace

HostLookup::HostLookup(const wxString& host) : m_host(host)
{
}

std::shared_ptr<HostLookup> HostLookup::Start(const wxString& host)
{
    std::shared_ptr<HostLookup> lookup(new HostLookup(host));
    if (host.empty())
    {
        lookup->Answer(NotFound, wxArrayString(), wxString());
        return lookup;
    }
    const wxString literal = AddressLiteral(host);
    if (!literal.empty())
    {
        lookup->Answer(Found, wxArrayString(1, &literal), wxString());
        return lookup;
    }
    lookup->m_cancellable = g_cancellable_new();
    // Each family asked on its own, both at once: one question left unanswered holds up only
    // itself.
    lookup->StartJob(AF_INET);
    lookup->StartJob(AF_INET6);
    return lookup;
}

void HostLookup::StartJob(int family)
{
    GTask* task =
        g_task_new(nullptr, m_cancellable, reinterpret_cast<GAsyncReadyCallback>(&HostLookup::OnAnswer), nullptr);
    Job* job = new Job;
    job->owner = shared_from_this();
    job->host = std::string(m_host.utf8_str());
    job->family = family;
    g_task_set_task_data(task, job, [](gpointer data) { delete static_cast<Job*>(data); });
    g_task_run_in_thread(task, reinterpret_cast<GTaskThreadFunc>(&HostLookup::Run));
    g_object_unref(task);
}

HostLookup::~HostLookup()
{
    if (m_grace != 0)
        g_source_remove(m_grace);
    if (m_cancellable)
    {
        g_cancellable_cancel(m_cancellable);
        g_object_unref(m_cancellable);
    }
}

// On a thread of GIO's: every address of the name of one family, in the resolver's order.
void HostLookup::Run(void* task, void*, void* data, void* cancellable)
{
    Job& job = *static_cast<Job*>(data);
    // The system's resolver says "try again later" alike for silence and for a failed answer:
    // the name servers are asked directly, once, to tell them apart.
    std::unique_ptr<DirectQuestion> question;
    if (job.family == AF_INET)
        question.reset(new DirectQuestion(job.host));
    addrinfo hints{};
    hints.ai_family = job.family;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    job.error = getaddrinfo(job.host.c_str(), nullptr, &hints, &found);
    job.systemError = errno;
    for (const addrinfo* item = found; item; item = item->ai_next)
    {
        if (item->ai_family != AF_INET && item->ai_family != AF_INET6)
            continue;
        char text[NI_MAXHOST] = "";
        if (getnameinfo(item->ai_addr, item->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0)
            continue;
        std::vector<std::string>& list =
            item->ai_family == AF_INET6 && !HasRoute(item->ai_addr, item->ai_addrlen) ? job.unroutable : job.addresses;
        if (std::find(list.begin(), list.end(), text) == list.end())
            list.push_back(text);
    }
    if (found)
        freeaddrinfo(found);
    if (job.error == EAI_AGAIN && question)
        question->Answer(G_CANCELLABLE(cancellable), job.code, job.nameServer);
    g_task_return_boolean(G_TASK(task), TRUE);
}

void HostLookup::OnAnswer(void*, void* result, void*)
{
    GTask* task = G_TASK(result);
    const Job& job = *static_cast<const Job*>(g_task_get_task_data(task));
    const std::shared_ptr<HostLookup> lookup = job.owner.lock();
    if (!lookup || g_cancellable_is_cancelled(g_task_get_cancellable(task)))
        return;
    // Called from GIO's own code: nothing may be thrown through it.
    try
    {
        lookup->TakeAnswer(job);
    }
    catch (const std::exception& e)
    {
        wxLogError(_("Looking up \"%s\" failed: %s"), lookup->m_host, wxString::FromUTF8(e.what()));
    }
    catch (...)
    {
        wxLogError(_("Looking up \"%s\" failed."), lookup->m_host);
    }
}

void HostLookup::TakeAnswer(const Job& job)
{
    if (m_outcome != Pending)
        return; // the grace given to this family was over
    (job.family == AF_INET ? m_four : m_six).reset(new Job(job));
    if (m_four && m_six)
    {
        Decide();
        return;
    }
    if (m_grace == 0 && (!job.addresses.empty() || !job.unroutable.empty()))
    {
        std::weak_ptr<HostLookup>* owner = new std::weak_ptr<HostLookup>(shared_from_this());
        m_grace = g_timeout_add_full(G_PRIORITY_DEFAULT, g_graceMs, reinterpret_cast<GSourceFunc>(&OnGraceOver), owner,
                                     [](gpointer data) { delete static_cast<std::weak_ptr<HostLookup>*>(data); });
    }
}

int HostLookup::OnGraceOver(void* data)
{
    const std::shared_ptr<HostLookup> lookup = static_cast<std::weak_ptr<HostLookup>*>(data)->lock();
    if (!lookup)
        return G_SOURCE_REMOVE;
    lookup->m_grace = 0;
    try
    {
        if (lookup->m_outcome == Pending)
            lookup->Decide();
    }
    catch (...)
    {
        wxLogError(_("Looking up \"%s\" failed."), lookup->m_host);
    }
    return G_SOURCE_REMOVE;
}

namespace
{
// What one family's answer says; a failure's words go to error, the name server that gave a
// failed answer to nameServer.
HostLookup::Outcome Judge(int error, int systemError, int code, bool found, wxString& words)
{
    switch (error)
    {
    case 0:
        return found ? HostLookup::Found : HostLookup::NoAddress;
    case EAI_NONAME:
        return HostLookup::NotFound;
    case EAI_NODATA:
        return HostLookup::NoAddress;
    case EAI_AGAIN:
        // An answer that finds the name came after the resolver's own wait: the resolver still
        // got none.
        if (code > 0 && code != ns_r_nxdomain)
        {
            words = FailureWords(code);
            return HostLookup::FailureAnswered;
        }
        return code == ns_r_nxdomain ? HostLookup::NotFound : HostLookup::NoAnswer;
    case EAI_SYSTEM:
        words = wxString::FromUTF8(std::strerror(systemError));
        return HostLookup::Failed;
    default:
        words = wxString::FromUTF8(gai_strerror(error));
        return HostLookup::Failed;
    }
}
} // namespace

void HostLookup::Decide()
{
    if (m_grace != 0)
    {
        g_source_remove(m_grace);
        m_grace = 0;
    }
    // IPv6 where there is a route to it, as the resolver itself sorts both families.
    wxArrayString ordered;
    if (m_six)
        for (const std::string& address : m_six->addresses)
            ordered.push_back(wxString::FromUTF8(address));
    if (m_four)
        for (const std::string& address : m_four->addresses)
            ordered.push_back(wxString::FromUTF8(address));
    if (m_six)
        for (const std::string& address : m_six->unroutable)
            ordered.push_back(wxString::FromUTF8(address));
    if (!ordered.empty())
    {
        Answer(Found, ordered, wxString());
        return;
    }
    // Neither found an address: the answer that says most of why. A name that does not exist
    // does not for either family; a name server's failure or silence explains more than a name
    // without an address of one family.
    const Outcome rank[] = {NotFound, FailureAnswered, NoAnswer, Failed, NoAddress};
    Outcome outcomes[2];
    wxString words[2];
    const Job* jobs[2] = {m_four.get(), m_six.get()};
    for (int i = 0; i < 2; ++i)
        outcomes[i] = jobs[i] ? Judge(jobs[i]->error, jobs[i]->systemError, jobs[i]->code, false, words[i]) : NoAnswer;
    for (const Outcome outcome : rank)
        for (int i = 0; i < 2; ++i)
            if (outcomes[i] == outcome)
            {
                if (outcome == FailureAnswered)
                    m_nameServer = wxString::FromUTF8(jobs[i]->nameServer);
                Answer(outcome, wxArrayString(), words[i]);
                return;
            }
}

void HostLookup::Answer(Outcome outcome, const wxArrayString& addresses, const wxString& error)
{
    m_outcome = outcome;
    m_addresses = outcome == Found ? addresses : wxArrayString();
    m_error = error;
    // A waiter may stop other waits or start new ones while it is called: each is taken out
    // of the list before its call.
    const std::shared_ptr<HostLookup> keep = shared_from_this();
    while (!m_waiters.empty())
    {
        const std::function<void()> callback = std::move(m_waiters.begin()->second);
        m_waiters.erase(m_waiters.begin());
        callback();
    }
}

wxString HostLookup::GetProblem() const
{
    switch (m_outcome)
    {
    case NotFound:
        return wxString::Format(_("the name \"%s\" does not exist"), m_host);
    case NoAddress:
        return wxString::Format(_("the name \"%s\" has no address"), m_host);
    case NoAnswer:
        return NoAnswerProblem(m_host);
    case FailureAnswered:
        return wxString::Format(_("the name server %s answered \"%s\" when asked for \"%s\""), m_nameServer, m_error,
                                m_host);
    case Failed:
        return wxString::Format(_("the name \"%s\" could not be looked up: %s"), m_host, m_error);
    default:
        return wxString();
    }
}

wxString HostLookup::NoAnswerProblem(const wxString& host)
{
    return wxString::Format(_("no name server answered when asked for \"%s\""), host);
}

int HostLookup::Wait(std::function<void()> callback)
{
    m_waiters[++m_lastWaiter] = std::move(callback);
    return m_lastWaiter;
}

void HostLookup::StopWaiting(int id)
{
    m_waiters.erase(id);
}
