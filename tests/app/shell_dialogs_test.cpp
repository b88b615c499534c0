// The login, options and about dialogs.
#include "app/AboutDlg.h"
#include "app/GB.h"
#include "app/LoginDlg.h"
#include "app/OptionsDlg.h"
#include "app/ShellForms.h"
#include "app/ZAVApp.h"
#include "app/ZAVLogGui.h"
#include "mail/MailTemplatesListBox.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/ExpectRun.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <functional>
#include <string>
#include <vector>

using shelltest::ExpectLogin;

namespace
{
TEST(LoginDlg, StartupLoginFocusesTheFirstEmptyField)
{
    const struct
    {
        const char* host;
        const char* database;
        const char* user;
        int field; // 0 host, 2 user, 3 password
    } cases[] = {{"", "", "", 0}, {"db", "shop", "", 2}, {"db", "shop", "staff", 3}};
    for (const auto& test : cases)
    {
        wxString host = test.host, database = test.database, user = test.user, passwd;
        LoginDlg dialog(nullptr, wxID_ANY, "ZAV login", &host, &database, &user, &passwd, false);
        ExpectLogin::Seen seen;
        wxTEST_DIALOG(dialog.ShowModal(), ExpectLogin("", wxID_CANCEL, &seen));
        wxWindow* expected[] = {seen.hostField, nullptr, seen.userField, seen.passwdField};
        EXPECT_EQ(expected[test.field], seen.focus) << test.host << "/" << test.database << "/" << test.user;
    }
}

TEST(LoginDlg, OkWritesTheFieldsBackAndCancelLeavesThem)
{
    wxString host = "db.shop", database = "shop", user = "staff", passwd;
    {
        LoginDlg dialog(nullptr, wxID_ANY, "ZAV login", &host, &database, &user, &passwd, false);
        wxTEST_DIALOG(dialog.ShowModal(), ExpectRun<LoginDlg>([](LoginDlg* dlg) {
                          dlg->TransferDataToWindow();
                          dlg->GetTcUser()->ChangeValue("manager");
                          dlg->GetTcPasswd()->ChangeValue("typed");
                          return wxID_CANCEL;
                      }));
    }
    EXPECT_EQ("staff", user);
    EXPECT_EQ("", passwd);
    {
        LoginDlg dialog(nullptr, wxID_ANY, "ZAV login", &host, &database, &user, &passwd, false);
        wxTEST_DIALOG(dialog.ShowModal(), ExpectRun<LoginDlg>([](LoginDlg* dlg) {
                          dlg->TransferDataToWindow();
                          dlg->GetTcUser()->ChangeValue("manager");
                          dlg->GetTcPasswd()->ChangeValue("typed");
                          dlg->Validate();
                          dlg->TransferDataFromWindow();
                          return wxID_OK;
                      }));
    }
    EXPECT_EQ("manager", user);
    EXPECT_EQ("typed", passwd);
    EXPECT_EQ("db.shop", host);
}

class OptionsDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GB::s_mailSmtp = "smtp.shop";
        GB::s_mailPortStr = "2525";
        GB::s_mailSplitStr = "12";
        GB::s_mailIncludeNoPub = true;
        GB::s_imagesEnable = false;
        GB::s_imagesType = 2;
        GB::s_key1 = "card key";
        GB::s_fdir = "/srv/orders";
    }
    void TearDown() override
    {
        GB::s_mailSmtp.clear();
        GB::s_mailPortStr.clear();
        GB::s_mailSplitStr.clear();
        GB::s_key1.clear();
        GB::s_fdir.clear();
    }
};

TEST_F(OptionsDlgTest, ShowsTheSettingsAndARefusedOkStoresNothing)
{
    OptionsDlg dialog(nullptr, wxID_ANY, "Options");
    wxTEST_DIALOG(dialog.ShowModal(), ExpectRun<OptionsDlg>([&](OptionsDlg* dlg) {
                      dlg->TransferDataToWindow();
                      // The settings, not the form's own texts "25" and "40".
                      EXPECT_EQ("2525", dlg->GetTcPortOpe()->GetValue());
                      EXPECT_EQ("12", dlg->GetTcSplitOpe()->GetValue());
                      EXPECT_TRUE(dlg->GetCbNoPubOpe()->GetValue());
                      EXPECT_FALSE(dlg->GetCbEnableOpi()->GetValue());
                      EXPECT_EQ(2, dlg->GetRbTypeOpi()->GetSelection());
                      EXPECT_EQ("card key", dlg->GetTcKey1Opc()->GetValue());
                      // Enter in a field must not end the dialog.
                      EXPECT_EQ(nullptr, dlg->GetDefaultItem());

                      dlg->GetTcSmtpOpe()->ChangeValue("mail.elsewhere");
                      dlg->GetTcFdirOpc()->ChangeValue("/tmp/typed");
                      // A number typed wrong is refused by name, and OK stores nothing.
                      for (const char* port : {"25x", "2 5", "0", "70000"})
                      {
                          CapturingLog::Get().Clear();
                          dlg->GetTcPortOpe()->ChangeValue(port);
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(dlg->FindWindow(wxID_OK));
                          dlg->ProcessWindowEvent(ok);
                          EXPECT_TRUE(CapturingLog::Get().Contains("Port: ")) << port;
                      }
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ("smtp.shop", GB::s_mailSmtp);
    EXPECT_EQ("2525", GB::s_mailPortStr);
    EXPECT_EQ("/srv/orders", GB::s_fdir);
}

TEST_F(OptionsDlgTest, ValidOkStoresEveryField)
{
    OptionsDlg dialog(nullptr, wxID_ANY, "Options");
    wxTEST_DIALOG(dialog.ShowModal(), ExpectRun<OptionsDlg>([](OptionsDlg* dlg) {
                      dlg->TransferDataToWindow();
                      dlg->GetTcSmtpOpe()->ChangeValue("mail.elsewhere");
                      dlg->GetTcSplitOpe()->ChangeValue("30");
                      dlg->GetRbTypeOpi()->SetSelection(1);
                      dlg->GetCbNoPubOpe()->SetValue(false);
                      dlg->GetTcKey2Opc()->ChangeValue("file key");
                      // What the OK button does once every field is valid.
                      EXPECT_TRUE(dlg->Validate());
                      EXPECT_TRUE(dlg->TransferDataFromWindow());
                      return wxID_OK;
                  }));
    EXPECT_EQ("mail.elsewhere", GB::s_mailSmtp);
    EXPECT_EQ("30", GB::s_mailSplitStr);
    EXPECT_EQ(1, GB::s_imagesType);
    EXPECT_FALSE(GB::s_mailIncludeNoPub);
    EXPECT_EQ("file key", GB::s_key2);
    GB::s_key2.clear();
}

TEST_F(OptionsDlgTest, NumberFieldsShowTheirWholeValue)
{
    OptionsDlg dialog(nullptr, wxID_ANY, "Options");
    const struct
    {
        wxTextCtrl* field;
        const char* widest;
    } cases[] = {{dialog.GetTcPortOpe(), "65535"}, {dialog.GetTcSplitOpe(), "100"}};
    for (const auto& c : cases)
        EXPECT_GE(c.field->GetSize().x, c.field->GetSizeFromTextSize(c.field->GetTextExtent(c.widest).x).x)
            << c.widest;
}

std::vector<wxString> Entries(const wxListBox* list)
{
    std::vector<wxString> entries;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        entries.push_back(list->GetString(i));
    return entries;
}

TEST_F(OptionsDlgTest, TemplateListsFollowTheIndexFilesAndTheirOwnButtons)
{
    const wxString folder = ZAVApp::ResourcesDir();
    const char* const files[] = {"mailCT", "mailST", "ReminderCT.txt", "CatalogueST.txt"};
    const auto write = [&](const wxString& name, const std::string& bytes) {
        wxFFile(folder + name, "wb").Write(bytes.data(), bytes.size());
    };
    write("mailCT", "Reminder\r\n\r\nWelcome\r\n");
    write("mailST", "Catalogue\r\n");
    write("ReminderCT.txt", "Dear client");
    write("CatalogueST.txt", "Dear supplier");

    {
        OptionsDlg dialog(nullptr, wxID_ANY, "Options");
        MailTemplatesListBox* clients = dialog.GetLbClientOpe();
        MailTemplatesListBox* suppliers = dialog.GetLbSupplierOpe();
        EXPECT_EQ((std::vector<wxString>{"[empty]", "Reminder", "Welcome"}), Entries(clients));
        EXPECT_EQ((std::vector<wxString>{"[empty]", "[order]", "[claim]", "Catalogue"}), Entries(suppliers));

        // The client delete button removes the client template only.
        clients->SetSelection(1);
        suppliers->SetSelection(3);
        wxCommandEvent remove(wxEVT_BUTTON, ID_OPTIONS_CLIENT_TEMPLATE_DELETE);
        dialog.ProcessWindowEvent(remove);
        EXPECT_EQ((std::vector<wxString>{"[empty]", "Welcome"}), Entries(clients));
        EXPECT_FALSE(wxFileExists(folder + "ReminderCT.txt"));
        EXPECT_TRUE(wxFileExists(folder + "CatalogueST.txt"));

        // Coming back to the dialog shows the templates saved meanwhile elsewhere.
        write("mailST", "Catalogue\r\nClaims\r\n");
        wxActivateEvent activate(wxEVT_ACTIVATE, true, dialog.GetId());
        dialog.ProcessWindowEvent(activate);
        EXPECT_EQ((std::vector<wxString>{"[empty]", "[order]", "[claim]", "Catalogue", "Claims"}), Entries(suppliers));
    }
    for (const char* file : files)
        wxRemoveFile(folder + file);
}

TEST(AboutDlg, ShowsTheProgramVersion)
{
    AboutDlg dialog(nullptr, wxID_ANY, "About ZAV Tallydesk", GB::s_version);
    EXPECT_EQ("1.4.0", GB::s_version);
    EXPECT_EQ("1.4.0", dialog.GetTxVersion()->GetLabel());
}
} // namespace

// The failed operation's warning comes last; the server's reason, logged before it by the
// data layer, must be in the same box and not cut.
TEST(LogWindow, ShowsEveryMessageSinceTheLastBoxInFull)
{
    ZAVLogGui window;
    wxLog* previous = wxLog::SetActiveTarget(&window);
    const wxString reason = "Lock wait timeout exceeded; try restarting transaction " + wxString('x', 300);
    wxLogError("mysql_real_query(), failed\n%s\n", reason);
    wxLogWarning("Error executing SQL UPADTE Query");
    // Giving the log back flushes the window, which shows its box.
    wxTEST_DIALOG(wxLog::SetActiveTarget(previous),
                  shelltest::ExpectMessage("mysql_real_query(), failed\n" + reason + "\nError executing SQL UPADTE Query",
                                           wxOK));
}
