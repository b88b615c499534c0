#include "tests/support/DbFixture.h"

#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/Stations.h"
#include "tests/support/TestDatabase.h"

#include <wx/event.h>
#include <wx/frame.h>

namespace zavtest
{
void DbFixture::SetUp()
{
    ConnectionSource::SetParameters(TestParameters());
    ClearAllTables();
    CapturingLog::Get().Clear();
}

void DbFixture::TearDown()
{
    ConnectionSource::Clear();
}

void DbFixture::Sql(const std::string& sql)
{
    ExecSql(sql);
}

std::string DbFixture::Value(const std::string& sql)
{
    return QueryValue(sql);
}

void DbFrameFixture::SetUp()
{
    DbFixture::SetUp();
    m_frame = new wxFrame(nullptr, wxID_ANY, "test");
}

void DbFrameFixture::TearDown()
{
    m_frame->Destroy();
    DbFixture::TearDown();
}

void Click(wxWindow* top, int id)
{
    wxWindow* button = top->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

bool Logged(const char* text)
{
    return CapturingLog::Get().Contains(wxString::FromUTF8(text));
}
} // namespace zavtest
