// The mail server's name looked up against a name server of the test's own. Each test runs
// again in a child process with a mount namespace of its own, whose /etc/resolv.conf names that
// server: it gives 127.0.0.1 for names that start with "found.", says that names holding
// "missing" do not exist, answers "server failure" to names holding "servfail" and "refused" to
// those holding "refused", and never answers any other name.
#include "app/GB.h"
#include "mail/MailBatches.h"
#include "mail/MailSendDlg.h"
#include "tests/mail/FakeSmtpServer.h"
#include "tests/mail/MailPump.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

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
    // How many questions it got for the name.
    int Questions(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_questions[name];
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
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_questions[name];
            }
            const bool found = name.rfind("found.", 0) == 0;
            const int code = found                                       ? 0
                             : name.find("missing") != std::string::npos  ? 3
                             : name.find("servfail") != std::string::npos ? 2
                             : name.find("refused") != std::string::npos  ? 5
                                                                          : -1;
            if (code < 0)
                continue; // silence
            const std::string reply = Reply(packet, end, found, code);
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

    // The question sent back with 127.0.0.1 for an address question about a name it knows, with
    // the response code given for the others.
    static std::string Reply(const unsigned char* packet, size_t end, bool found, int code)
    {
        std::string reply(reinterpret_cast<const char*>(packet), end);
        const bool address = packet[end - 4] == 0 && packet[end - 3] == 1;
        const bool answer = found && address;
        reply[2] = char(0x80 | (packet[2] & 0x01)); // a reply, to a question that asked for recursion
        reply[3] = char(0x80 | code);               // recursion offered, and the response code
        const char counts[] = {0, 1, 0, char(answer ? 1 : 0), 0, 0, 0, 0};
        reply.replace(4, 8, counts, 8);
        if (answer)
            reply += std::string("\xc0\x0c\x00\x01\x00\x01\x00\x00\x00\x3c\x00\x04\x7f\x00\x00\x01", 16);
        return reply;
    }

    int m_udp = -1;
    int m_tcp = -1;
    std::string m_problem;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, int> m_questions;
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
void RunInOwnNamespace()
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
    // A name server that does not answer is given up after 2 s, not glibc's 10 s.
    std::ofstream(resolvConf) << "nameserver " << address << "\noptions timeout:2 attempts:1\n";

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
    EXPECT_EQ(names.Questions("found.shop.test"), 1);
}

TEST(MailServerLookUp, TellsANameThatDoesNotExistAFailedAnswerAndANameServerThatDidNotAnswerApart)
{
    if (!InOwnNamespace())
        return RunInOwnNamespace();
    TestNameServer names(getenv(g_nameServerVariable));
    ASSERT_EQ(names.Problem(), "");
    const std::string nameServer = getenv(g_nameServerVariable);
    // A failed answer and silence read alike to the system's resolver: the name server is asked
    // once more, directly, to tell them apart.
    const struct
    {
        const char* name;
        const char* host;
        int replyTimeout;
        std::string failure;
        int questions;
    } cases[] = {
        {"no such name", "mail.missing.test", 30000, "the name \"mail.missing.test\" does not exist", 1},
        {"the resolver gives up", "mail.silent.test", 30000,
         "no name server answered when asked for \"mail.silent.test\"", 2},
        {"the session's time-out comes first", "other.silent.test", 300,
         "no name server answered when asked for \"other.silent.test\"", 1},
        {"server failure", "mail.servfail.test", 30000,
         "the name server " + nameServer + " answered \"server failure\" when asked for \"mail.servfail.test\"", 2},
        {"refused", "mail.refused.test", 30000,
         "the name server " + nameServer + " answered \"refused\" when asked for \"mail.refused.test\"", 2},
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
        EXPECT_EQ(names.Questions(c.host), c.questions);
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
    EXPECT_EQ(names.Questions("mail.silent.test"), 1) << "one look-up for the three batches";

    // Cancel ends the wait there and then.
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    dialog->GetCancel()->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_FALSE(dialog->GetBatches().IsRunning());
    EXPECT_EQ(dialog->GetTxStatus()->GetLabel(), "Not sent to:\na@x: cancelled\nb@x: cancelled\nc@x: cancelled");
    EXPECT_TRUE(dialog->GetRetry()->IsShown());
    ticker.Stop();
    dialog->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); }, 2000);
}
