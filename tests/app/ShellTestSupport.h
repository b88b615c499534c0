#pragma once

// Expectations for the shell's modal dialogs, answered without showing them, and a throwaway
// configuration store.

#include "app/GB.h"
#include "app/LoginDlg.h"
#include "app/ZAVApp.h"
#include "data/ConnectionSource.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace shelltest
{
// Answers a LoginDlg as a user would: the shown dialog first fills its fields from the strings,
// then the user types a password (when given) and leaves with OK or Cancel.
class ExpectLogin : public wxExpectModalBase<LoginDlg, ExpectLogin>
{
public:
    struct Seen
    {
        bool hostEnabled = true;
        wxString host;
        wxWindow* focus = nullptr;
        wxTextCtrl* passwdField = nullptr;
        wxTextCtrl* hostField = nullptr;
        wxTextCtrl* userField = nullptr;
    };

    ExpectLogin(const wxString& typedPassword, int result, Seen* seen = nullptr)
        : m_password(typedPassword), m_result(result), m_seen(seen)
    {
    }

protected:
    int OnInvoked(LoginDlg* dlg) const override
    {
        if (m_seen)
        {
            m_seen->focus = wxWindow::FindFocus();
            m_seen->passwdField = dlg->GetTcPasswd();
            m_seen->hostField = dlg->GetTcHost();
            m_seen->userField = dlg->GetTcUser();
        }
        dlg->TransferDataToWindow();
        if (m_seen)
        {
            m_seen->hostEnabled = dlg->GetTcHost()->IsEnabled();
            m_seen->host = dlg->GetTcHost()->GetValue();
        }
        dlg->GetTcPasswd()->ChangeValue(m_password);
        if (m_result == wxID_OK && dlg->Validate())
            dlg->TransferDataFromWindow();
        return m_result;
    }

private:
    wxString m_password;
    int m_result;
    Seen* m_seen;
};

// A message box, checked for its exact text and answered with wxYES, wxNO, wxCANCEL or wxOK.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    ExpectMessage(const wxString& message, int answer)
        : m_message(message), m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(m_message, dlg->GetMessage());
        switch (m_answer)
        {
        case wxYES:
            return wxID_YES;
        case wxNO:
            return wxID_NO;
        case wxCANCEL:
            return wxID_CANCEL;
        default:
            return wxID_OK;
        }
    }

private:
    wxString m_message;
    int m_answer;
};

// A message box whose text holds every one of the given pieces, answered with OK.
class ExpectMessageWith : public wxExpectModalBase<wxMessageDialog, ExpectMessageWith>
{
public:
    explicit ExpectMessageWith(std::vector<wxString> pieces, wxString* shown = nullptr)
        : m_pieces(std::move(pieces)), m_shown(shown)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        for (const wxString& piece : m_pieces)
            EXPECT_TRUE(dlg->GetMessage().Contains(piece)) << dlg->GetMessage() << "\nlacks: " << piece;
        if (m_shown)
            *m_shown = dlg->GetMessage();
        return wxID_OK;
    }

private:
    std::vector<wxString> m_pieces;
    wxString* m_shown;
};

// A user of the test server with a password of its own and the rights a station's login is
// given on this test program's database (as scripts/run gives them); dropped when the program
// ends.
struct ServerLogin
{
    static constexpr const char* kPassword = "counter-7";

    static const ServerLogin& Get()
    {
        static ServerLogin login;
        return login;
    }

    std::string user;

private:
    ServerLogin() : user("zav_staff_" + zavtest::ProgramTag())
    {
        zavtest::DropAtEnd("DROP USER IF EXISTS '" + user + "'@'%'");
        zavtest::ExecSql("CREATE USER '" + user + "'@'%' IDENTIFIED BY '" + kPassword + "';" +
                         zavtest::StationGrants(user, zavtest::TestDb().database, "%"));
    }
    ~ServerLogin() { zavtest::ExecSql("DROP USER IF EXISTS '" + user + "'@'%'"); }
};

// A configuration store in a file of its own, set as the process's store with defaults
// recorded, as the program does.
class TempConfig
{
public:
    TempConfig()
        : m_path(wxFileName::CreateTempFileName("zav-shell"))
    {
        Open();
    }
    ~TempConfig()
    {
        delete wxConfigBase::Set(nullptr);
        wxRemoveFile(m_path);
    }
    void Open()
    {
        auto* config = new wxFileConfig("zav-shell-test", "ZavTests", m_path, wxString(), wxCONFIG_USE_LOCAL_FILE);
        config->SetRecordDefaults(true);
        delete wxConfigBase::Set(config);
    }
    // The store as written to disk, read back through a fresh object.
    std::unique_ptr<wxFileConfig> Reread() const
    {
        return std::make_unique<wxFileConfig>("zav-shell-test", "ZavTests", m_path, wxString(),
                                              wxCONFIG_USE_LOCAL_FILE);
    }

private:
    wxString m_path;
};

// The store holds the test server's address, as an earlier run would have left it.
inline void WriteServerSettings(const std::string& user)
{
    const zavtest::DbParams& db = zavtest::TestDb();
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/Connection/Host", wxString(db.host));
    config->Write("/Connection/Database", wxString(db.database));
    config->Write("/Connection/User", wxString(user));
    config->Write("/Connection/Port", long(db.port));
}

// Removes every top-level window a test left behind (splash, main window, editors).
inline void DestroyTopLevelWindows()
{
    std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* window : windows)
        window->Destroy();
    wxTheApp->ProcessPendingEvents();
}

// The test program's own application object stays the process's one: a ZAVApp made here only
// runs its start-up and shut-down.
class AppUnderTest
{
public:
    AppUnderTest()
        : m_saved(wxApp::GetInstance())
    {
        m_app = std::make_unique<ZAVApp>();
        wxApp::SetInstance(m_saved);
    }
    ~AppUnderTest()
    {
        DestroyTopLevelWindows();
        m_app.reset();
        wxApp::SetInstance(m_saved);
        ConnectionSource::Clear();
        GB::s_passwd.clear();
        GB::s_host.clear();
        GB::s_database.clear();
        GB::s_user.clear();
    }
    ZAVApp& operator*() { return *m_app; }
    ZAVApp* operator->() { return m_app.get(); }

private:
    wxAppConsole* m_saved;
    std::unique_ptr<ZAVApp> m_app;
};
} // namespace shelltest
