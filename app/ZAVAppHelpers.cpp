// The static helpers of the application object that lists and dialogs use everywhere.
#include "app/ZAVApp.h"

#include "app/Isbn.h"
#include "data/WholeFile.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <map>
#include <string>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The record, in the user's copy, of what each resource file held when it was installed: one
// line per file, its fingerprint, a tab and its path in the tree.
const char kInstalledRecord[] = ".installed";

// FNV-1a over the file's bytes: enough to tell whether a file changed (nothing secret rides on
// it). Empty when the file cannot be read.
wxString Fingerprint(const wxString& path)
{
    wxFile file;
    if (!file.Open(path))
        return wxString();
    wxUint64 hash = 14695981039346656037ULL;
    char buffer[8192];
    for (;;)
    {
        const ssize_t count = file.Read(buffer, sizeof buffer);
        if (count == wxInvalidOffset)
            return wxString();
        if (count == 0)
            break;
        for (ssize_t i = 0; i < count; ++i)
        {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ULL;
        }
    }
    return wxString::Format("%016llx", static_cast<unsigned long long>(hash));
}

std::map<wxString, wxString> ReadRecord(const wxString& path)
{
    std::map<wxString, wxString> record;
    wxTextFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, wxConvUTF8))
        return record;
    for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
    {
        const wxString fingerprint = line.BeforeFirst('\t');
        const wxString name = line.AfterFirst('\t');
        if (!fingerprint.empty() && !name.empty())
            record[name] = fingerprint;
    }
    return record;
}

// Written whole under a temporary name of its own and renamed, so that a failed write (a full
// disk) never leaves half a file behind, nor the toolkit's messages, and nothing is written
// through a link found beside it: false with the system's reason.
bool WriteWhole(const wxString& path, const std::string& bytes, wxString* reason)
{
    WholeFileWrite how;
    how.mode = 0644;
    how.sync = true;
    if (WriteFileWhole(std::string(path.fn_str()), bytes, how))
        return true;
    *reason = wxSysErrorMsgStr(errno);
    return false;
}

bool ReadWhole(const wxString& path, std::string* bytes)
{
    const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[8192];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            bytes->append(buffer, static_cast<size_t>(n));
    close(fd);
    return n == 0;
}

bool WriteRecord(const wxString& path, const std::map<wxString, wxString>& record, wxString* reason)
{
    wxString text;
    for (const auto& [name, fingerprint] : record)
        text << fingerprint << '\t' << name << '\n';
    const wxScopedCharBuffer bytes = text.utf8_str();
    return WriteWhole(path, std::string(bytes.data(), bytes.length()), reason);
}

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

wxString ZAVApp::DataDir()
{
    // The classic per-user data folder ("~/.name") is the path of the configuration file
    // itself, so the program's own files go to the XDG data folder.
    wxString dataHome;
    if (!wxGetEnv("XDG_DATA_HOME", &dataHome) || dataHome.empty())
        dataHome = wxGetHomeDir() + "/.local/share";
    const wxString appName = wxTheApp ? wxTheApp->GetAppName() : wxString("ZAV Tallydesk");
    return dataHome + "/" + appName + "/";
}

wxString ZAVApp::UnplacedFilesDir()
{
    return DataDir() + "unplaced";
}

wxString ZAVApp::ResourcesDir()
{
    // The program writes its templates, the order log and the forwarding page into its
    // resources, so it works on each user's own copy: the installed shared folder is read-only,
    // and a build folder is lost to a clean build. The copy is seeded from the resources beside
    // the program when run from the build tree, else from the installed ones. Files missing from
    // the copy (a first start) or changed by a newer build or installation are brought in once
    // per run, the user's own edits kept.
    const wxFileName beside(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(),
                            "resources");
    const wxString from = wxFileName::DirExists(beside.GetFullPath())
                              ? beside.GetFullPath()
                              : wxStandardPaths::Get().GetResourcesDir();
    const wxString user = DataDir() + "resources";
    static wxString broughtIn;
    if (broughtIn != user || !wxFileName::DirExists(user))
    {
        broughtIn = user;
        wxString reason;
        // Told once a run: a copy whose folder cannot be made is tried at every call.
        static wxString told;
        if (!UpdateUserResources(from, user, &reason) && !reason.empty() && told != user && !(told = user).empty())
            wxLogWarning("The program's pictures, lists and mail templates could not all be copied to this "
                         "station's disk (%s): what is missing is shown blank or empty until then. They are copied "
                         "at the next start once there is room.",
                         reason);
    }
    return user + "/";
}

bool ZAVApp::UpdateUserResources(const wxString& from, const wxString& to, wxString* reason)
{
    wxString why;
    // The program's own words say what failed; the toolkit's would name every path.
    wxLogNull quiet;
    if (!wxFileName::Mkdir(to, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
    {
        if (reason)
            *reason = wxSysErrorMsgStr(errno);
        return false;
    }
    wxArrayString files;
    if (wxDir::Exists(from))
        wxDir::GetAllFiles(from, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    const wxString recordPath = to + "/" + kInstalledRecord;
    std::map<wxString, wxString> record = ReadRecord(recordPath);
    const std::map<wxString, wxString> before = record;
    bool all = true;
    for (const wxString& file : files)
    {
        wxFileName target(file);
        target.MakeRelativeTo(from);
        const wxString name = target.GetFullPath(wxPATH_UNIX);
        if (name == kInstalledRecord)
            continue;
        target.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, to);
        std::string bytes;
        if (!ReadWhole(file, &bytes))
        {
            all = false;
            continue;
        }
        const wxString installed = Fingerprint(file);
        if (installed.empty())
        {
            all = false;
            continue;
        }
        bool copy = !target.FileExists();
        if (!copy)
        {
            const wxString current = Fingerprint(target.GetFullPath());
            const auto known = record.find(name);
            if (current == installed)
                record[name] = installed;
            // A copy still as it was installed takes the newer file; an edited one, or one
            // installed before records were kept, stays the user's. An empty copy of a file
            // that is not empty is what a full disk left, never an edit.
            else if ((known != record.end() && known->second == current) ||
                     (target.GetSize() == 0 && !bytes.empty()))
                copy = true;
        }
        if (!copy)
            continue;
        if (target.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && WriteWhole(target.GetFullPath(), bytes, &why))
            record[name] = installed;
        else
        {
            if (why.empty())
                why = wxSysErrorMsgStr(errno);
            all = false;
        }
    }
    if (record != before && !WriteRecord(recordPath, record, &why))
        all = false;
    if (!all && reason)
        *reason = why;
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
