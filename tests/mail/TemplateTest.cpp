// Template files and their index files in a resources folder.
#include "mail/MailTemplate.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace
{
class TemplateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = wxFileName::CreateTempFileName("zavtpl");
        wxRemoveFile(m_folder);
        wxFileName::Mkdir(m_folder);
        m_folder += "/";
    }
    void TearDown() override { wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE); }

    void Write(const wxString& name, const std::string& bytes)
    {
        wxFFile out(m_folder + name, "wb");
        out.Write(bytes.data(), bytes.size());
    }
    std::string Read(const wxString& name)
    {
        wxFFile in(m_folder + name, "rb");
        std::string bytes(size_t(in.Length()), '\0');
        in.Read(&bytes[0], bytes.size());
        return bytes;
    }

    wxString m_folder;
};
} // namespace

TEST_F(TemplateTest, SaveAndLoadGiveBackTheSameTemplateAgainAndAgain)
{
    MailTemplate tpl;
    tpl.from = "shop@example.org";
    tpl.to = "a@x;b@x";
    tpl.bcc = "list@x";
    tpl.attachments = FormatMailAttachments({{"price.pdf", "/docs/price.pdf"}, {"orphan", ""}});
    tpl.subject = wxString::FromUTF8("Vos livres sont arrivés");
    tpl.body = wxString::FromUTF8("Bonjour,\n\nVotre commande +++ est prête.\n");
    const wxString path = m_folder + "welcomeCT.txt";
    ASSERT_TRUE(tpl.Save(path));

    EXPECT_EQ(Read("welcomeCT.txt"), "shop@example.org\r\na@x;b@x\r\n\r\nlist@x\r\n"
                                     "price.pdf;/docs/price.pdf;orphan;;\r\n"
                                     "Vos livres sont arriv\xc3\xa9s\r\n"
                                     "Bonjour,\r\n\r\nVotre commande +++ est pr\xc3\xaate.\r\n\r\n");
    for (int round = 0; round < 2; ++round)
    {
        MailTemplate loaded;
        ASSERT_TRUE(loaded.Load(path));
        EXPECT_EQ(loaded.from, tpl.from);
        EXPECT_EQ(loaded.to, tpl.to);
        EXPECT_EQ(loaded.cc, "");
        EXPECT_EQ(loaded.bcc, tpl.bcc);
        EXPECT_EQ(loaded.subject, tpl.subject);
        EXPECT_EQ(loaded.body, tpl.body) << "round " << round;
        ASSERT_TRUE(loaded.Save(path));
    }
    const std::vector<MailAttachment> attachments = ParseMailAttachments(tpl.attachments);
    ASSERT_EQ(attachments.size(), 2u);
    EXPECT_EQ(attachments[0].path, "/docs/price.pdf");
    EXPECT_EQ(attachments[1].label, "orphan");
    EXPECT_EQ(attachments[1].path, "");
}

// Written in UTF-8, so that no character is lost; a file that is not UTF-8 is an older one
// in ISO-8859-1.
TEST_F(TemplateTest, EveryCharacterIsKeptAndOlderLatin1FilesReadRight)
{
    MailTemplate tpl;
    tpl.subject = wxString::FromUTF8("De tout c\xc5\x93ur : 25 \xe2\x82\xac");
    tpl.body = wxString::FromUTF8("\xe6\x9c\xac\xe3\x81\xae\xe6\x97\xa5\nc\xc5\x93ur");
    ASSERT_TRUE(tpl.Save(m_folder + "heartCT.txt"));
    EXPECT_EQ(Read("heartCT.txt"), "\r\n\r\n\r\n\r\n\r\n"
                                   "De tout c\xc5\x93ur : 25 \xe2\x82\xac\r\n"
                                   "\xe6\x9c\xac\xe3\x81\xae\xe6\x97\xa5\r\nc\xc5\x93ur\r\n");
    MailTemplate loaded;
    ASSERT_TRUE(loaded.Load(m_folder + "heartCT.txt"));
    EXPECT_EQ(loaded.subject, tpl.subject);
    EXPECT_EQ(loaded.body, tpl.body);

    Write("oldCT.txt", "caf\xe9@x\r\n\r\n\r\n\r\n\r\nNo\xebl \xe0 la f\xeate\r\nCh\xe8re cliente\r\n");
    ASSERT_TRUE(loaded.Load(m_folder + "oldCT.txt"));
    EXPECT_EQ(loaded.from, wxString::FromUTF8("caf\xc3\xa9@x"));
    EXPECT_EQ(loaded.subject, wxString::FromUTF8("No\xc3\xabl \xc3\xa0 la f\xc3\xaate"));
    EXPECT_EQ(loaded.body, wxString::FromUTF8("Ch\xc3\xa8re cliente"));
}

// A NUL is not text, but a save must not end its line there: the file keeps it, and an editor
// learns which lines hold one.
TEST_F(TemplateTest, ANulCharacterIsWrittenBackAndItsLinesAreNamed)
{
    using namespace std::string_literals;
    const std::string utf8 = "\r\n\r\n\r\n\r\n\r\nSub\0ject\r\nHello\r\nw\xc3\xb6\0rld\r\nbye\r\n"s;
    const std::string latin1 = "caf\xe9\0@x\r\n"s;
    Write("utf8CT.txt", utf8);
    Write("latin1CT.txt", latin1);
    MailTemplate tpl;
    ASSERT_TRUE(tpl.Load(m_folder + "utf8CT.txt"));
    EXPECT_EQ(tpl.LinesWithNul(), (std::vector<size_t>{6, 8}));
    ASSERT_TRUE(tpl.Save(m_folder + "utf8CT.txt"));
    EXPECT_EQ(Read("utf8CT.txt"), utf8);
    tpl.MarkNuls();
    EXPECT_EQ(tpl.subject.utf8_string(), "Sub\xe2\x90\x80ject");
    EXPECT_EQ(tpl.body.utf8_string(), "Hello\nw\xc3\xb6\xe2\x90\x80rld\nbye");
    EXPECT_TRUE(tpl.LinesWithNul().empty());

    ASSERT_TRUE(tpl.Load(m_folder + "latin1CT.txt"));
    EXPECT_EQ(tpl.LinesWithNul(), std::vector<size_t>{1});
    ASSERT_TRUE(tpl.Save(m_folder + "latin1CT.txt"));
    EXPECT_EQ(Read("latin1CT.txt"), "caf\xc3\xa9\0@x\r\n\r\n\r\n\r\n\r\n\r\n"s);

    // A hand-edited index line holding a NUL is no name, but rewriting the index keeps it.
    const std::string index = "a\r\nb\0c\r\nd\r\n"s;
    Write("mailCT", index);
    EXPECT_EQ(wxJoin(MailTemplateIndex::ReadNames(m_folder + "mailCT"), ','), "a,d");
    ASSERT_TRUE(MailTemplateIndex::RemoveName(m_folder + "mailCT", "d"));
    EXPECT_EQ(Read("mailCT"), "a\r\nb\0c\r\n"s);
}

TEST_F(TemplateTest, LoadReadsAnyLineEndsAndMissingRecordsAreEmpty)
{
    Write("oneCT.txt", "only@x");
    Write("mixedCT.txt", "f@x\rt@x\n\r\n\r\n\r\nSubj\nline1\r\nline2");
    MailTemplate tpl;
    ASSERT_TRUE(tpl.Load(m_folder + "oneCT.txt"));
    EXPECT_EQ(tpl.from, "only@x");
    EXPECT_EQ(tpl.bcc + tpl.subject + tpl.body, "");
    ASSERT_TRUE(tpl.Load(m_folder + "mixedCT.txt"));
    EXPECT_EQ(tpl.to, "t@x");
    EXPECT_EQ(tpl.subject, "Subj");
    EXPECT_EQ(tpl.body, "line1\nline2");
    EXPECT_FALSE(tpl.Load(m_folder + "missingCT.txt"));
}

TEST_F(TemplateTest, SaveIntoAFolderThatIsGoneFailsAndLeavesNothing)
{
    MailTemplate tpl;
    tpl.subject = "x";
    EXPECT_FALSE(tpl.Save(m_folder + "nowhere/xCT.txt"));
    EXPECT_FALSE(wxFileName::DirExists(m_folder + "nowhere"));
}

TEST_F(TemplateTest, AttachmentRecordSplitsInPairs)
{
    const struct
    {
        const char* record;
        const char* expected; // label=path pairs joined by "|"
    } cases[] = {{"", ""},
                 {"a;/p/a;", "a=/p/a"},
                 {"a;;b;/p/b;", "a=|b=/p/b"},
                 {"a;/p/a;b", "a=/p/a|b="}};
    for (const auto& c : cases)
    {
        wxString got;
        for (const MailAttachment& a : ParseMailAttachments(c.record))
            got += (got.empty() ? "" : "|") + a.label + "=" + a.path;
        EXPECT_EQ(got, c.expected) << c.record;
    }
}

TEST_F(TemplateTest, IndexKeepsOneLinePerNameWithCrLf)
{
    const wxString index = MailTemplateIndex::IndexPath(m_folder, false);
    EXPECT_EQ(index, m_folder + "mailCT");
    EXPECT_TRUE(MailTemplateIndex::ReadNames(index).empty());

    Write("mailCT", "news\n\nreminder\rnews\n");
    EXPECT_EQ(wxJoin(MailTemplateIndex::ReadNames(index), ','), "news,reminder,news");
    // Lines that are no plain name never reach rename or delete.
    Write("mailCT", "news\n../..\n.hidden\nsub/dir\nreminder\rnews\n");
    EXPECT_EQ(wxJoin(MailTemplateIndex::ReadNames(index), ','), "news,reminder,news");
    Write("mailCT", "news\n\nreminder\rnews\n");

    ASSERT_TRUE(MailTemplateIndex::AddName(index, "welcome"));
    ASSERT_TRUE(MailTemplateIndex::AddName(index, "welcome"));
    ASSERT_TRUE(MailTemplateIndex::RenameName(index, "news", "letter"));
    EXPECT_EQ(Read("mailCT"), "letter\r\n\r\nreminder\r\nletter\r\nwelcome\r\n");
    ASSERT_TRUE(MailTemplateIndex::RemoveName(index, "letter"));
    EXPECT_EQ(Read("mailCT"), "\r\nreminder\r\nwelcome\r\n");

    // Neither a rename nor a removal makes an index that was not there.
    EXPECT_FALSE(MailTemplateIndex::RemoveName(m_folder + "mailST", "x"));
    EXPECT_FALSE(wxFileName::FileExists(m_folder + "mailST"));
}

TEST_F(TemplateTest, TemplateFilesMapToTheirIndex)
{
    wxString index, name;
    ASSERT_TRUE(MailTemplateIndex::IndexOfTemplate(m_folder + "welcomeCT.txt", index, name));
    EXPECT_EQ(index, m_folder + "mailCT");
    EXPECT_EQ(name, "welcome");
    ASSERT_TRUE(MailTemplateIndex::IndexOfTemplate(m_folder + "reminderST.txt", index, name));
    EXPECT_EQ(index, m_folder + "mailST");
    EXPECT_EQ(name, "reminder");
    EXPECT_FALSE(MailTemplateIndex::IndexOfTemplate(m_folder + ".orderST.txt", index, name));
    EXPECT_FALSE(MailTemplateIndex::IndexOfTemplate(m_folder + ".claimST.txt", index, name));
}

TEST(TemplateNames, RefusesNamesThatAreNotPlainFileNames)
{
    const struct
    {
        const char* name;
        bool valid;
    } cases[] = {{"welcome", true},   {"Rappel livres 2", true}, {"", false},       {".hidden", false},
                 {"../mailCT", false}, {"a/b", false},           {"a\\b", false},    {"tab\there", false},
                 {"line\nbreak", false}};
    for (const auto& c : cases)
        EXPECT_EQ(MailTemplateIndex::IsValidName(c.name), c.valid) << c.name;
    EXPECT_TRUE(MailTemplateIndex::IsValidName(wxString::FromUTF8("Réduction")));
}
