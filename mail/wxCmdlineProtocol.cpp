#include "mail/wxCmdlineProtocol.h"

#include "mail/HostLookup.h"

#include <wx/log.h>
#include <wx/translation.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
const int g_socketId = 1;
const int g_timeoutTimerId = 1;
const int g_writeTimerId = 2;
const int g_addressTimerId = 3;
const size_t g_readPiece = 256;
// What one input notification reads at most: a server that never stops sending must not keep
// the window from its turn.
const size_t g_readTurn = 64 * 1024;
// The socket takes at most this much per write call.
const size_t g_writePiece = 64 * 1024;
// A reply line is at most 512 characters by the mail rules; of one far longer, only this much of
// its start is kept, which holds its code and what the user may read of it.
const size_t g_maxLine = 4096;
} // namespace

wxBEGIN_EVENT_TABLE(wxCmdlineProtocolSocketEventHandler, wxEvtHandler)
    EVT_SOCKET(g_socketId, wxCmdlineProtocolSocketEventHandler::OnSocketEvent)
    EVT_TIMER(g_timeoutTimerId, wxCmdlineProtocolSocketEventHandler::OnTimer)
    EVT_TIMER(g_writeTimerId, wxCmdlineProtocolSocketEventHandler::OnWriteTimer)
    EVT_TIMER(g_addressTimerId, wxCmdlineProtocolSocketEventHandler::OnAddressTimer)
wxEND_EVENT_TABLE()

wxCmdlineProtocolSocketEventHandler::wxCmdlineProtocolSocketEventHandler(wxCmdlineProtocol& protocol)
    : m_protocol(protocol)
{
}

void wxCmdlineProtocolSocketEventHandler::Guarded(const std::function<void()>& handler)
{
    wxString what;
    try
    {
        handler();
        return;
    }
    catch (const std::exception& e)
    {
        what = wxString::FromUTF8(e.what());
    }
    catch (...)
    {
        what = _("an unknown error");
    }
    // Ending the session reports it, and the listener may throw in turn.
    try
    {
        m_protocol.OnHandlerFault(what);
    }
    catch (...)
    {
        m_protocol.Close();
        wxLogError(_("A mail session ended on an error: %s"), what);
    }
}

void wxCmdlineProtocolSocketEventHandler::OnSocketEvent(wxSocketEvent& event)
{
    Guarded([&] { m_protocol.OnSocketEvent(event); });
}

void wxCmdlineProtocolSocketEventHandler::OnTimer(wxTimerEvent&)
{
    Guarded([&] { m_protocol.OnTimer(); });
}

void wxCmdlineProtocolSocketEventHandler::OnWriteTimer(wxTimerEvent&)
{
    Guarded([&] { m_protocol.OnWriteTimer(); });
}

void wxCmdlineProtocolSocketEventHandler::OnAddressTimer(wxTimerEvent&)
{
    Guarded([&] { m_protocol.OnAddressTimer(); });
}

wxCmdlineProtocol::wxCmdlineProtocol()
    : wxSocketClient(wxSOCKET_NOWAIT), m_handler(new wxCmdlineProtocolSocketEventHandler(*this)),
      m_timer(m_handler.get(), g_timeoutTimerId), m_writeTimer(m_handler.get(), g_writeTimerId),
      m_addressTimer(m_handler.get(), g_addressTimerId)
{
}

wxCmdlineProtocol::~wxCmdlineProtocol()
{
    ForgetPeer();
    m_timer.Stop();
    m_writeTimer.Stop();
    m_addressTimer.Stop();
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
    StopLookupWait();
    m_inputBuffer.clear();
    m_lineCut = false;
    m_earlyInput = 0;
    m_output.clear();
    m_written = 0;
    m_handed = 0;
    m_connectReported = false;
    m_anyConnected = false;
    m_heard = false;
    m_timeoutLimit = 0;
    m_addresses.clear();
    m_nextAddress = 0;
    m_addressFailures.clear();
    m_addressTimer.Stop();
    if (m_host.empty())
        return false;
    if (!m_lookup || m_lookup->GetHost() != m_host)
        m_lookup = HostLookup::Start(m_host);
    RestartTimer();
    if (m_lookup->GetOutcome() == HostLookup::Pending)
        m_lookupWait = m_lookup->Wait([this] {
            m_lookupWait = 0;
            m_handler->Guarded([this] { OnLookupAnswer(); });
        });
    else
        OnLookupAnswer();
    return true;
}

void wxCmdlineProtocol::OnLookupAnswer()
{
    if (m_lookup->GetOutcome() != HostLookup::Found || m_lookup->GetAddresses().empty())
    {
        OnLookupFailed(*m_lookup);
        return;
    }
    m_addresses = m_lookup->GetAddresses();
    m_nextAddress = 0;
    ConnectNext();
}

void wxCmdlineProtocol::ConnectNext()
{
    const wxString text = m_addresses[m_nextAddress++];
    std::unique_ptr<wxIPaddress> address;
    if (text.Contains(":"))
        address.reset(new wxIPV6address);
    else
        address.reset(new wxIPV4address);
    if (!address->Hostname(text) || !address->Service(m_port))
    {
        if (GiveUpAddress(_("could not be used")))
            ConnectNext();
        else
            OnConnectionLost();
        return;
    }
    m_inputBuffer.clear();
    m_lineCut = false;
    m_earlyInput = 0;
    m_connectReported = false;
    m_heard = false;
    ++m_attempt;
    if (m_nextAddress < m_addresses.size())
    {
        // What is left of the time-out is shared by the addresses still to try.
        const long long left =
            m_timeout - std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              m_timerStarted)
                            .count();
        m_addressTimer.StartOnce(int(std::max(1LL, left / (long long)(m_addresses.size() - m_nextAddress + 1))));
    }
    SetFlags(wxSOCKET_NOWAIT);
    SetEventHandler(*m_handler, g_socketId);
    SetClientData(reinterpret_cast<void*>(m_attempt));
    SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_OUTPUT_FLAG | wxSOCKET_CONNECTION_FLAG | wxSOCKET_LOST_FLAG);
    Notify(true);
    ForgetPeer();
    // A loopback connect may succeed at once, and then no connection event ever comes.
    const bool connected = wxSocketClient::Connect(*address, false);
    // The toolkit closes its socket when the connection is lost, before saying so: a copy of it
    // tells afterwards whether the server had been reached.
    if (!connected && GetSocket() != wxSOCKET_T(-1))
        m_peerWatch = fcntl(GetSocket(), F_DUPFD_CLOEXEC, 0);
    if (connected)
        Connected();
}

bool wxCmdlineProtocol::GiveUpAddress(const wxString& what)
{
    m_addressTimer.Stop();
    m_addressFailures.push_back(m_addresses[m_nextAddress - 1] + " " + what);
    ForgetPeer();
    if (m_nextAddress >= m_addresses.size())
        return false;
    wxSocketClient::Close();
    return true;
}

void wxCmdlineProtocol::OnAddressTimer()
{
    if (m_heard || m_nextAddress >= m_addresses.size())
        return;
    GiveUpAddress(m_connectReported ? _("did not answer before greeting") : _("did not take the connection"));
    ConnectNext();
}

void wxCmdlineProtocol::StopLookupWait()
{
    if (m_lookupWait != 0 && m_lookup)
        m_lookup->StopWaiting(m_lookupWait);
    m_lookupWait = 0;
}

bool wxCmdlineProtocol::Close()
{
    ForgetPeer();
    StopLookupWait();
    return wxSocketClient::Close();
}

bool wxCmdlineProtocol::Write(const std::string& text)
{
    // What the server sent so far, and has not been read yet, cannot answer this.
    m_earlyInput = m_inputBuffer.size();
    m_handed += text.size();
    m_output += text;
    return Flush();
}

bool wxCmdlineProtocol::Flush()
{
    bool wrote = false;
    while (IsWriting())
    {
        wxSocketClient::Write(m_output.data() + m_written, std::min(m_output.size() - m_written, g_writePiece));
        const size_t count = LastWriteCount();
        if (count > 0)
        {
            m_written += count;
            wrote = true;
            continue;
        }
        if (LastError() == wxSOCKET_WOULDBLOCK || LastError() == wxSOCKET_NOERROR)
            break; // the output notification tells when the socket takes more
        return false;
    }
    if (!IsWriting())
    {
        // An attachment's text can be large: let it go once written.
        std::string().swap(m_output);
        m_written = 0;
    }
    if (wrote)
        RestartTimer();
    return true;
}

size_t wxCmdlineProtocol::GetUnacknowledgedCount() const
{
    // A socket that is gone has nothing more to send: its next write says so.
    int count = 0;
    if (GetSocket() == wxSOCKET_T(-1) || ioctl(GetSocket(), SIOCOUTQ, &count) != 0 || count < 0)
        return 0;
    return size_t(count);
}

void wxCmdlineProtocol::RestartTimer()
{
    m_timerStarted = std::chrono::steady_clock::now();
    m_timer.StartOnce(m_timeoutLimit > 0 ? std::min(m_timeout, m_timeoutLimit) : m_timeout);
}

void wxCmdlineProtocol::LimitTimeout(int milliseconds)
{
    m_timeoutLimit = milliseconds;
}

void wxCmdlineProtocol::StopTimer()
{
    m_timer.Stop();
    m_addressTimer.Stop();
}

void wxCmdlineProtocol::WriteLater(int milliseconds)
{
    // A timer, not a queued call: the toolkit runs queued calls one after another until none is
    // left, while between two timer events it repaints and takes the user's input.
    if (!m_writeTimer.IsRunning())
        m_writeTimer.StartOnce(std::max(milliseconds, 1));
}

void wxCmdlineProtocol::OnWriteTimer()
{
    OnWritten();
}

void wxCmdlineProtocol::OnTimer()
{
    m_addressTimer.Stop();
    if (!m_heard && !m_addresses.empty() && m_addressFailures.size() < m_nextAddress)
        m_addressFailures.push_back(m_addresses[m_nextAddress - 1] + " " +
                                    (m_connectReported ? _("did not answer before greeting")
                                                       : _("did not take the connection")));
    OnTimeout();
}

void wxCmdlineProtocol::OnSocketEvent(wxSocketEvent& event)
{
    // What an address given up still had to say is no longer heard.
    if (reinterpret_cast<size_t>(event.GetClientData()) != m_attempt)
        return;
    switch (event.GetSocketEvent())
    {
    case wxSOCKET_INPUT:
        OnInput();
        break;
    case wxSOCKET_OUTPUT:
        if (!IsWriting())
            break;
        if (!Flush())
            OnConnectionLost();
        else if (!IsWriting())
            OnWritten();
        break;
    case wxSOCKET_CONNECTION:
        Connected();
        break;
    case wxSOCKET_LOST:
        // A server that takes the connection and closes it at once may have its close told
        // before the connection: only the socket knows whether it had reached the server.
        if (!m_connectReported && HadPeer())
            m_connectReported = m_anyConnected = true;
        ForgetPeer();
        if (!m_heard && !m_addresses.empty())
        {
            if (GiveUpAddress(m_connectReported ? _("closed the connection before greeting")
                                                : _("could not be reached")))
            {
                ConnectNext();
                break;
            }
        }
        OnConnectionLost();
        break;
    default:
        break;
    }
}

void wxCmdlineProtocol::Connected()
{
    ForgetPeer();
    if (m_connectReported)
        return;
    m_connectReported = m_anyConnected = true;
    wxSocketEvent event(g_socketId);
    event.m_event = wxSOCKET_CONNECTION;
    event.SetEventObject(this);
    OnConnect(event);
}

bool wxCmdlineProtocol::HadPeer() const
{
    if (m_peerWatch < 0)
        return false;
    // Once the toolkit has closed its socket, the connection is gone either way; but a server
    // that was reached answered the connection's first segment, where one that refused it only
    // reset it: the socket received at least two segments.
    tcp_info info{};
    socklen_t length = sizeof info;
    return getsockopt(m_peerWatch, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && info.tcpi_segs_in >= 2;
}

void wxCmdlineProtocol::ForgetPeer()
{
    if (m_peerWatch >= 0)
        close(m_peerWatch);
    m_peerWatch = -1;
}

void wxCmdlineProtocol::TakeInput(const char* data, size_t size)
{
    if (m_lineCut)
    {
        // The rest of an overlong line is passed over up to its end.
        const char* end = static_cast<const char*>(std::memchr(data, '\n', size));
        if (!end)
            return;
        m_lineCut = false;
        size -= size_t(end - data);
        data = end;
    }
    m_inputBuffer.append(data, size);
    const size_t lastEnd = m_inputBuffer.rfind('\n');
    const size_t open = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    if (m_inputBuffer.size() - open > g_maxLine)
    {
        m_inputBuffer.resize(open + g_maxLine);
        m_lineCut = true;
    }
}

void wxCmdlineProtocol::OnInput()
{
    // The server's first words may be delivered before the connection event.
    Connected();
    // Everything that has come is taken before any line is answered: a reply that came with an
    // earlier one must be seen as having come before what the answer writes.
    char piece[g_readPiece];
    size_t taken = 0;
    do
    {
        Read(piece, sizeof piece);
        TakeInput(piece, LastReadCount());
        taken += LastReadCount();
    } while (LastReadCount() == sizeof piece && taken < g_readTurn);
    size_t end;
    while ((end = m_inputBuffer.find('\n')) != std::string::npos)
    {
        const size_t length = end > 0 && m_inputBuffer[end - 1] == '\r' ? end - 1 : end;
        const std::string line = m_inputBuffer.substr(0, length);
        m_inputBuffer.erase(0, end + 1);
        m_lineArrivedEarly = m_earlyInput > 0;
        m_earlyInput -= std::min(m_earlyInput, end + 1);
        if (!m_heard)
        {
            // This address answered: the host's others are no longer tried.
            m_heard = true;
            m_addressTimer.Stop();
        }
        EvaluateLine(line);
        m_lineArrivedEarly = false;
        // The line may have ended the session.
        if (!IsConnected())
            return;
    }
}
