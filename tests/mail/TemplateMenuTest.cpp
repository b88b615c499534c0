// The template lists' right-click menu, used as a person at a shop's desktop uses it: real mouse
// clicks and keys, under a window manager (the display runs openbox), inside the modal dialogs
// that hold the lists.
//
// The popup menu runs a loop of its own while it is open and takes the keyboard and the
// pointer. The test reads the menu as the program opened it from the menu's open event (which
// entry is chosen, which items are enabled), and then chooses an item the way a person would
// with the keyboard: Down moves to the first item, Return runs the highlighted one, Escape
// closes the menu. Every step waits, a bounded time, for what the step before it opened.
#include "app/GB.h"
#include "app/OptionsDlg.h"
#include "app/ZAVApp.h"
#include "mail/MailForms.h"
#include "mail/MailFrame.h"
#include "mail/MailTemplateSelectDlg.h"
#include "mail/MailTemplatesListBox.h"
#include "tests/mail/MailPump.h"
#include "tests/mail/ResourcesFixture.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/memconf.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The menu as it opened: the entry chosen then and which of its items could be chosen.
struct MenuSeen
{
    int opened = 0;
    wxString chosen = "<none>";
    bool edit = false;
    bool rename = false;
};

class TemplateMenuTest : public ResourcesFixture
{
protected:
    void SetUp() override
    {
        ResourcesFixture::SetUp();
        delete wxConfigBase::Set(new wxMemoryConfig);
        GB::s_mailSmtp = "127.0.0.1";
        GB::s_mailPortStr = "25";
        GB::s_mailSplitStr = "40";
        m_parent = new wxFrame(nullptr, wxID_ANY, "ZAV Tallydesk", wxPoint(100, 100), wxSize(600, 400));
        m_parent->Show();
        // The manager takes a moment to place and raise a new window: a dialog shown meanwhile
        // may end below it.
        PumpUntil([] { return false; }, 1500);
    }

    // Records each opening of the list's menu.
    void WatchMenu(MailTemplatesListBox* list)
    {
        list->Bind(wxEVT_MENU_OPEN, [this, list](wxMenuEvent& event) {
            event.Skip();
            wxMenu* menu = event.GetMenu();
            if (!menu || !event.IsPopup())
                return;
            ++m_menu.opened;
            const int selection = list->GetSelection();
            m_menu.chosen = selection == wxNOT_FOUND ? wxString("<none>") : list->GetString(selection);
            m_menu.edit = menu->IsEnabled(menu->FindItem("Edit"));
            m_menu.rename = menu->IsEnabled(menu->FindItem("Rename"));
            m_menuShown = true;
        });
        list->Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
            event.Skip();
            m_menuShown = false;
        });
    }

    // A right click in the middle of the entry, or below the last one for wxNOT_FOUND.
    bool RightClick(MailTemplatesListBox* list, int entry) { return Click(list, entry, wxMOUSE_BTN_RIGHT); }

    // Clicks once the list shows every entry where it goes, and no menu holds the pointer;
    // false, with nothing clicked, until then: a list filled anew has its entries placed only
    // later in the main loop, and has none under any point meanwhile.
    bool Click(MailTemplatesListBox* list, int entry, int button)
    {
        if (m_menuShown)
            return false;
        const int count = static_cast<int>(list->GetCount());
        std::vector<int> top(count, -1), bottom(count, -1);
        int rowsEnd = -1;
        const int height = list->GetClientSize().y;
        for (int y = 0; y < height; ++y)
        {
            const int hit = list->HitTest(wxPoint(10, y));
            if (hit < 0 || hit >= count)
                continue;
            top[hit] = top[hit] < 0 ? y : top[hit];
            bottom[hit] = y;
            rowsEnd = y;
        }
        if (std::find(top.begin(), top.end(), -1) != top.end())
            return false;
        int y = 0;
        if (entry == wxNOT_FOUND)
        {
            // The room below the rows: a list with none fails at once rather than wait.
            EXPECT_LT(rowsEnd + 2, height) << "the list has no room below its entries";
            y = (rowsEnd + height) / 2;
        }
        else
            y = (top[entry] + bottom[entry]) / 2;
        m_user.MouseMove(list->ClientToScreen(wxPoint(10, y)));
        m_user.MouseClick(button);
        return true;
    }

    void Keys(const std::vector<int>& keys)
    {
        for (int key : keys)
            m_user.Char(key);
    }

    // The modal dialog shown on top of every other, if any.
    static wxDialog* TopModal()
    {
        for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
            if (auto* dialog = wxDynamicCast(*it, wxDialog); dialog && dialog->IsModal() && dialog->IsShown())
                return dialog;
        return nullptr;
    }

    // Shows the dialog modally and runs the steps, each on a timer tick once the one before it
    // is done; a step answers whether it is done. A first click waits for its window to be
    // active: the window manager has then placed it where the click is aimed. Gives the number
    // of steps done: should the input go astray, a watchdog ends the modal dialogs after a
    // while, so that the test fails instead of hanging.
    size_t RunModal(wxDialog& dialog, const std::vector<std::function<bool()>>& steps)
    {
        dialog.CentreOnParent();
        size_t done = 0;
        wxStopWatch clock;
        wxTimer driver;
        driver.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (clock.Time() > 40000)
            {
                if (wxDialog* top = TopModal())
                    top->EndModal(wxID_CANCEL);
                return;
            }
            if (done < steps.size() && dialog.IsShown() && steps[done]())
                ++done;
        });
        driver.Start(300);
        dialog.ShowModal();
        driver.Stop();
        return done;
    }

    wxFrame* m_parent = nullptr;
    wxUIActionSimulator m_user;
    MenuSeen m_menu;
    bool m_menuShown = false;
};

// The composer a menu's Edit opened, modal over the dialog that holds the list.
MailDlg* ShownComposer()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* composer = dynamic_cast<MailDlg*>(window); composer && composer->IsShown())
            return composer;
    return nullptr;
}
} // namespace

TEST_F(TemplateMenuTest, RightClickChoosesTheEntryUnderThePointerForEditAndRename)
{
    Write("mailCT", "news\nlate\n");
    Write("newsCT.txt", "\r\n\r\n\r\n\r\n\r\nSpring news\r\nHello\r\n");
    Write("lateCT.txt", "\r\n\r\n\r\n\r\n\r\nLate reminder\r\nDear client\r\n");
    wxString path;
    MailTemplateSelectDlg chooser(m_parent, wxID_ANY, "Send email", &path, true);
    MailTemplatesListBox* list = chooser.GetLbMailTemplates();
    WatchMenu(list);
    MenuSeen edit, rename, empty;
    wxString composerTitle, composerSubject, prompt;

    const size_t done = RunModal(
        chooser,
        {
            // Another entry is chosen: the right click must move the choice.
            [&] { return chooser.IsActive() && (list->SetSelection(1), RightClick(list, 2)); },
            [&] { return m_menu.opened == 1 && (edit = m_menu, Keys({WXK_DOWN, WXK_RETURN}), true); },
            [&] {
                MailDlg* composer = ShownComposer();
                if (!composer)
                    return false;
                composerTitle = composer->GetTitle();
                if (auto* subject = dynamic_cast<wxTextCtrl*>(composer->FindWindow(ID_MAIL_SUBJECT)))
                    composerSubject = subject->GetValue();
                composer->EndModal(wxID_CANCEL);
                return true;
            },
            [&] { return !ShownComposer() && chooser.IsActive() && (list->SetSelection(0), RightClick(list, 1)); },
            [&] {
                return m_menu.opened == 2 && (rename = m_menu, Keys({WXK_DOWN, WXK_DOWN, WXK_RETURN}), true);
            },
            [&] {
                auto* dialog = dynamic_cast<wxTextEntryDialog*>(TopModal());
                if (!dialog)
                    return false;
                prompt = dialog->GetValue();
                m_user.Text("spring");
                Keys({WXK_RETURN});
                return true;
            },
            // The rename has reloaded the list, and the window manager has taken the name
            // dialog off the screen and given the chooser the focus again: a press sent
            // sooner can still fall on the closing dialog while the release reaches the list.
            [&] {
                return TopModal() == &chooser && chooser.IsActive() && list->FindString("spring") != wxNOT_FOUND &&
                       RightClick(list, wxNOT_FOUND);
            },
            [&] { return m_menu.opened == 3 && (empty = m_menu, Keys({WXK_ESCAPE}), true); },
            [&] { return chooser.EndModal(wxID_CANCEL), true; },
        });

    EXPECT_EQ(done, 9u);
    EXPECT_EQ(edit.chosen, "late");
    EXPECT_TRUE(edit.edit);
    EXPECT_TRUE(edit.rename);
    EXPECT_EQ(composerTitle, "Edit email template");
    EXPECT_EQ(composerSubject, "Late reminder") << "the composer holds the right-clicked template";

    EXPECT_EQ(rename.chosen, "news");
    EXPECT_EQ(prompt, "news");
    EXPECT_EQ(Read("mailCT"), "spring\r\nlate\r\n");
    EXPECT_EQ(Read("springCT.txt"), "\r\n\r\n\r\n\r\n\r\nSpring news\r\nHello\r\n");
    EXPECT_EQ(Read("newsCT.txt"), "<missing>");

    EXPECT_EQ(empty.chosen, "<none>");
    EXPECT_FALSE(empty.edit);
    EXPECT_FALSE(empty.rename);
}

// One click after another on the same list, with nothing between them that reloads it: each
// menu acts on what its own click chose, a row or, below the rows, none.
TEST_F(TemplateMenuTest, EachRightClickChoosesAgainARowOrNoneBelowTheRows)
{
    Write("mailCT", "news\nlate\n");
    Write("newsCT.txt", "\r\n\r\n\r\n\r\n\r\nSpring news\r\nHello\r\n");
    Write("lateCT.txt", "\r\n\r\n\r\n\r\n\r\nLate reminder\r\nDear client\r\n");
    wxString path;
    MailTemplateSelectDlg chooser(m_parent, wxID_ANY, "Send email", &path, true);
    MailTemplatesListBox* list = chooser.GetLbMailTemplates();
    WatchMenu(list);
    wxString chosenFirst;
    MenuSeen row, below;

    const size_t done = RunModal(
        chooser,
        {
            [&] { return chooser.IsActive() && Click(list, 1, wxMOUSE_BTN_LEFT); },
            [&] {
                if (list->GetSelection() != 1)
                    return false;
                chosenFirst = list->GetString(1);
                return RightClick(list, 2);
            },
            [&] { return m_menu.opened == 1 && (row = m_menu, Keys({WXK_ESCAPE}), true); },
            [&] { return RightClick(list, wxNOT_FOUND); },
            [&] { return m_menu.opened == 2 && (below = m_menu, Keys({WXK_ESCAPE}), true); },
            [&] { return chooser.EndModal(wxID_CANCEL), true; },
        });

    EXPECT_EQ(done, 6u);
    EXPECT_EQ(chosenFirst, "news");
    EXPECT_EQ(row.chosen, "late");
    EXPECT_TRUE(row.edit);
    EXPECT_TRUE(row.rename);
    EXPECT_EQ(below.chosen, "<none>");
    EXPECT_FALSE(below.edit);
    EXPECT_FALSE(below.rename);
}

// The chooser behind another window that is active: the right click that activates it chooses
// the entry under the pointer, as one in an active chooser does.
TEST_F(TemplateMenuTest, ARightClickThatActivatesTheChooserChoosesTheEntryUnderThePointer)
{
    Write("mailCT", "news\nlate\n");
    Write("lateCT.txt", "\r\n\r\n\r\n\r\n\r\nLate reminder\r\nDear client\r\n");
    auto* other = new wxFrame(nullptr, wxID_ANY, "Another window", wxPoint(900, 600), wxSize(300, 200));
    other->Show();
    wxString path;
    MailTemplateSelectDlg chooser(m_parent, wxID_ANY, "Send email", &path, true);
    MailTemplatesListBox* list = chooser.GetLbMailTemplates();
    WatchMenu(list);
    MenuSeen seen;

    const size_t done = RunModal(
        chooser,
        {
            [&] {
                return chooser.IsActive() &&
                       std::system("xdotool search --name '^Another window$' windowactivate >/dev/null 2>&1") == 0;
            },
            [&] { return !chooser.IsActive() && RightClick(list, 2); },
            [&] { return m_menu.opened == 1 && (seen = m_menu, Keys({WXK_ESCAPE}), true); },
            [&] { return chooser.EndModal(wxID_CANCEL), true; },
        });
    other->Destroy();

    EXPECT_EQ(done, 4u);
    EXPECT_EQ(seen.chosen, "late");
    EXPECT_TRUE(seen.edit);
    EXPECT_TRUE(seen.rename);
}

// In the options, the supplier list's fixed entries are edited but keep their names.
TEST_F(TemplateMenuTest, OptionsEditAFixedSupplierTemplateAndRenameNone)
{
    Write(".orderST.txt", "\r\n\r\n\r\n\r\n\r\nOur order\r\nPlease send\r\n");
    OptionsDlg options(m_parent, wxID_ANY, "Options");
    MailTemplatesListBox* list = options.GetLbSupplierOpe();
    WatchMenu(list);
    MenuSeen seen;
    wxString composerSubject;

    const size_t done = RunModal(
        options, {
                     [&] { return options.IsActive() && RightClick(list, 1); },
                     [&] { return m_menu.opened == 1 && (seen = m_menu, Keys({WXK_DOWN, WXK_RETURN}), true); },
                     [&] {
                         MailDlg* composer = ShownComposer();
                         if (!composer)
                             return false;
                         if (auto* subject = dynamic_cast<wxTextCtrl*>(composer->FindWindow(ID_MAIL_SUBJECT)))
                             composerSubject = subject->GetValue();
                         composer->EndModal(wxID_CANCEL);
                         return true;
                     },
                     [&] { return !ShownComposer() && (options.EndModal(wxID_CANCEL), true); },
                 });

    EXPECT_EQ(done, 4u);
    EXPECT_EQ(seen.chosen, "[order]");
    EXPECT_TRUE(seen.edit);
    EXPECT_FALSE(seen.rename);
    EXPECT_EQ(composerSubject, "Our order");
}
