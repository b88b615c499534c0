#include "mail/wxSMTP.h"

#include "mail/HostLookup.h"
#include "mail/MailAddress.h"
#include "mail/MailText.h"
#include "mail/SmtpReply.h"
#include "mail/wxEmailMessage.h"

#include <wx/log.h>
#include <wx/translation.h>

wxSMTPListener g_nullListener;

void wxSMTPListener::OnSocketError(wxSMTP&, int) {}
void wxSMTPListener::OnRecipientAdded(wxSMTP&, const wxString&, int) {}
void wxSMTPListener::OnDataSent(wxSMTP&, int) {}

void MailState::onConnect(wxSMTP&, wxSocketEvent&) const {}
void MailState::onResponse(wxSMTP&, int) const {}

namespace
{
// A final reply that is not the one awaited ends the session: the server would refuse every
// later command anyway, and the user must learn that nothing went out.
class InitialState : public MailState
{
public:
    void onConnect(wxSMTP& client, wxSocketEvent& event) const override;
};

class ConnectedState : public MailState
{
public:
    void onResponse(wxSMTP& client, int code) const override
    {
        if (code == 220)
            client.SendEhlo();
        else
            client.Fail(wxSMTP::ErrorRefused);
    }
};

class EhloState : public MailState
{
public:
    void onResponse(wxSMTP& client, int code) const override
    {
        // A server of the old kind refuses EHLO as a command it does not know, and takes HELO.
        if (code == 250)
            client.OnEhloAccepted();
        else if (code >= 500 && code < 600)
            client.SendHelo();
        else
            client.Fail(wxSMTP::ErrorRefused);
    }
};

class HeloState : public MailState
{
public:
    void onResponse(wxSMTP& client, int code) const override
    {
        if (code == 250)
            client.SendFrom();
        else
            client.Fail(wxSMTP::ErrorRefused);
    }
};

class SendMailFromState : public MailState
{
public:
    void onResponse(wxSMTP& client, int code) const override
    {
        if (code == 250)
            client.SendNextRecipient();
        else
            client.Fail(wxSMTP::ErrorRefused);
    }
};

class RcptListState : public MailState
{
public:
    void onResponse(wxSMTP& client, int code) const override
    {
        // 421: the server is closing the session, which is not the recipient's fault.
        if (code == 421)
        {
            client.Fail(wxSMTP::ErrorRefused);
            return;
        }
        if (code == 250 || code == 251)
            client.OnRecipientSuccess();
        else
            client.OnRecipientError();
        client.SendNextRecipient();
    }
};

class StartDataState : public MailState
{
public:
    void onResponse(wxSMTP& client, int code) const override
    {
        if (code == 354)
            client.SendData();
        else
            client.Fail(wxSMTP::ErrorRefused);
    }
};

class DataState : public MailState
{
public:
    void onResponse(wxSMTP& client, int code) const override { client.OnDataAnswer(code); }
};

const InitialState g_initialState;
const ConnectedState g_connectedState;
const EhloState g_ehloState;
const HeloState g_heloState;
const SendMailFromState g_sendMailFromState;
const RcptListState g_rcptListState;
const StartDataState g_startDataState;
const DataState g_dataState;

void InitialState::onConnect(wxSMTP& client, wxSocketEvent& event) const
{
    if (event.GetSocketEvent() == wxSOCKET_CONNECTION)
        client.ChangeState(g_connectedState);
}

// A multi-line reply longer than this is not an answer but a server that never stops talking.
const size_t g_maxContinuationLines = 100;
// How long the end line of the text waits once the rest has reached the server: a server that
// answers what it has read so far, before the end, does it within this.
const int g_endLinePauseMs = 100;
// How often the end line asks the socket whether the server has the rest yet.
const int g_unacknowledgedPollMs = 10;
// How long the answer to QUIT is waited for once the verdict is in: it changes nothing, and the
// server is left the courtesy of a moment only.
const int g_quitWaitMs = 1000;
} // namespace

wxSMTP::wxSMTP(wxSMTPListener* listener)
    : m_state(&g_initialState), m_listener(listener ? listener : &g_nullListener)
{
}

void wxSMTP::Send(const wxEmailMessage* message)
{
    if (!message)
        return;
    m_message = message;
    m_recipients.clear();
    m_envelope.clear();
    m_nextRecipient = 0;
    m_finished = false;
    m_dataStarted = false;
    m_endHeld = false;
    m_endPaused = false;
    m_unacknowledged = 0;
    m_endHanded = false;
    m_quitting = false;
    m_acceptedCount = 0;
    m_deliveryUnknown = false;
    m_replyLines.clear();
    m_lastCommand.clear();
    m_eightBitMime = false;
    m_writer.reset();
    m_lastReply.clear();
    m_problem.clear();
    ChangeState(g_initialState);
    wxRecipientsIterator recipients = message->GetRecipientsIterator();
    while (recipients.HasNext())
        m_recipients.push_back(recipients.GetNext());

    // The envelope carries bare addresses; a header or address that cannot go out stops
    // everything before a single byte is sent.
    MailAddress mailbox;
    if (!message->CheckHeaders(m_problem) || !MailAddress::Parse(message->GetFrom(), mailbox))
    {
        Fail(ErrorMessage);
        return;
    }
    m_sender = mailbox.address;
    for (const wxString& recipient : m_recipients)
    {
        MailAddress::Parse(recipient, mailbox);
        m_envelope.push_back(mailbox.address);
    }
    if (!Connect())
    {
        m_problem = _("no mail server is set in the options");
        Fail(ErrorConnection);
    }
}

bool wxSMTP::Cancel()
{
    if (m_quitting)
    {
        EndQuit();
        return false;
    }
    if (m_finished || IsDataWritten())
        return false;
    Fail(ErrorCancelled);
    return true;
}

void wxSMTP::EvaluateLine(const std::string& line)
{
    if (m_quitting)
    {
        // Whatever it is, the answer to QUIT tells nothing of the message.
        EndQuit();
        return;
    }
    if (m_finished)
        return;
    m_lastReply = ShownServerLine(line);
    SmtpReplyLine reply;
    if (!ParseSmtpReplyLine(line, reply))
    {
        m_problem = wxString::Format(_("the mail server sent a line that is not a reply %s: \"%s\""), Stage(),
                                     ShownServerLine(line));
        Fail(ErrorProtocol);
        return;
    }
    // A reply answers the command before it. One that came before that command had gone, or
    // before the end of the message text, answers something else: taken as the verdict, it
    // would say the message was accepted before the server had seen it.
    if (ArrivedBeforeLastWrite() || IsWriting() || (m_dataStarted && !IsDataWritten()))
    {
        const wxString what = m_dataStarted ? _("the whole message text") : wxString(m_lastCommand);
        m_problem = wxString::Format(_("the mail server answered before %s was sent: \"%s\""), what,
                                     ShownServerLine(line));
        Fail(ErrorProtocol);
        return;
    }
    m_replyLines.push_back(reply.text);
    // Only the last line of a reply is judged.
    if (reply.more)
    {
        // The time-out runs on: the reply as a whole must come within it.
        if (m_replyLines.size() > g_maxContinuationLines)
            Fail(ErrorReply);
        return;
    }
    m_state->onResponse(*this, reply.code);
    m_replyLines.clear();
}

void wxSMTP::OnConnect(wxSocketEvent& event)
{
    if (!m_finished)
        m_state->onConnect(*this, event);
}

wxString wxSMTP::Stage() const
{
    if (!HasConnected())
        return wxString::Format(_("while connecting to %s, port %u"), GetHost(), unsigned(GetPort()));
    if (m_lastCommand.empty())
        return _("before greeting");
    if (!m_dataStarted)
        return wxString::Format(_("after %s"), m_lastCommand);
    if (!IsDataWritten())
        return _("while the message text was being sent");
    return _("after the whole message text was sent");
}

wxString wxSMTP::NoAddressAnswered() const
{
    wxString failures;
    for (const wxString& failure : GetAddressFailures())
        failures += (failures.empty() ? "" : "; ") + failure;
    return wxString::Format(_("none of the %u addresses of %s, port %u, answered: %s"),
                            unsigned(GetAddressCount()), GetHost(), unsigned(GetPort()), failures);
}

void wxSMTP::OnConnectionLost()
{
    if (m_quitting)
        EndQuit();
    if (m_finished)
        return;
    if (!HasHeard() && GetAddressCount() > 1)
    {
        m_problem = NoAddressAnswered();
        Fail(ErrorConnection);
        return;
    }
    // After the whole text, the line stands alone: there was a connection, and it was closed.
    if (IsDataWritten())
    {
        m_problem = _("the mail server closed the connection") + " " + Stage();
        Fail(ErrorConnection);
        return;
    }
    m_problem = HasConnected()
                    ? _("the mail server closed the connection") + " " + Stage()
                    : wxString::Format(_("%s, port %u, could not be reached"), GetHost(), unsigned(GetPort()));
    Fail(ErrorConnection);
}

void wxSMTP::OnTimeout()
{
    if (m_quitting)
        EndQuit();
    if (m_finished)
        return;
    if (IsLookingUp())
    {
        m_problem = HostLookup::NoAnswerProblem(GetHost());
        Fail(ErrorConnection);
        return;
    }
    if (!HasHeard() && GetAddressCount() > 1)
    {
        m_problem = NoAddressAnswered();
        Fail(ErrorConnection);
        return;
    }
    if (IsLineCut())
    {
        m_lastReply = ShownServerLine(GetUnfinishedLine());
        Fail(ErrorReply);
        return;
    }
    m_problem = Stage();
    Fail(ErrorTimeout);
}

void wxSMTP::OnLookupFailed(const HostLookup& lookup)
{
    if (m_finished)
        return;
    m_problem = lookup.GetProblem();
    Fail(ErrorConnection);
}

void wxSMTP::OnHandlerFault(const wxString& what)
{
    if (m_finished)
    {
        // The session had reported its end when the error came: the user still learns of it.
        m_quitting = false;
        Close();
        wxLogError(_("The mail session with %s met an error after it ended: %s"), GetHost(), what);
        return;
    }
    m_problem = wxString::Format(_("the mail client stopped on an error %s: %s"), Stage(), what);
    Fail(ErrorFault);
}

void wxSMTP::WriteCommand(const std::string& command)
{
    m_lastCommand = command.substr(0, command.find_first_of(":\r"));
    if (!Write(command))
        OnConnectionLost();
}

void wxSMTP::SendEhlo()
{
    ChangeState(g_ehloState);
    WriteCommand("EHLO localhost\r\n");
}

void wxSMTP::SendHelo()
{
    ChangeState(g_heloState);
    WriteCommand("HELO localhost\r\n");
}

void wxSMTP::OnEhloAccepted()
{
    // The first line greets; each further line names one extension, its keyword first.
    for (size_t i = 1; i < m_replyLines.size(); ++i)
    {
        const wxString keyword = wxString(m_replyLines[i].c_str(), wxConvISO8859_1).BeforeFirst(' ');
        if (keyword.IsSameAs("8BITMIME", false))
            m_eightBitMime = true;
    }
    SendFrom();
}

void wxSMTP::SendFrom()
{
    ChangeState(g_sendMailFromState);
    const std::string body = m_eightBitMime && m_message->HasEightBitBody() ? " BODY=8BITMIME" : "";
    WriteCommand("MAIL FROM:<" + MailText::ToLatin1(m_sender) + ">" + body + "\r\n");
}

void wxSMTP::SendNextRecipient()
{
    if (m_nextRecipient < m_recipients.size())
    {
        m_currentRecipient = m_recipients[m_nextRecipient];
        const wxString address = m_envelope[m_nextRecipient++];
        ChangeState(g_rcptListState);
        WriteCommand("RCPT TO:<" + MailText::ToLatin1(address) + ">\r\n");
        return;
    }
    if (m_acceptedCount == 0)
    {
        // Every recipient refused: a message that went out now would go to nobody, or to whom
        // the server chose.
        if (m_recipients.empty())
        {
            m_problem = _("the message has no recipient");
            Fail(ErrorMessage);
        }
        else
            Finish(false);
        return;
    }
    ChangeState(g_startDataState);
    WriteCommand("DATA\r\n");
}

void wxSMTP::SendData()
{
    ChangeState(g_dataState);
    m_dataStarted = true;
    m_writer.reset(new wxEmailMessage::Writer(*m_message, std::time(nullptr), m_eightBitMime));
    WriteData();
}

bool wxSMTP::IsDataWritten() const
{
    return m_endHanded && !IsWriting();
}

void wxSMTP::WriteData()
{
    size_t handed = 0;
    while (!m_finished && !IsWriting() && !m_endHanded)
    {
        if (m_endHeld)
        {
            // The end line goes once the server, holding all the rest, has had its moment to
            // answer too early.
            if (IsWriteLaterPending())
                return;
            if (!m_endPaused)
            {
                // The socket takes megabytes at once: the text has left the program long before
                // the server has it, and an answer to part of it may still be on its way. The
                // time-out restarts whenever the server takes more, as it does for every write.
                const size_t unacknowledged = GetUnacknowledgedCount();
                if (unacknowledged > 0)
                {
                    if (m_unacknowledged > 0 && unacknowledged < m_unacknowledged)
                        RestartTimer();
                    m_unacknowledged = unacknowledged;
                    WriteLater(g_unacknowledgedPollMs);
                    return;
                }
                m_endPaused = true;
                WriteLater(g_endLinePauseMs);
                return;
            }
            // Whatever the server has sent by now is read first: a reply now answers nothing yet
            // sent, and without the end line the server keeps nothing.
            TakeWaitingInput();
            if (m_finished)
                return;
            m_endHanded = true;
            if (!Write(".\r\n"))
                OnConnectionLost();
            return;
        }
        // A server that takes everything at once would otherwise keep the window waiting
        // until the last attachment had gone out.
        if (handed >= TurnBytes)
        {
            WriteLater();
            return;
        }
        std::string piece;
        if (!m_writer->Next(piece))
        {
            // Without its end line the server discards what it got once the connection closes.
            m_problem = _("An attachment could not be read.");
            Fail(ErrorMessage);
            return;
        }
        if (m_writer->IsDone())
        {
            // The last piece ends in the end line, which goes on its own after a pause.
            piece.resize(piece.size() - 3);
            m_endHeld = true;
        }
        handed += piece.size();
        if (!Write(piece))
        {
            OnConnectionLost();
            return;
        }
    }
}

void wxSMTP::OnWritten()
{
    if (m_dataStarted && !m_finished)
        WriteData();
}

void wxSMTP::OnRecipientSuccess()
{
    ++m_acceptedCount;
    m_listener->OnRecipientAdded(*this, m_currentRecipient, 1);
}

void wxSMTP::OnRecipientError()
{
    m_listener->OnRecipientAdded(*this, m_currentRecipient, 0);
}

void wxSMTP::OnDataAnswer(int code)
{
    // A positive completion takes the message, a refusal refuses it; an intermediate reply
    // answers nothing the server was asked.
    if (code < 300 || code >= 400)
    {
        Finish(code < 300);
        return;
    }
    m_problem = wxString::Format(_("the mail server's answer to the whole message text is no verdict: \"%s\""),
                                 m_lastReply);
    Fail(ErrorProtocol);
}

void wxSMTP::OnDataSuccess()
{
    Finish(true);
}

void wxSMTP::Finish(bool taken)
{
    if (m_finished)
        return;
    m_finished = true;
    m_deliveryUnknown = false;
    StopTimer();
    Quit();
    if (taken)
        m_listener->OnDataSent(*this, 1);
    else
        m_listener->OnSocketError(*this, ErrorRefused);
}

void wxSMTP::Quit()
{
    m_quitting = true;
    LimitTimeout(g_quitWaitMs);
    m_lastCommand = "QUIT";
    if (Write("QUIT\r\n"))
        RestartTimer();
    else
        EndQuit();
}

void wxSMTP::EndQuit()
{
    m_quitting = false;
    StopTimer();
    Close();
}

void wxSMTP::Fail(Error error)
{
    if (m_finished)
        return;
    m_finished = true;
    // Once the end line has gone, only the server's answer tells whether it kept the message.
    m_deliveryUnknown = IsDataWritten() && error != ErrorRefused;
    StopTimer();
    Close();
    m_listener->OnSocketError(*this, error);
}
