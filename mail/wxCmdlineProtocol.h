#pragma once

#include <wx/event.h>
#include <wx/socket.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class HostLookup;
class wxCmdlineProtocol;

// Lets the socket's notifications and the timers reach the connection, which is not itself an
// event handler.
class wxCmdlineProtocolSocketEventHandler : public wxEvtHandler
{
public:
    explicit wxCmdlineProtocolSocketEventHandler(wxCmdlineProtocol& protocol);

    // Runs one of the connection's handlers: whatever it throws ends that session with a
    // message, never the program.
    void Guarded(const std::function<void()>& handler);

private:
    void OnSocketEvent(wxSocketEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnWriteTimer(wxTimerEvent& event);
    void OnAddressTimer(wxTimerEvent& event);

    wxCmdlineProtocol& m_protocol;
    wxDECLARE_EVENT_TABLE();
};

// A line-oriented client connection driven by socket events on the GUI thread: each complete
// line received goes to EvaluateLine. Lines end in CR LF by the mail rules; a bare LF ends one
// too, as mail clients commonly take it; of a line far longer than any reply only its start is
// kept. Nothing ever waits on the socket or on the name server: the host is looked up off the
// window's thread, and what the socket does not take at once is kept and written as it empties,
// so the window keeps answering whatever the servers do. One time-out covers the look-up, the
// connection, every write and every awaited reply; it restarts whenever bytes are written.
// A host with several addresses has them tried in turn, as mail clients do, until one sends its
// first line: each gets its share of what is left of the time-out, and one that cannot be
// reached, or closes the connection first, gives its turn to the next at once.
class wxCmdlineProtocol : public wxSocketClient
{
public:
    wxCmdlineProtocol();
    ~wxCmdlineProtocol() override;
    wxCmdlineProtocol(const wxCmdlineProtocol&) = delete;
    wxCmdlineProtocol& operator=(const wxCmdlineProtocol&) = delete;

    void SetHost(const wxString& host, const wxString& user, const wxString& password);
    void SetPort(unsigned short port) { m_port = port; }
    const wxString& GetHost() const { return m_host; }
    unsigned short GetPort() const { return m_port; }
    // How long the server may take to accept the connection, to take what is written, or to
    // answer in full.
    void SetReplyTimeout(int milliseconds) { m_timeout = milliseconds; }
    int GetReplyTimeout() const { return m_timeout; }

    // The look-up of the host that the sessions of one sending share; without one, Connect
    // starts its own.
    void SetLookup(std::shared_ptr<HostLookup> lookup) { m_lookup = std::move(lookup); }

    using wxSocketClient::Connect;
    // Looks the host up, then starts a non-blocking connect; a failed look-up is reported by
    // OnLookupFailed, the connect's outcome arrives as a socket event. False when no host is set.
    bool Connect();
    // Also stops waiting for the look-up.
    bool Close() override;
    // Queues the text and writes what the socket takes now. False when the connection is broken.
    bool Write(const std::string& text);
    // Whether queued text still waits for the socket.
    bool IsWriting() const { return m_written < m_output.size(); }
    // Bytes the socket has taken that the server's side has not acknowledged yet: still on their
    // way, or waiting for room at the server. 0 when the socket cannot tell.
    size_t GetUnacknowledgedCount() const;
    // Bytes handed to Write since the connection was started.
    unsigned long long GetHandedCount() const { return m_handed; }

    void OnSocketEvent(wxSocketEvent& event);
    void OnTimer();
    void OnWriteTimer();
    void OnAddressTimer();
    // Something a handler of this connection threw; the words are the exception's own.
    virtual void OnHandlerFault(const wxString& what) = 0;

protected:
    virtual void EvaluateLine(const std::string& line) = 0;
    virtual void OnConnect(wxSocketEvent& event) = 0;
    // Also when the last address to try could not be reached, or closed the connection before
    // its first line.
    virtual void OnConnectionLost() = 0;
    virtual void OnTimeout() = 0;
    // The host's look-up found no address; the look-up says why.
    virtual void OnLookupFailed(const HostLookup& lookup) = 0;
    // The queue has been written out after the socket had been full, or WriteLater asked for
    // another turn.
    virtual void OnWritten() {}

    // While EvaluateLine runs: whether the line had been received before the last write, so that
    // it cannot answer what that write sent.
    bool ArrivedBeforeLastWrite() const { return m_lineArrivedEarly; }

    void RestartTimer();
    void StopTimer();
    // From now on until the next Connect, the time-out is at most this long.
    void LimitTimeout(int milliseconds);
    // Calls OnWritten on a later turn of the event loop, once the window has had its own turn:
    // a writer that the socket never stops may give the loop back without waiting for it. With
    // a delay, not before it has passed.
    void WriteLater(int milliseconds = 1);
    // Whether a call of OnWritten asked for by WriteLater is still to come.
    bool IsWriteLaterPending() const { return m_writeTimer.IsRunning(); }
    // Whether the connection has been made.
    bool HasConnected() const { return m_connectReported; }
    // Whether any address of the host took the connection since the last Connect.
    bool HasConnectedAny() const { return m_anyConnected; }
    // Whether the connection still waits for the host's look-up.
    bool IsLookingUp() const { return m_lookupWait != 0; }
    // Whether a line has been received on this connection.
    bool HasHeard() const { return m_heard; }
    // Whether the input ends in the start of a line too long to keep whole, whose end has not
    // come yet.
    bool IsLineCut() const { return m_lineCut; }
    // What has come of a line whose end has not.
    const std::string& GetUnfinishedLine() const { return m_inputBuffer; }
    // Takes and evaluates what the server has sent and the socket holds, without waiting for
    // the input notification.
    void TakeWaitingInput() { OnInput(); }
    // The addresses of the host tried so far, each with what became of it once it was given
    // up, in the order tried ("192.0.2.1 could not be reached").
    const wxArrayString& GetAddressFailures() const { return m_addressFailures; }
    size_t GetAddressCount() const { return m_addresses.size(); }

private:
    // Reports the connection once, whichever notification shows it first.
    void Connected();
    // Whether the socket of the connection under way had reached its server, though the toolkit
    // may have closed it since.
    bool HadPeer() const;
    void ForgetPeer();
    // The look-up has answered: connects to its first address or reports why there is none.
    void OnLookupAnswer();
    // Connects to the next address of the host, giving it its share of the time left.
    void ConnectNext();
    // The address being tried failed before its first line: the next one takes its turn. False
    // when it was the last.
    bool GiveUpAddress(const wxString& what);
    void StopLookupWait();
    void OnInput();
    // Adds received bytes to the input, keeping only the start of an overlong line.
    void TakeInput(const char* data, size_t size);
    // Writes queued text until the socket is full; false when the connection is broken.
    bool Flush();

    std::string m_inputBuffer;
    bool m_lineCut = false;
    size_t m_earlyInput = 0; // bytes at the start of m_inputBuffer received before the last write
    bool m_lineArrivedEarly = false;
    std::string m_output;
    size_t m_written = 0; // bytes of m_output already taken by the socket
    wxString m_host;
    wxString m_user;
    wxString m_password;
    unsigned short m_port = 25;
    int m_timeout = 30000;
    int m_timeoutLimit = 0; // 0: none
    bool m_connectReported = false;
    bool m_anyConnected = false;
    bool m_heard = false;
    wxArrayString m_addresses;
    size_t m_nextAddress = 0;
    wxArrayString m_addressFailures;
    // Tells the socket events of one connection from those of an address given up before it.
    size_t m_attempt = 0;
    int m_peerWatch = -1; // a copy of the socket of a connection not yet reported made
    std::chrono::steady_clock::time_point m_timerStarted; // when the time-out last restarted
    unsigned long long m_handed = 0;
    std::shared_ptr<HostLookup> m_lookup;
    int m_lookupWait = 0; // the wait for the look-up, 0 when none
    std::unique_ptr<wxCmdlineProtocolSocketEventHandler> m_handler;
    wxTimer m_timer;
    wxTimer m_writeTimer;
    wxTimer m_addressTimer; // the share of the time-out of an address that has a next one
};
