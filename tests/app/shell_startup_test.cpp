// Start-up and shut-down of the application object: the first start, the login and the
// connection, the command line.
#include "app/GB.h"
#include "app/MainFrame.h"
#include "app/ZAVApp.h"
#include "common/UnplacedFiles.h"
#include "data/ConnectionSource.h"
#include "data/mysqlDb.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/imaglist.h>

#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

using shelltest::AppUnderTest;
using shelltest::ExpectLogin;
using shelltest::ExpectMessage;
using shelltest::ExpectMessageWith;

namespace
{
class StartupTest : public testing::Test
{
protected:
    void SetUp() override { CapturingLog::Get().Clear(); }

    // Whether the main window is on its way out, as after the user quit at the login.
    static bool MainWindowCloses()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<MainFrame*>(window))
                return wxPendingDelete.Member(window);
        return true;
    }


    shelltest::TempConfig m_config;
};

TEST_F(StartupTest, FirstStartWithEmptyStoreRecordsEveryDefaultAndDoesNotConnect)
{
    {
        AppUnderTest app;
        bool started = false;
        // Nothing to connect to: the user is told so and asked again, and quits.
        wxTEST_DIALOG(started = app->OnInit(), ExpectLogin("", wxID_OK),
                      ExpectMessage("Login failed: the host and the database must be given", wxOK),
                      ExpectLogin("", wxID_CANCEL));
        EXPECT_TRUE(started);
        EXPECT_TRUE(MainWindowCloses());
        EXPECT_FALSE(ConnectionSource::HasParameters());
        EXPECT_TRUE(app->m_resourcesDir.EndsWith("/"));
        EXPECT_NE(nullptr, GB::s_listsImageList);
        EXPECT_EQ(7, GB::s_listsImageList->GetImageCount());
        EXPECT_EQ(0, app->OnExit());
    }
    EXPECT_EQ(nullptr, GB::s_printData);
    EXPECT_EQ(nullptr, GB::s_listsImageList);
    EXPECT_EQ(nullptr, GB::s_logo);

    const auto store = m_config.Reread();
    const struct
    {
        const char* key;
        const char* value;
    } recorded[] = {
        {"/Connection/Host", ""},
        {"/Connection/Database", ""},
        {"/Connection/User", ""},
        {"/Email/Smtp", ""},
        {"/Email/Port", "25"},
        {"/Email/Split", "40"},
        {"/Email/IncludeNoPub", "0"},
        {"/Images/Enable", "1"},
        {"/Images/Type", "0"},
        {"/Encode/FDir", ""},
        {"/Encode/VDir", ""},
        {"/InvoiceFooter", "Please note each reminder will incur an administrative charge of 5.- Frs. Thank you!"},
        {"/TillSaleFooter", "Thank you and goodbye!"},
    };
    for (const auto& entry : recorded)
    {
        EXPECT_TRUE(store->HasEntry(entry.key)) << entry.key;
        EXPECT_EQ(entry.value, store->Read(entry.key, "<missing>")) << entry.key;
    }
    EXPECT_TRUE(store->HasEntry("/Images/Server"));
    EXPECT_FALSE(store->HasGroup("/Header"));
    EXPECT_FALSE(store->HasGroup("/Printers"));
}

TEST_F(StartupTest, WrongThenRightLoginConnectsAndNeverLogsThePassword)
{
    const shelltest::ServerLogin& staff = shelltest::ServerLogin::Get();
    shelltest::WriteServerSettings(staff.user);
    const wxString wrong = "Wr0ng-S3cret";
    AppUnderTest app;
    wxString told;
    wxTEST_DIALOG(app->OnInit(), ExpectLogin(wrong, wxID_OK),
                  ExpectMessageWith({"Login refused: wrong user or password for user '" + staff.user + "'",
                                     "Access denied for user '" + staff.user + "'"},
                                    &told),
                  ExpectLogin(shelltest::ServerLogin::kPassword, wxID_OK));
    EXPECT_FALSE(told.Contains(wrong));
    EXPECT_FALSE(MainWindowCloses());
    ASSERT_TRUE(ConnectionSource::HasParameters());
    EXPECT_EQ(shelltest::ServerLogin::kPassword, GB::s_passwd);
    // The login's connection is the one the first units of work use.
    EXPECT_EQ(1u, ConnectionSource::KeptCount());
    std::unique_ptr<mysqlDb> later(app->GetDb());
    ASSERT_NE(nullptr, later);
    EXPECT_TRUE(later->IsOpen());
    for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
    {
        EXPECT_FALSE(entry.text.Contains(wrong)) << entry.text;
        EXPECT_FALSE(entry.text.Contains(shelltest::ServerLogin::kPassword)) << entry.text;
    }
    app->OnExit();
    const auto store = m_config.Reread();
    EXPECT_FALSE(store->HasEntry("/Connection/Password"));
    EXPECT_EQ(wxString(staff.user), store->Read("/Connection/User", ""));
    EXPECT_EQ("5", store->Read("/Connection/LockWait", ""));
    EXPECT_EQ("30", store->Read("/Connection/ServerTimeout", ""));
}

// A send this station left between its order's commit and the move of its file: once the user
// is logged in, the start puts the file in place and says which order's it was.
TEST_F(StartupTest, TheStartPutsInPlaceTheFileASendLeftUnplaced)
{
    const shelltest::ServerLogin& staff = shelltest::ServerLogin::Get();
    shelltest::WriteServerSettings(staff.user);
    // The send stored its order under its key.
    const ActionKey key;
    zavtest::ExecSql("DELETE FROM orders WHERE id = 9001; INSERT INTO orders (id, contacts_id) VALUES (9001, 5);"
                     "INSERT INTO doneactions (actionKey) VALUES ('" + key.Text() + "')");
    const zavtest::DbParams& db = zavtest::TestDb();
    const wxString csv = wxFileName::CreateTempFileName("zav-unplaced");
    wxRemoveFile(csv);
    // The send's process wrote the file and ended before it was moved.
    UnplacedFiles::Shop shop = UnplacedFiles::ShopOf(wxString(db.host), db.port, wxString(db.database));
    shop.identity = zavtest::QueryValue("SELECT identity FROM shopidentity");
    const pid_t child = fork();
    if (child == 0)
    {
        UnplacedFiles::PendingFile file(csv, 5, 9001, ZAVApp::UnplacedFilesDir(), key, shop);
        _exit(file.Write("9001\n") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(wxFileExists(csv + ".part"));

    AppUnderTest app;
    wxTEST_DIALOG(app->OnInit(), ExpectLogin(shelltest::ServerLogin::kPassword, wxID_OK));
    EXPECT_TRUE(wxFileExists(csv));
    EXPECT_FALSE(wxFileExists(csv + ".part"));
    EXPECT_TRUE(CapturingLog::Get().Contains(
        wxString::Format(L"The file of purchase order n\u00b0 9001 was put in place: '%s'", csv)))
        << CapturingLog::Get().Dump();
    app->OnExit();
    wxRemoveFile(csv);
    zavtest::ExecSql("DELETE FROM orders WHERE id = 9001; DELETE FROM doneactions");
}

// However many old keys of done actions there are, the start removes none of them: that is
// done later, a batch at a time, off the start's path.
TEST_F(StartupTest, TheStartLeavesOldKeysForLater)
{
    const shelltest::ServerLogin& staff = shelltest::ServerLogin::Get();
    shelltest::WriteServerSettings(staff.user);
    zavtest::ExecSql("DELETE FROM doneactions; INSERT INTO doneactions (actionKey, doneAt) SELECT LPAD(HEX(seq), 32, '0'),"
                     " NOW() - INTERVAL 1000 DAY FROM seq_1_to_3000");
    AppUnderTest app;
    wxTEST_DIALOG(app->OnInit(), ExpectLogin(shelltest::ServerLogin::kPassword, wxID_OK));
    EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM doneactions"), "3000");
    app->OnExit();
    zavtest::ExecSql("DELETE FROM doneactions");
}

TEST_F(StartupTest, RefusedLoginSaysWhyUntilTheUserQuits)
{
    const zavtest::DbParams& db = zavtest::TestDb();
    const struct
    {
        const char* what;
        wxString database;
        long port;
        const char* told;
        const char* server;
    } cases[] = {
        {"database missing", "no_such_shop", long(db.port),
         "Login failed: the database 'no_such_shop' does not exist or is closed to user", "no_such_shop"},
        {"no server there", wxString(db.database), 1L /* nothing listens there */, "Login failed: the database server at '",
         "Can't connect"},
    };
    // A station's login with its right password: only the database or the server refuses it.
    const shelltest::ServerLogin& staff = shelltest::ServerLogin::Get();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CapturingLog::Get().Clear();
        shelltest::WriteServerSettings(staff.user);
        wxConfigBase::Get()->Write("/Connection/Database", c.database);
        wxConfigBase::Get()->Write("/Connection/Port", c.port);
        AppUnderTest app;
        wxTEST_DIALOG(app->OnInit(), ExpectLogin(shelltest::ServerLogin::kPassword, wxID_OK),
                      ExpectMessageWith({c.told, c.server}), ExpectLogin("", wxID_CANCEL));
        EXPECT_TRUE(MainWindowCloses());
        EXPECT_FALSE(ConnectionSource::HasParameters());
        // Told in the box, not a second time by the log.
        for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
            EXPECT_FALSE(entry.text.Contains(c.server)) << entry.text;
        app->OnExit();
        m_config.Open();
    }
}

TEST_F(StartupTest, CommandLineFileIsMadeAbsoluteWithoutExpandingVariables)
{
    const wxString cwd = wxGetCwd();
    const wxString folder = wxFileName::CreateTempFileName("zav-cmdline");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    ASSERT_TRUE(wxSetWorkingDirectory(folder));
    wxSetEnv("ZAV_ORDERS", "/elsewhere");

    const struct
    {
        std::vector<std::string> args;
        wxString file;
    } cases[] = {
        {{"zav", "web.zav"}, folder + "/web.zav"},
        {{"zav", "in/../orders/web.zav"}, folder + "/orders/web.zav"},
        {{"zav", "$ZAV_ORDERS/web.zav"}, folder + "/$ZAV_ORDERS/web.zav"},
        {{"zav", "/srv/orders/web.zav"}, "/srv/orders/web.zav"},
        {{"zav"}, ""},
        {{"zav", "one.zav", "two.zav"}, ""}, // usage error: nothing opens
    };
    AppUnderTest app;
    for (const auto& test : cases)
    {
        std::vector<std::string> args = test.args;
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        app->m_cmdLineFile = "stale";
        bool processed = false;
        if (test.file.empty())
            processed = app->ProcessCmdLine(argv.data(), int(args.size()));
        else
        {
            // The research editor opens on the file; as it does not exist, it asks for one,
            // and is closed unseen when that is cancelled.
            wxTEST_DIALOG(processed = app->ProcessCmdLine(argv.data(), int(args.size())),
                          wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
        }
        EXPECT_TRUE(processed);
        EXPECT_EQ(test.file, app->m_cmdLineFile) << args.back();
    }
    wxSetWorkingDirectory(cwd);
    wxRmdir(folder);
}
} // namespace
