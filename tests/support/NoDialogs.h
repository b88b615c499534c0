#pragma once

#include <wx/dialog.h>
#include <wx/testing.h>

namespace zavtest
{
// While it lives, a modal dialog that no wxTEST_DIALOG expects fails the test and is answered
// with Abort instead of being shown: wx's own hook only reports it and then shows it, so the
// test would wait for a user until CTest's time limit.
class NoDialogs : public wxTestingModalHook
{
public:
    NoDialogs(const char* file, int line) : wxTestingModalHook(file, line) {}

protected:
    int Enter(wxDialog* dialog) override
    {
        const int answer = wxTestingModalHook::Enter(dialog);
        return answer == wxID_NONE ? static_cast<int>(wxID_ABORT) : answer;
    }
};
} // namespace zavtest
