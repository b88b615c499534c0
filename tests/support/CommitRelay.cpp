#include "tests/support/CommitRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A packet of the client protocol: 3 bytes of payload length (little-endian), 1 byte of
// sequence id, then the payload, whose first byte is the command in a client's command.
constexpr size_t kHeader = 4;
constexpr unsigned char kComQuery = 0x03;
constexpr unsigned char kComStmtPrepare = 0x16;

// The statement text of the packet of `size` bytes at the start of `bytes`, when it is the
// first packet of a query or of a statement to prepare; empty otherwise.
std::string StatementText(const std::string& bytes, size_t size)
{
    if (size <= kHeader + 1 || bytes[3] != 0)
        return std::string();
    const auto command = static_cast<unsigned char>(bytes[kHeader]);
    if (command != kComQuery && command != kComStmtPrepare)
        return std::string();
    return bytes.substr(kHeader + 1, size - kHeader - 1);
}

// The size, header included, of the whole packet at the start of `bytes`; 0 while it has not
// all arrived.
size_t WholePacket(const std::string& bytes)
{
    if (bytes.size() < kHeader)
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = kHeader + (size_t(b[0]) | size_t(b[1]) << 8 | size_t(b[2]) << 16);
    return bytes.size() >= size ? size : 0;
}

// Whether the packet of `size` bytes at the start of `bytes` is a COMMIT. Only the first
// packet of a command has sequence id 0: the client's handshake and authentication packets
// answer the server's and never do, so they are never taken for a command.
bool IsCommit(const std::string& bytes, size_t size)
{
    if (size <= kHeader || bytes[3] != 0 || static_cast<unsigned char>(bytes[kHeader]) != kComQuery)
        return false;
    size_t begin = kHeader + 1;
    size_t end = size;
    while (begin < end && std::isspace(static_cast<unsigned char>(bytes[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(bytes[end - 1])))
        --end;
    static const char word[] = "commit";
    if (end - begin != sizeof(word) - 1)
        return false;
    for (size_t i = 0; i < sizeof(word) - 1; ++i)
    {
        if (std::tolower(static_cast<unsigned char>(bytes[begin + i])) != word[i])
            return false;
    }
    return true;
}

// Whether a statement's text is a SELECT, in any case, after any spaces.
bool IsSelect(const std::string& text)
{
    size_t begin = 0;
    while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    static const char word[] = "select";
    if (text.size() - begin < sizeof(word) - 1)
        return false;
    for (size_t i = 0; i < sizeof(word) - 1; ++i)
    {
        if (std::tolower(static_cast<unsigned char>(text[begin + i])) != word[i])
            return false;
    }
    return true;
}

// How long a question asked after a late COMMIT may wait for its answer before the COMMIT is
// passed on: a question that waits for the COMMIT gets its answer once the server has it.
constexpr std::chrono::milliseconds kLateAfterQuestion(200);

sockaddr_in Loopback(unsigned port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// The protocol is one small packet after another, each waiting for the other side's: without
// this, a packet can wait for the acknowledgement of the one before.
void NoDelay(int socket)
{
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

enum class ReadResult
{
    Data,
    Nothing,
    Closed
};

ReadResult ReadInto(int socket, std::string& into)
{
    char buffer[64 * 1024];
    const ssize_t n = recv(socket, buffer, sizeof(buffer), 0);
    if (n > 0)
    {
        into.append(buffer, static_cast<size_t>(n));
        return ReadResult::Data;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return ReadResult::Nothing;
    return ReadResult::Closed;
}

// Writes what the socket takes now; the rest waits for the socket to take more. False when
// the other side is gone.
bool Flush(int socket, std::string& out)
{
    while (!out.empty())
    {
        const ssize_t n = send(socket, out.data(), out.size(), MSG_NOSIGNAL);
        if (n > 0)
            out.erase(0, static_cast<size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

void CloseSocket(int& socket)
{
    if (socket >= 0)
        close(socket);
    socket = -1;
}
} // namespace

// One client connection and the relay's own connection to the server for it. A side is read
// only once what was read from it before has been written to the other side.
struct CommitRelay::Link
{
    Link(int client_, int server_, bool connecting_) : client(client_), server(server_), connecting(connecting_) {}
    ~Link() { Close(); }

    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // A late COMMIT's link has lost its client and lives on for the server's side.
    bool Closed() const { return client < 0 && server < 0; }

    void Close()
    {
        CloseSocket(client);
        CloseSocket(server);
        late = false;
    }

    short ClientEvents() const
    {
        if (connecting)
            return 0;
        if (waiting)
            return POLLIN; // only to learn that the client ended
        return static_cast<short>((toClient.empty() ? 0 : POLLOUT) | (toServer.empty() && !losingAnswer ? POLLIN : 0));
    }

    short ServerEvents() const
    {
        if (connecting)
            return POLLOUT;
        if (waiting)
            return POLLIN;
        return static_cast<short>((toServer.empty() ? 0 : POLLOUT) | (toClient.empty() ? POLLIN : 0));
    }

    void Serve(CommitRelay& relay, short clientEvents, short serverEvents)
    {
        const short readable = POLLIN | POLLHUP | POLLERR;
        if (connecting)
        {
            if (clientEvents & (POLLHUP | POLLERR))
                Close();
            else if (serverEvents)
                Connected();
            return;
        }
        if (((serverEvents & POLLOUT) && !Flush(server, toServer)) ||
            ((clientEvents & POLLOUT) && !Flush(client, toClient)))
        {
            Close();
            return;
        }
        if (clientEvents & readable)
            FromClient(relay);
        if (!Closed() && (serverEvents & readable))
            FromServer(relay);
    }

    void Connected()
    {
        int error = 0;
        socklen_t size = sizeof(error);
        if (getsockopt(server, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            Close();
        else
            connecting = false;
    }

    // Passes whole packets on, and stops at a COMMIT to be lost or held back.
    void FromClient(CommitRelay& relay)
    {
        const ReadResult read = ReadInto(client, fromClient);
        if (read == ReadResult::Closed)
        {
            Close();
            return;
        }
        if (waiting)
        {
            fromClient.clear();
            return;
        }
        // The client sends nothing more before its COMMIT's answer.
        if (read == ReadResult::Nothing || losingAnswer)
            return;
        while (const size_t size = WholePacket(fromClient))
        {
            const std::string text = StatementText(fromClient, size);
            if (!text.empty())
            {
                std::lock_guard<std::mutex> lock(relay.m_hookMutex);
                if (relay.m_beforeStatement)
                    relay.m_beforeStatement(text);
            }
            if (relay.m_lateHeld > 0 && !asking && IsSelect(text))
            {
                asking = true;
                answered = false;
                askedAt = std::chrono::steady_clock::now();
            }
            if (IsCommit(fromClient, size))
            {
                ++relay.m_commitsSeen;
                if (TakeOne(relay.m_toHoldBack))
                {
                    ++relay.m_commitsHeldBack;
                    waiting = relay.m_keepWaiting;
                    fromClient.clear();
                    if (!waiting)
                        Close();
                    return;
                }
                losingAnswer = TakeOne(relay.m_toLose);
                if (!losingAnswer && TakeOne(relay.m_toDelay))
                {
                    ++relay.m_commitsDelayed;
                    ++relay.m_lateHeld;
                    late = true;
                    lateCommit.assign(fromClient, 0, size);
                    fromClient.clear();
                    CloseSocket(client);
                    return;
                }
            }
            toServer.append(fromClient, 0, size);
            fromClient.erase(0, size);
            if (losingAnswer)
                break;
        }
        if (!Flush(server, toServer))
            Close();
    }

    // Passes the server's bytes on as they come, but for the answer to a COMMIT being lost:
    // that is read whole, so that the server has committed, and dropped with the connection.
    void FromServer(CommitRelay& relay)
    {
        const ReadResult read = ReadInto(server, losingAnswer || waiting ? answer : toClient);
        if (read == ReadResult::Closed)
        {
            // What the server said before it closed (a killed connection's error) still goes.
            Flush(client, toClient);
            Close();
            return;
        }
        if (waiting)
            return;
        if (asking)
            answered = true;
        if (losingAnswer)
        {
            if (WholePacket(answer))
            {
                ++relay.m_answersLost;
                waiting = relay.m_keepWaiting;
                if (!waiting)
                    Close();
            }
            return;
        }
        if (!Flush(client, toClient))
            Close();
    }

    int client;
    int server;
    bool connecting;
    bool losingAnswer = false;
    bool waiting = false; // a COMMIT lost or held back, the connection kept open
    bool late = false;    // a COMMIT held until a question about it (lateCommit), the client gone
    std::string lateCommit;
    // A question sent while a late COMMIT is held, and whether its answer has started.
    bool asking = false;
    bool answered = false;
    std::chrono::steady_clock::time_point askedAt;
    std::string fromClient; // the start of a packet not yet whole
    std::string toServer;
    std::string toClient;
    std::string answer; // of the COMMIT being lost, as it comes
};

CommitRelay::CommitRelay(unsigned serverPort) : m_serverPort(serverPort)
{
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        m_wake[0] = m_wake[1] = -1;
        return;
    }
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof(address);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listener, SOMAXCONN) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread(&CommitRelay::Run, this);
}

CommitRelay::~CommitRelay()
{
    if (m_thread.joinable())
    {
        const char stop = 0;
        const ssize_t written = write(m_wake[1], &stop, 1);
        (void)written; // a full pipe already holds a byte that wakes the thread
        m_thread.join();
    }
    CloseSocket(m_listener);
    CloseSocket(m_wake[0]);
    CloseSocket(m_wake[1]);
}

void CommitRelay::LoseNextCommitAnswers(int count)
{
    m_toLose = count;
}

void CommitRelay::HoldBackNextCommits(int count)
{
    m_toHoldBack = count;
}

void CommitRelay::DelayNextCommits(int count)
{
    m_toDelay = count;
}

void CommitRelay::BeforeStatement(std::function<void(const std::string& text)> hook)
{
    std::lock_guard<std::mutex> lock(m_hookMutex);
    m_beforeStatement = std::move(hook);
}

void CommitRelay::KeepWaiting(bool waiting)
{
    m_keepWaiting = waiting;
}

void CommitRelay::SetRefusing(bool refusing)
{
    m_refusing = refusing;
}

bool CommitRelay::TakeOne(std::atomic<int>& pending)
{
    int left = pending.load();
    while (left > 0 && !pending.compare_exchange_weak(left, left - 1))
    {
    }
    return left > 0;
}

void CommitRelay::Run()
{
    std::vector<std::unique_ptr<Link>> links;
    std::vector<pollfd> polled;
    for (;;)
    {
        const int wait = PassLateCommits(links);
        polled.clear();
        polled.push_back({m_wake[0], POLLIN, 0});
        polled.push_back({m_listener, POLLIN, 0});
        for (const auto& link : links)
        {
            polled.push_back({link->client, link->ClientEvents(), 0});
            polled.push_back({link->server, link->ServerEvents(), 0});
        }
        if (poll(polled.data(), polled.size(), wait) < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        if (polled[0].revents != 0)
            break;
        for (size_t i = 0; i < links.size(); ++i)
            links[i]->Serve(*this, polled[2 + 2 * i].revents, polled[3 + 2 * i].revents);
        for (auto it = links.begin(); it != links.end();)
            it = (*it)->Closed() ? links.erase(it) : it + 1;
        if (polled[1].revents & POLLIN)
            Accept(links);
    }
}

int CommitRelay::PassLateCommits(std::vector<std::unique_ptr<Link>>& links)
{
    m_lateHeld = 0;
    for (const auto& link : links)
        m_lateHeld += link->late ? 1 : 0;
    if (m_lateHeld == 0)
    {
        for (const auto& link : links)
            link->asking = false;
        return -1;
    }
    const auto now = std::chrono::steady_clock::now();
    bool due = false;
    int wait = -1;
    for (const auto& link : links)
    {
        if (!link->asking || link->Closed())
            continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(link->askedAt +
                                                                                 kLateAfterQuestion - now);
        if (link->answered || left.count() <= 0)
            due = true;
        else if (wait < 0 || left.count() < wait)
            wait = static_cast<int>(left.count()) + 1;
    }
    if (!due)
        return wait;
    for (const auto& link : links)
    {
        link->asking = false;
        if (!link->late)
            continue;
        link->late = false;
        link->losingAnswer = true;
        link->toServer = link->lateCommit;
        if (!Flush(link->server, link->toServer))
            link->Close();
    }
    m_lateHeld = 0;
    return -1;
}

void CommitRelay::Accept(std::vector<std::unique_ptr<Link>>& links)
{
    for (;;)
    {
        int client = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0)
            return;
        if (m_refusing)
        {
            CloseSocket(client);
            continue;
        }
        int server = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (server < 0)
        {
            CloseSocket(client);
            continue;
        }
        NoDelay(client);
        NoDelay(server);
        const sockaddr_in address = Loopback(m_serverPort);
        const int connected = connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        if (connected == 0 || errno == EINPROGRESS)
        {
            links.push_back(std::make_unique<Link>(client, server, connected != 0));
        }
        else
        {
            // The server is down: the client learns it as it would without the relay.
            CloseSocket(client);
            CloseSocket(server);
        }
    }
}
