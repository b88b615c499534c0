#pragma once

#include "mail/wxEmailMessage.h"
#include "mail/wxSMTP.h"

#include <wx/arrstr.h>
#include <wx/filename.h>

#include <functional>
#include <memory>
#include <vector>

class HostLookup;

// What the composer hands over for sending.
struct MailFields
{
    wxString from;
    wxString to;
    wxString cc;
    wxString bcc;
    wxString subject;
    wxString body;
    std::vector<wxFileName> attachments;
    wxString htmlFile;
    size_t imageCount = 0;
};

struct MailServer
{
    wxString host;
    unsigned short port = 25;
    int replyTimeout = 30000; // milliseconds
};

// Splits an address field into its addresses (on ";" or "," outside quotes and angle
// brackets), trimming blanks and skipping empty pieces.
wxArrayString SplitMailAddresses(const wxString& field);

// One mailing: the blind copies split into batches, each batch one message over its own SMTP
// session, all sessions running at once; the server's name is looked up once for all of them.
// Counts the recipients the server accepted and knows, by address, what failed, so that a retry
// resends only that.
class MailBatches : public wxSMTPListener
{
public:
    MailBatches(const MailFields& fields, int batchSize);
    ~MailBatches() override;
    MailBatches(const MailBatches&) = delete;
    MailBatches& operator=(const MailBatches&) = delete;

    // False with a message for the user when the mail must not be sent as it stands.
    bool Check(wxString& problem) const;
    void Start(const MailServer& server);
    // Sends again, to only the recipients that did not get the mail; a message that may have
    // been delivered is never sent again. False when there is nothing to send again or sessions
    // are still running.
    bool Retry();
    // Whether Retry would send anything.
    bool CanRetry() const;
    // Stops every session whose message has not gone out whole; those whose message awaits the
    // server's verdict finish. What was not sent is reported as cancelled. False when no session
    // was stopped.
    bool Cancel();

    // Called after every verdict.
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    int GetExpectedCount() const { return m_expected; }
    int GetAcceptedCount() const;
    size_t GetMessageCount() const { return m_batches.size(); }
    // Messages whose data the server has accepted.
    size_t GetSentMessageCount() const;
    const wxEmailMessage& GetMessage(size_t index) const { return *m_batches[index].message; }
    bool IsRunning() const;
    // Every message's data accepted for every one of its recipients.
    bool IsSent() const;
    // One line per recipient that did not get the mail: the address and why.
    wxArrayString GetFailures() const;
    // Those of them whose message the server did not take.
    wxArrayString GetNotSent() const;
    // Those of them whose message went out whole without an answer that could be read: it may
    // have been delivered.
    wxArrayString GetUnsure() const;

    void OnSocketError(wxSMTP& client, int error) override;
    void OnRecipientAdded(wxSMTP& client, const wxString& address, int verdict) override;
    void OnDataSent(wxSMTP& client, int verdict) override;

private:
    struct Batch
    {
        std::unique_ptr<wxEmailMessage> message;
        std::unique_ptr<wxSMTP> client;
        wxArrayString recipients; // the whole envelope of the batch
        wxArrayString delivered;  // accepted in a session whose data was accepted
        wxArrayString accepted;   // accepted in the running or last session
        wxArrayString refused;    // refused in the last session
        wxArrayString refusals;   // the server's reply line to each of them
        wxString failure;         // why the last session failed, empty when it did not
        wxArrayString unsure;     // accepted in a session whose message may have been delivered
        wxString unsureWhy;       // why that session's verdict is not known
        bool dataSent = false;    // the server accepted the message in some session
    };

    Batch* Find(const wxSMTP& client);
    enum class Lines
    {
        All,
        NotSent,
        Unsure
    };
    wxArrayString FailureLines(Lines which) const;
    // The recipients of the batch that Retry would send to.
    static wxArrayString Missing(const Batch& batch);
    void StartBatch(Batch& batch, const wxArrayString& envelope);
    void Changed();

    wxEmailMessage m_base;
    std::vector<Batch> m_batches;
    MailServer m_server;
    std::shared_ptr<HostLookup> m_lookup; // the look-up of the sending under way
    int m_expected = 0;
    bool m_started = false;
    std::function<void()> m_onChange;
};
