#include "mail/wxSMTP.h"

#include "mail/MailText.h"
#include "mail/wxEmailMessage.h"

#include <wx/sckstrm.h>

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
    wxRecipientsIterator recipients = message->GetRecipientsIterator();
    while (recipients.HasNext())
        m_recipients.push_back(recipients.GetNext());
    m_nextRecipient = 0;
    m_finished = false;
    m_lastReply.clear();
    ChangeState(g_initialState);
    if (!Connect())
        Fail(ErrorConnection);
}

void wxSMTP::EvaluateLine(const std::string& line)
{
    if (m_finished)
        return;
    m_lastReply = wxString(line.c_str(), wxConvISO8859_1);
    if (IsContinuationLine(line))
    {
        WaitForReply();
        return;
    }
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
    WriteCommand("MAIL FROM:<" + MailText::ToLatin1(m_message->GetFrom()) + ">\r\n");
}

void wxSMTP::SendNextRecipient()
{
    if (m_nextRecipient < m_recipients.size())
    {
        m_currentRecipient = m_recipients[m_nextRecipient++];
        ChangeState(g_rcptListState);
        WriteCommand("RCPT TO:<" + MailText::ToLatin1(m_currentRecipient) + ">\r\n");
        return;
    }
    ChangeState(g_startDataState);
    WriteCommand("DATA\r\n");
}

void wxSMTP::SendData()
{
    ChangeState(g_dataState);
    wxSocketOutputStream out(*this);
    SetBlockingWrites(true);
    const bool written = m_message->Encode(out);
    SetBlockingWrites(false);
    if (!written)
    {
        // Without its end line the server discards what it got once the connection closes.
        Fail(wxSocketBase::Error() ? ErrorConnection : ErrorMessage);
        return;
    }
    WaitForReply();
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
    StopWaiting();
    m_listener->OnDataSent(*this, 1);
}

void wxSMTP::Fail(Error error)
{
    if (m_finished)
        return;
    m_finished = true;
    StopWaiting();
    Close();
    m_listener->OnSocketError(*this, error);
}
