// The composer, the sending dialog and the template lists, on a private resources folder.
#include "app/GB.h"
#include "app/ZAVApp.h"
#include "mail/MailForms.h"
#include "mail/MailFrame.h"
#include "mail/MailSendDlg.h"
#include "mail/MailTemplateSelectDlg.h"
#include "mail/MailTemplatesListBox.h"
#include "tests/mail/FakeSmtpServer.h"
#include "tests/mail/MailPump.h"
#include "tests/mail/ResourcesFixture.h"
#include "tests/support/CapturingLog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/memconf.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>

// Answers the text prompt of the template lists with a given name.
template <>
class wxExpectModal<wxTextEntryDialog> : public wxExpectModalBase<wxTextEntryDialog>
{
public:
    explicit wxExpectModal(const wxString& value, int id = wxID_OK) : m_value(value), m_id(id) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        dialog->SetValue(m_value);
        return m_id;
    }

private:
    wxString m_value;
    int m_id;
};

namespace
{
class MailWindowsTest : public ResourcesFixture
{
protected:
    void SetUp() override
    {
        ResourcesFixture::SetUp();
        delete wxConfigBase::Set(new wxMemoryConfig);
        GB::s_mailDefaultSender = "shop@tallydesk.test";
        GB::s_mailDefaultBcc = "archive@tallydesk.test";
        GB::s_mailSignature = "-- \nThe bookshop";
        GB::s_mailSplitStr = "40";
        m_frame = new MailFrame(nullptr, wxID_ANY, "Send email");
        CapturingLog::Get().Clear();
    }

    std::string Fields() const
    {
        return (m_frame->GetTcFromMail()->GetValue() + "|" + m_frame->GetTcToMail()->GetValue() + "|" +
               m_frame->GetTcCcMail()->GetValue() + "|" + m_frame->GetTcBccMail()->GetValue() + "|" +
               m_frame->GetTcSubjectMail()->GetValue() + "|" + m_frame->GetTcTextMail()->GetValue())
            .utf8_string();
    }
    static wxString Entries(const wxListBox* list)
    {
        return wxJoin(list->GetStrings(), ',');
    }

    MailFrame* m_frame = nullptr;
};
} // namespace

TEST_F(MailWindowsTest, TemplateFillsTheFormWithDefaultsOnlyWhenSending)
{
    Write("oneCT.txt", "owner@x\r\n");
    Write("emptyCT.txt", "");
    Write("fullCT.txt", "\r\nto@x\r\ncc@x\r\n\r\nprice;/p/price.pdf;\r\nYour order\r\nHello\r\n+++ and +++\r\n");
    const struct
    {
        const char* file;
        bool edit;
        const char* expected;
    } cases[] = {
        {"", false, "shop@tallydesk.test|||archive@tallydesk.test||-- \nThe bookshop"},
        {"missingCT.txt", false, "shop@tallydesk.test|||archive@tallydesk.test||-- \nThe bookshop"},
        {"oneCT.txt", false, "owner@x|||archive@tallydesk.test||-- \nThe bookshop"},
        {"fullCT.txt", false,
         "shop@tallydesk.test|to@x|cc@x|archive@tallydesk.test|Your order|Hello\n+++ and +++\n-- \nThe bookshop"},
        {"fullCT.txt", true, "|to@x|cc@x||Your order|Hello\n+++ and +++"},
        {"missingCT.txt", true, "|||||"},
        {"emptyCT.txt", false, "|||||"},
    };
    for (const auto& c : cases)
    {
        delete m_frame;
        m_frame = new MailFrame(nullptr, wxID_ANY, "Send email");
        m_frame->SetTemplate(*c.file ? m_folder + c.file : wxString(), c.edit);
        EXPECT_EQ(Fields(), c.expected) << c.file << " edit " << c.edit;
        EXPECT_EQ(m_frame->GetOk()->GetLabel(), c.edit ? "OK" : "Send");
    }
    EXPECT_EQ(Entries(m_frame->GetLbAttachMail()), "");
    delete m_frame;
    m_frame = new MailFrame(nullptr, wxID_ANY, "Send email");
    m_frame->SetTemplate(m_folder + "fullCT.txt", false);
    EXPECT_EQ(Entries(m_frame->GetLbAttachMail()), "price");
    EXPECT_EQ(m_frame->GetFields().attachments.at(0).GetFullPath(), "/p/price.pdf");
    m_frame->InsertText("ORDER\n");
    EXPECT_TRUE(m_frame->GetTcTextMail()->GetValue().StartsWith("Hello\nORDER\n and +++\n"));
}

TEST_F(MailWindowsTest, SetToAddsRecipientsOrMakesAMailing)
{
    m_frame->GetTcToMail()->ChangeValue("first@x");
    m_frame->GetTcBccMail()->ChangeValue("old@x");
    m_frame->SetTo("a@x;b@x", false);
    EXPECT_EQ(m_frame->GetTcToMail()->GetValue(), "first@x;a@x;b@x");
    m_frame->SetTo("c@x;d@x", true);
    EXPECT_EQ(m_frame->GetTcToMail()->GetValue(), "archive@tallydesk.test");
    EXPECT_EQ(m_frame->GetTcBccMail()->GetValue(), "c@x;d@x");
}

TEST_F(MailWindowsTest, SavingTemplatesKeepsTheIndexAndTheBody)
{
    m_frame->SetTemplate(m_folder + "welcomeCT.txt", true);
    m_frame->GetTcSubjectMail()->ChangeValue("Welcome");
    m_frame->GetTcTextMail()->ChangeValue("Line one\nLine two");
    ASSERT_TRUE(m_frame->SaveTemplate());
    ASSERT_TRUE(m_frame->SaveTemplate());
    EXPECT_EQ(Read("welcomeCT.txt"), "\r\n\r\n\r\n\r\n\r\nWelcome\r\nLine one\r\nLine two\r\n");
    EXPECT_EQ(Read("mailCT"), "welcome\r\n");

    MailFrame* again = new MailFrame(nullptr, wxID_ANY, "Edit email template");
    again->SetTemplate(m_folder + "welcomeCT.txt", true);
    EXPECT_EQ(again->GetTcTextMail()->GetValue(), "Line one\nLine two");

    MailFrame* order = new MailFrame(nullptr, wxID_ANY, "Edit email template");
    order->SetTemplate(m_folder + ".orderST.txt", true);
    order->GetTcTextMail()->ChangeValue("Please send:\n+++");
    ASSERT_TRUE(order->SaveTemplate());
    EXPECT_EQ(Read("mailST"), "<missing>");

    MailFrame* lost = new MailFrame(nullptr, wxID_ANY, "New email template");
    lost->SetTemplate(m_folder + "gone/xCT.txt", true);
    EXPECT_FALSE(lost->SaveTemplate());
    EXPECT_TRUE(CapturingLog::Get().Contains("Couldn't save template"));

    // An index that cannot be written fails the save; once it can, the next OK still lists the
    // new template.
    ASSERT_TRUE(wxFileName::Mkdir(m_folder + "mailST"));
    MailFrame* late = new MailFrame(nullptr, wxID_ANY, "New email template");
    late->SetTemplate(m_folder + "lateST.txt", true);
    CapturingLog::Get().Clear();
    EXPECT_FALSE(late->SaveTemplate());
    EXPECT_TRUE(CapturingLog::Get().Contains("Couldn't save template"));
    ASSERT_TRUE(wxFileName::Rmdir(m_folder + "mailST"));
    ASSERT_TRUE(late->SaveTemplate());
    EXPECT_EQ(Read("mailST"), "late\r\n");
    EXPECT_NE(Read("lateST.txt"), "<missing>");
}

// GTK's fields drop a text from its first NUL on (a body, all of it), so the editor shows each
// NUL as a symbol and says where they were, and OK saves what it shows.
TEST_F(MailWindowsTest, ANulInATemplateIsShownAndToldNeverCut)
{
    using namespace std::string_literals;
    Write("nulCT.txt", "\r\nto@x\r\n\r\n\r\n\r\nSub\0ject\r\nHello\r\nwo\0rld\r\nbye\r\n"s);
    m_frame->SetTemplate(m_folder + "nulCT.txt", true);
    EXPECT_EQ(Fields(), "|to@x|||Sub\xe2\x90\x80ject|Hello\nwo\xe2\x90\x80rld\nbye");
    EXPECT_TRUE(CapturingLog::Get().ContainsAt(
        wxLOG_Warning, wxString::FromUTF8("The template \"nulCT.txt\" holds a NUL character in lines 6, 8. A NUL is "
                                          "not text and no field can show it: it is shown as \"\xe2\x90\x80\", and "
                                          "saved or sent so unless you delete it.")))
        << CapturingLog::Get().Dump();
    ASSERT_TRUE(m_frame->SaveTemplate());
    EXPECT_EQ(Read("nulCT.txt"), "\r\nto@x\r\n\r\n\r\n\r\nSub\xe2\x90\x80ject\r\n"
                                 "Hello\r\nwo\xe2\x90\x80rld\r\nbye\r\n");
}

TEST_F(MailWindowsTest, SendingDialogCountsBatchesAndDeclaresSuccessOnlyWhenAllIsAccepted)
{
    FakeSmtpServer server;
    GB::s_mailSmtp = "127.0.0.1";
    GB::s_mailPortStr = wxString::Format("%d", server.Port());
    m_frame->GetTcFromMail()->ChangeValue("shop@x");
    m_frame->GetTcToMail()->ChangeValue("desk@x");
    wxString bcc;
    for (int i = 0; i < 85; ++i)
        bcc += wxString::Format("c%d@x;", i);
    m_frame->GetTcBccMail()->ChangeValue(bcc);

    MailSendDlg dialog(*m_frame);
    EXPECT_EQ(dialog.GetTxTo()->GetLabel(), "88");
    EXPECT_EQ(dialog.GetTxSplit()->GetLabel(), "2");
    EXPECT_EQ(dialog.GetTxStatus()->GetLabel(), "Sending data ...");
    EXPECT_EQ(dialog.GetTxMessages()->GetLabel(), "0 / 3");
    ASSERT_TRUE(dialog.Start());
    ASSERT_TRUE(PumpUntil([&] { return !dialog.GetBatches().IsRunning(); }));
    EXPECT_TRUE(dialog.IsSent());
    EXPECT_EQ(dialog.GetTxSent()->GetLabel(), "88");
    EXPECT_EQ(dialog.GetTxMessages()->GetLabel(), "3 / 3");
    EXPECT_EQ(dialog.GetTxStatus()->GetLabel(), "Email sent successfully");
    EXPECT_EQ(dialog.GetCancel()->GetLabel(), "Close");
    EXPECT_EQ(server.Sessions().size(), 3u);
}

TEST_F(MailWindowsTest, SendingDialogNamesRefusedRecipientsAndOffersARetry)
{
    FakeSmtpServer server;
    server.refused = {"b@x"};
    GB::s_mailSmtp = "127.0.0.1";
    GB::s_mailPortStr = wxString::Format("%d", server.Port());
    m_frame->GetTcFromMail()->ChangeValue("shop@x");
    m_frame->GetTcToMail()->ChangeValue("a@x;b@x");
    MailSendDlg dialog(*m_frame);
    ASSERT_TRUE(dialog.Start());
    ASSERT_TRUE(PumpUntil([&] { return !dialog.GetBatches().IsRunning(); }))
        << server.Sessions().at(0).commands.size() << server.Sessions().at(0).commands.back();
    EXPECT_FALSE(dialog.IsSent());
    EXPECT_EQ(dialog.GetTxStatus()->GetLabel(), "Email not sent to everyone:");
    EXPECT_EQ(dialog.GetFailureList()->GetValue(), "Not sent to:\nb@x: refused by the mail server (550 no such user)");
    EXPECT_TRUE(dialog.GetRetry()->IsShown());
    EXPECT_EQ(dialog.GetCancel()->GetLabel(), "Cancel");
}

TEST_F(MailWindowsTest, SendingDialogShowsLongFailuresWholeAndTellsWhatMayHaveBeenDelivered)
{
    FakeSmtpServer server;
    server.deferred = {"b@x"};
    server.refused = {"c@x"};
    // A server's words with no space to break them at, and a line that is no reply.
    server.queuedReply = std::string(300, 'x') + "\r\n";
    GB::s_mailSmtp = "127.0.0.1";
    GB::s_mailPortStr = wxString::Format("%d", server.Port());
    m_frame->GetTcFromMail()->ChangeValue("shop@x");
    m_frame->GetTcToMail()->ChangeValue("a@x;b@x;c@x");
    m_frame->Show();
    MailSendDlg* dialog = new MailSendDlg(*m_frame);
    dialog->Show();
    ASSERT_TRUE(dialog->Start());
    ASSERT_TRUE(PumpUntil([&] { return !dialog->GetBatches().IsRunning(); }));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(dialog->GetFailureList()->GetValue(),
              "Not sent to:\n"
              "b@x: refused for now by the mail server (451 4.7.1 greylisted, try again later); Retry will try again\n"
              "c@x: refused by the mail server (550 no such user)\n"
              "May have been delivered to (Retry does not send it again):\n"
              "a@x: the mail server sent a line that is not a reply after the whole message text was sent: \"" +
                  std::string(300, 'x') + "\"; the message may have been delivered all the same");
    // The list wraps what it cannot show in its width.
    EXPECT_LE(dialog->GetSize().x, 600);
    EXPECT_TRUE(dialog->GetRetry()->IsShown());

    // Retry sends again only what the server did not take.
    server.deferred.clear();
    server.queuedReply = "250 queued\r\n";
    wxCommandEvent retry(wxEVT_BUTTON, dialog->GetRetry()->GetId());
    dialog->GetRetry()->GetEventHandler()->ProcessEvent(retry);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->GetBatches().IsRunning(); }));
    EXPECT_EQ(dialog->GetFailureList()->GetValue().BeforeFirst(')'),
              "Not sent to:\nc@x: refused by the mail server (550 no such user");
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(std::count_if(sessions[1].commands.begin(), sessions[1].commands.end(),
                            [](const std::string& c) { return c.rfind("RCPT", 0) == 0; }),
              2);
    dialog->Destroy();
    PumpUntil([] { return false; }, 100);
}

TEST_F(MailWindowsTest, CancelWhileSendingStopsTheSessionsAndReportsWhatWasNotSent)
{
    FakeSmtpServer server;
    server.silentAfter = "EHLO";
    GB::s_mailSmtp = "127.0.0.1";
    GB::s_mailPortStr = wxString::Format("%d", server.Port());
    m_frame->GetTcFromMail()->ChangeValue("shop@x");
    m_frame->GetTcToMail()->ChangeValue("a@x");
    MailSendDlg dialog(*m_frame);
    ASSERT_TRUE(dialog.Start());
    ASSERT_TRUE(PumpUntil([&] { return !server.Sessions().empty() && !server.Sessions()[0].commands.empty(); }));
    // The first press stops the sending and leaves the dialog open with the report.
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    dialog.GetCancel()->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_FALSE(dialog.GetBatches().IsRunning());
    EXPECT_FALSE(dialog.IsSent());
    EXPECT_EQ(dialog.GetFailureList()->GetValue(), "Not sent to:\na@x: cancelled");
    EXPECT_EQ(dialog.GetTxMessages()->GetLabel(), "0 / 1");
    EXPECT_TRUE(dialog.GetRetry()->IsShown());
}

TEST_F(MailWindowsTest, NothingIsSentWhenAHeaderOrAnAttachmentIsBad)
{
    FakeSmtpServer server;
    GB::s_mailSmtp = "127.0.0.1";
    GB::s_mailPortStr = wxString::Format("%d", server.Port());
    Write("goneCT.txt", "\r\n\r\n\r\n\r\ngone.pdf;/nonexistent/gone.pdf;\r\n");
    m_frame->SetTemplate(m_folder + "goneCT.txt", false);
    {
        // No recipient at all.
        MailSendDlg dialog(*m_frame);
        bool started = true;
        wxTEST_DIALOG(started = dialog.Start(), wxExpectModal<wxMessageDialog>(wxOK));
        EXPECT_FALSE(started);
    }
    m_frame->GetTcToMail()->ChangeValue("a@x");
    {
        MailSendDlg dialog(*m_frame);
        bool started = true;
        wxTEST_DIALOG(started = dialog.Start(), wxExpectModal<wxMessageDialog>(wxOK));
        EXPECT_FALSE(started);
    }
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(server.Sessions().empty());
}

TEST_F(MailWindowsTest, TemplateListsShowFixedEntriesThenTheIndex)
{
    MailTemplatesListBox* list = new MailTemplatesListBox(m_frame, wxID_ANY);
    list->LoadEmailTemplates();
    EXPECT_EQ(Entries(list), "[empty],[order],[claim]");
    Write("mailST", "late\r\n\r\nreminder\n");
    list->LoadEmailTemplates();
    EXPECT_EQ(Entries(list), "[empty],[order],[claim],late,reminder");
    list->SetIsSupplier(false);
    list->LoadEmailTemplates();
    EXPECT_EQ(Entries(list), "[empty]");
}

TEST_F(MailWindowsTest, DeleteAndRenameLeaveTheSpecialsAloneAndKeepFilesAndIndexTogether)
{
    Write("mailST", "news\nother\nnews\n");
    Write("newsST.txt", "x\r\n");
    Write("otherST.txt", "y\r\n");
    Write(".orderST.txt", "o\r\n");
    MailTemplatesListBox* list = new MailTemplatesListBox(m_frame, wxID_ANY);
    list->LoadEmailTemplates();

    list->SetSelection(1); // [order]
    list->DeleteEmailTemplate();
    list->RenameEmailTemplate(); // no prompt may come up
    EXPECT_EQ(Read(".orderST.txt"), "o\r\n");

    // A name whose file exists, the template's own included, is taken.
    for (const char* taken : {"other", "news"})
    {
        CapturingLog::Get().Clear();
        list->SetSelection(3); // news
        wxTEST_DIALOG(list->RenameEmailTemplate(), wxExpectModal<wxTextEntryDialog>(taken));
        EXPECT_TRUE(CapturingLog::Get().Contains("Couldn't rename template")) << taken;
        EXPECT_EQ(Read("mailST"), "news\nother\nnews\n");
    }

    list->SetSelection(3);
    wxTEST_DIALOG(list->RenameEmailTemplate(), wxExpectModal<wxTextEntryDialog>("../escape"),
                  wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(Read("newsST.txt"), "x\r\n");

    list->SetSelection(3);
    wxTEST_DIALOG(list->RenameEmailTemplate(), wxExpectModal<wxTextEntryDialog>("letter"));
    EXPECT_EQ(Read("mailST"), "letter\r\nother\r\nletter\r\n");
    EXPECT_EQ(Read("letterST.txt"), "x\r\n");
    EXPECT_EQ(Entries(list), "[empty],[order],[claim],letter,other,letter");

    list->SetSelection(3);
    list->DeleteEmailTemplate();
    EXPECT_EQ(Read("mailST"), "other\r\n");
    EXPECT_EQ(Read("letterST.txt"), "<missing>");
    EXPECT_EQ(Entries(list), "[empty],[order],[claim],other");
}

TEST_F(MailWindowsTest, AddingATemplateOpensTheComposerOnlyForAPlainName)
{
    MailTemplatesListBox* list = new MailTemplatesListBox(m_frame, wxID_ANY);
    list->SetIsSupplier(false);
    const size_t before = wxTopLevelWindows.size();
    wxTEST_DIALOG(list->AddEmailTemplate(), wxExpectModal<wxTextEntryDialog>(".hidden"),
                  wxExpectModal<wxMessageDialog>(wxOK));
    wxTEST_DIALOG(list->AddEmailTemplate(), wxExpectModal<wxTextEntryDialog>("", wxID_CANCEL));
    EXPECT_EQ(wxTopLevelWindows.size(), before);
    wxTEST_DIALOG(list->AddEmailTemplate(), wxExpectModal<wxTextEntryDialog>("promo"));
    ASSERT_EQ(wxTopLevelWindows.size(), before + 1);
    MailFrame* composer = dynamic_cast<MailFrame*>(wxTopLevelWindows.GetLast()->GetData());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->GetTitle(), "New email template");
    EXPECT_EQ(composer->GetOk()->GetLabel(), "OK");
    wxConfigBase::Get()->Write("/Frames/Mails", 1L);
    const long maximized = composer->IsMaximized() ? 1 : 0;
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    composer->ProcessWindowEvent(ok);
    EXPECT_EQ(Read("mailCT"), "promo\r\n");
    EXPECT_NE(Read("promoCT.txt"), "<missing>");
    // OK closes the window and keeps whether it was maximized.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(composer));
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/Frames/Mails", -1), maximized);
}

TEST_F(MailWindowsTest, ChooserReturnsTheChosenTemplatePath)
{
    Write("mailST", "late\n");
    const struct
    {
        int selection;
        const char* expected; // relative to the resources folder, empty for none
    } cases[] = {{-1, ""}, {0, ""}, {1, ".orderST.txt"}, {2, ".claimST.txt"}, {3, "lateST.txt"}};
    for (const auto& c : cases)
    {
        wxString result = "stale";
        MailTemplateSelectDlg dialog(m_frame, wxID_ANY, "Send email", &result, false);
        EXPECT_EQ(result, "");
        dialog.CallAfter([&dialog, &c] {
            if (c.selection >= 0)
                dialog.GetLbMailTemplates()->SetSelection(c.selection);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog.OnOk(ok);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(result, *c.expected ? m_folder + c.expected : wxString()) << c.selection;
    }
}

TEST_F(MailWindowsTest, TemplateAddedFromInsideAModalDialogTakesRealTypingAndIsSaved)
{
    // The chooser runs modally, as the client editor shows it. From there on everything is done
    // with real keys and clicks, as a user would: the name prompt, the composer's fields and its
    // OK button.
    MailTemplateSelectDlg chooser(m_frame, wxID_ANY, "Send email", nullptr, true);
    chooser.CentreOnScreen();
    // The shown window that holds a composer's form, whatever kind of window it is.
    const auto shownComposer = []() -> wxWindow* {
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown() && window->FindWindow(ID_MAIL_SUBJECT))
                return window;
        return nullptr;
    };
    wxUIActionSimulator user;
    const auto click = [&user](wxWindow* window) {
        user.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
        user.MouseClick();
    };

    // Should the input go astray (a key may open another dialog from inside a step), a watchdog
    // of its own ends the innermost modal dialog at each tick, so that the test fails instead of
    // hanging.
    wxStopWatch clock;
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (clock.Time() < 30000)
            return;
        for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
            if (wxDialog* dialog = wxDynamicCast(*it, wxDialog))
                if (dialog->IsModal())
                {
                    dialog->EndModal(wxID_CANCEL);
                    return;
                }
    });
    int step = 0;
    wxTimer driver;
    driver.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxWindow* composer = shownComposer();
        switch (step)
        {
        case 0:
            if (chooser.IsShown())
                click(chooser.FindWindow(ID_TEMPLATE_ADD)), step = 1;
            break;
        case 1:
            if (dynamic_cast<wxTextEntryDialog*>(wxTopLevelWindows.GetLast()->GetData()))
            {
                user.Text("promo");
                user.Char(WXK_RETURN);
                step = 2;
            }
            break;
        case 2:
            if (composer && static_cast<wxTopLevelWindow*>(composer)->GetTitle() == "New email template")
            {
                click(composer->FindWindow(ID_MAIL_SUBJECT));
                user.Text("Spring news");
                step = 3;
            }
            break;
        case 3:
            click(composer->FindWindow(ID_MAIL_TEXT));
            user.Text("Hello");
            step = 4;
            break;
        case 4:
            click(composer->FindWindow(wxID_OK));
            step = 5;
            break;
        case 5:
            if (!composer)
            {
                chooser.EndModal(wxID_CANCEL);
                step = 6;
            }
            break;
        }
    });
    driver.Start(250);
    watchdog.Start(500);
    chooser.ShowModal();
    driver.Stop();
    watchdog.Stop();

    EXPECT_EQ(step, 6);
    EXPECT_EQ(Read("mailCT"), "promo\r\n");
    EXPECT_EQ(Read("promoCT.txt"), "\r\n\r\n\r\n\r\n\r\nSpring news\r\nHello\r\n");
    EXPECT_EQ(Entries(chooser.GetLbMailTemplates()), "[empty],promo") << "the chooser lists it at once";
}
