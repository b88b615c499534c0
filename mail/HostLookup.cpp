#include "mail/HostLookup.h"

#include <gio/gio.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <netinet/in.h>
#include <poll.h>
#include <resolv.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

// What GIO calls back with: the look-up may have gone meanwhile.
struct HostLookup::Call
{
    std::weak_ptr<HostLookup> owner;
};

// The direct question to the name servers: what it asks, and what came back.
struct HostLookup::Probe
{
    std::weak_ptr<HostLookup> owner;
    std::string host;
    int code = -1;          // the answer's response code; -1 when none came
    std::string nameServer; // who answered
};

namespace
{
// How often the question's wait looks whether it was cancelled.
const int g_cancelCheckMs = 100;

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
} // namespace

HostLookup::HostLookup(const wxString& host) : m_host(host)
{
}

std::shared_ptr<HostLookup> HostLookup::Start(const wxString& host)
{
    std::shared_ptr<HostLookup> lookup(new HostLookup(host));
    if (host.empty())
    {
        lookup->Answer(NotFound, wxString(), wxString());
        return lookup;
    }
    if (GInetAddress* literal = g_inet_address_new_from_string(host.utf8_str()))
    {
        const bool ipv4 = g_inet_address_get_family(literal) == G_SOCKET_FAMILY_IPV4;
        g_object_unref(literal);
        if (ipv4)
            lookup->Answer(Found, host, wxString());
        else
            lookup->Answer(Failed, wxString(), _("only IPv4 addresses can be used"));
        return lookup;
    }
    lookup->m_cancellable = g_cancellable_new();
    GResolver* resolver = g_resolver_get_default();
    g_resolver_lookup_by_name_with_flags_async(resolver, host.utf8_str(), G_RESOLVER_NAME_LOOKUP_FLAGS_IPV4_ONLY,
                                               lookup->m_cancellable,
                                               reinterpret_cast<GAsyncReadyCallback>(&HostLookup::OnAnswer),
                                               new Call{lookup});
    g_object_unref(resolver);
    return lookup;
}

HostLookup::~HostLookup()
{
    if (m_cancellable)
    {
        g_cancellable_cancel(m_cancellable);
        g_object_unref(m_cancellable);
    }
}

void HostLookup::OnAnswer(void* source, void* result, void* data)
{
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    GError* error = nullptr;
    GList* addresses = g_resolver_lookup_by_name_with_flags_finish(G_RESOLVER(source), G_ASYNC_RESULT(result), &error);
    Outcome outcome = NotFound;
    wxString address, why;
    for (GList* item = addresses; item; item = item->next)
    {
        GInetAddress* found = G_INET_ADDRESS(item->data);
        if (g_inet_address_get_family(found) != G_SOCKET_FAMILY_IPV4)
            continue;
        gchar* text = g_inet_address_to_string(found);
        address = wxString::FromUTF8(text);
        g_free(text);
        outcome = Found;
        break;
    }
    g_resolver_free_addresses(addresses);
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    const bool tryAgain = error && g_error_matches(error, G_RESOLVER_ERROR, G_RESOLVER_ERROR_TEMPORARY_FAILURE);
    if (tryAgain)
        outcome = NoAnswer;
    else if (error && !g_error_matches(error, G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND))
    {
        outcome = Failed;
        why = wxString::FromUTF8(error->message);
    }
    g_clear_error(&error);
    const std::shared_ptr<HostLookup> lookup = call->owner.lock();
    if (cancelled || !lookup)
        return;
    // Called from GIO's own code: nothing may be thrown through it.
    try
    {
        if (tryAgain)
            lookup->StartProbe();
        else
            lookup->Answer(outcome, address, why);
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

void HostLookup::StartProbe()
{
    GTask* task = g_task_new(nullptr, m_cancellable, reinterpret_cast<GAsyncReadyCallback>(&HostLookup::OnProbeAnswer),
                             nullptr);
    g_task_set_task_data(task, new Probe{shared_from_this(), std::string(m_host.utf8_str()), -1, std::string()},
                         [](gpointer probe) { delete static_cast<Probe*>(probe); });
    g_task_run_in_thread(task, reinterpret_cast<GTaskThreadFunc>(&HostLookup::RunProbe));
    g_object_unref(task);
}

// On a thread of GIO's: the question for the name's address goes to every IPv4 name server the
// system names, and the first answer is kept. The resolver's own wait for one try bounds it.
void HostLookup::RunProbe(void* task, void*, void* data, void* cancellable)
{
    Probe& probe = *static_cast<Probe*>(data);
    struct __res_state state;
    std::memset(&state, 0, sizeof state);
    if (res_ninit(&state) != 0)
    {
        g_task_return_boolean(G_TASK(task), TRUE);
        return;
    }
    unsigned char query[NS_PACKETSZ];
    const int length =
        res_nmkquery(&state, ns_o_query, probe.host.c_str(), ns_c_in, ns_t_a, nullptr, 0, nullptr, query, sizeof query);
    std::vector<sockaddr_in> servers;
    for (int i = 0; i < state.nscount && i < MAXNS; ++i)
        if (state.nsaddr_list[i].sin_family == AF_INET)
            servers.push_back(state.nsaddr_list[i]);
    const int waitMs = std::max(state.retrans, 1) * 1000;
    res_nclose(&state);
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (length <= 0 || fd < 0)
    {
        if (fd >= 0)
            close(fd);
        g_task_return_boolean(G_TASK(task), TRUE);
        return;
    }
    for (const sockaddr_in& server : servers)
        sendto(fd, query, size_t(length), 0, reinterpret_cast<const sockaddr*>(&server), sizeof server);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!g_cancellable_is_cancelled(G_CANCELLABLE(cancellable)))
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(std::min<long long>(left, g_cancelCheckMs))) <= 0)
            continue;
        unsigned char answer[NS_PACKETSZ];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got =
            recvfrom(fd, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        // Only an answer to this question, from a server it went to, counts.
        const bool asked = std::any_of(servers.begin(), servers.end(), [&](const sockaddr_in& server) {
            return server.sin_addr.s_addr == from.sin_addr.s_addr && server.sin_port == from.sin_port;
        });
        if (got < NS_HFIXEDSZ || !asked || answer[0] != query[0] || answer[1] != query[1] || !(answer[2] & 0x80))
            continue;
        probe.code = answer[3] & 0x0f;
        char text[INET_ADDRSTRLEN] = "";
        inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
        probe.nameServer = text;
        break;
    }
    close(fd);
    g_task_return_boolean(G_TASK(task), TRUE);
}

void HostLookup::OnProbeAnswer(void*, void* result, void*)
{
    GTask* task = G_TASK(result);
    const Probe& probe = *static_cast<const Probe*>(g_task_get_task_data(task));
    const std::shared_ptr<HostLookup> lookup = probe.owner.lock();
    if (!lookup || g_cancellable_is_cancelled(g_task_get_cancellable(task)))
        return;
    // Called from GIO's own code: nothing may be thrown through it.
    try
    {
        // An answer that finds the name, or says it is missing, came after the resolver's own
        // wait: the resolver still got none.
        if (probe.code > 0 && probe.code != ns_r_nxdomain)
        {
            lookup->m_nameServer = wxString::FromUTF8(probe.nameServer);
            lookup->Answer(FailureAnswered, wxString(), FailureWords(probe.code));
        }
        else
            lookup->Answer(probe.code == ns_r_nxdomain ? NotFound : NoAnswer, wxString(), wxString());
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

void HostLookup::Answer(Outcome outcome, const wxString& address, const wxString& error)
{
    m_outcome = outcome;
    m_address = address;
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
