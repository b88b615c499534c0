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
#include <wx/regex.h>

#include <cstdio>
#include <ctime>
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

std::string ReadBytes(const wxString& path)
{
    wxFFile in(path, "rb");
    std::string bytes(in.IsOpened() ? size_t(in.Length()) : 0, '\0');
    if (!bytes.empty())
        in.Read(&bytes[0], bytes.size());
    return bytes;
}

// What the capture server stored of the one message whose envelope names this sender: the
// path of its text, and its envelope.
bool FindStored(const char* folder, const wxString& sender, wxString& eml, wxString& envelope)
{
    wxArrayString envelopes;
    wxDir::GetAllFiles(folder, &envelopes, "*.env", wxDIR_FILES);
    for (const wxString& path : envelopes)
    {
        wxFFile(path).ReadAll(&envelope);
        if (envelope.Contains("\"" + sender + "\""))
        {
            eml = path.BeforeLast('.') + ".eml";
            return true;
        }
    }
    return false;
}

// Reads a stored message with Python's standard mail package, as a mail reader would.
std::map<std::string, wxString> ReadAsMailReader(const wxString& eml)
{
    std::map<std::string, wxString> fields;
    const std::string command = "/usr/bin/python3 '" ZAV_SOURCE_DIR "/tests/mail/read_mail.py' '" +
                                eml.utf8_string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return fields;
    std::string output;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    size_t start = 0;
    while (start < output.size())
    {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        const size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        std::string value;
        for (size_t i = space + 1; i + 1 < line.size(); i += 2)
            value += char(std::stoi(line.substr(i, 2), nullptr, 16));
        fields[line.substr(0, space)] = wxString::FromUTF8(value);
    }
    return fields;
}
} // namespace

TEST(SmtpClient, JudgesMultiLineRepliesOnTheirLastLineAndReassemblesSplitReplies)
{
    FakeSmtpServer server;
    server.greeting = "220-fake.test welcomes you\r\n220-second line\r\n220 ready\r\n";
    server.heloReply = "250-fake.test\r\n250-SIZE 1000\r\n250 8BITMIME\r\n";
    server.splitReplies = true;

    // Names travel in the header only; the envelope takes the bare addresses.
    wxEmailMessage message("s", "b", wxString::FromUTF8("Librairie Zoé <f@x>"));
    message.AddTo(wxString::FromUTF8("\"Müller, Hans\" <a@x>"));
    message.AddBcc("<b@x>");
    RecordingListener listener;
    wxSMTP client(&listener);
    client.SetHost("127.0.0.1", "", "");
    client.SetPort(server.Port());
    client.Send(&message);
    ASSERT_TRUE(PumpUntil([&] { return listener.dataSent > 0 || !listener.errors.empty(); }));

    EXPECT_TRUE(listener.errors.empty());
    EXPECT_EQ(wxJoin(listener.verdicts, '|').utf8_string(), "\"Müller, Hans\" <a@x>=1|<b@x>=1");
    EXPECT_EQ(listener.dataSent, 1);
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].commands,
              (std::vector<std::string>{"HELO localhost", "MAIL FROM:<f@x>", "RCPT TO:<a@x>", "RCPT TO:<b@x>", "DATA"}));
    EXPECT_TRUE(sessions[0].dataAccepted);
    // The message id ends in "@x" too, after random hex digits that may end in "b".
    EXPECT_EQ(sessions[0].data.find("<b@x>"), std::string::npos) << "Bcc must stay out of the text";
    EXPECT_EQ(sessions[0].data.find("Bcc"), std::string::npos);
}

TEST(SmtpClient, RefusesWhatCouldInjectOrIsNoAddressBeforeConnecting)
{
    FakeSmtpServer server;
    const struct
    {
        const char* subject;
        const char* from;
        const char* to;
        const char* named; // what the problem must name, if anything
    } cases[] = {
        {"Hi\r\nBcc: evil@x", "f@x", "a@x", ""},
        {"Hi", "f@x", "a@x>\r\nRCPT TO:<evil@x", ""},
        {"Hi", "f@x\n", "a@x", ""},
        {"Hi", "f@x", "Ann a@x", "Ann a@x"},
        {"Hi", "Zoé <zoé@x>", "a@x", "zoé@x"},
        {"Hi", "", "a@x", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.to);
        wxEmailMessage message(c.subject, "b", wxString::FromUTF8(c.from));
        message.AddTo(c.to);
        RecordingListener listener;
        wxSMTP client(&listener);
        client.SetHost("127.0.0.1", "", "");
        client.SetPort(server.Port());
        client.Send(&message);
        EXPECT_EQ(listener.errors, std::vector<int>{wxSMTP::ErrorMessage});
        EXPECT_FALSE(client.GetProblem().empty());
        EXPECT_TRUE(client.GetProblem().Contains(wxString::FromUTF8(c.named))) << client.GetProblem();
    }
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(server.Sessions().empty()) << "nothing may reach the server";
}

TEST(SmtpClient, EveryWaitEndsWithinTheTimeoutWhileTheWindowKeepsAnswering)
{
    // Larger than what the socket buffers of both ends hold, so that a server that stops reading
    // leaves most of it unwritten.
    const wxString big = wxFileName::CreateTempFileName("zavbig");
    {
        std::string bytes(8 * 1024 * 1024, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        wxFFile(big, "wb").Write(bytes.data(), bytes.size());
    }
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> fault;
        bool attachment;
        int error;
        int minTicks; // ticks of a 50 ms timer before the failure: the loop ran meanwhile
    } cases[] = {
        {"stops reading after 354", [](FakeSmtpServer& s) { s.deafAfterData = true; }, true, wxSMTP::ErrorTimeout, 5},
        {"no greeting", [](FakeSmtpServer& s) { s.greeting.clear(); }, false, wxSMTP::ErrorTimeout, 5},
        {"slow endless reply", [](FakeSmtpServer& s) { s.endlessReplyTo = "HELO", s.endlessLineDelay = 60; }, false,
         wxSMTP::ErrorTimeout, 5},
        {"fast endless reply", [](FakeSmtpServer& s) { s.endlessReplyTo = "HELO"; }, false, wxSMTP::ErrorReply, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        c.fault(server);
        wxEmailMessage message("s", "b", "f@x");
        message.AddTo("a@x");
        if (c.attachment)
            message.AddFile(wxFileName(big));

        int ticks = 0, ticksAtFailure = -1;
        wxTimer ticker;
        ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
        struct Listener : RecordingListener
        {
            std::function<void()> onError;
            void OnSocketError(wxSMTP& client, int e) override
            {
                RecordingListener::OnSocketError(client, e);
                onError();
            }
        } listener;
        listener.onError = [&] { ticksAtFailure = ticks; };

        wxSMTP client(&listener);
        client.SetHost("127.0.0.1", "", "");
        client.SetPort(server.Port());
        client.SetReplyTimeout(1500);
        ticker.Start(50);
        client.Send(&message);
        ASSERT_TRUE(PumpUntil([&] { return client.IsFinished(); }, 20000));
        ticker.Stop();
        EXPECT_EQ(listener.errors, std::vector<int>{c.error});
        EXPECT_EQ(listener.dataSent, 0);
        EXPECT_GE(ticksAtFailure, c.minTicks);
    }
    wxRemoveFile(big);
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

TEST(Mailing, CancelStopsOnlySessionsWhoseMessageHasNotGoneOut)
{
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> fault;
        const char* reached; // the last command both sessions have sent when Cancel comes
        bool stopped;
        const char* failure;
    } cases[] = {
        {"waiting for HELO", [](FakeSmtpServer& s) { s.silentAfter = "HELO"; }, "HELO", true, "a@x: cancelled"},
        {"sending the message", [](FakeSmtpServer& s) { s.deafAfterData = true; }, "DATA", false,
         "a@x: the mail server did not answer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        c.fault(server);
        MailBatches mailing(Fields("", "a@x;b@x"), 1);
        mailing.Start(Fake(server, 1000));
        const auto reached = [&](const FakeSmtpServer::Session& session) {
            return !session.commands.empty() && session.commands.back().rfind(c.reached, 0) == 0;
        };
        ASSERT_TRUE(PumpUntil([&] {
            const auto sessions = server.Sessions();
            return sessions.size() == 2 && reached(sessions[0]) && reached(sessions[1]);
        }));
        PumpUntil([] { return false; }, 200);
        EXPECT_EQ(mailing.Cancel(), c.stopped);
        EXPECT_EQ(mailing.IsRunning(), !c.stopped);
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
        EXPECT_EQ(mailing.GetSentMessageCount(), 0u);
        const wxArrayString failures = mailing.GetFailures();
        ASSERT_EQ(failures.size(), 2u) << wxJoin(failures, '\n');
        EXPECT_TRUE(failures[0].StartsWith(c.failure)) << failures[0];
    }
}

TEST(Mailing, SplittingTrimsBlanksAndSkipsEmptyPieces)
{
    const struct
    {
        const char* field;
        const char* expected;
    } cases[] = {{"", ""},
                 {" ; ;", ""},
                 {"a@x", "a@x"},
                 {" a@x ; ;b@x;", "a@x|b@x"},
                 {"a@x;;\tb@x ", "a@x|b@x"},
                 {"Ann <a@x>, b@x", "Ann <a@x>|b@x"},
                 {"\"Dupont, Jean; fils\" <j@x>;(a, b) c@x", "\"Dupont, Jean; fils\" <j@x>|(a, b) c@x"},
                 {"<a,b@x>", "<a,b@x>"}};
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
    // So does the Date line.
    const auto dateOf = [](const std::string& text) {
        const size_t start = text.find("\r\nDate: ");
        return text.substr(start, text.find("\r\n", start + 2) - start);
    };
    expected.replace(expected.find(dateOf(expected)), dateOf(expected).size(), dateOf(received));
    EXPECT_EQ(received, expected);
    EXPECT_NE(expected.find("arriv\xe9s."), std::string::npos);
    EXPECT_NE(expected.find("Content-Transfer-Encoding: base64"), std::string::npos);
    EXPECT_EQ(expected.find("client"), std::string::npos) << "Bcc must stay out of the text";
    wxRemoveFile(attachment);
}

TEST(Mailing, AStandardReaderGetsNamesScriptsLongLinesAndAttachmentNamesIntact)
{
    const char* port = getenv("ZAV_TEST_SMTP_PORT");
    const char* folder = getenv("ZAV_TEST_SMTP_DIR");
    if (!port || !folder)
        GTEST_SKIP() << "no SMTP server started (run through scripts/test)";

    const wxString sender = wxString::Format("shop-%d@tallydesk.test", int(getpid()));
    std::string longLine;
    while (longLine.size() < 2000)
        longLine += "0123456789";
    MailFields fields;
    fields.from = wxString::FromUTF8("Librairie Zoé <") + sender + ">";
    fields.to = wxString::FromUTF8("Éditions Müller <orders@tallydesk.test>; \"Dupont, Jean\" <jean@tallydesk.test>");
    fields.cc = wxString::FromUTF8("東京書店 <tokyo@tallydesk.test>");
    fields.subject = wxString::FromUTF8("Commande n°12 – 12 € – 注文書をお送りします。ご確認をお願いいたします。");
    // A lone CR ends a line like any other line end; it must never reach the wire as it is.
    fields.body = wxString::FromUTF8("Prix : 12 €\n") + longLine +
                  wxString::FromUTF8("\n日本語のテキスト\n.\nfin\rune ligne accentuée\r.\r\nla fin\n");
    const wxString dir = wxFileName::CreateTempFileName("zavmail");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir);
    const wxFileName attachment(dir, wxString::FromUTF8("Bon de commande n°12 – Zoé.pdf"));
    std::string bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += char(i * 31 + 7);
    wxFFile(attachment.GetFullPath(), "wb").Write(bytes.data(), bytes.size());
    fields.attachments.push_back(attachment);

    MailBatches mailing(fields, 40);
    wxString problem;
    ASSERT_TRUE(mailing.Check(problem)) << problem;
    MailServer server;
    server.host = "127.0.0.1";
    server.port = (unsigned short)atoi(port);
    const std::time_t sent = std::time(nullptr);
    mailing.Start(server);
    ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }, 30000));
    ASSERT_TRUE(mailing.IsSent()) << wxJoin(mailing.GetFailures(), '\n');

    wxString eml, envelope;
    ASSERT_TRUE(PumpUntil([&] { return FindStored(folder, sender, eml, envelope); }, 5000));
    // The envelope holds the bare addresses only.
    for (const char* address : {"orders@tallydesk.test", "jean@tallydesk.test", "tokyo@tallydesk.test"})
        EXPECT_TRUE(envelope.Contains(wxString("\"") + address + "\"")) << envelope;
    EXPECT_FALSE(envelope.Contains("Dupont")) << envelope;

    std::map<std::string, wxString> read = ReadAsMailReader(eml);
    const auto field = [&read](const char* name) { return read[name].utf8_string(); };
    EXPECT_EQ(field("defects"), "");
    EXPECT_EQ(field("raw.bare-line-ends"), "0");
    EXPECT_LE(std::stoi("0" + field("raw.longest-line")), 998);
    EXPECT_EQ(field("from.0.name"), "Librairie Zoé");
    EXPECT_EQ(read["from.0.address"], sender);
    EXPECT_EQ(field("to.0.name"), "Éditions Müller");
    EXPECT_EQ(field("to.0.address"), "orders@tallydesk.test");
    EXPECT_EQ(field("to.1.name"), "Dupont, Jean");
    EXPECT_EQ(field("cc.0.name"), "東京書店");
    EXPECT_EQ(read["subject"], fields.subject);
    EXPECT_EQ(field("body"), "Prix : 12 €\n" + longLine + "\n日本語のテキスト\n.\nfin\nune ligne accentuée\n.\nla fin\n");
    EXPECT_EQ(field("body.charset"), "utf-8");
    EXPECT_EQ(field("body.encoding"), "quoted-printable");
    EXPECT_EQ(read["attachment.0.name"], attachment.GetFullName());
    std::string hex;
    for (unsigned char c : bytes)
        hex += wxString::Format("%02x", c).utf8_string();
    EXPECT_EQ(field("attachment.0.bytes"), hex);
    // Date: a full date with its offset, of the moment of sending.
    ASSERT_FALSE(read["date.epoch"].empty()) << field("date");
    EXPECT_LE(std::abs(std::stol(field("date.epoch")) - long(sent)), 120L) << field("date");
    EXPECT_TRUE(wxRegEx("^<[^<>@ ]+@tallydesk\\.test>$").Matches(read["message-id"])) << field("message-id");
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}
