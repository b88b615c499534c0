#pragma once

#include "mail/wxCmdlineProtocol.h"
#include "mail/wxEmailMessage.h"

#include <wx/arrstr.h>

#include <ctime>

#include <memory>
#include <string>
#include <vector>

class wxSMTP;

// What an SMTP client reports. Each call names the client, so that one listener can follow
// several sessions.
class wxSMTPListener
{
public:
    virtual ~wxSMTPListener() = default;
    // The session failed before the message data was accepted; the error is a wxSMTP::Error.
    // Reported at most once, and nothing is reported by that client afterwards.
    virtual void OnSocketError(wxSMTP& client, int error);
    // The server's verdict on one RCPT TO: 1 accepted, 0 refused.
    virtual void OnRecipientAdded(wxSMTP& client, const wxString& address, int verdict);
    // The server accepted the message data.
    virtual void OnDataSent(wxSMTP& client, int verdict);
};

extern wxSMTPListener g_nullListener;

class MailState
{
public:
    virtual ~MailState() = default;
    virtual void onConnect(wxSMTP& client, wxSocketEvent& event) const;
    virtual void onResponse(wxSMTP& client, int code) const;
};

// Sends one message to all its envelope recipients over one connection: greeting, EHLO (HELO
// when the server refuses it), MAIL FROM, one RCPT TO per recipient, DATA, the message text and
// QUIT, one command at a time. The body goes out 8-bit only to a server that announces 8BITMIME.
// No DATA follows when the server refused every recipient. The verdict on the message is the
// server's answer to its end line, reported as soon as it is read: what comes after it (the
// answer to QUIT, a close, anything else) never changes it. The end line waits until the
// server's side has acknowledged the rest of the text, then a moment more, so that a server that
// answers before it has the whole text shows it while the end line can still be kept back; what
// the server's machine has taken and the server not yet read is beyond what the client can see.
class wxSMTP : public wxCmdlineProtocol
{
public:
    enum Error
    {
        ErrorConnection = 1, // no connection, or the connection was lost
        ErrorTimeout,        // the server stopped answering
        ErrorRefused,        // the server refused the session, a command or the message
        ErrorMessage,        // the message cannot be sent as it stands (see GetProblem)
        ErrorReply,          // the server's answer never ended
        ErrorCancelled,      // stopped by Cancel before the message went out
        ErrorProtocol,       // the server sent a line that is not a reply, or a reply before what it
                             // answers was sent (see GetProblem)
        ErrorFault           // the client itself met an error (see GetProblem)
    };

    // What one turn of the event loop hands to the socket of the message text at most, plus
    // the piece that crosses it; then the window has its turn.
    static constexpr size_t TurnBytes = 256 * 1024;

    explicit wxSMTP(wxSMTPListener* listener = nullptr);

    // The message must outlive the client. A null message is ignored. A message whose headers
    // or addresses are refused by the message itself fails at once, before any connection.
    void Send(const wxEmailMessage* message);
    // Ends a session whose message has not gone out whole, reporting ErrorCancelled: a server
    // that never got the end line discards what it got. Once the verdict is in, ends the wait for
    // the answer to QUIT. False when nothing was cancelled: the session had ended, or the whole
    // message has gone out and awaits the server's verdict.
    bool Cancel();

    const wxArrayString& GetRecipients() const { return m_recipients; }
    // The last reply line received, as the user may read it, for telling why a session failed.
    const wxString& GetLastReply() const { return m_lastReply; }
    // Why the session failed, in the user's words: why the message could not be sent for
    // ErrorMessage, what the connection or the server did for ErrorConnection, ErrorTimeout and
    // ErrorProtocol, what went wrong for ErrorFault.
    const wxString& GetProblem() const { return m_problem; }
    // Whether the session has reported its end; it may still wait a moment for the answer to
    // QUIT, which changes nothing.
    bool IsFinished() const { return m_finished; }
    // Whether the server announced 8BITMIME in its answer to EHLO.
    bool TakesEightBit() const { return m_eightBitMime; }
    // Whether the session failed after the whole message text had gone out, without an answer
    // to it that could be read: the server may have kept the message.
    bool MayHaveBeenDelivered() const { return m_deliveryUnknown; }
    // Whether the server answered on the connection (its greeting at least) before it failed.
    bool HasAnswered() const { return HasHeard(); }
    // Whether the server (one of its addresses) took the connection, answered or not.
    bool HasReachedServer() const { return HasConnectedAny(); }

    void ChangeState(const MailState& state) { m_state = &state; }
    void SendEhlo();
    void SendHelo();
    // Takes the extensions the server announced in its answer to EHLO.
    void OnEhloAccepted();
    void SendFrom();
    void SendNextRecipient();
    void SendData();
    void OnRecipientSuccess();
    void OnRecipientError();
    // The server's answer to the end of the text: the verdict on the message.
    void OnDataAnswer(int code);
    void OnDataSuccess();
    // Ends the session and reports the failure once.
    void Fail(Error error);

protected:
    void EvaluateLine(const std::string& line) override;
    void OnConnect(wxSocketEvent& event) override;
    void OnConnectionLost() override;
    void OnTimeout() override;
    void OnLookupFailed(const HostLookup& lookup) override;
    void OnWritten() override;
    void OnHandlerFault(const wxString& what) override;

private:
    void WriteCommand(const std::string& command);
    // Writes pieces of the message text while the socket takes them at once, at most a turn's
    // worth.
    void WriteData();
    // Whether the end line of the message text has been handed to the socket.
    bool IsDataWritten() const;
    // What the session was doing when the connection ended or the time ran out.
    wxString Stage() const;
    // Why none of the host's several addresses could be used.
    wxString NoAddressAnswered() const;
    // Says QUIT and waits a moment for its answer, which changes nothing, before closing.
    void Quit();
    void EndQuit();
    // Ends the session and reports the verdict, taken or refused, on a message or on its
    // recipients.
    void Finish(bool taken);
    const MailState* m_state;
    wxSMTPListener* m_listener;
    const wxEmailMessage* m_message = nullptr;
    size_t m_nextRecipient = 0;
    wxString m_currentRecipient;
    wxArrayString m_recipients; // as the message holds them, for the reports
    wxArrayString m_envelope;   // the bare addresses of the same recipients
    wxString m_sender;          // the bare address of the sender
    wxString m_lastReply;
    wxString m_problem;
    std::vector<std::string> m_replyLines; // the texts of the lines of the reply being received
    std::string m_lastCommand;             // its first word, for telling what failed
    bool m_eightBitMime = false;
    bool m_dataStarted = false;
    bool m_endHeld = false;   // the text but its end line has been handed; the end line waits
    bool m_endPaused = false; // the server's side has all of it, and the end line's pause runs
    size_t m_unacknowledged = 0; // of the text, what the server's side had not acknowledged yet
    bool m_endHanded = false; // the end line of the text has been handed to the socket
    bool m_quitting = false;  // the verdict is reported; the answer to QUIT is awaited
    size_t m_acceptedCount = 0; // recipients the server accepted
    bool m_deliveryUnknown = false;
    std::unique_ptr<wxEmailMessage::Writer> m_writer;
    bool m_finished = false;
};

using ArrayOfSMTPs = std::vector<std::unique_ptr<wxSMTP>>;
