#include "XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <poll.h>

XWindowId XWindowOf(void* gtkWidget)
{
    GdkWindow* window = gtkWidget != nullptr ? gtk_widget_get_window(static_cast<GtkWidget*>(gtkWidget)) : nullptr;
    return window != nullptr && GDK_IS_X11_WINDOW(window) ? gdk_x11_window_get_xid(window) : 0;
}

XServer::XServer() : m_display(XOpenDisplay(nullptr))
{
    if (m_display == nullptr)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    m_types = XTestQueryExtension(m_display, &event, &error, &major, &minor);
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(m_display, m_window, PropertyChangeMask);
    m_atom = XInternAtom(m_display, "ZAV_BENCH_CLOCK", False);
    XSync(m_display, False);
}

XServer::~XServer()
{
    if (m_display == nullptr)
        return;
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

bool XServer::Usable() const
{
    return m_display != nullptr && m_types;
}

unsigned long XServer::Now()
{
    const unsigned char byte = 0;
    XChangeProperty(m_display, m_window, m_atom, XA_INTEGER, 8, PropModeReplace, &byte, 1);
    XEvent event;
    XWindowEvent(m_display, m_window, PropertyChangeMask, &event);
    return event.xproperty.time;
}

double XServer::Offset()
{
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
    };
    double offset = 0, closest = -1;
    for (int i = 0; i < 3; ++i)
    {
        const Clock::time_point before = Clock::now();
        const unsigned long server = Now();
        const Clock::time_point after = Clock::now();
        const double span = ms(after) - ms(before);
        if (closest < 0 || span < closest)
        {
            closest = span;
            offset = double(server) - (ms(before) + ms(after)) / 2;
        }
    }
    return offset;
}

bool XServer::HasFocus(XWindowId window)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    const Window root = DefaultRootWindow(m_display);
    for (Window w = focus; w != None && w != PointerRoot && w != root;)
    {
        if (w == window)
            return true;
        Window rootReturn = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, w, &rootReturn, &parent, &children, &count))
            return false;
        if (children != nullptr)
            XFree(children);
        w = parent;
    }
    return false;
}

XWindowId XServer::TopLevelOf(XWindowId window)
{
    const Window root = DefaultRootWindow(m_display);
    Window w = window;
    for (;;)
    {
        Window rootReturn = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, w, &rootReturn, &parent, &children, &count))
            return window;
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == None)
            return w;
        w = parent;
    }
}

void XServer::PressShift()
{
    const KeyCode key = XKeysymToKeycode(m_display, XK_Shift_L);
    XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    XFlush(m_display);
}

void XServer::PressReturn()
{
    const KeyCode key = XKeysymToKeycode(m_display, XK_Return);
    XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    XFlush(m_display);
}

XWindowId XServer::MovePointer(int x, int y)
{
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
    Window root = None, child = None;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    if (!XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                       &mask))
        return 0;
    return child;
}

void XServer::Click()
{
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

XReader::~XReader()
{
    Stop();
}

bool XReader::Open()
{
    m_display = XOpenDisplay(nullptr);
    return m_display != nullptr;
}

void XReader::Start(std::function<void()> read)
{
    // From then on only the reading thread uses the connection.
    m_thread = std::thread(std::move(read));
}

void XReader::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_display != nullptr)
        XCloseDisplay(m_display);
    m_display = nullptr;
}

bool WindowWatch::Start(const std::vector<XWindowId>& windows)
{
    if (!m_reader.Open())
        return false;
    Display* display = m_reader.Connection();
    m_windows = windows;
    m_gone = std::make_unique<std::atomic<long long>[]>(windows.size());
    for (size_t i = 0; i < windows.size(); ++i)
    {
        m_gone[i] = 0;
        XSelectInput(display, windows[i], StructureNotifyMask);
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    m_reader.Start([this] { Run(); });
    return true;
}

bool WindowWatch::Gone(XWindowId window, Clock::time_point* at) const
{
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i] == window && m_gone[i] != 0)
        {
            *at = Clock::time_point(Clock::duration(m_gone[i].load()));
            return true;
        }
    return false;
}

bool WindowWatch::Mapped(XWindowId window, Clock::time_point* at) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& mapped : m_mapped)
        if (mapped.first == window)
        {
            *at = Clock::time_point(Clock::duration(mapped.second));
            return true;
        }
    return false;
}

void WindowWatch::Run()
{
    Display* display = m_reader.Connection();
    const Window root = DefaultRootWindow(display);
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    while (!m_reader.Stopping())
    {
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            const long long now = Clock::now().time_since_epoch().count();
            if (event.type == MapNotify && event.xmap.event == root)
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_mapped.emplace_back(event.xmap.window, now);
                continue;
            }
            // The watched windows' own news; the screen's top level tells of theirs too, when
            // the window manager's frame is one of them.
            if ((event.type != UnmapNotify && event.type != DestroyNotify) || event.xany.window == root)
                continue;
            const Window window = event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window;
            for (size_t i = 0; i < m_windows.size(); ++i)
                if (m_windows[i] == window && m_gone[i] == 0)
                    m_gone[i] = now;
        }
        poll(&readable, 1, 20);
    }
}

namespace
{
// Rows read across the screen, evenly spaced; pixels that may differ from the last read and
// still count as the same screen (a text caret that blinks crosses a row or two).
constexpr int kScreenRows = 16;
constexpr size_t kCaretPixels = 24;
} // namespace

bool ScreenWatch::Start()
{
    if (!m_reader.Open())
        return false;
    m_reader.Start([this] { Run(); });
    return true;
}

void ScreenWatch::Run()
{
    Display* display = m_reader.Connection();
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    std::vector<uint32_t> rows(static_cast<size_t>(width) * kScreenRows);
    while (!m_reader.Stopping())
    {
        for (int r = 0; r < kScreenRows; ++r)
        {
            const int y = (2 * r + 1) * height / (2 * kScreenRows);
            XImage* image = XGetImage(display, root, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
            if (image == nullptr)
                continue;
            for (int x = 0; x < width; ++x)
                rows[static_cast<size_t>(r) * width + x] = static_cast<uint32_t>(XGetPixel(image, x, 0));
            XDestroyImage(image);
        }
        const long long now = Clock::now().time_since_epoch().count();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_seen.empty() || m_seen.back().second != rows)
                m_seen.emplace_back(now, rows);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool ScreenWatch::SettledAt(Clock::time_point* at) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_seen.empty())
        return false;
    const std::vector<uint32_t>& last = m_seen.back().second;
    const auto differing = [&last](const std::vector<uint32_t>& rows) {
        size_t count = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            count += rows[i] != last[i];
        return count;
    };
    size_t first = m_seen.size() - 1;
    while (first > 0 && differing(m_seen[first - 1].second) <= kCaretPixels)
        --first;
    *at = Clock::time_point(Clock::duration(m_seen[first].first));
    return true;
}

size_t ScreenWatch::Changes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen.size();
}
