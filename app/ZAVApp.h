#ifndef ZAV_APP_ZAVAPP_H
#define ZAV_APP_ZAVAPP_H

#include "data/Money.h"
#include <memory>

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class mysqlDb;
class mysqlConnectInf;
class wxSingleInstanceChecker;
class AppIPCServer;
class OldActionKeysSweeper;

class ZAVApp : public wxApp
{
public:
    ZAVApp();
    // Out of line: the owned members are only forward-declared here.
    ~ZAVApp() override;

    bool OnInit() override;
    int OnExit() override;
    // Gives the program its own log window (ZAVLogGui).
    wxAppTraits* CreateTraits() override;
    // Each event the loop hands to a handler is one user action (ServerAction).
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;

    // A new connection from the start-up parameters; the caller owns it, null on failure.
    mysqlDb* GetDb();
    // Connects with the login's settings and keeps the connection for the first unit of work.
    // On a refusal, *refusal (when given) receives what the user is told. An accepted login
    // whose rights fall short of what a station on a database cluster needs, or whose database
    // an earlier version made and that was not brought up to date, leaves a note of it, which
    // the start shows once its window is up.
    bool InitDatabaseConnection(wxString* refusal = nullptr);
    bool CheckDatabaseTables();
    bool ProcessCmdLine(char** argv, int argc);
    bool ProcessRemote(char** argv, int argc);

    // The resources folder followed by "/", reachable without the application object: the
    // user's own copy of the resources beside the program (run from the build tree) or of the
    // installed ones.
    static wxString ResourcesDir();
    // The program's per-user data folder on this station's disk, followed by "/".
    static wxString DataDir();
    // Where the purchase-order files a send has still to put in place are recorded.
    static wxString UnplacedFilesDir();
    // Brings the user's copy `to` up to the installed tree `from`: a file the copy lacks is
    // copied, and so is a file a newer installation changed, unless the user edited the copy
    // (a template they changed). The copy keeps a record of what each file held when it was
    // installed, so that an edited file is told from one merely installed earlier; an empty copy
    // of a file that is not empty (what a full disk left) is never taken for an edit. Each file
    // is copied whole or not at all, and recorded only once whole. True when every file due was
    // copied; otherwise *reason (when given) says why, in the system's words.
    static bool UpdateUserResources(const wxString& from, const wxString& to, wxString* reason = nullptr);

    // Settings: read from and written back to the configuration and credential stores. The
    // cipher keys are read from the credential store only when first needed (CipherKeys::Read).
    static bool LoadConfig();
    static bool SaveConfig();
    static int PaperId(const wxString& name);
    static wxSize Size(const wxString& text);

    // Comparisons for list sorting: -1, 0 or 1.
    static int SortInt(int a, int b);
    static int SortFloat(float a, float b);
    static int SortMoney(Money a, Money b);
    static int SortDate(const wxDateTime& a, const wxDateTime& b);
    static int SortString(const wxString& a, const wxString& b);
    static int SortFlagsRed(int a, int b);
    static int SortFlagsYellow(int a, int b);
    static int SortFlagsGreen(int a, int b);

    // The book ISBN of a scanned EAN-13: the ISBN-10 of a 978 EAN, the 13 digits of a 979 one;
    // empty for a text that is not a valid EAN-13 of a book (a wrong check digit included).
    static wxString EAN2ISBN(const wxString& ean);

    std::unique_ptr<mysqlConnectInf> m_connectInf;
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    std::unique_ptr<AppIPCServer> m_server;
    std::unique_ptr<OldActionKeysSweeper> m_oldKeys;
    wxString m_resourcesDir;
    wxString m_cmdLineFile;
    wxString m_clusterNote;
    wxString m_schemaNote;
};

wxDECLARE_APP(ZAVApp);

#endif
