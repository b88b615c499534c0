#include "mail/HostLookup.h"

#include <gio/gio.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <exception>

// What GIO calls back with: the look-up may have gone meanwhile.
struct HostLookup::Call
{
    std::weak_ptr<HostLookup> owner;
};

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
    if (error && g_error_matches(error, G_RESOLVER_ERROR, G_RESOLVER_ERROR_TEMPORARY_FAILURE))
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
