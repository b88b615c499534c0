// The exact bytes an outgoing message is made of: base64 lines, MIME layout, header encoding.
#include "mail/MailAddress.h"
#include "mail/MailText.h"
#include "mail/wxBase64.h"
#include "mail/wxEmailMessage.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/regex.h>

#include <algorithm>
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

// The text with its Message-ID line taken out (it differs at every run), after checking its form.
std::string WithoutMessageId(const std::string& text, const std::string& domain)
{
    const size_t start = text.find("\r\nMessage-ID: <");
    EXPECT_NE(start, std::string::npos) << text;
    if (start == std::string::npos)
        return text;
    const size_t end = text.find("\r\n", start + 2);
    const std::string id = text.substr(start + 14, end - start - 14);
    EXPECT_TRUE(wxRegEx("^<[A-Za-z0-9.]+@" + domain + ">$").Matches(id)) << id;
    return text.substr(0, start) + text.substr(end);
}

std::string BodyOf(const std::string& text)
{
    const size_t start = text.find("\r\n\r\n") + 4;
    return text.substr(start, text.size() - 5 - start); // without the "\r\n.\r\n" end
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
                                 "Date: Tue, 14 Nov 2023 22:13:20 +0000\r\n"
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
    EXPECT_EQ(WithoutMessageId(Encoded(message), "example\\.org"), expected);
}

TEST_F(MessageTest, PlainMessageHasNoMultipartAndEncodesNonAsciiHeaders)
{
    wxEmailMessage message(wxString::FromUTF8("Commande reçue"), wxString::FromUTF8("Déjà\n"),
                           wxString::FromUTF8("Zoé Martin <zoe@example.org>"));
    const std::string expected = "From: =?iso-8859-1?B?Wm/pIE1hcnRpbg==?= <zoe@example.org>\r\n"
                                 "Subject: =?iso-8859-1?B?Q29tbWFuZGUgcmXndWU=?=\r\n"
                                 "Date: Tue, 14 Nov 2023 22:13:20 +0000\r\n"
                                 "MIME-Version: 1.0\r\n"
                                 "Content-Type: text/plain; charset=iso-8859-1\r\n"
                                 "Content-Transfer-Encoding: 8bit\r\n"
                                 "\r\n"
                                 "D\xe9j\xe0\r\n"
                                 "\r\n"
                                 "\r\n"
                                 ".\r\n";
    EXPECT_EQ(WithoutMessageId(Encoded(message), "example\\.org"), expected);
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

    // The message itself refuses to write a header that would smuggle another one.
    wxEmailMessage injected("Hi\r\nBcc: x@y", "body", "f@x");
    injected.AddTo("t@x");
    wxMemoryOutputStream nothing;
    EXPECT_FALSE(injected.Encode(nothing, 0));
    EXPECT_EQ(nothing.GetLength(), 0);

    wxEmailMessage malformed("Hi", "body", "f@x");
    malformed.AddTo("t@x");
    malformed.AddCc("Ann ann.example.org");
    EXPECT_FALSE(malformed.CheckSendable(problem));
    EXPECT_TRUE(problem.Contains("Ann ann.example.org")) << problem;
}

TEST_F(MessageTest, AttachmentsAreWrittenInBoundedPiecesThatJoinIntoTheWholeText)
{
    // Around the slice the writer reads at a time: none, exactly one, and several with a rest.
    const size_t slice = 54 * 256;
    for (size_t size : {size_t(0), slice, 3 * slice + 7})
    {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = char(i * 131 + i / 7);
        wxEmailMessage message("s", "b", "f@x");
        message.AddTo("t@x");
        message.AddFile(WriteFile("data.bin", bytes));

        wxEmailMessage::Writer writer(message, 1700000000, true);
        std::string piece, joined;
        size_t pieces = 0, largest = 0;
        while (!writer.IsDone())
        {
            ASSERT_TRUE(writer.Next(piece));
            joined += piece;
            largest = std::max(largest, piece.size());
            ++pieces;
        }
        EXPECT_LE(largest, 20u * 1024) << size;
        EXPECT_GE(pieces, size / slice + 3) << size;
        const std::string head = "Content-Transfer-Encoding: base64\r\n\r\n";
        const size_t start = joined.find(head) + head.size();
        // The slices' base64 lines are those of the whole file, then the part's own line end.
        EXPECT_TRUE(joined.substr(start, joined.find("\r\n--", start) - start) ==
                    wxBase64::Encode(bytes.data(), bytes.size()) + "\r\n")
            << size;
        EXPECT_EQ(joined.substr(joined.size() - 7), "--\r\n.\r\n");
    }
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

TEST(MailAddress, ParsesMailboxesAsPeopleWriteThem)
{
    const struct
    {
        const char* text;
        const char* name;    // expected display name
        const char* address; // expected address; null when the text must be refused
    } cases[] = {
        {"shop@example.ch", "", "shop@example.ch"},
        {"Librairie Zoé <shop@example.ch>", "Librairie Zoé", "shop@example.ch"},
        {"\"Müller, Hans\" <h@x.ch>", "Müller, Hans", "h@x.ch"},
        {"  <a@x>  ", "", "a@x"},
        {"J. Smith (sales) <j.smith@x.org>", "J. Smith", "j.smith@x.org"},
        {"a@x (the desk)", "", "a@x"},
        {"\"a b\"@x", "", "\"a b\"@x"},
        {"a@[192.0.2.1]", "", "a@[192.0.2.1]"},
        {"\"Say \\\"hi\\\"\" <q@x>", "Say \"hi\"", "q@x"},
        {"", "", nullptr},
        {"shop", "", nullptr},
        {"a@", "", nullptr},
        {"@x", "", nullptr},
        {"a@@x", "", nullptr},
        {"a..b@x", "", nullptr},
        {".a@x", "", nullptr},
        {"a@x.", "", nullptr},
        {"Zoé <zoé@x>", "", nullptr},
        {"Ann a@x", "", nullptr},
        {"<a@x", "", nullptr},
        {"a@x>", "", nullptr},
        {"a@x, b@x", "", nullptr},
        {"Ann <a@x> b", "", nullptr},
        {"a@x\r\nRCPT TO:<e@x>", "", nullptr},
        {"\"Ann\r\nBcc: e@x\" <a@x>", "", nullptr},
        {"(unclosed <a@x>", "", nullptr},
    };
    for (const auto& c : cases)
    {
        MailAddress mailbox;
        const bool parsed = MailAddress::Parse(wxString::FromUTF8(c.text), mailbox);
        EXPECT_EQ(parsed, c.address != nullptr) << c.text;
        if (parsed && c.address)
        {
            EXPECT_EQ(mailbox.name.utf8_string(), c.name) << c.text;
            EXPECT_EQ(mailbox.address.utf8_string(), c.address) << c.text;
        }
    }
}

TEST(MailText, HeadersCarryNamesQuotedOrEncodedAndEncodedWordsNeverCutACharacter)
{
    const struct
    {
        const char* mailbox;
        const char* header;
    } cases[] = {
        {"<a@x>", "a@x"},
        {"Ann Lee <a@x>", "Ann Lee <a@x>"},
        {"\"Dupont, Jean\" <j@x>", "\"Dupont, Jean\" <j@x>"},
        {"\"Say \\\"hi\\\"\" <q@x>", "\"Say \\\"hi\\\"\" <q@x>"},
        {"Librairie Zoé <s@x>", "=?iso-8859-1?B?TGlicmFpcmllIFpv6Q==?= <s@x>"},
        {"Café 12 € <c@x>", "=?utf-8?B?Q2Fmw6kgMTIg4oKs?= <c@x>"},
    };
    for (const auto& c : cases)
    {
        MailAddress mailbox;
        ASSERT_TRUE(MailAddress::Parse(wxString::FromUTF8(c.mailbox), mailbox)) << c.mailbox;
        EXPECT_EQ(MailText::EncodeMailbox(mailbox), c.header) << c.mailbox;
    }

    // Three-byte characters in words of whole characters: each word decodes on its own.
    const wxString subject = wxString::FromUTF8("注文書をお送りします。ご確認をお願いいたします。12 €");
    const std::string header = MailText::EncodeHeaderText(subject);
    wxString decoded;
    size_t start = 0;
    while (start < header.size())
    {
        const size_t end = std::min(header.find("\r\n ", start), header.size());
        const std::string word = header.substr(start, end - start);
        EXPECT_LE(word.size(), 75u);
        ASSERT_EQ(word.rfind("=?utf-8?B?", 0), 0u) << word;
        const wxString text = wxString::FromUTF8(wxBase64::Decode(word.substr(10, word.size() - 12)));
        EXPECT_FALSE(text.empty()) << "a word that cut a character is not UTF-8: " << word;
        decoded += text;
        start = end + 3;
    }
    EXPECT_EQ(decoded, subject);
    EXPECT_EQ(MailText::EncodeHeaderText("Order 12"), "Order 12");
    EXPECT_EQ(MailText::EncodeHeaderText("=?x?B?y?="), "=?iso-8859-1?B?PT94P0I/eT89?=") << "looks encoded";
}

TEST(MailText, BodyLineEndsBecomeCrLfAndLongLinesGoQuotedPrintable)
{
    const std::string a998(998, 'a');
    const struct
    {
        std::string body;
        const char* charset;
        const char* encoding;
        std::string text; // the body as sent; empty to check only the encoding
    } cases[] = {
        {"a\rb\nc\r\nd", "iso-8859-1", "8bit", "a\r\nb\r\nc\r\nd\r\n"},
        // A lone CR before a dot line cannot make "\r.\r\n" on the wire.
        {"x\r.\r\ny", "iso-8859-1", "8bit", "x\r\n..\r\ny\r\n"},
        {"12 €", "utf-8", "8bit", "12 \xe2\x82\xac\r\n"},
        {"Déjà\n12 €", "utf-8", "8bit", "D\xc3\xa9j\xc3\xa0\r\n12 \xe2\x82\xac\r\n"},
        {"Déjà", "iso-8859-1", "8bit", "D\xe9j\xe0\r\n"},
        {a998, "iso-8859-1", "8bit", a998 + "\r\n"},
        {a998 + "b", "iso-8859-1", "quoted-printable", ""},
        {"." + std::string(997, 'a'), "iso-8859-1", "quoted-printable", ""},
        {"short\n" + std::string(1500, '=') + " \n.end", "iso-8859-1", "quoted-printable", ""},
    };
    for (const auto& c : cases)
    {
        wxEmailMessage message("s", wxString::FromUTF8(c.body.c_str()), "f@x");
        message.AddTo("t@x");
        const std::string text = Encoded(message);
        EXPECT_NE(text.find(std::string("charset=") + c.charset + "\r\n"), std::string::npos) << c.body.substr(0, 20);
        EXPECT_NE(text.find(std::string("Content-Transfer-Encoding: ") + c.encoding), std::string::npos)
            << c.body.substr(0, 20);
        const std::string body = BodyOf(text);
        if (!c.text.empty())
        {
            EXPECT_EQ(body, c.text);
        }
        // Every line within the limit, no bare CR or LF, and the only end line is the last.
        size_t start = 0;
        while (start < body.size())
        {
            const size_t end = body.find("\r\n", start);
            ASSERT_NE(end, std::string::npos);
            const std::string line = body.substr(start, end - start);
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
            EXPECT_LE(line.size(), std::string(c.encoding) == "8bit" ? 998u : 77u);
            EXPECT_NE(line, ".");
            start = end + 2;
        }
    }
    // Decoding the quoted-printable lines gives the text back, the trailing blank included.
    const std::vector<std::string> lines = MailText::QuotedPrintable(std::string(100, '=') + "x \t");
    std::string joined;
    for (const std::string& line : lines)
        joined += line.back() == '=' ? line.substr(0, line.size() - 1) : line;
    std::string expected;
    for (int i = 0; i < 100; ++i)
        expected += "=3D";
    EXPECT_EQ(joined, expected + "x =09");
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 76u);
}

TEST(MailText, AttachmentNamesBeyondAsciiUseTheParameterEncoding)
{
    const struct
    {
        const char* name;
        const char* parameter;
    } cases[] = {
        {"note.TXT", "; name=\"note.TXT\""},
        {"say \"hi\".txt", "; name=\"say \\\"hi\\\".txt\""},
        {"é.txt", ";\r\n name*=iso-8859-1''%E9.txt"},
        {"a\r\nb.txt", ";\r\n name*=iso-8859-1''a%0D%0Ab.txt"},
        {"12 €.pdf", ";\r\n name*=utf-8''12%20%E2%82%AC.pdf"},
        {"commande-fournisseur-numero-12-du-mois-de-mars-€.pdf",
         ";\r\n name*0*=utf-8''commande-fournisseur-numero-12-du-mois-de-mars-;\r\n name*1*=%E2%82%AC.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MailText::EncodeParameter("name", wxString::FromUTF8(c.name)), c.parameter) << c.name;
}

TEST(MailText, DateIsLocalTimeWithItsOffset)
{
    const struct
    {
        const char* zone;
        std::time_t when;
        const char* date;
    } cases[] = {
        {"UTC", 1700000000, "Tue, 14 Nov 2023 22:13:20 +0000"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1700000000, "Tue, 14 Nov 2023 23:13:20 +0100"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1690000000, "Sat, 22 Jul 2023 06:26:40 +0200"},
        {"EST5", 1700000000, "Tue, 14 Nov 2023 17:13:20 -0500"},
        {"IST-5:30", 1700000000, "Wed, 15 Nov 2023 03:43:20 +0530"},
        {"UTC", 1699000000, "Fri, 3 Nov 2023 08:26:40 +0000"},
    };
    for (const auto& c : cases)
    {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(MailText::DateHeader(c.when), c.date) << c.zone;
    }
    setenv("TZ", "UTC", 1);
    tzset();
}

TEST(EmailMessage, EveryMessageHasItsOwnIdWhichItsCopiesKeep)
{
    wxEmailMessage first("s", "b", "Shop <shop@books.example>");
    wxEmailMessage second(first);
    const std::string id = first.GetMessageId();
    EXPECT_TRUE(wxRegEx("^<[A-Za-z0-9.]+@books\\.example>$").Matches(id)) << id;
    EXPECT_NE(second.GetMessageId(), id) << "a copy made before the first was written is a message of its own";
    wxEmailMessage again(first);
    EXPECT_EQ(again.GetMessageId(), id) << "a message sent again stays the same message";
}
