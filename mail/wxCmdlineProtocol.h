#pragma once

#include <wx/event.h>
#include <wx/socket.h>
#include <wx/timer.h>

#include <memory>
#include <string>

class wxCmdlineProtocol;

// Lets the socket's notifications and the reply timer reach the connection, which is not itself
// an event handler.
class wxCmdlineProtocolSocketEventHandler : public wxEvtHandler
{
public:
    explicit wxCmdlineProtocolSocketEventHandler(wxCmdlineProtocol& protocol);

private:
    void OnSocketEvent(wxSocketEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxCmdlineProtocol& m_protocol;
    wxDECLARE_EVENT_TABLE();
};

// A line-oriented client connection driven by socket events on the GUI thread: each complete
// line received (CR LF ended) goes to EvaluateLine.
class wxCmdlineProtocol : public wxSocketClient
{
public:
    wxCmdlineProtocol();
    ~wxCmdlineProtocol() override;
    wxCmdlineProtocol(const wxCmdlineProtocol&) = delete;
    wxCmdlineProtocol& operator=(const wxCmdlineProtocol&) = delete;

    void SetHost(const wxString& host, const wxString& user, const wxString& password);
    void SetPort(unsigned short port) { m_port = port; }
    // How long the server may stay silent while an answer is awaited.
    void SetReplyTimeout(int milliseconds) { m_replyTimeout = milliseconds; }

    using wxSocketClient::Connect;
    // Starts a non-blocking connect; the outcome arrives as a socket event.
    bool Connect();
    bool Write(const std::string& text);

    void OnSocketEvent(wxSocketEvent& event);
    void OnReplyTimeout();

protected:
    virtual void EvaluateLine(const std::string& line) = 0;
    virtual void OnConnect(wxSocketEvent& event) = 0;
    virtual void OnConnectionLost() = 0;
    virtual void OnTimeout() = 0;

    void WaitForReply();
    void StopWaiting();
    // Commands and the message text are written whole (waiting for the socket when it is
    // full); replies are read without waiting.
    void SetBlockingWrites(bool blocking);

private:
    // Reports the connection once, whichever notification shows it first.
    void Connected();
    void OnInput();

    std::string m_inputBuffer;
    wxString m_host;
    wxString m_user;
    wxString m_password;
    unsigned short m_port = 25;
    int m_replyTimeout = 60000;
    bool m_connectReported = false;
    std::unique_ptr<wxCmdlineProtocolSocketEventHandler> m_handler;
    wxTimer m_timer;
};
