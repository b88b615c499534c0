// The settings when the desktop's credential store can be read but refuses to store a key:
// the user is told what the next start will find instead of the refused key.
#include "app/CipherKeys.h"
#include "app/CredentialStore.h"
#include "app/GB.h"
#include "app/ZAVApp.h"
#include "tests/support/CapturingLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <wx/fileconf.h>
#include <wx/filename.h>

namespace
{
// The line told after the refusal of the key of that label.
wxString LineAfterRefusal(const wxString& log, const wxString& label)
{
    const size_t told = log.find(label + " could not be saved in the credential store");
    if (told == wxString::npos)
        return "<not told>";
    const size_t next = log.find('\n', told);
    return next == wxString::npos ? wxString("<no line>") : log.Mid(next + 1).BeforeFirst('\n');
}
} // namespace

TEST(SettingsRefusedStoreTest, ARefusalTellsWhatTheNextStartFinds)
{
    wxString value, error;
    ASSERT_EQ(CredentialStore::Read("card-key", &value, &error), CredentialStore::Lookup::Missing)
        << "the store can be read and holds no key: " << error;

    // The file key was kept in the clear by an older installation; the card key never was.
    const wxString path = wxFileName::CreateTempFileName("zav-settings");
    std::ofstream(path.ToStdString(), std::ios::trunc) << "[Encode]\nValue2=old file key\n";
    auto* config = new wxFileConfig("zav-settings-test", "ZavTests", path, wxString(),
                                    wxCONFIG_USE_LOCAL_FILE);
    config->SetRecordDefaults(true);
    delete wxConfigBase::Set(config);

    ZAVApp::LoadConfig();
    CipherKeys::Read(); // the options dialog shows them
    EXPECT_EQ(GB::s_key2, "old file key");
    GB::s_key1 = "new card key"; // set in the options
    CapturingLog::Get().Clear();
    ZAVApp::SaveConfig();
    delete wxConfigBase::Set(nullptr);

    const wxString log = CapturingLog::Get().Dump();
    EXPECT_EQ(LineAfterRefusal(log, "ZAV Tallydesk key for cards"),
              "No key was saved before: the next start has none until one can be saved.")
        << log;
    EXPECT_EQ(LineAfterRefusal(log, "ZAV Tallydesk key for files"),
              "The key kept before in the program's settings stays there.")
        << log;
    std::ifstream in(path.ToStdString());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Value2=old file key"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("new card key"), std::string::npos) << text.str();
    wxRemoveFile(path);
}
