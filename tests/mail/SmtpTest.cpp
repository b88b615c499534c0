// The SMTP client and the batched mailing against a scripted server (faults) and a real one.
#include "mail/MailBatches.h"
#include "mail/wxSMTP.h"
#include "tests/mail/FakeSmtpServer.h"
#include "tests/mail/MailPump.h"
#include "tests/support/CapturingLog.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <map>
#include <unistd.h>

namespace
{
struct RecordingListener : wxSMTPListener
{
    void OnSocketError(wxSMTP&, int e) override { errors.push_back(e); }
    void OnRecipientAdded(wxSMTP&, const wxString& address, int verdict) override
    {
        verdicts.push_back(address + "=" + wxString::Format("%d", verdict));
    }
    void OnDataSent(wxSMTP&, int) override { ++dataSent; }

    std::vector<int> errors;
    wxArrayString verdicts;
    int dataSent = 0;
};

MailServer Fake(const FakeSmtpServer& server, int timeout = 5000)
{
    MailServer s;
    s.host = "127.0.0.1";
    s.port = server.Port();
    s.replyTimeout = timeout;
    return s;
}

MailFields Fields(const wxString& to, const wxString& bcc = wxString())
{
    MailFields fields;
    fields.from = "shop@tallydesk.test";
    fields.to = to;
    fields.bcc = bcc;
    fields.subject = "Books";
    fields.body = "Your books are in.\n";
    return fields;
}

bool Finished(const MailBatches& mailing)
{
    return !mailing.IsRunning();
}
} // namespace

TEST(SmtpClient, JudgesMultiLineRepliesOnTheirLastLineAndReassemblesSplitReplies)
{
    FakeSmtpServer server;
    server.greeting = "220-fake.test welcomes you\r\n220-second line\r\n220 ready\r\n";
    server.heloReply = "250-fake.test\r\n250-SIZE 1000\r\n250 8BITMIME\r\n";
    server.splitReplies = true;

    wxEmailMessage message("s", "b", "f@x");
    message.AddTo("a@x");
    message.AddBcc("b@x");
    RecordingListener listener;
    wxSMTP client(&listener);
    client.SetHost("127.0.0.1", "", "");
    client.SetPort(server.Port());
    client.Send(&message);
    ASSERT_TRUE(PumpUntil([&] { return listener.dataSent > 0 || !listener.errors.empty(); }));

    EXPECT_TRUE(listener.errors.empty());
    EXPECT_EQ(wxJoin(listener.verdicts, ','), "a@x=1,b@x=1");
    EXPECT_EQ(listener.dataSent, 1);
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].commands,
              (std::vector<std::string>{"HELO localhost", "MAIL FROM:<f@x>", "RCPT TO:<a@x>", "RCPT TO:<b@x>", "DATA"}));
    EXPECT_TRUE(sessions[0].dataAccepted);
    EXPECT_EQ(sessions[0].data.find("b@x"), std::string::npos) << "Bcc must stay out of the text";
}

TEST(SmtpClient, WithoutListenerOrHostReportsNothingAndDoesNotCrash)
{
    wxEmailMessage message("s", "b", "f@x");
    message.AddTo("a@x");
    wxSMTP client;
    client.SetHost("host.invalid", "", "");
    client.Send(&message);
    client.Send(nullptr);
    PumpUntil([&] { return client.IsFinished(); }, 3000);
}

TEST(Mailing, ReportsEveryFailureByAddress)
{
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> fault;
        std::vector<std::string> failures; // expected lines of GetFailures, by prefix
        bool dataAccepted;
    } cases[] = {
        {"refused recipient", [](FakeSmtpServer& s) { s.refused = {"b@x"}; },
         {"b@x: refused by the mail server"}, true},
        {"421 to a recipient", [](FakeSmtpServer& s) { s.closing = {"b@x"}; },
         {"a@x: refused by the mail server (421", "b@x: refused by the mail server (421"}, false},
        {"greeting refused", [](FakeSmtpServer& s) { s.greeting = "554 go away\r\n"; },
         {"a@x: refused by the mail server (554 go away)", "b@x: refused"}, false},
        {"dropped connection", [](FakeSmtpServer& s) { s.dropAfter = "MAIL"; },
         {"a@x: no connection to the mail server", "b@x: no connection"}, false},
        {"no answer", [](FakeSmtpServer& s) { s.silentAfter = "HELO"; },
         {"a@x: the mail server did not answer", "b@x: the mail server did not answer"}, false},
        {"no answer to the data", [](FakeSmtpServer& s) { s.silentAfter = "."; },
         {"a@x: the mail server did not answer", "b@x: the mail server did not answer"}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        c.fault(server);
        MailBatches mailing(Fields("a@x;b@x"), 40);
        mailing.Start(Fake(server, 400));
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));

        EXPECT_FALSE(mailing.IsSent());
        const wxArrayString failures = mailing.GetFailures();
        ASSERT_EQ(failures.size(), c.failures.size()) << wxJoin(failures, '\n');
        for (size_t i = 0; i < failures.size(); ++i)
            EXPECT_TRUE(failures[i].StartsWith(c.failures[i])) << failures[i];
        const auto sessions = server.Sessions();
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_EQ(sessions[0].dataAccepted, c.dataAccepted);
        EXPECT_EQ(mailing.GetAcceptedCount(), c.dataAccepted ? 1 : 0);
    }
}

TEST(Mailing, RetryResendsOnlyWhatFailed)
{
    FakeSmtpServer server;
    server.refused = {"b@x"};
    MailBatches mailing(Fields("", "a@x; b@x ;c@x"), 1);
    EXPECT_EQ(mailing.GetMessageCount(), 3u);
    EXPECT_FALSE(mailing.Retry()) << "nothing has failed yet";
    mailing.Start(Fake(server));
    ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
    EXPECT_FALSE(mailing.IsSent());
    EXPECT_EQ(mailing.GetAcceptedCount(), 2);
    EXPECT_EQ(wxJoin(mailing.GetFailures(), '\n'), "b@x: refused by the mail server");

    server.refused.clear();
    ASSERT_TRUE(mailing.Retry());
    ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
    EXPECT_TRUE(mailing.IsSent());
    EXPECT_EQ(mailing.GetAcceptedCount(), 3);
    EXPECT_TRUE(mailing.GetFailures().empty());
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 4u);
    std::vector<std::string> retried;
    for (const std::string& command : sessions[3].commands)
        if (command.rfind("RCPT", 0) == 0)
            retried.push_back(command);
    EXPECT_EQ(retried, std::vector<std::string>{"RCPT TO:<b@x>"});
}

TEST(Mailing, SplittingTrimsBlanksAndSkipsEmptyPieces)
{
    const struct
    {
        const char* field;
        const char* expected;
    } cases[] = {{"", ""}, {" ; ;", ""}, {"a@x", "a@x"}, {" a@x ; ;b@x;", "a@x|b@x"}, {"a@x;;\tb@x ", "a@x|b@x"}};
    for (const auto& c : cases)
        EXPECT_EQ(wxJoin(SplitMailAddresses(c.field), '|'), c.expected) << c.field;

    MailBatches none(Fields(" ; "), 40);
    wxString problem;
    EXPECT_FALSE(none.Check(problem)) << "a mail to nobody must not be sent";
    EXPECT_FALSE(problem.empty());
}

TEST(Mailing, HtmlAlternativeIsReportedMissingAndLeftOut)
{
    MailFields fields = Fields("to@x");
    fields.htmlFile = "/tmp/letter.html";
    fields.imageCount = 2;
    CapturingLog::Get().Clear();
    MailBatches mailing(fields, 40);
    EXPECT_TRUE(CapturingLog::Get().Contains("AddHtmlAlternative missing"));
    EXPECT_TRUE(CapturingLog::Get().Contains("AddAlternative missing"));
    EXPECT_TRUE(mailing.GetMessage(0).GetParts().empty());
    wxString problem;
    EXPECT_TRUE(mailing.Check(problem)) << problem;
}

TEST(Mailing, BatchSizeBelowOneSendsOneBlindCopyPerMessage)
{
    for (int size : {0, -3})
    {
        MailBatches mailing(Fields("to@x", "a@x;b@x"), size);
        EXPECT_EQ(mailing.GetMessageCount(), 2u) << size;
        EXPECT_EQ(mailing.GetExpectedCount(), 4) << size;
    }
}

TEST(Mailing, ReachesTheRealServerInBatchesEachItsOwnSession)
{
    const char* port = getenv("ZAV_TEST_SMTP_PORT");
    const char* folder = getenv("ZAV_TEST_SMTP_DIR");
    if (!port || !folder)
        GTEST_SKIP() << "no SMTP server started (run through scripts/test)";

    const wxString sender = wxString::Format("run%d@tallydesk.test", int(getpid()));
    wxString bcc;
    for (int i = 1; i <= 85; ++i)
        bcc += wxString::Format("client%02d@tallydesk.test;", i);
    MailFields fields = Fields("desk@tallydesk.test", bcc);
    fields.from = sender;
    // A line of one dot travels stuffed and an attachment as base64 lines; the server stores both
    // as they were meant.
    fields.body = wxString::FromUTF8("Vos livres sont arrivés.\n.\n\n");
    const wxString attachment = wxFileName::CreateTempFileName("zavmail");
    {
        wxFFile out(attachment, "wb");
        std::string bytes;
        for (int i = 0; i < 200; ++i)
            bytes += char(i);
        out.Write(bytes.data(), bytes.size());
    }
    fields.attachments.push_back(wxFileName(attachment));
    MailBatches mailing(fields, 40);
    ASSERT_EQ(mailing.GetMessageCount(), 3u);
    EXPECT_EQ(mailing.GetExpectedCount(), 88);

    wxString problem;
    ASSERT_TRUE(mailing.Check(problem)) << problem;
    MailServer server;
    server.host = "127.0.0.1";
    server.port = (unsigned short)atoi(port);
    mailing.Start(server);
    ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }, 30000));
    ASSERT_TRUE(mailing.IsSent()) << wxJoin(mailing.GetFailures(), '\n');
    EXPECT_EQ(mailing.GetAcceptedCount(), 88);

    // What the server stored, by session.
    std::map<wxString, std::pair<int, std::string>> stored; // session -> recipients, text
    wxArrayString envelopes;
    wxDir::GetAllFiles(folder, &envelopes, "*.env", wxDIR_FILES);
    for (const wxString& path : envelopes)
    {
        wxString json;
        wxFFile(path).ReadAll(&json);
        if (!json.Contains("\"" + sender + "\""))
            continue;
        wxFFile eml(path.BeforeLast('.') + ".eml", "rb");
        std::string text(size_t(eml.Length()), '\0');
        eml.Read(&text[0], text.size());
        stored[json.AfterLast(':').BeforeFirst('}')] = {int(json.Freq('@')) - 1, text};
    }
    ASSERT_EQ(stored.size(), 3u) << "three messages, each over its own session";
    std::multiset<int> recipients;
    for (const auto& entry : stored)
        recipients.insert(entry.second.first);
    EXPECT_EQ(recipients, (std::multiset<int>{41, 41, 6}));

    // The server received exactly the message text (without the final "." line).
    wxMemoryOutputStream out;
    ASSERT_TRUE(mailing.GetMessage(0).Encode(out));
    std::string expected(out.GetLength(), '\0');
    out.CopyTo(&expected[0], expected.size());
    expected.resize(expected.size() - 3);
    const size_t stuffed = expected.find("\r\n..\r\n");
    ASSERT_NE(stuffed, std::string::npos);
    expected.erase(stuffed + 2, 1);
    // The boundary comes from the clock at sending; take the one the server got.
    const std::string& received = stored.begin()->second.second;
    const auto boundaryOf = [](const std::string& text) {
        const size_t start = text.find("boundary=\"") + 10;
        return text.substr(start, text.find('"', start) - start);
    };
    const std::string sentBoundary = boundaryOf(received), ownBoundary = boundaryOf(expected);
    for (size_t at = expected.find(ownBoundary); at != std::string::npos;
         at = expected.find(ownBoundary, at + sentBoundary.size()))
        expected.replace(at, ownBoundary.size(), sentBoundary);
    EXPECT_EQ(received, expected);
    EXPECT_NE(expected.find("arriv\xe9s."), std::string::npos);
    EXPECT_NE(expected.find("Content-Transfer-Encoding: base64"), std::string::npos);
    EXPECT_EQ(expected.find("client"), std::string::npos) << "Bcc must stay out of the text";
    wxRemoveFile(attachment);
}
