#include "mail/MailBatches.h"

#include "mail/HostLookup.h"
#include "mail/MailAddress.h"

#include <wx/log.h>
#include <wx/translation.h>

#include <algorithm>

namespace
{
bool Contains(const wxArrayString& list, const wxString& item)
{
    return list.Index(item) != wxNOT_FOUND;
}

// The kind of failure, then what the session knows of its cause.
wxString WithCause(const wxString& failure, const char* joint, const wxString& cause)
{
    return cause.empty() ? failure : failure + joint + cause;
}

wxString FailureKind(const wxSMTP& client, int error)
{
    switch (error)
    {
    case wxSMTP::ErrorConnection:
        // Once the server took the connection there had been one, answered or not: the problem
        // says how it ended.
        if (client.MayHaveBeenDelivered() || client.HasAnswered() || client.HasReachedServer())
            return client.GetProblem();
        return WithCause(_("no connection to the mail server"), ": ", client.GetProblem());
    case wxSMTP::ErrorTimeout:
        return WithCause(_("the mail server did not answer"), " ", client.GetProblem());
    case wxSMTP::ErrorMessage:
        return client.GetProblem().empty() ? _("the message could not be written") : client.GetProblem();
    case wxSMTP::ErrorProtocol:
    case wxSMTP::ErrorFault:
        return client.GetProblem();
    case wxSMTP::ErrorReply:
        return wxString::Format(_("the mail server's answer never ended (%s)"), client.GetLastReply());
    case wxSMTP::ErrorCancelled:
        return _("cancelled");
    default:
        // A refusal "for now" (a 4xx reply) lets the same message be sent again later.
        if (client.GetLastReply().StartsWith("4"))
            return wxString::Format(_("refused for now by the mail server (%s); Retry will try again"),
                                    client.GetLastReply());
        return wxString::Format(_("refused by the mail server (%s)"), client.GetLastReply());
    }
}

wxString FailureText(const wxSMTP& client, int error)
{
    const wxString failure = FailureKind(client, error);
    if (!client.MayHaveBeenDelivered())
        return failure;
    return failure + _("; the message may have been delivered all the same");
}

// A refusal "for now" (a 4xx reply) lets the same recipient be tried again later.
wxString RefusalText(const wxString& address, const wxString& reply)
{
    if (reply.StartsWith("4"))
        return wxString::Format(_("%s: refused for now by the mail server (%s); Retry will try again"), address,
                                reply);
    return wxString::Format(_("%s: refused by the mail server (%s)"), address, reply);
}
} // namespace

wxArrayString SplitMailAddresses(const wxString& field)
{
    return MailAddress::Split(field);
}

MailBatches::MailBatches(const MailFields& fields, int batchSize)
    : m_base(wxString(fields.subject).Trim(true), wxString(fields.body).Trim(true),
             wxString(fields.from).Trim(true).Trim(false))
{
    const wxArrayString to = SplitMailAddresses(fields.to);
    const wxArrayString cc = SplitMailAddresses(fields.cc);
    for (const wxString& address : to)
        m_base.AddTo(address);
    for (const wxString& address : cc)
        m_base.AddCc(address);
    for (const wxFileName& file : fields.attachments)
        m_base.AddFile(file);
    if (!fields.htmlFile.empty())
        wxLogError("AddHtmlAlternative missing");
    for (size_t i = 0; i < fields.imageCount; ++i)
        wxLogError("AddAlternative missing");

    const size_t size = size_t(std::max(batchSize, 1));
    const wxArrayString bcc = SplitMailAddresses(fields.bcc);
    for (size_t first = 0; first == 0 || first < bcc.size(); first += size)
    {
        Batch batch;
        batch.message.reset(new wxEmailMessage(m_base));
        for (size_t i = first; i < std::min(first + size, bcc.size()); ++i)
            batch.message->AddBcc(bcc[i]);
        wxRecipientsIterator recipients = batch.message->GetRecipientsIterator();
        while (recipients.HasNext())
            batch.recipients.push_back(recipients.GetNext());
        m_expected += int(batch.recipients.size());
        m_batches.push_back(std::move(batch));
    }
}

MailBatches::~MailBatches()
{
    // The clients refer to their messages: they go first.
    for (Batch& batch : m_batches)
        batch.client.reset();
}

bool MailBatches::Check(wxString& problem) const
{
    if (m_expected == 0)
    {
        problem = _("There is no recipient.");
        return false;
    }
    for (const Batch& batch : m_batches)
        if (!batch.message->CheckSendable(problem))
            return false;
    return true;
}

void MailBatches::Start(const MailServer& server)
{
    m_server = server;
    m_started = true;
    m_lookup = HostLookup::Start(server.host);
    for (Batch& batch : m_batches)
        StartBatch(batch, batch.recipients);
}

void MailBatches::StartBatch(Batch& batch, const wxArrayString& envelope)
{
    batch.client.reset();
    if (envelope != batch.recipients)
    {
        std::unique_ptr<wxEmailMessage> again(new wxEmailMessage(*batch.message));
        again->SetEnvelope(envelope);
        batch.message = std::move(again);
    }
    batch.accepted.clear();
    batch.refused.clear();
    batch.refusals.clear();
    batch.failure.clear();
    batch.client.reset(new wxSMTP(this));
    batch.client->SetHost(m_server.host, wxString(), wxString());
    batch.client->SetPort(m_server.port);
    batch.client->SetLookup(m_lookup);
    batch.client->SetReplyTimeout(m_server.replyTimeout);
    batch.client->Send(batch.message.get());
}

wxArrayString MailBatches::Missing(const Batch& batch)
{
    wxArrayString missing;
    for (const wxString& address : batch.recipients)
        if (!Contains(batch.delivered, address) && !Contains(batch.unsure, address))
            missing.push_back(address);
    return missing;
}

bool MailBatches::CanRetry() const
{
    return m_started && !IsRunning() &&
           std::any_of(m_batches.begin(), m_batches.end(), [](const Batch& batch) { return !Missing(batch).empty(); });
}

bool MailBatches::Retry()
{
    if (!CanRetry())
        return false;
    // The server's address may have changed, or its name server come back.
    m_lookup = HostLookup::Start(m_server.host);
    for (Batch& batch : m_batches)
    {
        const wxArrayString missing = Missing(batch);
        if (!missing.empty())
            StartBatch(batch, missing);
    }
    Changed();
    return true;
}

bool MailBatches::Cancel()
{
    bool cancelled = false;
    for (Batch& batch : m_batches)
        if (batch.client && batch.client->Cancel())
            cancelled = true;
    return cancelled;
}

size_t MailBatches::GetSentMessageCount() const
{
    return size_t(std::count_if(m_batches.begin(), m_batches.end(), [](const Batch& batch) { return batch.dataSent; }));
}

int MailBatches::GetAcceptedCount() const
{
    int count = 0;
    for (const Batch& batch : m_batches)
        count += int(batch.delivered.size() + batch.accepted.size());
    return count;
}

bool MailBatches::IsRunning() const
{
    return std::any_of(m_batches.begin(), m_batches.end(),
                       [](const Batch& batch) { return batch.client && !batch.client->IsFinished(); });
}

bool MailBatches::IsSent() const
{
    return std::all_of(m_batches.begin(), m_batches.end(),
                       [](const Batch& batch) { return batch.delivered.size() == batch.recipients.size(); });
}

wxArrayString MailBatches::GetFailures() const
{
    return FailureLines(Lines::All);
}

wxArrayString MailBatches::GetNotSent() const
{
    return FailureLines(Lines::NotSent);
}

wxArrayString MailBatches::GetUnsure() const
{
    return FailureLines(Lines::Unsure);
}

wxArrayString MailBatches::FailureLines(Lines which) const
{
    const bool notSent = which != Lines::Unsure, unsure = which != Lines::NotSent;
    wxArrayString failures;
    for (const Batch& batch : m_batches)
    {
        if (notSent)
            for (size_t i = 0; i < batch.refused.size(); ++i)
                failures.push_back(RefusalText(batch.refused[i], batch.refusals[i]));
        // Never sent again, they keep the words of the session that left them unsure.
        if (unsure)
            for (const wxString& address : batch.unsure)
                failures.push_back(address + ": " + batch.unsureWhy);
        if (batch.failure.empty() || !notSent)
            continue;
        for (const wxString& address : batch.recipients)
            if (!Contains(batch.delivered, address) && !Contains(batch.refused, address) &&
                !Contains(batch.unsure, address))
                failures.push_back(address + ": " + batch.failure);
        if (batch.recipients.empty())
            failures.push_back(batch.failure);
    }
    return failures;
}

MailBatches::Batch* MailBatches::Find(const wxSMTP& client)
{
    for (Batch& batch : m_batches)
        if (batch.client.get() == &client)
            return &batch;
    return nullptr;
}

void MailBatches::OnSocketError(wxSMTP& client, int error)
{
    Batch* batch = Find(client);
    if (!batch)
        return;
    batch->failure = FailureText(client, error);
    // Recipients of a session whose message the server did not take received nothing; those of
    // one whose message went out whole without a verdict may have, and are not sent it again.
    if (client.MayHaveBeenDelivered())
    {
        for (const wxString& address : batch->accepted)
            if (!Contains(batch->unsure, address))
                batch->unsure.push_back(address);
        batch->unsureWhy = batch->failure;
    }
    batch->accepted.clear();
    Changed();
}

void MailBatches::OnRecipientAdded(wxSMTP& client, const wxString& address, int verdict)
{
    Batch* batch = Find(client);
    if (!batch)
        return;
    if (verdict == 1)
        batch->accepted.push_back(address);
    else
    {
        batch->refused.push_back(address);
        batch->refusals.push_back(client.GetLastReply());
    }
    Changed();
}

void MailBatches::OnDataSent(wxSMTP& client, int)
{
    Batch* batch = Find(client);
    if (!batch)
        return;
    for (const wxString& address : batch->accepted)
        batch->delivered.push_back(address);
    batch->accepted.clear();
    batch->dataSent = true;
    Changed();
}

void MailBatches::Changed()
{
    if (m_onChange)
        m_onChange();
}
