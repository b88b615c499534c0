// The first login as a shop's desktop shows it: under a window manager, with real keys typed
// by xdotool while the program runs its login. The display runs openbox (tests/support).
#include "app/GB.h"
#include "app/LoginDlg.h"
#include "app/ShellForms.h"
#include "app/MainFrame.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/RealKeys.h"

#include <gtest/gtest.h>
#include <glib.h>
#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string ActiveWindowName()
{
    return zavtest::CommandOutput("xdotool getactivewindow getwindowname 2>/dev/null");
}

// Waits, a bounded time, until the active window bears this name; false if it never does.
// On the program's own thread, the program goes on handling its events meanwhile.
bool WaitForActive(const std::string& name, bool handleEvents = false)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end)
    {
        if (ActiveWindowName() == name)
            return true;
        if (handleEvents)
            wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool RunCommand(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

void Type(const std::string& text)
{
    // The texts typed here hold no character the shell treats specially.
    RunCommand("xdotool type --delay 15 '" + text + "'");
    RunCommand("xdotool key Return");
}

// Every text the login's password field shows, in order, as the program sees it.
class PasswordTexts : public wxEventFilter
{
public:
    PasswordTexts() { wxEvtHandler::AddFilter(this); }
    ~PasswordTexts() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_TEXT && event.GetId() == ID_LOGIN_PASSWD)
            texts.push_back(static_cast<wxCommandEvent&>(event).GetString());
        return Event_Skip;
    }
    std::vector<wxString> texts;
};

// The toolkit's criticals and warnings, as they reach the console: they are still written there.
// GLib takes one writer per program, through which every message goes, those of g_log()
// included; a handler of g_log_set_handler() would miss the toolkit's structured warnings.
class ConsoleMessages
{
public:
    ConsoleMessages()
    {
        static const bool installed = (g_log_set_writer_func(Write, nullptr, nullptr), true);
        (void)installed;
        std::lock_guard<std::mutex> lock(s_mutex);
        s_seen.clear();
        s_listening = true;
    }
    ~ConsoleMessages()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_listening = false;
    }
    ConsoleMessages(const ConsoleMessages&) = delete;
    ConsoleMessages& operator=(const ConsoleMessages&) = delete;

    std::vector<std::string> Seen() const
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_seen;
    }

private:
    static GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
    {
        if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))
        {
            std::string domain, message;
            for (gsize i = 0; i < count; ++i)
            {
                const std::string value = fields[i].length < 0 ? static_cast<const char*>(fields[i].value)
                                                               : std::string(static_cast<const char*>(fields[i].value),
                                                                             static_cast<size_t>(fields[i].length));
                if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                    domain = value;
                else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                    message = value;
            }
            const bool toolkit = domain == "Gtk" || domain == "Gdk" || domain == "GLib" || domain == "GLib-GObject";
            std::lock_guard<std::mutex> lock(s_mutex);
            if (s_listening && toolkit)
                s_seen.push_back(domain + ": " + message);
        }
        return g_log_writer_default(level, fields, count, data);
    }

    static std::mutex s_mutex;
    static bool s_listening;
    static std::vector<std::string> s_seen;
};
std::mutex ConsoleMessages::s_mutex;
bool ConsoleMessages::s_listening = false;
std::vector<std::string> ConsoleMessages::s_seen;

TEST(LoginUnderWindowManager, TheLoginTakesTheKeysAtOnceAndARetypedPasswordReplacesTheRefusedOne)
{
    ASSERT_TRUE(zavtest::WindowManagerRuns())
        << "no window manager runs on the display";
    shelltest::TempConfig config;
    const shelltest::ServerLogin& staff = shelltest::ServerLogin::Get();
    shelltest::WriteServerSettings(staff.user);
    const std::string wrong = "Wr0ngS3cret";
    const std::string right = shelltest::ServerLogin::kPassword;

    // A person at the keyboard, who neither clicks nor switches windows: they type into
    // whatever the desktop made active.
    std::vector<std::string> seen;
    bool lost = false;
    std::thread person([&] {
        const auto step = [&](const std::string& name) {
            if (lost)
                return false;
            lost = !WaitForActive(name);
            seen.push_back(lost ? "not active: " + name + " (active: " + ActiveWindowName() + ")" : name);
            return !lost;
        };
        if (step("ZAV login"))
            Type(wrong);
        if (step("ZAV Tallydesk")) // the refusal
            RunCommand("xdotool key Return");
        if (step("ZAV login"))
            Type(right);
        if (lost)
        {
            // Lets the program's start-up end: whatever is open is left with Escape.
            for (int i = 0; i < 4; ++i)
            {
                RunCommand("xdotool key Escape");
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        }
    });

    PasswordTexts typed;
    ConsoleMessages console;
    shelltest::AppUnderTest app;
    app->OnInit();
    person.join();

    EXPECT_EQ((std::vector<std::string>{"ZAV login", "ZAV Tallydesk", "ZAV login"}), seen);
    // At once, the keys went to the password field: the first login held what was typed.
    EXPECT_NE(typed.texts.end(), std::find(typed.texts.begin(), typed.texts.end(), wxString(wrong)));
    ASSERT_FALSE(typed.texts.empty());
    EXPECT_EQ(right, typed.texts.back()) << "the password retyped after the refusal was added to the refused one";
    EXPECT_EQ(wxString(right), GB::s_passwd);
    // Accepted, the main window shows and is the active one.
    MainFrame* frame = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* main = dynamic_cast<MainFrame*>(window))
            frame = main;
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(WaitForActive("ZAV Tallydesk", true));
    // Made and shown under the window manager, the main window lays out its toolbar without a
    // word from the toolkit on the console.
    EXPECT_EQ(std::vector<std::string>{}, console.Seen());
    app->OnExit();
}
} // namespace

namespace
{
// Return in the login's fields answers it at once, as a click on OK does: GTK never activates
// OK, which it would show pressed for a quarter of a second before clicking.
TEST(LoginUnderWindowManager, ReturnInTheFieldsAnswersTheLoginWithoutPressingOk)
{
    ASSERT_TRUE(zavtest::WindowManagerRuns()) << "no window manager runs on the display";
    const struct
    {
        const char* what;
        bool lockMode;
        const char* user; // empty: the user's field has the focus
        const char* keys;
        const char* typedUser;
        const char* typedPassword;
    } cases[] = {
        {"the password typed at the start", false, "anna", "s e c Return", "anna", "sec"},
        {"the user's name typed at the start", false, "", "b o b Return", "bob", ""},
        {"the password typed to unlock", true, "anna", "s e c Return", "anna", "sec"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxString host = "127.0.0.1", database = "shop", user = c.user, passwd;
        LoginDlg dialog(nullptr, wxID_ANY, "ZAV login", &host, &database, &user, &passwd, c.lockMode);
        zavtest::ButtonActivations ok(dialog.FindWindow(wxID_OK));
        wxTextCtrl& field = c.user[0] == '\0' ? *dialog.GetTcUser() : *dialog.GetTcPasswd();
        EXPECT_EQ(zavtest::ShowModalAndType(dialog, field, c.keys), wxID_OK);
        EXPECT_EQ(ok.Count(), 0) << "GTK pressed OK for the Return";
        EXPECT_EQ(user, c.typedUser);
        EXPECT_EQ(passwd, c.typedPassword);
    }
}
} // namespace
