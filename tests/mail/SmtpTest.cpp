// The SMTP client and the batched mailing against a scripted server (faults) and a real one.
#include "mail/MailBatches.h"
#include "mail/wxBase64.h"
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

#include <wx/socket.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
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

void AimAt(wxSMTP& client, const FakeSmtpServer& server)
{
    client.SetHost("127.0.0.1", "", "");
    client.SetPort(server.Port());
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

// A file of pseudo-random bytes, removed when the test is done with it.
class TempFile
{
public:
    explicit TempFile(size_t size) : m_path(wxFileName::CreateTempFileName("zavbig"))
    {
        m_bytes.resize(size);
        unsigned state = 12345;
        for (char& c : m_bytes)
        {
            state = state * 1103515245u + 12345u;
            c = char(state >> 16);
        }
        wxFFile(m_path, "wb").Write(m_bytes.data(), m_bytes.size());
    }
    ~TempFile() { wxRemoveFile(m_path); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const wxString& Path() const { return m_path; }
    const std::string& Bytes() const { return m_bytes; }

private:
    wxString m_path;
    std::string m_bytes;
};

// Larger than what the socket buffers of both ends hold, so that a server that stops reading
// leaves most of it unwritten.
const TempFile& LargeFile()
{
    static const TempFile file(8 * 1024 * 1024);
    return file;
}

// About 2 MB of message text once encoded: less than the client's socket takes at once, so that
// all of it may have left the program while the server has read half.
const TempFile& MediumFile()
{
    static const TempFile file(1536 * 1024);
    return file;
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
    server.ehloReply = "250-fake.test\r\n250-SIZE 1000\r\n250 8BITMIME\r\n";
    server.splitReplies = true;

    // Names travel in the header only; the envelope takes the bare addresses.
    wxEmailMessage message("s", "b", wxString::FromUTF8("Librairie Zoé <f@x>"));
    message.AddTo(wxString::FromUTF8("\"Müller, Hans\" <a@x>"));
    message.AddBcc("<b@x>");
    RecordingListener listener;
    wxSMTP client(&listener);
    AimAt(client, server);
    client.Send(&message);
    // The verdict comes first; the session ends with the answer to QUIT.
    ASSERT_TRUE(PumpUntil([&] { return client.IsFinished() && !client.IsConnected(); }));

    EXPECT_TRUE(listener.errors.empty());
    EXPECT_EQ(wxJoin(listener.verdicts, '|').utf8_string(), "\"Müller, Hans\" <a@x>=1|<b@x>=1");
    EXPECT_EQ(listener.dataSent, 1);
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].commands,
              (std::vector<std::string>{"EHLO localhost", "MAIL FROM:<f@x>", "RCPT TO:<a@x>", "RCPT TO:<b@x>",
                                        "DATA", "QUIT"}));
    EXPECT_TRUE(sessions[0].dataAccepted);
    // The message id ends in "@x" too, after random hex digits that may end in "b".
    EXPECT_EQ(sessions[0].data.find("<b@x>"), std::string::npos) << "Bcc must stay out of the text";
    EXPECT_EQ(sessions[0].data.find("Bcc"), std::string::npos);
}

TEST(SmtpClient, TakesCodeOnlyAndLineFeedRepliesAndEndsTheSessionOnALineThatIsNoReplyOrComesBeforeItsCommand)
{
    using Setup = std::function<void(FakeSmtpServer&)>;
    const struct
    {
        const char* name;
        Setup setup;
        const char* problem; // empty: the message goes out
        bool large = false;  // with an attachment larger than the sockets hold
    } cases[] = {
        // The text after a reply code is optional, on any line of a reply.
        {"greeting", [](FakeSmtpServer& s) { s.greeting = "220\r\n"; }, ""},
        {"EHLO, one line", [](FakeSmtpServer& s) { s.ehloReply = "250\r\n"; }, ""},
        {"EHLO, last line", [](FakeSmtpServer& s) { s.ehloReply = "250-fake.test\r\n250-SIZE 1000\r\n250\r\n"; },
         ""},
        {"EHLO, first line", [](FakeSmtpServer& s) { s.ehloReply = "250-\r\n250 8BITMIME\r\n"; }, ""},
        {"MAIL", [](FakeSmtpServer& s) { s.mailReply = "250\r\n"; }, ""},
        {"RCPT", [](FakeSmtpServer& s) { s.rcptReply = "250\r\n"; }, ""},
        {"DATA", [](FakeSmtpServer& s) { s.dataReply = "354\r\n"; }, ""},
        {"end of data", [](FakeSmtpServer& s) { s.queuedReply = "250\r\n"; }, ""},
        {"all of them",
         [](FakeSmtpServer& s) {
             s.greeting = "220\r\n", s.ehloReply = "250-\r\n250\r\n", s.mailReply = "250\r\n";
             s.rcptReply = "250\r\n", s.dataReply = "354\r\n", s.queuedReply = "250\r\n";
         },
         ""},
        // A bare LF ends a line, as mail clients commonly take it.
        {"bare LF line ends",
         [](FakeSmtpServer& s) {
             s.greeting = "220-fake.test\n220 ready\n", s.ehloReply = "250-fake.test\n250 8BITMIME\n";
             s.mailReply = "250 ok\n", s.rcptReply = "250 ok\n", s.dataReply = "354 go\n", s.queuedReply = "250 ok\n";
         },
         ""},
        // What is not a reply ends the session, naming the line.
        {"words for a greeting", [](FakeSmtpServer& s) { s.greeting = "hello there\r\n"; },
         "the mail server sent a line that is not a reply before greeting: \"hello there\""},
        {"Latin-1 words for a greeting", [](FakeSmtpServer& s) { s.greeting = "Bienvenue \xe0 la poste\r\n"; },
         "the mail server sent a line that is not a reply before greeting: \"Bienvenue à la poste\""},
        {"two digits", [](FakeSmtpServer& s) { s.ehloReply = "25\r\n"; },
         "the mail server sent a line that is not a reply after EHLO localhost: \"25\""},
        {"four digits", [](FakeSmtpServer& s) { s.mailReply = "2500 ok\r\n"; },
         "the mail server sent a line that is not a reply after MAIL FROM: \"2500 ok\""},
        {"no separator", [](FakeSmtpServer& s) { s.rcptReply = "250ok\r\n"; },
         "the mail server sent a line that is not a reply after RCPT TO: \"250ok\""},
        {"no reply code", [](FakeSmtpServer& s) { s.dataReply = "654 go\r\n"; },
         "the mail server sent a line that is not a reply after DATA: \"654 go\""},
        // The text went whole: the server may have kept it.
        {"control characters", [](FakeSmtpServer& s) { s.queuedReply = "\x01\x7f 250\r\n"; },
         "the mail server sent a line that is not a reply after the whole message text was sent: "
         "\"\\x01\\x7f 250\"; the message may have been delivered all the same"},
        {"continuation line", [](FakeSmtpServer& s) { s.ehloReply = "250-fake.test\r\nSIZE\r\n250 ok\r\n"; },
         "the mail server sent a line that is not a reply after EHLO localhost: \"SIZE\""},
        // A reply answers the command before it: one that came earlier answers nothing yet sent.
        {"verdict with the 354",
         [](FakeSmtpServer& s) { s.dataReply = "354 go ahead\r\n250 queued\r\n", s.queuedReply = "554 refused\r\n"; },
         "the mail server answered before the whole message text was sent: \"250 queued\""},
        {"verdict in the midst of the text",
         [](FakeSmtpServer& s) { s.replyInData = "250 queued\r\n", s.replyInDataAt = 64 * 1024; },
         "the mail server answered before the whole message text was sent: \"250 queued\"", true},
        {"EHLO answered with the greeting", [](FakeSmtpServer& s) { s.greeting = "220 ready\r\n250 ok\r\n"; },
         "the mail server answered before EHLO localhost was sent: \"250 ok\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        c.setup(server);
        MailFields fields = Fields("a@x");
        if (c.large)
            fields.attachments.push_back(wxFileName(LargeFile().Path()));
        MailBatches mailing(fields, 40);
        mailing.Start(Fake(server));
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
        const auto sessions = server.Sessions();
        ASSERT_EQ(sessions.size(), 1u);
        if (!*c.problem)
        {
            EXPECT_TRUE(mailing.IsSent()) << wxJoin(mailing.GetFailures(), '\n');
            EXPECT_TRUE(sessions[0].dataAccepted);
            continue;
        }
        EXPECT_EQ(wxJoin(mailing.GetFailures(), '\n').utf8_string(), std::string("a@x: ") + c.problem);
    }
}

TEST(SmtpClient, WhatAHandlerThrowsEndsThatSessionWithAMessageNotTheProgram)
{
    struct ThrowingListener : RecordingListener
    {
        std::string throwIn;
        void OnRecipientAdded(wxSMTP& client, const wxString& address, int verdict) override
        {
            RecordingListener::OnRecipientAdded(client, address, verdict);
            if (throwIn == "recipient")
                throw std::runtime_error("no room for the verdict");
        }
        void OnDataSent(wxSMTP& client, int verdict) override
        {
            RecordingListener::OnDataSent(client, verdict);
            if (throwIn == "data")
                throw std::runtime_error("no room for the report");
        }
    };
    const struct
    {
        const char* throwIn;
        std::vector<int> errors;
        const char* problem; // of the session
        const char* logged;  // once the session had reported its end, the user reads it all the same
    } cases[] = {
        {"recipient", {wxSMTP::ErrorFault},
         "the mail client stopped on an error after RCPT TO: no room for the verdict", ""},
        {"data", {}, "", "met an error after it ended: no room for the report"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.throwIn);
        FakeSmtpServer server;
        wxEmailMessage message("s", "b", "f@x");
        message.AddTo("a@x");
        ThrowingListener listener;
        listener.throwIn = c.throwIn;
        CapturingLog::Get().Clear();
        wxSMTP client(&listener);
        AimAt(client, server);
        client.Send(&message);
        ASSERT_TRUE(PumpUntil([&] { return client.IsFinished(); }));
        EXPECT_EQ(listener.errors, c.errors);
        EXPECT_EQ(client.GetProblem().utf8_string(), c.problem);
        if (*c.logged)
        {
            EXPECT_TRUE(CapturingLog::Get().Contains(c.logged)) << CapturingLog::Get().Dump();
        }
        EXPECT_FALSE(client.IsConnected());
    }
}

// The message text a server received, as it would store it: without the end line and with the
// dots that were added to lines starting with one taken away.
std::string Unstuffed(const std::string& data)
{
    std::string text;
    size_t start = 0;
    while (start < data.size())
    {
        const size_t end = data.find("\r\n", start);
        const std::string line = data.substr(start, end - start);
        start = end == std::string::npos ? data.size() : end + 2;
        if (line == "." && start == data.size())
            break;
        text += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
    }
    return text;
}

TEST(SmtpClient, GreetsWithEhloAndSendsEightBitOnlyToAServerThatAnnouncesIt)
{
    const wxString eml = wxFileName::CreateTempFileName("zavmail");
    const wxString accented = wxString::FromUTF8("Déjà 12 €\n.\nfin\n");
    const struct
    {
        const char* name;
        std::string ehloReply; // empty: EHLO is refused as unknown
        wxString body;
        std::vector<std::string> greeting; // the commands up to MAIL FROM
        const char* encoding;
    } cases[] = {
        {"8BITMIME announced", "250-fake.test\r\n250-SIZE 1000\r\n250 8BITMIME\r\n", accented,
         {"EHLO localhost", "MAIL FROM:<f@x> BODY=8BITMIME"}, "8bit"},
        {"announced in lower case", "250-fake.test\r\n250 8bitmime\r\n", accented,
         {"EHLO localhost", "MAIL FROM:<f@x> BODY=8BITMIME"}, "8bit"},
        {"plain text to a server that takes 8-bit", "250-fake.test\r\n250 8BITMIME\r\n", "Hello\n",
         {"EHLO localhost", "MAIL FROM:<f@x>"}, "8bit"},
        {"other extensions only", "250-fake.test\r\n250-SIZE 1000\r\n250 PIPELINING\r\n", accented,
         {"EHLO localhost", "MAIL FROM:<f@x>"}, "quoted-printable"},
        {"one-line answer", "250 fake.test\r\n", accented, {"EHLO localhost", "MAIL FROM:<f@x>"},
         "quoted-printable"},
        {"EHLO refused", "", accented, {"EHLO localhost", "HELO localhost", "MAIL FROM:<f@x>"}, "quoted-printable"},
        {"EHLO refused, plain text", "", "Hello\n", {"EHLO localhost", "HELO localhost", "MAIL FROM:<f@x>"},
         "7bit"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        server.ehloReply = c.ehloReply;
        wxEmailMessage message("s", c.body, "f@x");
        message.AddTo("a@x");
        RecordingListener listener;
        wxSMTP client(&listener);
        AimAt(client, server);
        client.Send(&message);
        ASSERT_TRUE(PumpUntil([&] { return client.IsFinished(); }));
        EXPECT_TRUE(listener.errors.empty());
        EXPECT_EQ(listener.dataSent, 1);
        const auto sessions = server.Sessions();
        ASSERT_EQ(sessions.size(), 1u);
        const std::vector<std::string>& commands = sessions[0].commands;
        const size_t greeting = std::min(commands.size(), c.greeting.size());
        EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + greeting), c.greeting);

        // A reader finds the body whole, in the encoding the server could take.
        const std::string text = Unstuffed(sessions[0].data);
        wxFFile(eml, "wb").Write(text.data(), text.size());
        std::map<std::string, wxString> read = ReadAsMailReader(eml);
        EXPECT_EQ(read["body.encoding"], c.encoding);
        // The message ends with an empty line of its own.
        EXPECT_EQ(read["body"].utf8_string(), c.body.utf8_string() + "\n\n");
        EXPECT_EQ(read["defects"], "");
        if (std::string(c.encoding) != "8bit")
        {
            EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char ch) { return (unsigned char)ch >= 0x80; }))
                << "8-bit bytes to a server that did not announce 8BITMIME";
        }
    }
    wxRemoveFile(eml);
}

// Records what each turn hands to the socket: each call from the event loop that wrote.
class TurnCountingSMTP : public wxSMTP
{
public:
    using wxSMTP::wxSMTP;

    std::vector<unsigned long long> turns; // bytes handed by each turn that wrote any

protected:
    void EvaluateLine(const std::string& line) override
    {
        Turn([&] { wxSMTP::EvaluateLine(line); });
    }
    void OnWritten() override
    {
        Turn([&] { wxSMTP::OnWritten(); });
    }

private:
    void Turn(const std::function<void()>& turn)
    {
        const unsigned long long before = GetHandedCount();
        turn();
        if (GetHandedCount() > before)
            turns.push_back(GetHandedCount() - before);
    }
};

TEST(SmtpClient, ATwentyMegabyteAttachmentGoesOutInBoundedTurnsThatGiveTheLoopBack)
{
    const TempFile attachment(20 * 1024 * 1024);
    FakeSmtpServer server;
    wxEmailMessage message("s", "b", "f@x");
    message.AddTo("a@x");
    message.AddFile(wxFileName(attachment.Path()));
    RecordingListener listener;
    TurnCountingSMTP client(&listener);
    AimAt(client, server);
    client.Send(&message);
    ASSERT_TRUE(PumpUntil([&] { return client.IsFinished(); }, 120000));
    EXPECT_TRUE(listener.errors.empty()) << client.GetProblem();
    EXPECT_EQ(listener.dataSent, 1);

    // A turn hands over at most its share and the piece that crosses it (a piece of an
    // attachment is far below 64 KiB), then gives the loop back: the text went out in as many
    // turns as that takes. How long the window waits between them is for a measuring tool.
    ASSERT_FALSE(client.turns.empty());
    const unsigned long long largest = *std::max_element(client.turns.begin(), client.turns.end());
    EXPECT_LE(largest, wxSMTP::TurnBytes + 64 * 1024);
    EXPECT_GT(client.turns.size(), 20u * 1024 * 1024 / (wxSMTP::TurnBytes + 64 * 1024));

    // The attachment arrived whole.
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    const std::string& data = sessions[0].data;
    const size_t start = data.find("\r\n\r\n", data.find("Content-Transfer-Encoding: base64")) + 4;
    const size_t end = data.find("\r\n--", start);
    ASSERT_NE(end, std::string::npos);
    std::string base64;
    base64.reserve(end - start);
    for (size_t i = start; i < end; ++i)
        if (data[i] != '\r' && data[i] != '\n')
            base64 += data[i];
    EXPECT_TRUE(wxBase64::Decode(base64) == attachment.Bytes()) << "the attachment's bytes differ";
}

TEST(SmtpClient, RefusesWhatCouldInjectOrIsNoAddressBeforeConnecting)
{
    FakeSmtpServer server;
    const wxString folder = wxFileName::CreateTempFileName("zavnames");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const struct
    {
        const char* subject;
        const char* from;
        const char* to;
        wxString attachment; // a file name in the folder, made unless it holds a NUL
        const char* named;   // what the problem must name, if anything
    } cases[] = {
        {"Hi\r\nBcc: evil@x", "f@x", "a@x", "", ""},
        {"Hi", "f@x", "a@x>\r\nRCPT TO:<evil@x", "", ""},
        {"Hi", "f@x\n", "a@x", "", ""},
        {"Hi", "f@x", "Ann a@x", "", "Ann a@x"},
        {"Hi", "Zoé <zoé@x>", "a@x", "", "zoé@x"},
        {"Hi", "", "a@x", "", ""},
        // Attachment names: a reader would show the break, and a NUL cuts the path read.
        {"Hi", "f@x", "a@x", "order\r\nBcc: evil@x.pdf", "\"order\\r\\nBcc: evil@x.pdf\""},
        {"Hi", "f@x", "a@x", "two\nlines.pdf", "\"two\\nlines.pdf\""},
        {"Hi", "f@x", "a@x", "carriage\rreturn.pdf", "\"carriage\\rreturn.pdf\""},
        {"Hi", "f@x", "a@x", wxString("cut\0.pdf.exe", 12), "\"cut\\0.pdf.exe\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.to + (" " + c.attachment));
        wxEmailMessage message(c.subject, "b", wxString::FromUTF8(c.from));
        message.AddTo(c.to);
        if (!c.attachment.empty())
        {
            const wxFileName file(folder, c.attachment);
            if (c.attachment.find(wxUniChar(0)) == wxString::npos)
                wxFFile(file.GetFullPath(), "wb").Write(std::string("%PDF"));
            message.AddFile(file);
        }
        RecordingListener listener;
        wxSMTP client(&listener);
        AimAt(client, server);
        client.Send(&message);
        EXPECT_EQ(listener.errors, std::vector<int>{wxSMTP::ErrorMessage});
        EXPECT_FALSE(client.GetProblem().empty());
        EXPECT_TRUE(client.GetProblem().Contains(wxString::FromUTF8(c.named))) << client.GetProblem();
        wxString problem;
        EXPECT_FALSE(message.CheckSendable(problem));
        EXPECT_EQ(problem, client.GetProblem());
    }
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(server.Sessions().empty()) << "nothing may reach the server";
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST(SmtpClient, EveryWaitEndsWithinTheTimeoutWhileTheWindowKeepsAnswering)
{
    const wxString big = LargeFile().Path();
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
        {"slow endless reply", [](FakeSmtpServer& s) { s.endlessReplyTo = "EHLO", s.endlessLineDelay = 60; }, false,
         wxSMTP::ErrorTimeout, 5},
        {"fast endless reply", [](FakeSmtpServer& s) { s.endlessReplyTo = "EHLO"; }, false, wxSMTP::ErrorReply, 0},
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
        AimAt(client, server);
        client.SetReplyTimeout(1500);
        ticker.Start(50);
        client.Send(&message);
        ASSERT_TRUE(PumpUntil([&] { return client.IsFinished(); }, 20000));
        ticker.Stop();
        EXPECT_EQ(listener.errors, std::vector<int>{c.error});
        EXPECT_EQ(listener.dataSent, 0);
        EXPECT_GE(ticksAtFailure, c.minTicks);
    }
}

TEST(SmtpClient, AReplyLineLongerThanAnyReplyIsJudgedByItsStart)
{
    const std::string longText(6000, 'x');
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> setup;
        bool sent;
        const char* failure; // its start, when not sent
        bool unsure = false; // the failure says the message may have been delivered
    } cases[] = {
        {"long greeting line", [&](FakeSmtpServer& s) { s.greeting = "220-" + longText + "\r\n220 ready\r\n"; }, true,
         ""},
        {"long EHLO line",
         [&](FakeSmtpServer& s) { s.ehloReply = "250-fake.test\r\n250-" + longText + "\r\n250 8BITMIME\r\n"; }, true,
         ""},
        {"long answer to the text", [&](FakeSmtpServer& s) { s.queuedReply = "250 " + longText + "\r\n"; }, true, ""},
        {"long refusal of the text", [&](FakeSmtpServer& s) { s.queuedReply = "554 " + longText + "\r\n"; }, false,
         "a@x: refused by the mail server (554 xxxxxxxx"},
        // Once the end line has gone, an answer that cannot be read leaves the message's fate open.
        {"answer to the text that never ends", [](FakeSmtpServer& s) { s.endlessLineTo = "."; }, false,
         "a@x: the mail server's answer never ended (250 xxxxxxxx", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        c.setup(server);
        MailBatches mailing(Fields("a@x"), 40);
        mailing.Start(Fake(server, 1500));
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }, 20000));
        EXPECT_EQ(mailing.IsSent(), c.sent) << wxJoin(mailing.GetFailures(), '\n');
        if (c.sent)
            continue;
        const wxArrayString failures = mailing.GetFailures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_TRUE(failures[0].StartsWith(c.failure)) << failures[0];
        EXPECT_LT(failures[0].length(), 700u) << "the user reads the start of the line, not all of it";
        EXPECT_EQ(failures[0].EndsWith("; the message may have been delivered all the same"), c.unsure)
            << failures[0];
    }
}

// Whatever the server sends after the 354 and before it has the whole text, the window says
// "sent" exactly when the server kept the message.
TEST(SmtpClient, AReplyThatCameBeforeTheEndOfTheTextIsNeverTakenForTheVerdict)
{
    const struct
    {
        const char* name;
        std::string stray;
        int delay;
        std::string verdict;
    } cases[] = {
        {"250 with the 354, text refused", "250 queued\r\n", 0, "554 refused\r\n"},
        {"250 2 ms after the 354, text refused", "250 queued\r\n", 2, "554 refused\r\n"},
        {"250 20 ms after the 354, text refused", "250 queued\r\n", 20, "554 refused\r\n"},
        {"554 2 ms after the 354, text kept", "554 refused\r\n", 2, "250 queued\r\n"},
        {"250 2 ms after the 354, text kept", "250 early\r\n", 2, "250 queued\r\n"},
    };
    for (const auto& c : cases)
        for (int run = 0; run < 5; ++run)
        {
            SCOPED_TRACE(c.name + (" run " + std::to_string(run)));
            FakeSmtpServer server;
            server.strayReply = c.stray;
            server.strayDelay = c.delay;
            server.queuedReply = c.verdict;
            MailBatches mailing(Fields("a@x"), 40);
            mailing.Start(Fake(server));
            ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
            const auto sessions = server.Sessions();
            ASSERT_EQ(sessions.size(), 1u);
            const bool kept = sessions[0].dataAccepted && c.verdict.rfind("250", 0) == 0;
            EXPECT_EQ(mailing.IsSent(), kept) << wxJoin(mailing.GetFailures(), '\n');
            if (!kept)
            {
                EXPECT_FALSE(wxJoin(mailing.GetFailures(), '\n').Contains("may have been delivered"))
                    << "the server's answer was read";
            }
        }
}

TEST(SmtpClient, WithoutListenerOrHostEndsItsSessionAndTellsWhy)
{
    wxEmailMessage message("s", "b", "f@x");
    message.AddTo("a@x");

    // No host: the session ends at once, before any connection.
    wxSMTP unset;
    unset.Send(&message);
    EXPECT_TRUE(unset.IsFinished());
    EXPECT_FALSE(unset.IsConnected());
    EXPECT_EQ(unset.GetProblem(), "no mail server is set in the options");
    // No message: nothing starts, and what the last sending left stays.
    unset.Send(nullptr);
    EXPECT_TRUE(unset.IsFinished());
    EXPECT_EQ(unset.GetProblem(), "no mail server is set in the options");

    // No listener: the message goes out all the same, with nobody told.
    FakeSmtpServer server;
    wxSMTP unheard;
    AimAt(unheard, server);
    unheard.Send(&message);
    ASSERT_TRUE(PumpUntil([&] { return unheard.IsFinished(); }));
    EXPECT_EQ(unheard.GetProblem(), "");
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].dataAccepted);
}

TEST(Mailing, ReportsEveryFailureByAddressWithItsCause)
{
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> fault;
        bool large; // with an attachment larger than the sockets hold
        std::vector<std::string> failures; // expected lines of GetFailures, by prefix
        bool dataAccepted;
    } cases[] = {
        {"refused recipient", [](FakeSmtpServer& s) { s.refused = {"b@x"}; }, false,
         {"b@x: refused by the mail server (550 no such user)"}, true},
        // "Try again later" reads apart from a refusal, with the server's words.
        {"recipient refused for now", [](FakeSmtpServer& s) { s.deferred = {"b@x"}; }, false,
         {"b@x: refused for now by the mail server (451 4.7.1 greylisted, try again later); Retry will try again"},
         true},
        {"421 to a recipient", [](FakeSmtpServer& s) { s.closing = {"b@x"}; }, false,
         {"a@x: refused for now by the mail server (421 closing); Retry will try again",
          "b@x: refused for now by the mail server (421"}, false},
        {"greeting refused", [](FakeSmtpServer& s) { s.greeting = "554 go away\r\n"; }, false,
         {"a@x: refused by the mail server (554 go away)", "b@x: refused"}, false},
        {"dropped connection", [](FakeSmtpServer& s) { s.dropAfter = "MAIL"; }, false,
         {"a@x: the mail server closed the connection after MAIL FROM", "b@x: the mail server closed the connection"}, false},
        {"closed during the message text", [](FakeSmtpServer& s) { s.closeInData = 1024 * 1024; }, true,
         {"a@x: the mail server closed the connection while the message text was being sent",
          "b@x: the mail server closed the connection"}, false},
        {"no answer", [](FakeSmtpServer& s) { s.silentAfter = "EHLO"; }, false,
         {"a@x: the mail server did not answer after EHLO localhost", "b@x: the mail server did not answer"}, false},
        {"no answer to the data", [](FakeSmtpServer& s) { s.silentAfter = "."; }, false,
         {"a@x: the mail server did not answer after the whole message text was sent; the message may have been "
          "delivered all the same",
          "b@x: the mail server did not answer"}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        c.fault(server);
        MailFields fields = Fields("a@x;b@x");
        if (c.large)
            fields.attachments.push_back(wxFileName(LargeFile().Path()));
        MailBatches mailing(fields, 40);
        // The server answers at once or never: whatever the machine's load, only its silence
        // may reach the time-out.
        mailing.Start(Fake(server, 5000));
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }, 20000));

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

TEST(Mailing, NamesWhyNoConnectionWasMade)
{
    // A port nobody listens on.
    wxIPV4address any;
    any.AnyAddress();
    any.Service(0);
    unsigned short closedPort;
    {
        wxSocketServer probe(any);
        wxIPV4address bound;
        probe.GetLocal(bound);
        closedPort = bound.Service();
    }
    const struct
    {
        const char* host;
        unsigned short port;
        std::string failure;
    } cases[] = {
        {"", 25, "a@x: no connection to the mail server: no mail server is set in the options"},
        // An IPv6 address is connected to as it stands.
        {"[::1]", closedPort,
         "a@x: no connection to the mail server: [::1], port " + std::to_string(closedPort) +
             ", could not be reached"},
        {"127.0.0.1", closedPort,
         "a@x: no connection to the mail server: 127.0.0.1, port " + std::to_string(closedPort) +
             ", could not be reached"},
    };
    for (const auto& c : cases)
    {
        MailBatches mailing(Fields("a@x"), 40);
        MailServer server;
        server.host = c.host;
        server.port = c.port;
        mailing.Start(server);
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
        EXPECT_EQ(wxJoin(mailing.GetFailures(), '\n').utf8_string(), c.failure);
    }
}

TEST(Mailing, ReachesAServerByItsIPv6Address)
{
    FakeSmtpServer server("::1");
    for (const char* host : {"::1", "[::1]"})
    {
        SCOPED_TRACE(host);
        MailBatches mailing(Fields("a@x"), 40);
        MailServer where = Fake(server);
        where.host = host;
        mailing.Start(where);
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
        EXPECT_TRUE(mailing.IsSent()) << wxJoin(mailing.GetFailures(), '\n');
    }
    EXPECT_EQ(server.Sessions().size(), 2u);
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
    EXPECT_EQ(wxJoin(mailing.GetFailures(), '\n'), "b@x: refused by the mail server (550 no such user)");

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

TEST(Mailing, CancelStopsOnlySessionsWhoseMessageHasNotGoneOutWhole)
{
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> fault;
        const TempFile* attachment;
        const char* reached; // the last command both sessions have sent when Cancel comes
        int settle;          // milliseconds the sessions go on after that
        bool stopped;
        const char* failure;
    } cases[] = {
        {"waiting for EHLO", [](FakeSmtpServer& s) { s.silentAfter = "EHLO"; }, nullptr, "EHLO", 200, true,
         "a@x: cancelled"},
        // Without its end line the server discards what it got.
        {"sending a large attachment", [](FakeSmtpServer& s) { s.deafAfterData = true; }, &LargeFile(), "DATA", 200,
         true, "a@x: cancelled"},
        // The socket took the whole text, but the server has not: the end line still waits.
        {"the whole message in the socket, half of it read",
         [](FakeSmtpServer& s) { s.receiveBuffer = 64 * 1024, s.replyInDataAt = 1024 * 1024, s.stallInData = 5000; },
         &MediumFile(), "DATA", 400, true, "a@x: cancelled"},
        // Once the end line has gone, the server may deliver it: only its answer tells. The end
        // line waits for the server's acknowledgement, which a server that reads nothing delays.
        {"the whole message sent", [](FakeSmtpServer& s) { s.deafAfterData = true; }, nullptr, "DATA", 500, false,
         "a@x: the mail server did not answer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        c.fault(server);
        MailFields fields = Fields("", "a@x;b@x");
        if (c.attachment)
            fields.attachments.push_back(wxFileName(c.attachment->Path()));
        MailBatches mailing(fields, 1);
        mailing.Start(Fake(server, 1000));
        const auto reached = [&](const FakeSmtpServer::Session& session) {
            return !session.commands.empty() && session.commands.back().rfind(c.reached, 0) == 0;
        };
        ASSERT_TRUE(PumpUntil([&] {
            const auto sessions = server.Sessions();
            return sessions.size() == 2 && reached(sessions[0]) && reached(sessions[1]);
        }));
        PumpUntil([] { return false; }, c.settle);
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
        // An extended greeting, and the 8-bit body declared to the server that announced 8BITMIME.
        EXPECT_TRUE(json.Contains("\"greeting\": \"EHLO localhost\"")) << json;
        EXPECT_TRUE(json.Contains("\"mail_options\": [\"BODY=8BITMIME\"]")) << json;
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
    // The first message's text, told by its id: the sessions' ports need not follow the batches.
    const std::string id = "\r\nMessage-ID: " + mailing.GetMessage(0).GetMessageId() + "\r\n";
    const auto first = std::find_if(stored.begin(), stored.end(), [&](const auto& entry) {
        return entry.second.second.find(id) != std::string::npos;
    });
    ASSERT_NE(first, stored.end()) << id;
    // The boundary comes from the clock at sending; take the one the server got.
    const std::string& received = first->second.second;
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

namespace
{
// What the window says of a message: sent, not sent (Retry sends it again), or sent without a
// verdict that could be read (never sent again).
enum class Verdict
{
    Sent,
    NotSent,
    Unsure
};

Verdict VerdictOf(const MailBatches& mailing)
{
    if (mailing.IsSent())
        return Verdict::Sent;
    return mailing.GetUnsure().empty() ? Verdict::NotSent : Verdict::Unsure;
}

int Deliveries(FakeSmtpServer& server)
{
    const auto sessions = server.Sessions();
    return int(std::count_if(sessions.begin(), sessions.end(),
                             [](const FakeSmtpServer::Session& s) { return s.delivered; }));
}
} // namespace

// The server's answer to the end of the text is the verdict; nothing the server does after it
// (its answer to QUIT, a close, silence, junk) changes it, and Retry never sends a second copy of
// a message the server took.
TEST(Mailing, TheVerdictIsTheAnswerToTheTextWhateverFollowsIt)
{
    const std::string greylisted = "451 4.7.1 <a@x>: Recipient address rejected: greylisted for policy reasons, "
                                   "please try again in 300 seconds";
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> answer;
        Verdict verdict;
        std::string failure;
    } answers[] = {
        {"250", [](FakeSmtpServer& s) { s.queuedReply = "250 2.0.0 queued as 4F2A\r\n"; }, Verdict::Sent, ""},
        {"554", [](FakeSmtpServer& s) { s.queuedReply = "554 5.7.1 rejected as spam\r\n"; }, Verdict::NotSent,
         "a@x: refused by the mail server (554 5.7.1 rejected as spam)"},
        // The server's line is shown whole, and a refusal for now says what Retry does.
        {"451", [&](FakeSmtpServer& s) { s.queuedReply = greylisted + "\r\n"; }, Verdict::NotSent,
         "a@x: refused for now by the mail server (" + greylisted + "); Retry will try again"},
        {"junk", [](FakeSmtpServer& s) { s.queuedReply = "hello\r\n"; }, Verdict::Unsure,
         "a@x: the mail server sent a line that is not a reply after the whole message text was sent: \"hello\"; "
         "the message may have been delivered all the same"},
        {"354", [](FakeSmtpServer& s) { s.queuedReply = "354 more\r\n"; }, Verdict::Unsure,
         "a@x: the mail server's answer to the whole message text is no verdict: \"354 more\"; the message may "
         "have been delivered all the same"},
    };
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> answer;
    } quits[] = {
        {"221", [](FakeSmtpServer&) {}},
        {"250", [](FakeSmtpServer& s) { s.quitReply = "250 ok\r\n"; }},
        {"500", [](FakeSmtpServer& s) { s.quitReply = "500 unknown command\r\n"; }},
        {"421", [](FakeSmtpServer& s) { s.quitReply = "421 closing\r\n"; }},
        {"220", [](FakeSmtpServer& s) { s.quitReply = "220 ready\r\n"; }},
        {"close", [](FakeSmtpServer& s) { s.dropAfter = "QUIT"; }},
        {"silence", [](FakeSmtpServer& s) { s.silentAfter = "QUIT"; }},
        {"junk", [](FakeSmtpServer& s) { s.quitReply = "bye now\r\n"; }},
    };
    for (const auto& answer : answers)
        for (const auto& quit : quits)
        {
            SCOPED_TRACE(std::string("text answered ") + answer.name + ", QUIT answered " + quit.name);
            FakeSmtpServer server;
            answer.answer(server);
            quit.answer(server);
            MailBatches mailing(Fields("a@x"), 40);
            // Silence after QUIT must not hold the verdict: the time-out is far longer than the
            // test's wait.
            mailing.Start(Fake(server, 60000));
            ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
            EXPECT_EQ(VerdictOf(mailing), answer.verdict);
            EXPECT_EQ(wxJoin(mailing.GetFailures(), '\n').utf8_string(), answer.failure);
            EXPECT_EQ(mailing.GetSentMessageCount(), answer.verdict == Verdict::Sent ? 1u : 0u);
            // Retry sends again only what the server did not take.
            EXPECT_EQ(mailing.CanRetry(), answer.verdict == Verdict::NotSent);
            if (mailing.Retry())
            {
                ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
            }
            EXPECT_EQ(Deliveries(server), answer.verdict == Verdict::Sent ? 1 : 0);
            EXPECT_EQ(server.Sessions().size(), answer.verdict == Verdict::NotSent ? 2u : 1u);
        }

    // No answer to the text at all: QUIT is never reached.
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> fault;
        std::string failure;
    } silences[] = {
        // The connection had been made: it was closed, not missing.
        {"close", [](FakeSmtpServer& s) { s.dropAfterText = true; },
         "a@x: the mail server closed the connection after the whole message text was sent; the message may have "
         "been delivered all the same"},
        {"silence", [](FakeSmtpServer& s) { s.silentAfter = "."; },
         "a@x: the mail server did not answer after the whole message text was sent; the message may have been "
         "delivered all the same"},
    };
    for (const auto& c : silences)
    {
        SCOPED_TRACE(std::string("text answered by ") + c.name);
        FakeSmtpServer server;
        c.fault(server);
        MailBatches mailing(Fields("a@x"), 40);
        mailing.Start(Fake(server, 1500));
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
        EXPECT_EQ(VerdictOf(mailing), Verdict::Unsure);
        EXPECT_EQ(wxJoin(mailing.GetFailures(), '\n').utf8_string(), c.failure);
        EXPECT_FALSE(mailing.Retry()) << "a message that may have been delivered is not sent again";
        EXPECT_EQ(server.Sessions().size(), 1u);
    }
}

// A reply that came before the end of the text answers nothing yet sent: the end line is kept
// back, and the server, without it, keeps nothing, whatever it does next.
TEST(Mailing, AnEarlyReplyRefusesTheMessageWhateverFollows)
{
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> fault;
    } cases[] = {
        {"250 after 128 bytes, then a close",
         [](FakeSmtpServer& s) { s.replyInData = "250 queued\r\n", s.replyInDataAt = 128, s.closeInData = 128; }},
        {"250 after 128 bytes, then junk for the text",
         [](FakeSmtpServer& s) { s.replyInData = "250 queued\r\n", s.replyInDataAt = 128, s.queuedReply = "hm\r\n"; }},
        {"250 after 128 bytes, then 250 for the text",
         [](FakeSmtpServer& s) { s.replyInData = "250 early\r\n", s.replyInDataAt = 128; }},
        {"250 with the 354, then junk for the text",
         [](FakeSmtpServer& s) { s.strayReply = "250 queued\r\n", s.queuedReply = "hm\r\n"; }},
        {"250 20 ms after the 354, then junk for the text",
         [](FakeSmtpServer& s) { s.strayReply = "250 queued\r\n", s.strayDelay = 20, s.queuedReply = "hm\r\n"; }},
        {"250 20 ms after the 354, then a close",
         [](FakeSmtpServer& s) { s.strayReply = "250 queued\r\n", s.strayDelay = 20, s.closeInData = 1; }},
    };
    for (const auto& c : cases)
        for (int run = 0; run < 3; ++run)
        {
            SCOPED_TRACE(c.name + (" run " + std::to_string(run)));
            FakeSmtpServer server;
            c.fault(server);
            MailBatches mailing(Fields("a@x"), 40);
            mailing.Start(Fake(server));
            ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
            EXPECT_EQ(VerdictOf(mailing), Verdict::NotSent) << wxJoin(mailing.GetFailures(), '\n');
            const auto sessions = server.Sessions();
            ASSERT_EQ(sessions.size(), 1u);
            EXPECT_FALSE(sessions[0].dataAccepted) << "the end line went out";
        }
}

// The socket takes a 2 MB text at once, long before the server has it. A server that answers
// after reading half of it, while the rest still waits on the client's side, answers nothing
// sent, whatever it does next: the end line is never sent, so the server keeps nothing, and Retry
// sends the one copy. A server that stops reading holds the end line back only until the
// time-out.
TEST(Mailing, AnAnswerToPartOfALargeTextTheSocketTookWholeRefusesTheMessage)
{
    const size_t half = 1024 * 1024;
    const std::string early = "a@x: the mail server answered before the whole message text was sent: ";
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> fault;
        int timeout;
        std::string failure; // empty: the line may also tell the close the answer came with
    } cases[] = {
        {"250 after 1 MB, then a close",
         [&](FakeSmtpServer& s) { s.replyInData = "250 queued\r\n", s.closeInData = half; }, 5000, ""},
        {"250 after 1 MB, then the end refused",
         [](FakeSmtpServer& s) { s.replyInData = "250 queued\r\n", s.queuedReply = "554 refused\r\n"; }, 5000,
         early + "\"250 queued\""},
        {"554 after 1 MB, then the end delivered", [](FakeSmtpServer& s) { s.replyInData = "554 rejected\r\n"; },
         5000, early + "\"554 rejected\""},
        {"reads nothing after 1 MB", [](FakeSmtpServer& s) { s.stallInData = 2500; }, 1000,
         "a@x: the mail server did not answer while the message text was being sent"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        // The server reads half the text, then nothing for a while, with a small buffer of its own.
        server.receiveBuffer = 64 * 1024;
        server.replyInDataAt = half;
        server.stallInData = 300;
        c.fault(server);
        MailFields fields = Fields("a@x");
        fields.attachments.push_back(wxFileName(MediumFile().Path()));
        MailBatches mailing(fields, 40);
        mailing.Start(Fake(server, c.timeout));
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }, 20000));
        EXPECT_EQ(VerdictOf(mailing), Verdict::NotSent) << wxJoin(mailing.GetFailures(), '\n');
        const wxString failures = wxJoin(mailing.GetFailures(), '\n');
        if (!c.failure.empty())
        {
            EXPECT_EQ(failures.utf8_string(), c.failure);
        }
        EXPECT_FALSE(failures.Contains("may have been delivered")) << failures;
        ASSERT_TRUE(PumpUntil([&] { return server.Sessions().at(0).ended; }));
        const FakeSmtpServer::Session first = server.Sessions().at(0);
        EXPECT_GT(first.data.size(), half) << "the server read on";
        EXPECT_FALSE(first.dataAccepted) << "the end line went out";

        // To a server that answers the end, Retry sends the message once.
        server.replyInData.clear(), server.stallInData = 0, server.closeInData = 0;
        server.queuedReply = "250 queued\r\n";
        ASSERT_TRUE(mailing.Retry());
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }, 20000));
        EXPECT_TRUE(mailing.IsSent()) << wxJoin(mailing.GetFailures(), '\n');
        EXPECT_EQ(Deliveries(server), 1);
        EXPECT_EQ(server.Sessions().size(), 2u);
    }
}

// Over a slow link the server takes the text long after the socket did: the end line waits for
// it as long as it takes more within the time-out, as any write does.
TEST(Mailing, AServerThatTakesALargeTextSlowlyIsWaitedForWhileItTakesMore)
{
    FakeSmtpServer server;
    server.receiveBuffer = 64 * 1024;
    server.readPauseInData = 50; // about 1.3 MB a second: the text takes twice the time-out
    MailFields fields = Fields("a@x");
    fields.attachments.push_back(wxFileName(MediumFile().Path()));
    MailBatches mailing(fields, 40);
    mailing.Start(Fake(server, 800));
    ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }, 20000));
    EXPECT_TRUE(mailing.IsSent()) << wxJoin(mailing.GetFailures(), '\n');
    EXPECT_EQ(Deliveries(server), 1);
}

TEST(SmtpClient, TheVerdictIsToldBeforeTheAnswerToQuitWhichCancelStopsWaitingFor)
{
    FakeSmtpServer server;
    server.silentAfter = "QUIT";
    wxEmailMessage message("s", "b", "f@x");
    message.AddTo("a@x");
    RecordingListener listener;
    wxSMTP client(&listener);
    AimAt(client, server);
    client.SetReplyTimeout(60000);
    client.Send(&message);
    ASSERT_TRUE(PumpUntil([&] { return client.IsFinished(); }));
    EXPECT_EQ(listener.dataSent, 1);
    EXPECT_TRUE(listener.errors.empty());
    ASSERT_TRUE(PumpUntil([&] {
        const auto sessions = server.Sessions();
        return !sessions.empty() && !sessions[0].commands.empty() && sessions[0].commands.back() == "QUIT";
    }));
    EXPECT_TRUE(client.IsConnected()) << "the answer to QUIT is waited for a moment";
    EXPECT_FALSE(client.Cancel()) << "nothing is left to cancel";
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(listener.dataSent, 1);
    EXPECT_TRUE(listener.errors.empty());

    // Without Cancel, the wait ends by itself, well within the session's time-out.
    FakeSmtpServer silent;
    silent.silentAfter = "QUIT";
    wxSMTP waiting(&listener);
    AimAt(waiting, silent);
    waiting.SetReplyTimeout(60000);
    waiting.Send(&message);
    ASSERT_TRUE(PumpUntil([&] { return waiting.IsFinished(); }));
    EXPECT_TRUE(PumpUntil([&] { return !waiting.IsConnected(); }, 20000));
    EXPECT_EQ(listener.dataSent, 2);
}

TEST(Mailing, NoMessageGoesOutWhenEveryRecipientWasRefused)
{
    FakeSmtpServer server;
    server.refused = {"a@x", "b@x"};
    MailBatches mailing(Fields("a@x;b@x"), 40);
    mailing.Start(Fake(server));
    ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
    EXPECT_EQ(wxJoin(mailing.GetFailures(), '\n'),
              "a@x: refused by the mail server (550 no such user)\nb@x: refused by the mail server (550 no such user)");
    // The verdict is told before the server has the QUIT that follows it.
    PumpUntil([&] {
        const auto sessions = server.Sessions();
        return !sessions.empty() && !sessions[0].commands.empty() && sessions[0].commands.back() == "QUIT";
    });
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].commands, (std::vector<std::string>{"EHLO localhost", "MAIL FROM:<shop@tallydesk.test>",
                                                              "RCPT TO:<a@x>", "RCPT TO:<b@x>", "QUIT"}));
}

TEST(Mailing, AServerThatClosesAtOnceIsToldApartFromOneThatCannotBeReached)
{
    // The close may be noticed before the connection (a few runs in a hundred): run often enough
    // to meet that order.
    for (int run = 0; run < 100; ++run)
    {
        SCOPED_TRACE(run);
        FakeSmtpServer server;
        server.closeBeforeGreeting = true;
        MailBatches mailing(Fields("a@x"), 40);
        mailing.Start(Fake(server));
        ASSERT_TRUE(PumpUntil([&] { return Finished(mailing); }));
        EXPECT_EQ(wxJoin(mailing.GetFailures(), '\n').utf8_string(),
                  "a@x: the mail server closed the connection before greeting");
    }
}
