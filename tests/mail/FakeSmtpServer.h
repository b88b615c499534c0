#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// A small SMTP server on a loopback address (127.0.0.1 unless another, IPv4 or IPv6, is given)
// that plays the faults a real server rarely shows. Each connection is served on a thread of its
// own; what it answers is set by the public members (change them only while no session runs).
class FakeSmtpServer
{
public:
    struct Session
    {
        std::vector<std::string> commands; // every line received outside the message text
        std::string data;                   // the message text, with its final "." line
        bool dataAccepted = false;          // the text came whole, with its end line
        bool delivered = false;             // and was answered with a 2xx: the server keeps it
        bool ended = false;                 // the server has closed the connection
    };

    // Listens on a free port of the address.
    explicit FakeSmtpServer(const std::string& address = "127.0.0.1");
    ~FakeSmtpServer();

    unsigned short Port() const { return m_port; }
    std::vector<Session> Sessions();

    std::string greeting = "220 fake ready\r\n";
    // The answer to EHLO: its lines after the first announce the extensions.
    std::string ehloReply = "250-fake.test\r\n250-SIZE 100000000\r\n250 8BITMIME\r\n";
    std::string heloReply = "250 hello\r\n";
    std::string mailReply = "250 sender ok\r\n";
    std::string rcptReply = "250 recipient ok\r\n"; // to an address neither refused nor closing
    std::string dataReply = "354 go ahead\r\n";
    std::string queuedReply = "250 queued\r\n"; // to the end of the message text
    std::string quitReply = "221 bye\r\n";
    bool closeBeforeGreeting = false;     // take the connection and close it at once
    bool dropAfterText = false;           // close the connection once the whole text came, unanswered
    std::set<std::string> refused;        // RCPT TO addresses answered 550
    std::set<std::string> deferred;       // RCPT TO addresses answered 451 (refused for now)
    std::set<std::string> closing;        // RCPT TO addresses answered 421, then the line is closed
    std::string dropAfter;                // close the connection on receiving this command word
    std::string silentAfter;              // never answer this command word ("." the message text)
    bool splitReplies = false;            // send each reply in two pieces
    bool deafAfterData = false;           // answer DATA with 354, then never read again
    size_t closeInData = 0;               // close the connection once this many bytes of the text came
    std::string replyInData;              // sent once replyInDataAt bytes of the text came; reading goes on
    size_t replyInDataAt = 0;
    int stallInData = 0;                  // milliseconds it reads nothing at replyInDataAt, before replyInData
    size_t receiveBuffer = 0;             // the receive buffer of each connection, in bytes (0: the system's)
    int readPauseInData = 0;              // milliseconds between two reads of the text: a slow link
    std::string endlessReplyTo;           // answer this command word with "250-" lines that never end
    std::string endlessLineTo;            // answer this command word ("." the text) with a line that never ends
    std::string strayReply;               // sent on its own after the 354, before the text is read
    int strayDelay = 0;                   // milliseconds between the 354 and strayReply
    int endlessLineDelay = 0;             // milliseconds between those lines

private:
    void Serve(int fd);
    void Send(int fd, const std::string& text);
    void SendEndlessLine(int fd);

    int m_listener = -1;
    unsigned short m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::vector<Session> m_sessions;
};
