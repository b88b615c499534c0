#pragma once

// Real keys for a dialog shown under the display's window manager: xdotool types into whatever
// window the desktop made active, as a person at the keyboard does.
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace zavtest
{
// What a command prints, its last line end dropped.
inline std::string CommandOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

inline bool WindowManagerRuns()
{
    return CommandOutput("xprop -root _NET_SUPPORTING_WM_CHECK 2>&1").find("window id") != std::string::npos;
}

// Waits, a bounded time, until the active window bears this name; false if it never does. For
// a thread other than the program's.
inline bool WaitForActiveWindow(const std::string& name)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end)
    {
        if (CommandOutput("xdotool getactivewindow getwindowname 2>/dev/null") == name)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// How often GTK activated a button: what it does to a dialog's default button when Return is
// left to it, showing the button pressed for a quarter of a second before its click.
class ButtonActivations
{
public:
    explicit ButtonActivations(wxWindow* button)
    {
        if (button != nullptr)
            g_signal_connect(button->GetHandle(), "activate", G_CALLBACK(&ButtonActivations::OnActivate), &m_count);
    }
    int Count() const { return m_count; }

private:
    static void OnActivate(GtkWidget*, gpointer count) { ++*static_cast<int*>(count); }
    int m_count = 0;
};

// Runs the dialog modally while a person, on a thread of their own, waits for it to be the
// active window and then types `keys` (xdotool's key names, e.g. "3 Return"). A dialog still
// open after 20 s is cancelled, so a key that went astray fails the test instead of hanging it.
inline int ShowModalAndType(wxDialog& dialog, const std::string& keys)
{
    bool active = false;
    std::thread person([&] {
        active = WaitForActiveWindow(std::string(dialog.GetTitle().utf8_str()));
        if (active)
            std::system(("xdotool key --delay 30 " + keys).c_str());
    });
    wxTimer deadline;
    deadline.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    });
    deadline.StartOnce(20000);
    const int answer = dialog.ShowModal();
    deadline.Stop();
    person.join();
    return active ? answer : wxID_NONE;
}
} // namespace zavtest
