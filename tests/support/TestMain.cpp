// The one main of every test program: starts the toolkit once, turns its asserts into test
// failures, captures the log, and ends at once on a failure that nothing else would end.
#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/FailFast.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace
{
// The exit status of a program whose every test was skipped; CTest reports it as skipped.
const int g_nothingRan = 77;

class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
    // As the program's own application object does.
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override
    {
        ServerAction::CallHandler(*this, handler, functor, event);
    }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assert in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}
} // namespace

int main(int argc, char** argv)
{
    failfast::Supervise();
    testing::InitGoogleTest(&argc, argv);
    failfast::Watch();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        fprintf(stderr, "The toolkit could not start (is DISPLAY set?)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(&CapturingLog::Get());
    wxLog::SetLogLevel(wxLOG_Max);
    wxLog::SetVerbose(true);

    int result = RUN_ALL_TESTS();
    // A program none of whose tests could run here (each skipped, saying why) tells CTest so:
    // a run without them must not read as checked.
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    if (result == 0 && unit.successful_test_count() == 0 && unit.skipped_test_count() > 0)
        result = g_nothingRan;

    // What is logged while the toolkit shuts down goes to stderr: a log window created on
    // demand at that point would outlive the application object.
    wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
