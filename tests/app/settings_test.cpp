#include "app/CipherKeys.h"
#include "app/CredentialStore.h"
#include "app/GB.h"
#include "app/ZAVApp.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/cmndata.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Each test runs against a configuration file of its own, set as the global configuration with
// defaults recorded as the program does, and against the session's credential store.
class SettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_path = wxFileName::CreateTempFileName("zav-settings");
        ClearStore();
        GB::s_printData = std::make_unique<wxPrintData>();
        GB::s_transPrintData = std::make_unique<wxPrintData>();
        GB::s_invoicePrintData = std::make_unique<wxPrintData>();
        GB::s_labelPrintData = std::make_unique<wxPrintData>();
        CapturingLog::Get().Clear();
    }
    void TearDown() override
    {
        CloseConfig();
        wxRemoveFile(m_path);
        ClearStore();
        GB::s_key1.clear();
        GB::s_key2.clear();
    }

    void OpenConfig(const std::string& content = std::string())
    {
        if (!content.empty())
            std::ofstream(m_path.ToStdString(), std::ios::trunc) << content;
        auto* config = new wxFileConfig("zav-settings-test", "ZavTests", m_path, wxString(),
                                        wxCONFIG_USE_LOCAL_FILE);
        config->SetRecordDefaults(true);
        delete wxConfigBase::Set(config);
    }
    // Writes the store to its file, as the program does at exit.
    void CloseConfig() { delete wxConfigBase::Set(nullptr); }

    std::string FileText() const
    {
        std::ifstream in(m_path.ToStdString());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void ClearStore()
    {
        wxString error;
        CredentialStore::Remove("card-key", &error);
        CredentialStore::Remove("file-key", &error);
    }

    static wxString Stored(const wxString& item)
    {
        wxString value, error;
        if (CredentialStore::Read(item, &value, &error) != CredentialStore::Lookup::Found)
            return "<none>";
        return value;
    }

    wxString m_path;
};

TEST_F(SettingsTest, AFirstStartRecordsEveryDefault)
{
    OpenConfig();
    ASSERT_TRUE(ZAVApp::LoadConfig());
    EXPECT_TRUE(GB::s_host.empty());
    EXPECT_EQ(GB::s_port, 3306u);
    EXPECT_EQ(GB::s_mailPortStr, "25");
    EXPECT_EQ(GB::s_mailSplitStr, "40");
    EXPECT_FALSE(GB::s_mailIncludeNoPub);
    EXPECT_TRUE(GB::s_imagesEnable);
    EXPECT_EQ(GB::s_imagesServer, "http://localhost/");
    EXPECT_EQ(GB::s_imagesType, 0);
    EXPECT_TRUE(GB::s_key1.empty());
    ASSERT_TRUE(GB::s_header && GB::s_labelHeader);
    EXPECT_TRUE(GB::s_header->empty());
    EXPECT_TRUE(GB::s_labelHeader->empty());
    EXPECT_EQ(GB::s_tillSaleFooter, "Thank you and goodbye!");
    CloseConfig();

    OpenConfig();
    wxConfigBase* config = wxConfigBase::Get();
    const char* recorded[] = {"/Connection/Host", "/Connection/Database", "/Connection/User",
                              "/Connection/Port", "/Email/Smtp", "/Email/DefaultSender",
                              "/Email/DefaultBcc", "/Email/Signature", "/Email/Port",
                              "/Email/Split", "/Email/IncludeNoPub", "/Images/Enable",
                              "/Images/Server", "/Images/Type", "/Encode/FDir", "/Encode/VDir",
                              "/InvoiceFooter", "/TillSaleFooter"};
    for (const char* key : recorded)
        EXPECT_TRUE(config->HasEntry(key)) << key;
    EXPECT_EQ(config->Read("/InvoiceFooter", wxString()),
              "Please note each reminder will incur an administrative charge of 5.- Frs. Thank you!");
    EXPECT_EQ(config->Read("/Email/Split", 0L), 40);
    for (const char* absent : {"/Encode/Value1", "/Encode/Value2"})
        EXPECT_FALSE(config->HasEntry(absent)) << absent;
    for (const char* group : {"/Header", "/LabelHeader", "/Printers"})
        EXPECT_FALSE(config->HasGroup(group)) << group;
}

TEST_F(SettingsTest, HeaderLinesComeInTheStoresOrder)
{
    // The file store lists a group's entries by name.
    OpenConfig("[Header]\nLine2=Rue du Lac 1\nLine1=The Bookshop\nLine3=1200 Gen\xC3\xA8ve\n"
               "[LabelHeader]\nanything=Label line\n");
    ZAVApp::LoadConfig();
    ASSERT_EQ(GB::s_header->size(), 3u);
    EXPECT_EQ((*GB::s_header)[0], "The Bookshop");
    EXPECT_EQ((*GB::s_header)[1], "Rue du Lac 1");
    EXPECT_EQ((*GB::s_header)[2], wxString::FromUTF8("1200 Gen\xC3\xA8ve"));
    ASSERT_EQ(GB::s_labelHeader->size(), 1u);
    EXPECT_EQ((*GB::s_labelHeader)[0], "Label line");
}

TEST_F(SettingsTest, PrinterGroupsFillTheirPrintSettings)
{
    OpenConfig("[Printers/Default]\nName=Office\nPaper=A2\nCopies=2 copies\nOrientation=landscape\n"
               "[Printers/Till]\nOrientation=portrait\n"
               "[Printers/Label]\nSize=62,29\nPaper=a4\n"
               "[Printers/Invoice]\nSize=62\nColour=red\n"
               "[Printers/Fax]\nName=Fax machine\n");
    ZAVApp::LoadConfig();
    EXPECT_EQ(GB::s_printData->GetPrinterName(), "Office");
    EXPECT_EQ(GB::s_printData->GetPaperId(), wxPAPER_A2);
    EXPECT_EQ(GB::s_printData->GetNoCopies(), 2);
    EXPECT_EQ(GB::s_printData->GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(GB::s_transPrintData->GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(GB::s_labelPrintData->GetPaperSize(), wxSize(62, 29));
    EXPECT_EQ(GB::s_labelPrintData->GetPaperId(), wxPAPER_NONE);
    EXPECT_EQ(GB::s_invoicePrintData->GetPaperSize(), wxSize(62, 62));
    EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Error, "Unknow printer type 'Fax'"))
        << CapturingLog::Get().Dump();
    for (wxPrintData* data : {GB::s_printData.get(), GB::s_transPrintData.get(),
                              GB::s_invoicePrintData.get(), GB::s_labelPrintData.get()})
        EXPECT_NE(data->GetPrinterName(), "Fax machine");
}

TEST_F(SettingsTest, SavedSettingsReadBackButNeverThePassword)
{
    OpenConfig();
    ZAVApp::LoadConfig();
    CipherKeys::Read(); // as the options dialog does before it shows them
    GB::s_host = "db.shop";
    GB::s_database = "zav";
    GB::s_user = "clerk";
    GB::s_port = 3307;
    GB::s_passwd = "Sekr3t-pass";
    GB::s_mailSmtp = "mail.shop";
    GB::s_mailSignature = "The Bookshop team";
    GB::s_mailPortStr = "587";
    GB::s_mailSplitStr = "thirty";
    GB::s_mailIncludeNoPub = true;
    GB::s_imagesEnable = false;
    GB::s_imagesServer = "http://images.shop/covers/";
    GB::s_imagesType = 2;
    GB::s_fdir = "/srv/orders";
    GB::s_vdir = "/srv/vectors";
    GB::s_key1 = "card-secret";
    GB::s_key2 = "file-secret";
    ASSERT_TRUE(ZAVApp::SaveConfig());
    CloseConfig();

    const std::string text = FileText();
    for (const char* secret : {"Sekr3t-pass", "card-secret", "file-secret"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_EQ(Stored("card-key"), "card-secret");
    EXPECT_EQ(Stored("file-key"), "file-secret");

    GB::s_host.clear();
    GB::s_key1.clear();
    GB::s_key2.clear();
    OpenConfig();
    ZAVApp::LoadConfig();
    EXPECT_EQ(GB::s_host, "db.shop");
    EXPECT_EQ(GB::s_database, "zav");
    EXPECT_EQ(GB::s_user, "clerk");
    EXPECT_EQ(GB::s_port, 3307u);
    EXPECT_EQ(GB::s_mailSmtp, "mail.shop");
    EXPECT_EQ(GB::s_mailSignature, "The Bookshop team");
    EXPECT_EQ(GB::s_mailPortStr, "587");
    EXPECT_EQ(GB::s_mailSplitStr, "0");
    EXPECT_TRUE(GB::s_mailIncludeNoPub);
    EXPECT_FALSE(GB::s_imagesEnable);
    EXPECT_EQ(GB::s_imagesServer, "http://images.shop/covers/");
    EXPECT_EQ(GB::s_imagesType, 2);
    EXPECT_EQ(GB::s_fdir, "/srv/orders");
    EXPECT_EQ(GB::s_vdir, "/srv/vectors");
    // The keys are read from the store once needed, not as the settings are.
    EXPECT_TRUE(GB::s_key1.empty() && GB::s_key2.empty());
    CipherKeys::Read();
    EXPECT_EQ(GB::s_key1, "card-secret");
    EXPECT_EQ(GB::s_key2, "file-secret");
}

TEST_F(SettingsTest, OldPlaintextKeysMoveToTheCredentialStore)
{
    OpenConfig("[Encode]\nValue1=old card $HOME key\nValue2=old file key\n");
    ZAVApp::LoadConfig();
    // Never needed during the run, they move all the same as it ends.
    ZAVApp::SaveConfig();
    CloseConfig();

    EXPECT_EQ(Stored("card-key"), "old card $HOME key");
    EXPECT_EQ(Stored("file-key"), "old file key");
    const std::string text = FileText();
    EXPECT_EQ(text.find("Value1"), std::string::npos) << text;
    EXPECT_EQ(text.find("old file key"), std::string::npos) << text;
}

TEST_F(SettingsTest, TheCredentialStoreWinsOverOldEntries)
{
    wxString error;
    ASSERT_TRUE(CredentialStore::Write("card-key", "test", "stored card key", &error)) << error;
    OpenConfig("[Encode]\nValue1=old card key\nValue2=old file key\n");
    ZAVApp::LoadConfig();
    CipherKeys::Read();
    EXPECT_EQ(GB::s_key1, "stored card key");
    EXPECT_EQ(GB::s_key2, "old file key");
    ZAVApp::SaveConfig();
    CloseConfig();

    EXPECT_EQ(Stored("card-key"), "stored card key");
    EXPECT_EQ(Stored("file-key"), "old file key");
    const std::string text = FileText();
    EXPECT_EQ(text.find("old card key"), std::string::npos) << "the store holds the key: " << text;
    EXPECT_EQ(text.find("old file key"), std::string::npos) << text;
}

// Storing an item can make the keyring prompt (for a password for a new keyring, when the
// desktop has no default one): a save writes only the keys that differ from what the store holds.
TEST_F(SettingsTest, OnlyAChangedKeyIsWrittenToTheStore)
{
    wxString error;
    ASSERT_TRUE(CredentialStore::Write("card-key", "test", "card key", &error)) << error;
    OpenConfig();
    ZAVApp::LoadConfig();
    CipherKeys::Read();
    ASSERT_EQ(GB::s_key1, "card key");
    ASSERT_TRUE(GB::s_key2.empty());
    // Changed in the store meanwhile: writing the unchanged key back would undo this.
    ASSERT_TRUE(CredentialStore::Write("card-key", "test", "card key, set elsewhere", &error)) << error;

    ZAVApp::SaveConfig();
    EXPECT_EQ(Stored("card-key"), "card key, set elsewhere") << "an unchanged key was written";
    EXPECT_EQ(Stored("file-key"), "<none>") << "no key, yet an item was made";

    GB::s_key2 = "file key";
    ZAVApp::SaveConfig();
    EXPECT_EQ(Stored("file-key"), "file key");
    EXPECT_EQ(Stored("card-key"), "card key, set elsewhere");
    GB::s_key1 = "card key, new";
    ZAVApp::SaveConfig();
    EXPECT_EQ(Stored("card-key"), "card key, new");
    EXPECT_TRUE(CapturingLog::Get().Dump().empty()) << CapturingLog::Get().Dump();
}

TEST(SettingsHelpersTest, PaperNamesAndSizes)
{
    const struct
    {
        const char* name;
        int id;
    } papers[] = {{"A4", wxPAPER_A4},           {"Letter", wxPAPER_LETTER},
                  {"A2", wxPAPER_A2},           {"C65-Envelope", wxPAPER_ENV_C65},
                  {"B5-Envelope", wxPAPER_ENV_B5}, {"Note", wxPAPER_NOTE},
                  {"a4", wxPAPER_NONE},         {"", wxPAPER_NONE}};
    for (const auto& p : papers)
        EXPECT_EQ(ZAVApp::PaperId(p.name), p.id) << p.name;

    const struct
    {
        const char* text;
        wxSize size;
    } sizes[] = {{"62,29", wxSize(62, 29)}, {"62", wxSize(62, 62)}, {"100,5,40", wxSize(100, 40)},
                 {"x,29", wxSize(0, 29)},  {"", wxSize(0, 0)},      {" 62mm, 29mm", wxSize(62, 29)}};
    for (const auto& s : sizes)
        EXPECT_EQ(ZAVApp::Size(s.text), s.size) << s.text;
}

// Installed, the program works on a per-user copy of its resources.
TEST(UserResourcesTest, CopiesWhatIsMissingOrCorrectedAndKeepsTheUsersEdits)
{
    const wxString root = wxFileName::CreateTempFileName("zav-resources");
    wxRemoveFile(root);
    const wxString installed = root + "/installed";
    const wxString user = root + "/user/resources";
    const auto write = [](const wxString& path, const std::string& text) {
        wxFileName(path).Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        std::ofstream(path.ToStdString(), std::ios::binary) << text;
    };
    const auto read = [](const wxString& path) {
        std::ifstream in(path.ToStdString(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    write(installed + "/mailCT", "Reminder\r\n");
    write(installed + "/.orderST.txt", "order");
    write(installed + "/icons/lock.png", "png");

    ASSERT_TRUE(ZAVApp::UpdateUserResources(installed, user));
    EXPECT_EQ("Reminder\r\n", read(user + "/mailCT"));
    EXPECT_EQ("order", read(user + "/.orderST.txt"));
    EXPECT_EQ("png", read(user + "/icons/lock.png"));

    // A later start, after the user edited the templates and a newer installation added a file.
    write(user + "/mailCT", "Reminder\r\nWelcome\r\n");
    write(installed + "/lists/list_0.png", "list");
    ASSERT_TRUE(ZAVApp::UpdateUserResources(installed, user));
    EXPECT_EQ("Reminder\r\nWelcome\r\n", read(user + "/mailCT"));
    EXPECT_EQ("list", read(user + "/lists/list_0.png"));

    // A newer installation corrects what the user never edited and keeps what they did.
    write(installed + "/.orderST.txt", "order, corrected");
    write(installed + "/icons/lock.png", "png, redrawn");
    write(installed + "/mailCT", "Reminder\r\nNews\r\n");
    ASSERT_TRUE(ZAVApp::UpdateUserResources(installed, user));
    EXPECT_EQ("order, corrected", read(user + "/.orderST.txt"));
    EXPECT_EQ("png, redrawn", read(user + "/icons/lock.png"));
    EXPECT_EQ("Reminder\r\nWelcome\r\n", read(user + "/mailCT")) << "the user's edit stays";

    // A copy made before records were kept: only a file known to be the installed one moves on.
    const wxString older = root + "/older/resources";
    write(older + "/.orderST.txt", "order");
    write(older + "/icons/lock.png", "png, redrawn");
    ASSERT_TRUE(ZAVApp::UpdateUserResources(installed, older));
    EXPECT_EQ("order", read(older + "/.orderST.txt")) << "perhaps edited: kept";
    write(installed + "/icons/lock.png", "png, third");
    ASSERT_TRUE(ZAVApp::UpdateUserResources(installed, older));
    EXPECT_EQ("png, third", read(older + "/icons/lock.png"));

    // Nothing installed still gives a folder to write in.
    const wxString bare = root + "/bare/resources";
    EXPECT_TRUE(ZAVApp::UpdateUserResources(root + "/absent", bare));
    EXPECT_TRUE(wxFileName::DirExists(bare));
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}
} // namespace

// A first start whose home has no room: each resource is copied whole or not at all, and the
// copy is recorded only once whole. Once there is room, the next start copies everything, and
// an empty copy an older program left on a full disk is never taken for the user's edit.
TEST(UserResourcesTest, AFullDiskCopiesNothingHalfAndTheNextStartCopiesAll)
{
    zavtest::SmallDisk disk("zav-resources-disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system of the test's own (mounting needs root)";
    zavtest::TempFolder installed("zav-resources-installed");
    const std::map<std::string, std::string> files = {
        {"splash.png", std::string(3000, 'p')}, {"lists/list_0.png", "list"}, {".orderST.txt", "order template"}};
    for (const auto& [name, bytes] : files)
    {
        wxFileName::Mkdir(wxFileName(installed.Path() + "/" + name).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        std::ofstream(installed.Path() + "/" + name, std::ios::binary) << bytes;
    }
    const wxString user = disk.Path() + "/resources";
    const auto read = [&user](const std::string& name) {
        std::ifstream in((user + "/" + name).ToStdString(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return in ? text.str() : std::string("<missing>");
    };
    ASSERT_TRUE(wxFileName::Mkdir(user, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // What an older program left on a full disk: an empty copy, and no record.
    std::ofstream((user + "/.orderST.txt").ToStdString());
    disk.Fill();

    wxString reason;
    CapturingLog::Get().Clear();
    EXPECT_FALSE(ZAVApp::UpdateUserResources(installed.Path(), user, &reason));
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(CapturingLog::Get().Dump(), "") << "no line of the toolkit's";
    for (const auto& [name, bytes] : files)
        EXPECT_TRUE(read(name) == "<missing>" || (name == ".orderST.txt" && read(name).empty())) << name;
    EXPECT_EQ(read(".installed"), "<missing>");
    wxArrayString left;
    wxDir::GetAllFiles(user, &left, "*.new", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.GetCount(), 0u);

    disk.Free();
    EXPECT_TRUE(ZAVApp::UpdateUserResources(installed.Path(), user, &reason));
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(read(name), bytes) << name;
    EXPECT_NE(read(".installed"), "<missing>");
}

// The program's first start with a full home: the user reads once, in words, that the resources
// could not all be copied, and no empty copy is left to be taken for an edit later.
TEST(UserResourcesTest, AFirstStartWithAFullHomeSaysSoOnceInWords)
{
    zavtest::SmallDisk disk("zav-resources-home");
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system of the test's own (mounting needs root)";
    wxString before;
    const bool had = wxGetEnv("XDG_DATA_HOME", &before);
    wxSetEnv("XDG_DATA_HOME", disk.Path());
    disk.Fill();
    CapturingLog::Get().Clear();
    ZAVApp::ResourcesDir();
    ZAVApp::ResourcesDir();
    EXPECT_EQ(CapturingLog::Get().Entries().size(), 1u) << CapturingLog::Get().Dump();
    EXPECT_TRUE(CapturingLog::Get().Contains("The program's pictures, lists and mail templates could not all be copied "
                                             "to this station's disk (No space left on device)"))
        << CapturingLog::Get().Dump();
    wxArrayString copied;
    wxDir::GetAllFiles(disk.Path(), &copied, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& file : copied)
        EXPECT_TRUE(file.EndsWith("/.filler") || wxFileName::GetSize(file) > 0) << file;
    if (had)
        wxSetEnv("XDG_DATA_HOME", before);
    else
        wxUnsetEnv("XDG_DATA_HOME");
}

// A link planted beside a resource, under the name its copy was once written under or under
// any temporary name of this program's, is never written through: each file and the record of
// what was installed are written whole under their own names.
TEST(UserResourcesTest, ALinkPlantedBesideACopyIsNeverWrittenThrough)
{
    zavtest::TempFolder installed("zav-resources-installed");
    zavtest::TempFolder user("zav-resources-user");
    zavtest::TempFolder outside("zav-resources-outside");
    const std::string template_ = "Reminder\r\n";
    std::ofstream(installed.Path() + "/mailCT", std::ios::binary) << template_;
    const std::string victim = outside.Path() + "/kept.txt";
    const std::string shopFile = "the shop's own file\n";
    std::ofstream(victim, std::ios::binary) << shopFile;
    std::vector<std::string> planted;
    for (const std::string name : {"mailCT", ".installed"})
    {
        planted.push_back(user.Path() + "/" + name + ".new");
        // The first temporary names this run may give the file.
        for (int n = 0; n < 64; ++n)
            planted.push_back(user.Path() + "/" + name + "." + std::to_string(getpid()) + "-" + std::to_string(n) +
                              ".new");
    }
    for (const std::string& link : planted)
        ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0) << link;

    wxString reason;
    ASSERT_TRUE(ZAVApp::UpdateUserResources(installed.Path(), user.Path(), &reason)) << reason;

    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    EXPECT_EQ(read(victim), shopFile) << "nothing written through a link";
    struct stat info;
    for (const std::string name : {"mailCT", ".installed"})
        EXPECT_TRUE(lstat((user.Path() + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) << name;
    EXPECT_EQ(read(user.Path() + "/mailCT"), template_);
    EXPECT_NE(read(user.Path() + "/.installed").find("\tmailCT\n"), std::string::npos);
    for (const std::string& link : planted)
        EXPECT_TRUE(lstat(link.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) << "left as it was: " << link;
}
