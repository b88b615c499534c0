#ifndef ZAV_TOOLS_BENCH_XSERVER_H
#define ZAV_TOOLS_BENCH_XSERVER_H

// The X server as the bench sees it through connections of its own, beside the toolkit's: its
// clock, its keyboard focus, a key typed through it (XTest) and the moment it takes a window
// off the screen. Kept apart from the rest of the bench, whose wx names Xlib's macros would
// clash with.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using XWindowId = unsigned long;

// The X window of a realized GTK widget; 0 when it has none yet.
XWindowId XWindowOf(void* gtkWidget);

class XServer
{
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether the display opened and types keys (the XTest extension).
    bool Usable() const;
    // The server's time now, in its own ms: a property changed on a window of the bench comes
    // back as a PropertyNotify stamped with it.
    unsigned long Now();
    // The server's ms less the bench's steady clock's, from the stamp read between two
    // readings of the latter (the closest pair of three).
    double Offset();
    // Whether the keyboard goes to `window` or a window inside it.
    bool HasFocus(XWindowId window);
    // The window of the screen's top level that holds `window`: the window manager's frame
    // around it, or itself when it has none.
    XWindowId TopLevelOf(XWindowId window);
    // Return pressed and released, as a keyboard sends them through the server.
    void PressReturn();
    // Shift pressed and released: a key that types nothing.
    void PressShift();
    // The pointer moved to (x, y) on the screen, as a mouse moves it; the window of the
    // screen's top level that it is over then, as stacked (0 for none).
    XWindowId MovePointer(int x, int y);
    // The pointer's first button pressed and released where it is, as a mouse sends them.
    void Click();

private:
    struct _XDisplay* m_display;
    XWindowId m_window = 0;
    unsigned long m_atom = 0;
    bool m_types = false;
};

// A connection to the X server of its own and a thread that reads on it until stopped: the
// program does not read its own events while it works, so what it hears comes late.
class XReader
{
public:
    ~XReader();
    // Opens the connection; false when the display did not open.
    bool Open();
    struct _XDisplay* Connection() const { return m_display; }
    // Runs `read` on the thread; it reads until Stopping().
    void Start(std::function<void()> read);
    bool Stopping() const { return m_stop; }
    // Ends the thread and closes the connection.
    void Stop();

private:
    struct _XDisplay* m_display = nullptr;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// When the server unmapped or destroyed each of some windows, and when it mapped each window
// of the screen's top level, read on a connection and a thread of their own: the program does
// not read its own events while it works, so its own connection hears of them late.
class WindowWatch
{
public:
    using Clock = std::chrono::steady_clock;

    // Watches the windows, and the screen's top level, from now on; false when the display
    // did not open.
    bool Start(const std::vector<XWindowId>& windows);
    void Stop() { m_reader.Stop(); }
    // When the server took `window` off the screen; false when it has not.
    bool Gone(XWindowId window, Clock::time_point* at) const;
    // When the server first mapped `window`, a window of the screen's top level; false when
    // it has not since the start.
    bool Mapped(XWindowId window, Clock::time_point* at) const;

private:
    void Run();

    std::vector<XWindowId> m_windows;
    // Steady-clock ticks of each window's unmapping, 0 until it came.
    std::unique_ptr<std::atomic<long long>[]> m_gone;
    // The top-level windows mapped, with the ticks of their first mapping.
    mutable std::mutex m_mutex;
    std::vector<std::pair<XWindowId, long long>> m_mapped;
    // Last, so that its thread ends before what it writes goes.
    XReader m_reader;
};

// What the screen shows, read on a connection and a thread of their own: a few rows of its
// pixels across its whole width, kept each time they change, so that the moment a window was
// drawn on the screen, as a user sees it, can be read afterwards: the program paints into a
// buffer of the toolkit's, which reaches the screen after its paint handler is over.
class ScreenWatch
{
public:
    using Clock = std::chrono::steady_clock;

    // Reads the screen from now on; false when the display did not open.
    bool Start();
    void Stop() { m_reader.Stop(); }
    // The first read from which the screen showed what it shows at the last one, but for a
    // few pixels (a blinking caret); false when nothing was read.
    bool SettledAt(Clock::time_point* at) const;
    // How many times the rows were seen to change.
    size_t Changes() const;

private:
    void Run();

    // Each change: when the read that saw it ended (ticks), and the rows' pixels.
    mutable std::mutex m_mutex;
    std::vector<std::pair<long long, std::vector<uint32_t>>> m_seen;
    // Last, so that its thread ends before what it writes goes.
    XReader m_reader;
};

#endif
