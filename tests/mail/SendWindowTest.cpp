// The sending window on a laptop's screen (1366x768) under a window manager, as a shop sees it
// when a mailing comes back with many failures.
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
