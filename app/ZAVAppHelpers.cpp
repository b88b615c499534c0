// The static helpers of the application object that lists and dialogs use everywhere.
#include "app/ZAVApp.h"

#include "app/Isbn.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace
{
template <typename T> int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A set with any flag before an empty one, then a set with the bit before one without.
int CompareFlags(int a, int b, int bit)
{
    if ((a != 0) != (b != 0))
        return a != 0 ? -1 : 1;
    if (((a & bit) != 0) != ((b & bit) != 0))
        return (a & bit) != 0 ? -1 : 1;
    return 0;
}
} // namespace

wxString ZAVApp::ResourcesDir()
{
    // Run from the build tree, the resources lie beside the program.
    const wxFileName beside(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(),
                            "resources");
    if (wxFileName::DirExists(beside.GetFullPath()))
        return beside.GetFullPath() + "/";

    // Installed, the shared folder is read-only, while the program writes its templates, the
    // order log and the forwarding page into its resources: each user works on a copy. Files
    // missing from the copy (a first start, a newer installation) are added once per run.
    // The classic per-user data folder ("~/.name") is the path of the configuration file
    // itself, so the copy goes to the XDG data folder.
    wxString dataHome;
    if (!wxGetEnv("XDG_DATA_HOME", &dataHome) || dataHome.empty())
        dataHome = wxGetHomeDir() + "/.local/share";
    const wxString appName = wxTheApp ? wxTheApp->GetAppName() : wxString("ZAV Tallydesk");
    const wxString user = dataHome + "/" + appName + "/resources";
    static bool copied = false;
    if (!copied)
    {
        copied = true;
        CopyMissingResources(wxStandardPaths::Get().GetResourcesDir(), user);
    }
    return user + "/";
}

bool ZAVApp::CopyMissingResources(const wxString& from, const wxString& to)
{
    if (!wxFileName::Mkdir(to, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    wxArrayString files;
    if (wxDir::Exists(from))
        wxDir::GetAllFiles(from, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    bool all = true;
    for (const wxString& file : files)
    {
        wxFileName target(file);
        target.MakeRelativeTo(from);
        target.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, to);
        if (target.FileExists())
            continue;
        all = target.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && wxCopyFile(file, target.GetFullPath(), false) && all;
    }
    return all;
}

int ZAVApp::SortInt(int a, int b)
{
    return Compare(a, b);
}

int ZAVApp::SortFloat(float a, float b)
{
    return Compare(a, b);
}

int ZAVApp::SortMoney(Money a, Money b)
{
    return Compare(a, b);
}

int ZAVApp::SortDate(const wxDateTime& a, const wxDateTime& b)
{
    // A date never set sorts before every real one instead of tripping the toolkit's check.
    if (!a.IsValid() || !b.IsValid())
        return Compare(a.IsValid(), b.IsValid());
    return Compare(a.GetValue(), b.GetValue());
}

int ZAVApp::SortString(const wxString& a, const wxString& b)
{
    if (a.empty() != b.empty())
        return a.empty() ? 1 : -1;
    return Compare(a.Cmp(b), 0);
}

int ZAVApp::SortFlagsRed(int a, int b)
{
    return CompareFlags(a, b, 2);
}

int ZAVApp::SortFlagsYellow(int a, int b)
{
    return CompareFlags(a, b, 4);
}

int ZAVApp::SortFlagsGreen(int a, int b)
{
    return CompareFlags(a, b, 8);
}

wxString ZAVApp::EAN2ISBN(const wxString& ean)
{
    return Isbn::FromEan13(ean);
}
