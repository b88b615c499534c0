#include "mail/wxCmdlineProtocol.h"

namespace
{
const int g_socketId = 1;
const size_t g_readPiece = 256;
} // namespace

wxBEGIN_EVENT_TABLE(wxCmdlineProtocolSocketEventHandler, wxEvtHandler)
    EVT_SOCKET(g_socketId, wxCmdlineProtocolSocketEventHandler::OnSocketEvent)
    EVT_TIMER(wxID_ANY, wxCmdlineProtocolSocketEventHandler::OnTimer)
wxEND_EVENT_TABLE()

wxCmdlineProtocolSocketEventHandler::wxCmdlineProtocolSocketEventHandler(wxCmdlineProtocol& protocol)
    : m_protocol(protocol)
{
}

void wxCmdlineProtocolSocketEventHandler::OnSocketEvent(wxSocketEvent& event)
{
    m_protocol.OnSocketEvent(event);
}

void wxCmdlineProtocolSocketEventHandler::OnTimer(wxTimerEvent&)
{
    m_protocol.OnReplyTimeout();
}

wxCmdlineProtocol::wxCmdlineProtocol()
    : wxSocketClient(wxSOCKET_NOWAIT), m_handler(new wxCmdlineProtocolSocketEventHandler(*this)),
      m_timer(m_handler.get())
{
}

wxCmdlineProtocol::~wxCmdlineProtocol()
{
    m_timer.Stop();
    Notify(false);
    Close();
}

void wxCmdlineProtocol::SetHost(const wxString& host, const wxString& user, const wxString& password)
{
    m_host = host;
    m_user = user;
    m_password = password;
}

bool wxCmdlineProtocol::Connect()
{
    if (IsConnected())
        Close();
    m_inputBuffer.clear();
    SetTimeout(60);
    SetEventHandler(*m_handler, g_socketId);
    SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_CONNECTION_FLAG | wxSOCKET_LOST_FLAG);
    Notify(true);
    wxIPV4address address;
    if (m_host.empty() || !address.Hostname(m_host) || !address.Service(m_port))
        return false;
    WaitForReply();
    m_connectReported = false;
    // A loopback connect may succeed at once, and then no connection event ever comes.
    if (wxSocketClient::Connect(address, false))
        Connected();
    return true;
}

bool wxCmdlineProtocol::Write(const std::string& text)
{
    SetBlockingWrites(true);
    wxSocketClient::Write(text.data(), text.size());
    SetBlockingWrites(false);
    if (Error() || LastWriteCount() != text.size())
        return false;
    WaitForReply();
    return true;
}

void wxCmdlineProtocol::WaitForReply()
{
    m_timer.StartOnce(m_replyTimeout);
}

void wxCmdlineProtocol::SetBlockingWrites(bool blocking)
{
    SetFlags(blocking ? wxSOCKET_WAITALL | wxSOCKET_BLOCK : wxSOCKET_NOWAIT);
}

void wxCmdlineProtocol::StopWaiting()
{
    m_timer.Stop();
}

void wxCmdlineProtocol::OnReplyTimeout()
{
    OnTimeout();
}

void wxCmdlineProtocol::OnSocketEvent(wxSocketEvent& event)
{
    switch (event.GetSocketEvent())
    {
    case wxSOCKET_INPUT:
        OnInput();
        break;
    case wxSOCKET_CONNECTION:
        Connected();
        break;
    case wxSOCKET_LOST:
        OnConnectionLost();
        break;
    default:
        break;
    }
}

void wxCmdlineProtocol::Connected()
{
    if (m_connectReported)
        return;
    m_connectReported = true;
    wxSocketEvent event(g_socketId);
    event.m_event = wxSOCKET_CONNECTION;
    event.SetEventObject(this);
    OnConnect(event);
}

void wxCmdlineProtocol::OnInput()
{
    // The server's first words may be delivered before the connection event.
    Connected();
    char piece[g_readPiece];
    Read(piece, sizeof piece);
    m_inputBuffer.append(piece, LastReadCount());
    size_t end;
    while ((end = m_inputBuffer.find("\r\n")) != std::string::npos)
    {
        const std::string line = m_inputBuffer.substr(0, end);
        m_inputBuffer.erase(0, end + 2);
        EvaluateLine(line);
        // The line may have ended the session.
        if (!IsConnected())
            return;
    }
}
