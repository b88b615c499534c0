#include "tests/mail/FakeSmtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace
{
// Reads CR LF lines from a connection; the buffer is consumed from an offset, so that a long
// message text costs no more than its length.
class LineReader
{
public:
    LineReader(int fd, const std::atomic<bool>& stop) : m_fd(fd), m_stop(stop) {}

    // One line, or false when the peer closed or the server stops.
    bool Read(std::string& line)
    {
        for (;;)
        {
            const size_t end = m_buffer.find("\r\n", m_start);
            if (end != std::string::npos)
            {
                line.assign(m_buffer, m_start, end - m_start);
                m_start = end + 2;
                m_count += line.size() + 2;
                return true;
            }
            m_buffer.erase(0, m_start);
            m_start = 0;
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 50) == 0)
            {
                if (m_stop)
                    return false;
                continue;
            }
            char piece[65536];
            const ssize_t got = recv(m_fd, piece, sizeof piece, 0);
            if (got <= 0)
                return false;
            m_buffer.append(piece, size_t(got));
            if (m_pause > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(m_pause));
        }
    }
    // Bytes of the lines read so far.
    size_t Count() const { return m_count; }
    // Milliseconds to wait after each read from the connection.
    void SetPause(int milliseconds) { m_pause = milliseconds; }

private:
    int m_fd;
    const std::atomic<bool>& m_stop;
    std::string m_buffer;
    size_t m_start = 0;
    size_t m_count = 0;
    int m_pause = 0;
};

std::string Word(const std::string& line)
{
    return line.substr(0, line.find_first_of(":< "));
}

std::string Address(const std::string& line)
{
    const size_t open = line.find('<');
    const size_t close = line.rfind('>');
    return open == std::string::npos || close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}
} // namespace

FakeSmtpServer::FakeSmtpServer(const std::string& host)
{
    if (host.find(':') != std::string::npos)
    {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        inet_pton(AF_INET6, host.c_str(), &address.sin6_addr);
        m_listener = socket(AF_INET6, SOCK_STREAM, 0);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin6_port);
    }
    else
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    listen(m_listener, 16);
    m_acceptor = std::thread([this] {
        while (!m_stop)
        {
            pollfd p{m_listener, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            const int fd = accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            if (closeBeforeGreeting)
            {
                // At once, before the client may have seen its connection made.
                close(fd);
                m_sessions.emplace_back();
                continue;
            }
            m_workers.emplace_back([this, fd] { Serve(fd); });
        }
    });
}

FakeSmtpServer::~FakeSmtpServer()
{
    m_stop = true;
    m_acceptor.join();
    for (std::thread& worker : m_workers)
        worker.join();
    close(m_listener);
}

std::vector<FakeSmtpServer::Session> FakeSmtpServer::Sessions()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessions;
}

void FakeSmtpServer::Send(int fd, const std::string& text)
{
    if (splitReplies && text.size() > 2)
    {
        send(fd, text.data(), 2, MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        send(fd, text.data() + 2, text.size() - 2, MSG_NOSIGNAL);
        return;
    }
    send(fd, text.data(), text.size(), MSG_NOSIGNAL);
}

void FakeSmtpServer::SendEndlessLine(int fd)
{
    Send(fd, "250 ");
    const std::string more(1000, 'x');
    while (!m_stop && send(fd, more.data(), more.size(), MSG_NOSIGNAL) == ssize_t(more.size()))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void FakeSmtpServer::Serve(int fd)
{
    size_t index;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        index = m_sessions.size();
        m_sessions.emplace_back();
    }
    auto record = [&](auto change) {
        std::lock_guard<std::mutex> lock(m_mutex);
        change(m_sessions[index]);
    };
    if (receiveBuffer > 0)
    {
        // What the kernel takes for a server that does not read: a small buffer keeps the rest of
        // a large text in the client's queue.
        const int size = int(receiveBuffer);
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    Send(fd, greeting);
    LineReader reader(fd, m_stop);
    std::string line;
    while (reader.Read(line))
    {
        record([&](Session& s) { s.commands.push_back(line); });
        const std::string word = Word(line);
        if (word == dropAfter)
            break;
        if (word == silentAfter)
            continue;
        if (word == endlessReplyTo)
        {
            while (!m_stop && send(fd, "250-more to come\r\n", 18, MSG_NOSIGNAL) == 18)
                std::this_thread::sleep_for(std::chrono::milliseconds(endlessLineDelay));
            break;
        }
        if (word == endlessLineTo)
        {
            SendEndlessLine(fd);
            break;
        }
        if (word == "EHLO")
            Send(fd, ehloReply.empty() ? "502 command not implemented\r\n" : ehloReply);
        else if (word == "HELO")
            Send(fd, heloReply);
        else if (word == "MAIL")
            Send(fd, mailReply);
        else if (word == "RCPT")
        {
            const std::string address = Address(line);
            if (closing.count(address))
            {
                Send(fd, "421 closing\r\n");
                break;
            }
            Send(fd, refused.count(address)    ? "550 no such user\r\n"
                     : deferred.count(address) ? "451 4.7.1 greylisted, try again later\r\n"
                                               : rcptReply);
        }
        else if (word == "DATA")
        {
            Send(fd, dataReply);
            if (!strayReply.empty())
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(strayDelay));
                Send(fd, strayReply);
            }
            if (deafAfterData)
            {
                while (!m_stop)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                break;
            }
            std::string data;
            const size_t start = reader.Count();
            reader.SetPause(readPauseInData);
            bool repliedInData = false;
            while (reader.Read(line))
            {
                data += line;
                data += "\r\n";
                if (!repliedInData && (!replyInData.empty() || stallInData > 0) &&
                    reader.Count() - start >= replyInDataAt)
                {
                    for (int waited = 0; waited < stallInData && !m_stop; waited += 10)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    Send(fd, replyInData);
                    repliedInData = true;
                }
                if (line == "." || (closeInData > 0 && reader.Count() - start >= closeInData))
                    break;
            }
            reader.SetPause(0);
            record([&](Session& s) { s.data = data; });
            if (silentAfter == ".")
                continue;
            if (data.size() < 3 || data.compare(data.size() - 3, 3, ".\r\n") != 0)
                break;
            record([&](Session& s) { s.dataAccepted = true; });
            if (dropAfterText)
                break;
            if (queuedReply.rfind("2", 0) == 0)
                record([&](Session& s) { s.delivered = true; });
            if (endlessLineTo == ".")
            {
                SendEndlessLine(fd);
                break;
            }
            Send(fd, queuedReply);
        }
        else if (word == "QUIT")
        {
            Send(fd, quitReply);
            break;
        }
        else
            Send(fd, "500 unknown\r\n");
    }
    close(fd);
    record([](Session& s) { s.ended = true; });
}
