// The exact bytes an outgoing message is made of: base64 lines, MIME layout, header encoding.
#include "mail/MailText.h"
#include "mail/wxBase64.h"
#include "mail/wxEmailMessage.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <ctime>

namespace
{
std::string Encoded(const wxEmailMessage& message, std::time_t now = 1700000000)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(message.Encode(out, now));
    std::string text(out.GetLength(), '\0');
    out.CopyTo(&text[0], text.size());
    return text;
}

class MessageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The boundary is made from local time; pin the zone so the bytes are known.
        setenv("TZ", "UTC", 1);
        tzset();
        m_folder = wxFileName::CreateTempFileName("zavmail");
        wxRemoveFile(m_folder);
        wxFileName::Mkdir(m_folder);
    }
    void TearDown() override { wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE); }

    wxFileName WriteFile(const wxString& name, const std::string& bytes)
    {
        wxFileName file(m_folder, name);
        wxFFile out(file.GetFullPath(), "wb");
        out.Write(bytes.data(), bytes.size());
        return file;
    }

    wxString m_folder;
};
} // namespace

TEST(Base64, MatchesTheStandardVectors)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(wxBase64::Encode(c.in, strlen(c.in)), c.out) << c.in;
        EXPECT_EQ(wxBase64::Decode(c.out), c.in) << c.out;
    }
}

TEST(Base64, BreaksLinesAfterEvery72Characters)
{
    // Input lengths around the line length: bytes whose text is just under, exactly and just over
    // 72 characters, and 71, 72 and 73 bytes (96 and 100 characters).
    const struct
    {
        size_t bytes;
        std::vector<size_t> lines; // characters per line
        bool endsWithCrLf;
    } cases[] = {
        {51, {68}, false},    {54, {72}, true},     {55, {72, 4}, false},
        {71, {72, 24}, false}, {72, {72, 24}, false}, {73, {72, 28}, false},
        {108, {72, 72}, true},
    };
    for (const auto& c : cases)
    {
        std::string bytes;
        for (size_t i = 0; i < c.bytes; ++i)
            bytes += char(i * 37 + 11);
        const std::string text = wxBase64::Encode(bytes.data(), bytes.size());
        std::vector<size_t> lines;
        std::string joined;
        size_t start = 0;
        while (start < text.size())
        {
            size_t end = text.find("\r\n", start);
            const size_t stop = end == std::string::npos ? text.size() : end;
            lines.push_back(stop - start);
            joined += text.substr(start, stop - start);
            start = end == std::string::npos ? text.size() : end + 2;
        }
        EXPECT_EQ(lines, c.lines) << c.bytes << " bytes";
        EXPECT_EQ(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0, c.endsWithCrLf) << c.bytes;
        EXPECT_EQ(wxBase64::Decode(joined), bytes) << c.bytes << " bytes";
    }
}

TEST_F(MessageTest, WritesTheGoldenMultipartText)
{
    wxEmailMessage message("Order", "Hello\n.\r\nBye", "shop@example.org");
    message.AddTo("a@example.org");
    message.AddTo("b@example.org");
    message.AddCc("c@example.org");
    message.AddBcc("hidden@example.org");
    message.AddFile(WriteFile("note.TXT", "abc"));
    message.AddFile(WriteFile("photo.JPG", std::string("\xff\xd8\xff", 3)));

    const std::string b = "---_2211132014201700000000246-boundary-2211132014201700000000246_---";
    const std::string expected = "From: shop@example.org\r\n"
                                 "To: a@example.org,b@example.org\r\n"
                                 "Cc: c@example.org\r\n"
                                 "Subject: Order\r\n"
                                 "MIME-Version: 1.0\r\n"
                                 "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "This is a multi-part message in MIME format\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "--" + b + "\r\n"
                                 "Content-Type: text/plain; charset=iso-8859-1\r\n"
                                 "Content-Transfer-Encoding: 8bit\r\n"
                                 "\r\n"
                                 "Hello\r\n"
                                 "..\r\n"
                                 "Bye\r\n"
                                 "\r\n"
                                 "--" + b + "\r\n"
                                 "Content-Type: text/plain; name=\"note.TXT\"\r\n"
                                 "Content-Disposition: attachment; filename=\"note.TXT\"\r\n"
                                 "Content-Transfer-Encoding: base64\r\n"
                                 "\r\n"
                                 "YWJj\r\n"
                                 "\r\n"
                                 "--" + b + "\r\n"
                                 "Content-Type: image/jpeg; name=\"photo.JPG\"\r\n"
                                 "Content-Disposition: attachment; filename=\"photo.JPG\"\r\n"
                                 "Content-Transfer-Encoding: base64\r\n"
                                 "\r\n"
                                 "/9j/\r\n"
                                 "\r\n"
                                 "--" + b + "--\r\n"
                                 ".\r\n";
    EXPECT_EQ(Encoded(message), expected);
}

TEST_F(MessageTest, PlainMessageHasNoMultipartAndEncodesNonAsciiHeaders)
{
    wxEmailMessage message(wxString::FromUTF8("Commande reçue"), wxString::FromUTF8("Déjà\n"),
                           wxString::FromUTF8("Zoé Martin <zoe@example.org>"));
    const std::string expected = "From: =?iso-8859-1?B?Wm/pIE1hcnRpbg==?= <zoe@example.org>\r\n"
                                 "Subject: =?iso-8859-1?B?Q29tbWFuZGUgcmXndWU=?=\r\n"
                                 "MIME-Version: 1.0\r\n"
                                 "Content-Type: text/plain; charset=iso-8859-1\r\n"
                                 "Content-Transfer-Encoding: 8bit\r\n"
                                 "\r\n"
                                 "D\xe9j\xe0\r\n"
                                 "\r\n"
                                 "\r\n"
                                 ".\r\n";
    EXPECT_EQ(Encoded(message), expected);
}

TEST(MailText, LongNonAsciiHeaderFoldsIntoShortEncodedWords)
{
    const std::string header = MailText::EncodeHeaderText(wxString::FromUTF8("é") + wxString('x', 100));
    size_t start = 0;
    int words = 0;
    while (start < header.size())
    {
        size_t end = header.find("\r\n ", start);
        const std::string word = header.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_LE(word.size(), 75u) << word;
        EXPECT_EQ(word.rfind("=?iso-8859-1?B?", 0), 0u) << word;
        ++words;
        start = end == std::string::npos ? header.size() : end + 3;
    }
    EXPECT_EQ(words, 3);
}

TEST(RecipientsIterator, YieldsToThenCcThenBccAndSkipsNothing)
{
    wxEmailMessage message("s", "b", "f@x");
    message.AddBcc("bcc@x");
    message.AddCc("cc@x");
    message.AddTo("to1@x");
    message.AddTo("to2@x");
    wxRecipientsIterator it = message.GetRecipientsIterator();
    wxArrayString all;
    while (it.HasNext())
        all.push_back(it.GetNext());
    EXPECT_EQ(wxJoin(all, ','), "to1@x,to2@x,cc@x,bcc@x");
    EXPECT_EQ(it.GetNext(), "");
}

TEST_F(MessageTest, RefusesHeaderInjectionAndUnreadableAttachments)
{
    const struct
    {
        const char* subject;
        const char* from;
        const char* to;
    } bad[] = {{"Hi\r\nBcc: x@y", "f@x", "t@x"},
               {"Hi", "f@x\n", "t@x"},
               {"Hi", "f@x", "t@x>\r\nRCPT TO:<evil@x"}};
    for (const auto& c : bad)
    {
        wxEmailMessage message(c.subject, "body", c.from);
        message.AddTo(c.to);
        wxString problem;
        EXPECT_FALSE(message.CheckSendable(problem)) << c.subject << c.from << c.to;
        EXPECT_FALSE(problem.empty());
    }
    wxEmailMessage withNul("Hi", "body", wxString("f@x") + wxUniChar(0) + "y");
    wxString problem;
    EXPECT_FALSE(withNul.CheckSendable(problem));

    wxEmailMessage message("Hi", "body", "f@x");
    message.AddTo("t@x");
    message.AddFile(WriteFile("ok.pdf", "%PDF"));
    EXPECT_TRUE(message.CheckSendable(problem)) << problem;
    message.AddFile(wxFileName(m_folder, "gone.zip"));
    EXPECT_FALSE(message.CheckSendable(problem));
    EXPECT_TRUE(problem.Contains("gone.zip")) << problem;
    wxMemoryOutputStream out;
    EXPECT_FALSE(message.Encode(out, 0));
}

TEST_F(MessageTest, AttachmentTypeComesFromTheExtension)
{
    const struct
    {
        const char* name;
        const char* type;
    } cases[] = {{"a.txt", "text/plain"},       {"a.HTM", "text/html"},   {"a.html", "text/html"},
                 {"a.gif", "image/gif"},        {"a.png", "image/png"},   {"a.JPG", "image/jpeg"},
                 {"a.jpeg", "image/jpeg"},      {"a.pdf", "application/pdf"}, {"a.doc", "application/msword"},
                 {"a.zip", "application/octet-stream"}, {"README", "application/octet-stream"}};
    for (const auto& c : cases)
    {
        const wxMimePart part(wxFileName(m_folder, c.name), false);
        EXPECT_EQ(part.GetType() + "/" + part.GetSubtype(), c.type) << c.name;
    }
}
