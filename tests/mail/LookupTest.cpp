// The mail server's name looked up against a name server of the test's own. Each test runs
// again in a child process with a mount namespace of its own, whose /etc/resolv.conf names that
// server: it gives the addresses a test set for a name, 127.0.0.1 for names that start with
// "found.", says that names holding "missing" do not exist, answers "server failure" to names
// holding "servfail" and "refused" to those holding "refused", and never answers any other name.
#include "app/GB.h"
#include "mail/MailBatches.h"
#include "mail/MailSendDlg.h"
#include "tests/mail/FakeSmtpServer.h"
#include "tests/mail/MailPump.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Set in the child: the address of its name server.
const char* const g_nameServerVariable = "ZAV_TEST_NAME_SERVER";

// A name server on port 53 of a loopback address, UDP and TCP. It reads every question; over
// TCP it never even accepts.
class TestNameServer
{
public:
    explicit TestNameServer(const std::string& address)
    {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(53);
        inet_pton(AF_INET, address.c_str(), &where.sin_addr);
        m_udp = socket(AF_INET, SOCK_DGRAM, 0);
        m_tcp = socket(AF_INET, SOCK_STREAM, 0);
        if (bind(m_udp, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
            bind(m_tcp, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || listen(m_tcp, 16) != 0)
        {
            m_problem = "cannot listen on " + address + ", port 53: " + std::strerror(errno);
            return;
        }
        m_thread = std::thread([this] { Serve(); });
    }
    ~TestNameServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        close(m_udp);
        close(m_tcp);
    }
    TestNameServer(const TestNameServer&) = delete;
    TestNameServer& operator=(const TestNameServer&) = delete;

    // Empty when it listens.
    const std::string& Problem() const { return m_problem; }
    // The name's addresses, IPv4 and IPv6, in its answers from now on; none: the name exists
    // without any.
    void SetAddresses(const std::string& name, const std::vector<std::string>& addresses)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_addresses[name] = addresses;
    }
    // Questions of this type (1: IPv4 address, 28: IPv6 address) for the name go unanswered.
    void SetSilent(const std::string& name, int type)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_silent[name] = type;
    }
    // How many questions it got for the name, of one type (1: IPv4 address, 28: IPv6 address)
    // or of any.
    int Questions(const std::string& name, int type = 0)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto& asked = m_questions[name];
        return int(std::count_if(asked.begin(), asked.end(),
                                 [type](const Question& q) { return type == 0 || q.type == type; }));
    }
    // Milliseconds between the first and the last question for the name.
    long long Spread(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto& asked = m_questions[name];
        if (asked.empty())
            return 0;
        return std::chrono::duration_cast<std::chrono::milliseconds>(asked.back().when - asked.front().when).count();
    }

private:
    void Serve()
    {
        while (!m_stop)
        {
            pollfd p{m_udp, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            unsigned char packet[512];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got =
                recvfrom(m_udp, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &length);
            std::string name;
            size_t end = 0;
            if (got <= 0 || !ReadQuestion(packet, size_t(got), name, end))
                continue;
            const int type = packet[end - 4] * 256 + packet[end - 3];
            std::vector<std::string> records;
            bool set = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_questions[name].push_back({type, std::chrono::steady_clock::now()});
                const auto silent = m_silent.find(name);
                if (silent != m_silent.end() && silent->second == type)
                    continue;
                const auto given = m_addresses.find(name);
                if (given != m_addresses.end())
                {
                    set = true;
                    records = given->second;
                }
            }
            if (set)
            {
                const std::string reply = Reply(packet, end, records, 0);
                sendto(m_udp, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
                continue;
            }
            const bool found = name.rfind("found.", 0) == 0;
            const int code = found                                       ? 0
                             : name.find("missing") != std::string::npos  ? 3
                             : name.find("servfail") != std::string::npos ? 2
                             : name.find("refused") != std::string::npos  ? 5
                                                                          : -1;
            if (code < 0)
                continue; // silence
            const std::string reply = Reply(packet, end, std::vector<std::string>(found ? 1 : 0, "127.0.0.1"), code);
            sendto(m_udp, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    // The question's name, dotted, and where the question ends.
    static bool ReadQuestion(const unsigned char* packet, size_t size, std::string& name, size_t& end)
    {
        size_t at = 12;
        while (at < size && packet[at] != 0)
        {
            const size_t label = packet[at];
            if (label > 63 || at + 1 + label >= size)
                return false;
            if (!name.empty())
                name += '.';
            name.append(reinterpret_cast<const char*>(packet + at + 1), label);
            at += 1 + label;
        }
        end = at + 5; // the name's end, its type and its class
        return end <= size;
    }

    // The question sent back with the response code and, of the addresses given, those of the
    // family it asked for.
    static std::string Reply(const unsigned char* packet, size_t end, const std::vector<std::string>& addresses,
                             int code)
    {
        std::string reply(reinterpret_cast<const char*>(packet), end);
        const int type = packet[end - 4] * 256 + packet[end - 3];
        std::string records;
        int count = 0;
        for (const std::string& address : addresses)
        {
            unsigned char bytes[16];
            const bool six = address.find(':') != std::string::npos;
            if ((six ? 28 : 1) != type || inet_pton(six ? AF_INET6 : AF_INET, address.c_str(), bytes) != 1)
                continue;
            const char size = six ? 16 : 4;
            // A pointer to the question's name, the type, class IN, 60 s to live, the address.
            records += std::string("\xc0\x0c\x00", 3) + char(type) + std::string("\x00\x01\x00\x00\x00\x3c\x00", 7) +
                       size + std::string(reinterpret_cast<const char*>(bytes), size_t(size));
            ++count;
        }
        reply[2] = char(0x80 | (packet[2] & 0x01)); // a reply, to a question that asked for recursion
        reply[3] = char(0x80 | code);               // recursion offered, and the response code
        const char counts[] = {0, 1, 0, char(count), 0, 0, 0, 0};
        reply.replace(4, 8, counts, 8);
        return reply + records;
    }

    int m_udp = -1;
    int m_tcp = -1;
    std::string m_problem;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    struct Question
    {
        int type;
        std::chrono::steady_clock::time_point when;
    };
    std::mutex m_mutex;
    std::map<std::string, std::vector<Question>> m_questions;
    std::map<std::string, std::vector<std::string>> m_addresses;
    std::map<std::string, int> m_silent;
};

bool InOwnNamespace()
{
    return getenv(g_nameServerVariable) != nullptr;
}

std::string Output(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
    {
        status = -1;
        return "popen failed";
    }
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    status = pclose(pipe);
    return output;
}

// Runs the current test again in a child process whose /etc/resolv.conf names a name server of
// its own; skipped only when no process may have a mount namespace of its own here.
// The resolver's options: a name server that does not answer is given up after 2 s, not glibc's
// 10 s.
void RunInOwnNamespace(const std::string& options = "timeout:2 attempts:1")
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test->test_suite_name()) + "." + test->name();
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    self[length] = '\0';
    // An address of this process's own: test programs that run side by side never share it.
    const std::string address =
        "127.53." + std::to_string((getpid() >> 8) & 255) + "." + std::to_string(1 + getpid() % 250);
    zavtest::TempFolder folder("zavnames");
    ASSERT_FALSE(folder.Path().empty());
    const std::string resolvConf = folder.Path() + "/resolv.conf";
    std::ofstream(resolvConf) << "nameserver " << address << "\noptions " << options << "\n";

    const std::string ownNamespace = "unshare -m --propagation private sh -c 'mount --bind \"$0\" /etc/resolv.conf";
    int status = 0;
    const std::string refusal = Output(ownNamespace + "' '" + resolvConf + "'", status);
    if (status != 0)
        GTEST_SKIP() << "no mount namespace of its own can be had here (unshare -m, then mount --bind): "
                     << refusal;
    const std::string command = std::string(g_nameServerVariable) + "=" + address + " " + ownNamespace +
                                " && exec \"$1\" --gtest_filter=\"$2\"' '" + resolvConf + "' '" + self + "' '" +
                                filter + "'";
    status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test failed in its own namespace (its output is above)";
}

MailFields ThreeBatches()
{
    MailFields fields;
    fields.from = "shop@tallydesk.test";
    fields.bcc = "a@x;b@x;c@x";
    fields.subject = "Books";
    fields.body = "Your books are in.\n";
    return fields;
}
} // namespace

TEST(MailServerLookUp, OneLookUpServesEveryBatchOfASending)
{
    if (!InOwnNamespace())
        return RunInOwnNamespace();
    TestNameServer names(getenv(g_nameServerVariable));
    ASSERT_EQ(names.Problem(), "");
    FakeSmtpServer smtp;
    MailBatches mailing(ThreeBatches(), 1);
    ASSERT_EQ(mailing.GetMessageCount(), 3u);
    MailServer server;
    server.host = "found.shop.test";
    server.port = smtp.Port();
    mailing.Start(server);
    ASSERT_TRUE(PumpUntil([&] { return !mailing.IsRunning(); }));
    EXPECT_TRUE(mailing.IsSent()) << wxJoin(mailing.GetFailures(), '\n');
    EXPECT_EQ(smtp.Sessions().size(), 3u);
    // Only the system's resolver asks for the IPv6 address.
    EXPECT_EQ(names.Questions("found.shop.test", 28), 1);
}

TEST(MailServerLookUp, TellsANameThatDoesNotExistAFailedAnswerAndANameServerThatDidNotAnswerApart)
{
    if (!InOwnNamespace())
        return RunInOwnNamespace();
    TestNameServer names(getenv(g_nameServerVariable));
    ASSERT_EQ(names.Problem(), "");
    const std::string nameServer = getenv(g_nameServerVariable);
    names.SetAddresses("bare.shop.test", {});
    // A failed answer and silence read alike to the system's resolver: the name server is asked
    // directly too, to tell them apart, at the same time, so that a silent one costs one wait.
    const struct
    {
        const char* name;
        const char* host;
        int replyTimeout;
        std::string failure;
    } cases[] = {
        {"no such name", "mail.missing.test", 30000, "the name \"mail.missing.test\" does not exist"},
        {"no address", "bare.shop.test", 30000, "the name \"bare.shop.test\" has no address"},
        {"the resolver gives up", "mail.silent.test", 30000,
         "no name server answered when asked for \"mail.silent.test\""},
        {"the session's time-out comes first", "other.silent.test", 300,
         "no name server answered when asked for \"other.silent.test\""},
        {"server failure", "mail.servfail.test", 30000,
         "the name server " + nameServer + " answered \"server failure\" when asked for \"mail.servfail.test\""},
        {"refused", "mail.refused.test", 30000,
         "the name server " + nameServer + " answered \"refused\" when asked for \"mail.refused.test\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MailFields fields = ThreeBatches();
        fields.bcc = "a@x";
        MailBatches mailing(fields, 40);
        MailServer server;
        server.host = c.host;
        server.replyTimeout = c.replyTimeout;
        mailing.Start(server);
        ASSERT_TRUE(PumpUntil([&] { return !mailing.IsRunning(); }, 20000));
        EXPECT_EQ(wxJoin(mailing.GetFailures(), '\n').utf8_string(),
                  std::string("a@x: no connection to the mail server: ") + c.failure);
        // The resolver gives a silent name server 2 s: no question waited for that.
        EXPECT_GE(names.Questions(c.host), 1);
        EXPECT_LT(names.Spread(c.host), 1000) << "a question was asked after the resolver had waited";
    }
}

TEST(MailServerLookUp, TheSendingWindowKeepsItsTurnsWhileTheNameServerIsSilentAndCancelEndsTheWait)
{
    if (!InOwnNamespace())
        return RunInOwnNamespace();
    TestNameServer names(getenv(g_nameServerVariable));
    ASSERT_EQ(names.Problem(), "");
    GB::s_mailSmtp = "mail.silent.test";
    GB::s_mailPortStr = "25";
    GB::s_mailSplitStr = "1";
    MailSendDlg* dialog = new MailSendDlg(nullptr, ThreeBatches());
    dialog->Show();
    int ticks = 0;
    wxTimer ticker;
    ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    ticker.Start(20);
    ASSERT_TRUE(dialog->Start());

    // The name server has the question; the window's timer goes on firing while it stays silent.
    ASSERT_TRUE(PumpUntil([&] { return names.Questions("mail.silent.test") > 0; }));
    const int asked = ticks;
    PumpUntil([&] { return ticks >= asked + 10 || !dialog->GetBatches().IsRunning(); });
    EXPECT_GE(ticks, asked + 10);
    ASSERT_TRUE(dialog->GetBatches().IsRunning()) << dialog->GetTxStatus()->GetLabel();
    EXPECT_EQ(names.Questions("mail.silent.test", 28), 1) << "one look-up for the three batches";

    // Cancel ends the wait there and then.
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    dialog->GetCancel()->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_FALSE(dialog->GetBatches().IsRunning());
    EXPECT_EQ(dialog->GetFailureList()->GetValue(), "Not sent to:\na@x: cancelled\nb@x: cancelled\nc@x: cancelled");
    EXPECT_TRUE(dialog->GetRetry()->IsShown());
    ticker.Stop();
    dialog->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); }, 2000);
}

namespace
{
// The name's IPv4 addresses in the order the system's resolver gives them: the order a client
// tries them in.
std::vector<std::string> ResolvedInOrder(const char* name)
{
    std::vector<std::string> addresses;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0)
        return addresses;
    for (const addrinfo* item = found; item; item = item->ai_next)
    {
        char text[INET_ADDRSTRLEN] = "";
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(item->ai_addr)->sin_addr, text, sizeof text);
        addresses.push_back(text);
    }
    freeaddrinfo(found);
    return addresses;
}

// A server on an address and port that takes connections (the system's backlog does) and never
// says a word.
class SilentListener
{
public:
    SilentListener(const std::string& address, unsigned short port)
    {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        inet_pton(AF_INET, address.c_str(), &where.sin_addr);
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        m_listening = bind(m_fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 && listen(m_fd, 16) == 0;
    }
    ~SilentListener() { close(m_fd); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    bool IsListening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};
} // namespace

TEST(MailServerLookUp, EveryAddressOfTheNameIsTriedInTurnWithinTheOneTimeOut)
{
    if (!InOwnNamespace())
        return RunInOwnNamespace();
    TestNameServer names(getenv(g_nameServerVariable));
    ASSERT_EQ(names.Problem(), "");
    // Two loopback addresses of this process's own, beside its name server's.
    std::string nameServer = getenv(g_nameServerVariable);
    const std::string host = nameServer.substr(nameServer.find('.', 4));
    names.SetAddresses("two.shop.test", {"127.54" + host, "127.55" + host});
    const std::vector<std::string> order = ResolvedInOrder("two.shop.test");
    ASSERT_EQ(order.size(), 2u);
    const std::string& first = order[0];
    const std::string& second = order[1];

    const struct
    {
        const char* name;
        bool firstSilent; // otherwise nothing listens there
        bool secondServes;
    } cases[] = {
        {"the first refuses", false, true},
        {"the first never greets", true, true},
        {"neither answers", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer smtp(second);
        const unsigned short port = smtp.Port();
        std::unique_ptr<SilentListener> silent;
        if (c.firstSilent)
        {
            silent.reset(new SilentListener(first, port));
            ASSERT_TRUE(silent->IsListening());
        }
        if (!c.secondServes)
            smtp.greeting.clear();
        MailFields fields = ThreeBatches();
        fields.bcc = "a@x";
        MailBatches mailing(fields, 40);
        MailServer server;
        server.host = "two.shop.test";
        server.port = port;
        server.replyTimeout = 3000;
        mailing.Start(server);
        ASSERT_TRUE(PumpUntil([&] { return !mailing.IsRunning(); }, 20000));
        if (c.secondServes)
        {
            EXPECT_TRUE(mailing.IsSent()) << wxJoin(mailing.GetFailures(), '\n');
            EXPECT_EQ(smtp.Sessions().size(), 1u);
            continue;
        }
        EXPECT_EQ(wxJoin(mailing.GetFailures(), '\n').utf8_string(),
                  "a@x: none of the 2 addresses of two.shop.test, port " + std::to_string(port) +
                      ", answered: " + first + " did not answer before greeting; " + second +
                      " did not answer before greeting");
    }
}

TEST(MailServerLookUp, ANameWithOnlyAnIPv6AddressIsReachedOverIPv6)
{
    if (!InOwnNamespace())
        return RunInOwnNamespace();
    TestNameServer names(getenv(g_nameServerVariable));
    ASSERT_EQ(names.Problem(), "");
    names.SetAddresses("six.shop.test", {"::1"});
    FakeSmtpServer smtp("::1");
    MailFields fields = ThreeBatches();
    fields.bcc = "a@x";
    MailBatches mailing(fields, 40);
    MailServer server;
    server.host = "six.shop.test";
    server.port = smtp.Port();
    mailing.Start(server);
    ASSERT_TRUE(PumpUntil([&] { return !mailing.IsRunning(); }));
    EXPECT_TRUE(mailing.IsSent()) << wxJoin(mailing.GetFailures(), '\n');
    EXPECT_EQ(smtp.Sessions().size(), 1u);
}

TEST(MailServerLookUp, ANameServerSilentForOneFamilyDoesNotHoldUpTheOther)
{
    // The resolver asks a silent name server again after 2 s: the second question shows that it
    // is still waiting.
    if (!InOwnNamespace())
        return RunInOwnNamespace("timeout:2 attempts:3");
    TestNameServer names(getenv(g_nameServerVariable));
    ASSERT_EQ(names.Problem(), "");
    const struct
    {
        const char* name;
        const char* host;
        std::string address;
        int silentType;
        int firstAsked; // the silent questions asked at first
    } cases[] = {
        {"IPv6 question unanswered", "four.shop.test", "127.0.0.1", 28, 1},
        // The resolver's, and the direct one that tells silence from a failed answer.
        {"IPv4 question unanswered", "six.shop.test", "::1", 1, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        names.SetAddresses(c.host, {c.address});
        names.SetSilent(c.host, c.silentType);
        FakeSmtpServer smtp(c.address);
        MailFields fields = ThreeBatches();
        fields.bcc = "a@x";
        MailBatches mailing(fields, 40);
        MailServer server;
        server.host = c.host;
        server.port = smtp.Port();
        mailing.Start(server);
        int asked = -1; // the silent questions when the mail server was first reached
        ASSERT_TRUE(PumpUntil([&] {
            if (asked < 0 && !smtp.Sessions().empty())
                asked = names.Questions(c.host, c.silentType);
            return !mailing.IsRunning();
        }, 20000));
        EXPECT_TRUE(mailing.IsSent()) << wxJoin(mailing.GetFailures(), '\n');
        EXPECT_EQ(smtp.Sessions().size(), 1u);
        EXPECT_EQ(asked, c.firstAsked) << "the mail waited for the resolver to ask the silent question again";
    }
}
