// The settings when the desktop's credential store cannot be reached: the keys kept in the
// clear by an older installation stay where they are rather than being lost.
#include "app/CipherKeys.h"
#include "app/CredentialStore.h"
#include "app/GB.h"
#include "app/ZAVApp.h"
#include "tests/support/CapturingLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <wx/fileconf.h>
#include <wx/filename.h>

TEST(SettingsWithoutStoreTest, OldKeysStayWhenTheStoreCannotTakeThem)
{
    // No session bus at this address: every call to the store fails.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zav-no-bus", 1);
    wxString value, error;
    ASSERT_EQ(CredentialStore::Read("card-key", &value, &error), CredentialStore::Lookup::Failed);

    const wxString path = wxFileName::CreateTempFileName("zav-settings");
    std::ofstream(path.ToStdString(), std::ios::trunc)
        << "[Encode]\nValue1=old card key\nValue2=old file key\n";
    auto* config = new wxFileConfig("zav-settings-test", "ZavTests", path, wxString(),
                                    wxCONFIG_USE_LOCAL_FILE);
    config->SetRecordDefaults(true);
    delete wxConfigBase::Set(config);
    CapturingLog::Get().Clear();

    ZAVApp::LoadConfig();
    EXPECT_TRUE(CapturingLog::Get().Dump().empty()) << "the store is not asked before the keys are needed";
    CipherKeys::Read();
    CipherKeys::Read();
    const wxString loadLog = CapturingLog::Get().Dump();
    const size_t told = loadLog.find("could not be read");
    EXPECT_NE(told, wxString::npos) << loadLog;
    EXPECT_EQ(loadLog.find("could not be read", told + 1), wxString::npos) << "told once for both keys: " << loadLog;
    EXPECT_EQ(GB::s_key1, "old card key");
    EXPECT_EQ(GB::s_key2, "old file key");
    GB::s_key2 = "new file key"; // changed in the options: it cannot be stored either
    CapturingLog::Get().Clear();
    ZAVApp::SaveConfig();
    // Saved again (the options' OK, then Quit): the same refusal is not told again.
    ZAVApp::SaveConfig();
    delete wxConfigBase::Set(nullptr);

    const wxString saveLog = CapturingLog::Get().Dump();
    EXPECT_TRUE(saveLog.Contains("The ZAV Tallydesk key for files could not be saved in the credential store"))
        << saveLog;
    EXPECT_TRUE(saveLog.Contains("\nThe key kept before in the program's settings stays there."))
        << "the store was not read, so nothing says it held a key: " << saveLog;
    wxString rest = saveLog;
    EXPECT_EQ(rest.Replace("could not be saved", ""), 1u) << "told once, and only for the key that changed: " << saveLog;
    std::ifstream in(path.ToStdString());
    std::stringstream text;
    text << in.rdbuf();
    // The old entries are the only copy of the keys: they must survive, and the new key is
    // never written in the clear.
    EXPECT_NE(text.str().find("Value1=old card key"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Value2=old file key"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("new file key"), std::string::npos) << text.str();
    wxRemoveFile(path);
}
