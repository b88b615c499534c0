#include "tests/mail/MailPump.h"

#include <wx/evtloop.h>
#include <wx/stopwatch.h>

bool PumpUntil(const std::function<bool()>& done, int milliseconds)
{
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    wxStopWatch watch;
    while (!done())
    {
        if (watch.Time() > milliseconds)
            return false;
        loop.DispatchTimeout(10);
        loop.Yield();
    }
    return true;
}
