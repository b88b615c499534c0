#include "mail/wxSMTP.h"

#include "mail/MailAddress.h"
#include "mail/MailText.h"
#include "mail/wxEmailMessage.h"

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
    void onResponse(wxSMTP& client, int code) const override
    {
        if (code == 250)
            client.OnDataSuccess();
        else
            client.Fail(wxSMTP::ErrorRefused);
    }
};

const InitialState g_initialState;
const ConnectedState g_connectedState;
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

// The reply code: the digits at the start of the line, 0 when there are none.
int ReplyCode(const std::string& line)
{
    int code = 0;
    for (char c : line)
    {
        if (c < '0' || c > '9')
            break;
        code = code * 10 + (c - '0');
    }
    return code;
}

// A multi-line reply longer than this is not an answer but a server that never stops talking.
const size_t g_maxContinuationLines = 100;

// "250-..." announces more lines of the same reply; only its last line, "250 ...", is judged.
bool IsContinuationLine(const std::string& line)
{
    return line.size() >= 4 && ReplyCode(line.substr(0, 3)) >= 100 && line[3] == '-';
}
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
    m_continuationLines = 0;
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
        Fail(ErrorConnection);
}

bool wxSMTP::Cancel()
{
    if (m_finished || m_dataStarted)
        return false;
    Fail(ErrorCancelled);
    return true;
}

void wxSMTP::EvaluateLine(const std::string& line)
{
    if (m_finished)
        return;
    m_lastReply = wxString(line.c_str(), wxConvISO8859_1);
    if (IsContinuationLine(line))
    {
        // The time-out runs on: the reply as a whole must come within it.
        if (++m_continuationLines > g_maxContinuationLines)
            Fail(ErrorReply);
        return;
    }
    m_continuationLines = 0;
    m_state->onResponse(*this, ReplyCode(line));
}

void wxSMTP::OnConnect(wxSocketEvent& event)
{
    if (!m_finished)
        m_state->onConnect(*this, event);
}

void wxSMTP::OnConnectionLost()
{
    if (!m_finished)
        Fail(ErrorConnection);
}

void wxSMTP::OnTimeout()
{
    if (!m_finished)
        Fail(ErrorTimeout);
}

void wxSMTP::OnOverlongLine()
{
    if (!m_finished)
        Fail(ErrorReply);
}

void wxSMTP::WriteCommand(const std::string& command)
{
    if (!Write(command))
        Fail(ErrorConnection);
}

void wxSMTP::SendHelo()
{
    ChangeState(g_heloState);
    WriteCommand("HELO localhost\r\n");
}

void wxSMTP::SendFrom()
{
    ChangeState(g_sendMailFromState);
    WriteCommand("MAIL FROM:<" + MailText::ToLatin1(m_sender) + ">\r\n");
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
    ChangeState(g_startDataState);
    WriteCommand("DATA\r\n");
}

void wxSMTP::SendData()
{
    ChangeState(g_dataState);
    m_dataStarted = true;
    m_nextPiece = 0;
    m_dataTime = std::time(nullptr);
    WriteData();
}

void wxSMTP::WriteData()
{
    while (!m_finished && !IsWriting() && m_nextPiece < m_message->GetPieceCount())
    {
        std::string piece;
        if (!m_message->EncodePiece(m_nextPiece++, m_dataTime, piece))
        {
            // Without its end line the server discards what it got once the connection closes.
            m_problem = _("An attachment could not be read.");
            Fail(ErrorMessage);
            return;
        }
        if (!Write(piece))
        {
            Fail(ErrorConnection);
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
    m_listener->OnRecipientAdded(*this, m_currentRecipient, 1);
}

void wxSMTP::OnRecipientError()
{
    m_listener->OnRecipientAdded(*this, m_currentRecipient, 0);
}

void wxSMTP::OnDataSuccess()
{
    m_finished = true;
    StopTimer();
    m_listener->OnDataSent(*this, 1);
}

void wxSMTP::Fail(Error error)
{
    if (m_finished)
        return;
    m_finished = true;
    StopTimer();
    Close();
    m_listener->OnSocketError(*this, error);
}
