#pragma once

#include "app/ZAVApp.h"
#include "tests/mail/MailPump.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/toplevel.h>

#include <string>

// A test of the mail windows on an empty resources folder of its own (where the templates
// live), whose files it writes and reads as bytes; every window left open is closed after it.
class ResourcesFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = ZAVApp::ResourcesDir();
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(m_folder);
        ASSERT_EQ(ZAVApp::ResourcesDir(), m_folder);
    }
    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        PumpUntil([] { return wxTopLevelWindows.empty(); }, 2000);
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }

    void Write(const wxString& name, const std::string& bytes)
    {
        wxFFile out(m_folder + name, "wb");
        out.Write(bytes.data(), bytes.size());
    }
    // The file's bytes, "<missing>" when there is none.
    std::string Read(const wxString& name)
    {
        wxFFile in(m_folder + name, "rb");
        if (!in.IsOpened())
            return "<missing>";
        std::string bytes(size_t(in.Length()), '\0');
        in.Read(&bytes[0], bytes.size());
        return bytes;
    }

    wxString m_folder;
};
