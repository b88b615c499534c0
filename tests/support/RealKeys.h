#pragma once

// Real keys for a dialog shown under the display's window manager: xdotool types into whatever
// window the desktop made active, as a person at the keyboard does.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <atomic>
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

// How long a person waits for what they must see before typing, and for the dialog to answer
// the keys: never reached unless something went wrong, however busy the machine.
constexpr auto kPersonWait = std::chrono::seconds(60);

// Waits, a bounded time, until the active window bears this name; false if it never does. For
// a thread other than the program's.
inline bool WaitForActiveWindow(const std::string& name)
{
    const auto end = std::chrono::steady_clock::now() + kPersonWait;
    while (std::chrono::steady_clock::now() < end)
    {
        if (CommandOutput("xdotool getactivewindow getwindowname 2>/dev/null") == name)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Whether the program's toolkit has the dialog's window active and `field` holding its focus:
// keys sent from then on reach that field. On the program's thread.
inline bool TakesKeysIn(wxDialog& dialog, wxWindow& field)
{
    GtkWidget* const window = dialog.GetHandle();
    return window != nullptr && GTK_IS_WINDOW(window) && gtk_window_is_active(GTK_WINDOW(window)) &&
           field.GetHandle() != nullptr && gtk_widget_has_focus(field.GetHandle());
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

// While it lives, a modal dialog other than `dialog` (a box refusing what was typed, say) fails
// the test and is answered with Abort without being shown: nobody at the keyboard would answer it.
class OnlyDialog : public wxModalDialogHook
{
public:
    explicit OnlyDialog(const wxDialog& dialog) : m_dialog(dialog) { Register(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dialog == &m_dialog)
            return wxID_NONE;
        ADD_FAILURE() << "while the keys were typed, a dialog showed: \"" << dialog->GetTitle() << "\"";
        return wxID_ABORT;
    }

private:
    const wxDialog& m_dialog;
};

// Runs the dialog modally while a person, on a thread of their own, waits until it is the
// active window and the program has `field` holding the focus, then types `keys` (xdotool's key
// names, e.g. "Tab 3 Return") as fast as a cashier does. What the person waits for is a state,
// never a time: on a busy machine the desktop may make the window active long before the
// program has taken in that it is. A dialog still open well after the keys (or after the person
// gave up waiting) is cancelled, so a key that went astray fails the test instead of hanging it.
inline int ShowModalAndType(wxDialog& dialog, wxWindow& field, const std::string& keys)
{
    std::atomic<bool> takesKeys{false}, done{false};
    bool typed = false;
    std::thread person([&] {
        typed = WaitForActiveWindow(std::string(dialog.GetTitle().utf8_str()));
        const auto end = std::chrono::steady_clock::now() + kPersonWait;
        while (typed && !takesKeys && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        typed = typed && takesKeys;
        if (typed)
            std::system(("xdotool key --delay 30 " + keys).c_str());
        done = true;
    });
    std::chrono::steady_clock::time_point doneAt{};
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!takesKeys && TakesKeysIn(dialog, field))
            takesKeys = true;
        if (!done)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (doneAt == std::chrono::steady_clock::time_point{})
            doneAt = now;
        if ((!typed || now - doneAt > kPersonWait) && dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    });
    watch.Start(10);
    OnlyDialog onlyThis(dialog);
    const int answer = dialog.ShowModal();
    watch.Stop();
    person.join();
    return typed ? answer : wxID_NONE;
}
} // namespace zavtest
