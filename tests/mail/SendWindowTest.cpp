// The sending window on a laptop's screen (1366x768) under a window manager, as a shop sees it
// when a mailing comes back with many failures, or without the verdict on a message.
#include "app/GB.h"
#include "mail/MailBatches.h"
#include "mail/MailSendDlg.h"
#include "tests/mail/FakeSmtpServer.h"
#include "tests/mail/MailPump.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

TEST(SendingWindow, EveryFailureHasItsLineAndRetryAndCancelStayOnTheScreen)
{
    FakeSmtpServer server;
    MailFields fields;
    fields.from = "shop@tallydesk.test";
    fields.to = "desk@x";
    fields.subject = "Books";
    fields.body = "Your books are in.\n";
    // Forty recipients refused for good, twenty for now; only the desk is taken.
    for (int i = 0; i < 60; ++i)
    {
        const std::string address = "client" + std::to_string(i) + "@x";
        (i < 40 ? server.refused : server.deferred).insert(address);
        fields.bcc += address + ";";
    }
    GB::s_mailSmtp = "127.0.0.1";
    GB::s_mailPortStr = wxString::Format("%d", server.Port());
    GB::s_mailSplitStr = "40";

    MailSendDlg* dialog = new MailSendDlg(nullptr, fields);
    dialog->Show();
    ASSERT_TRUE(dialog->Start());
    ASSERT_TRUE(PumpUntil([&] { return !dialog->GetBatches().IsRunning(); }));
    // The window manager places and sizes the grown window.
    PumpUntil([] { return false; }, 500);

    const int index = wxDisplay::GetFromWindow(dialog);
    ASSERT_NE(index, wxNOT_FOUND) << "the window is off every screen";
    const wxDisplay display{unsigned(index)};
    ASSERT_EQ(display.GetGeometry().GetSize(), wxSize(1366, 768)) << "the test needs a 1366x768 screen";
    const wxRect screen = display.GetGeometry();

    // Every failure is in the list, which scrolls rather than grows.
    const wxTextCtrl* list = dialog->GetFailureList();
    ASSERT_TRUE(list->IsShownOnScreen());
    const wxString lines = list->GetValue();
    for (int i = 0; i < 60; ++i)
    {
        const wxString address = wxString::Format("client%d@x: ", i);
        EXPECT_TRUE(lines.Contains(address + (i < 40 ? "refused by the mail server (550 no such user)"
                                                     : "refused for now by the mail server (451")))
            << address;
    }
    EXPECT_EQ(lines.Freq('\n'), 60u) << "a heading and sixty lines";

    // The whole window, and both its buttons at their full height, are on the screen, and no
    // button covers the list.
    EXPECT_TRUE(screen.Contains(dialog->GetScreenRect())) << "window at " << dialog->GetScreenRect().x << ","
                                                          << dialog->GetScreenRect().y << " sized "
                                                          << dialog->GetSize().x << "x" << dialog->GetSize().y;
    for (const wxButton* button : {dialog->GetRetry(), dialog->GetCancel()})
    {
        SCOPED_TRACE(button->GetLabel().utf8_string());
        ASSERT_TRUE(button->IsShownOnScreen());
        const wxRect rect = button->GetScreenRect();
        EXPECT_GE(rect.height, button->GetBestSize().y);
        EXPECT_TRUE(screen.Contains(rect));
        EXPECT_FALSE(rect.Intersects(list->GetScreenRect()));
        EXPECT_FALSE(rect.Intersects(dialog->GetTxStatus()->GetScreenRect()));
    }
    dialog->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); }, 2000);
}

// A message that went out whole without a verdict that could be read is never headed "sent",
// and its line says what the server did after it had the text, not that there was no connection.
TEST(SendingWindow, AMessageTheServerDidNotConfirmIsNotHeadedSent)
{
    const struct
    {
        const char* name;
        std::function<void(FakeSmtpServer&)> fault;
        std::string line;
    } cases[] = {
        {"closed", [](FakeSmtpServer& s) { s.dropAfterText = true; },
         "a@x: the mail server closed the connection after the whole message text was sent; the message may have "
         "been delivered all the same"},
        {"no answer", [](FakeSmtpServer& s) { s.queuedReply = "queued, thanks\r\n"; },
         "a@x: the mail server sent a line that is not a reply after the whole message text was sent: \"queued, "
         "thanks\"; the message may have been delivered all the same"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        c.fault(server);
        MailFields fields;
        fields.from = "shop@tallydesk.test";
        fields.to = "a@x";
        fields.subject = "Books";
        fields.body = "Your books are in.\n";
        GB::s_mailSmtp = "127.0.0.1";
        GB::s_mailPortStr = wxString::Format("%d", server.Port());
        GB::s_mailSplitStr = "40";

        MailSendDlg* dialog = new MailSendDlg(nullptr, fields);
        dialog->Show();
        ASSERT_TRUE(dialog->Start());
        ASSERT_TRUE(PumpUntil([&] { return !dialog->GetBatches().IsRunning(); }));
        PumpUntil([] { return false; }, 300);

        const wxStaticText* heading = dialog->GetTxStatus();
        EXPECT_EQ(heading->GetLabel().utf8_string(),
                  "Email may have been delivered, but was not confirmed for everyone:");
        EXPECT_GE(heading->GetSize().x, heading->GetBestSize().x) << "the heading is cut";
        EXPECT_EQ(dialog->GetFailureList()->GetValue().utf8_string(),
                  "May have been delivered to (Retry does not send it again):\n" + c.line);
        EXPECT_FALSE(dialog->GetRetry()->IsShown());
        EXPECT_EQ(dialog->GetCancel()->GetLabel(), "Close");
        EXPECT_FALSE(dialog->IsSent());
        dialog->Destroy();
        PumpUntil([] { return wxTopLevelWindows.empty(); }, 2000);
    }
}
