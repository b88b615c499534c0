// Start-up and shut-down of the program, and the database connection every unit of work uses.
#include "app/ZAVApp.h"

#include "app/AppIPC.h"
#include "app/GB.h"
#include "app/LoginCheck.h"
#include "app/LoginDlg.h"
#include "app/MainFrame.h"
#include "app/ZAVLogGui.h"
#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/UnplacedFiles.h"
#include "data/ClusterSight.h"
#include "data/ConnectionSource.h"
#include "data/OldActionKeys.h"
#include "data/ShopSchema.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"
#include "orders/OrdersData.h"
#include "orders/ResearchCommands.h"
#include "till/TransactionsData.h"

#include <wx/apptrait.h>
#include <wx/bitmap.h>
#include <wx/cmdline.h>
#include <wx/cmndata.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/snglinst.h>
#include <wx/splash.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
void ShowSplash(const wxString& resourcesDir)
{
    wxBitmap splash;
    if (!wxFileName::FileExists(resourcesDir + "splash.png") ||
        !splash.LoadFile(resourcesDir + "splash.png", wxBITMAP_TYPE_PNG))
        return;
    {
        wxMemoryDC dc(splash);
        dc.SetFont(*wxSMALL_FONT);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(wxString::Format("Version %s", GB::s_version), 20, 220);
        dc.DrawText(wxString::Format("Build %s - %s", GB::s_build_date, GB::s_build_time), 20, 235);
        dc.DrawText(wxString::Format("Copyright (C) 2006-%d Quillmere", wxDateTime::Now().GetYear()), 20, 250);
        dc.DrawText("All rights reserved", 20, 265);
    }
    new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 3000, nullptr, wxID_ANY,
                       wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxSTAY_ON_TOP);
}

// A picture that does not load keeps its place in the list as a blank one, so that the
// indices the lists use stay right.
wxBitmap ListImage(const wxString& path)
{
    wxBitmap bitmap;
    if (wxFileName::FileExists(path) && bitmap.LoadFile(path, wxBITMAP_TYPE_PNG) && bitmap.GetWidth() == 16 &&
        bitmap.GetHeight() == 16)
        return bitmap;
    wxImage blank(16, 16);
    blank.InitAlpha();
    memset(blank.GetAlpha(), wxALPHA_TRANSPARENT, 16 * 16);
    return wxBitmap(blank);
}

std::unique_ptr<wxBitmap> LoadLogo(const wxString& path)
{
    auto logo = std::make_unique<wxBitmap>();
    if (wxFileName::FileExists(path))
        logo->LoadFile(path, wxBITMAP_TYPE_PNG);
    return logo;
}
} // namespace

ZAVApp::ZAVApp()
{
    SetAppName("ZAV Tallydesk");
}

ZAVApp::~ZAVApp() = default;

namespace
{
class ZAVAppTraits : public wxGUIAppTraits
{
public:
    wxLog* CreateLogTarget() override { return new ZAVLogGui; }
};
} // namespace

wxAppTraits* ZAVApp::CreateTraits()
{
    return new ZAVAppTraits;
}

void ZAVApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const
{
    ServerAction::CallHandler(*this, handler, functor, event);
}

bool ZAVApp::OnInit()
{
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);

    SetVendorName("Quillmere");
    SetAppName("ZAV Tallydesk");

    m_connectInf.reset();
    m_checker.reset();
    m_server.reset();
    m_cmdLineFile.clear();
    m_resourcesDir = ResourcesDir();

    // Every key read for the first time is written back with its default.
    wxConfigBase::Get()->SetRecordDefaults(true);

    ShowSplash(m_resourcesDir);
    wxYield();

    GB::s_printData = std::make_unique<wxPrintData>();
    GB::s_pageSetupData = std::make_unique<wxPageSetupDialogData>();
    GB::s_transPrintData = std::make_unique<wxPrintData>();
    GB::s_transPageSetupData = std::make_unique<wxPageSetupDialogData>();
    GB::s_invoicePrintData = std::make_unique<wxPrintData>();
    GB::s_invoicePageSetupData = std::make_unique<wxPageSetupDialogData>();
    GB::s_labelPrintData = std::make_unique<wxPrintData>();
    GB::s_labelPageSetupData = std::make_unique<wxPageSetupDialogData>();

    GB::s_logo = LoadLogo(m_resourcesDir + "logo.png");
    GB::s_labellogo = LoadLogo(m_resourcesDir + "labellogo.png");
    GB::s_listsImageList = std::make_unique<wxImageList>(16, 16, true);
    for (int i = 0; i < 7; ++i)
        GB::s_listsImageList->Add(ListImage(m_resourcesDir + wxString::Format("lists/list_%d.png", i)));

    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, GetAppName(), wxPoint(20, 20), wxSize(500, 340));
    SetTopWindow(frame);
    const wxPoint place = frame->GetPosition();

    LoadConfig();

    // The login is shown until the server accepts it or the user quits: the main window never
    // runs without its database. It shows once the login is accepted: shown earlier, a window
    // manager puts it over the login and gives it the keyboard, while the login's modal loop
    // keeps it deaf to clicks.
    // An accepted login and what the start does with its database are one action (a server
    // that falls silent meanwhile is waited for once); a refused login's ends with it.
    std::optional<ServerAction> start;
    for (;;)
    {
        int answer = wxID_CANCEL;
        {
            LoginDlg login(frame, wxID_ANY, "ZAV login", &GB::s_host, &GB::s_database, &GB::s_user, &GB::s_passwd,
                           false);
            login.Centre();
            answer = login.ShowModal();
        }
        if (answer != wxID_OK)
        {
            // Quitting: the event loop ends with the last window, and the settings are saved.
            frame->Destroy();
            return true;
        }
        wxString refusal;
        start.emplace();
        if (InitDatabaseConnection(&refusal))
            break;
        start.reset();
        wxMessageBox(refusal, GetAppName(), wxOK | wxICON_ERROR, frame);
    }
    FormLayout::ShowAt(frame, place);
    // Once a start, before any work: what a sale stopped later would not say.
    if (!m_clusterNote.empty())
        wxMessageBox(m_clusterNote, GetAppName(), wxOK | wxICON_WARNING, frame);
    if (!m_schemaNote.empty())
        wxMessageBox(m_schemaNote, GetAppName(), wxOK | wxICON_WARNING, frame);
    CheckDatabaseTables();
    // What a window held, or was left with, when the program ended. The place is set first: it
    // starts the run's count of what was told, so that what the start's settling below tells
    // (a list of chosen folders that cannot be read) is not told again when the server's first
    // answer settles once more.
    const UnplacedFiles::Shop shop = UnplacedFiles::ShopOf(m_connectInf->host, m_connectInf->port, m_connectInf->database);
    HeldTries::SetPlace(
        DataDir() + "held", shop.server, shop.database,
        [shop](wxString* identity) {
            UnplacedFiles::Shop identified = shop;
            if (!UnplacedFiles::IdentifyShop(&identified))
                return false;
            *identity = identified.identity;
            return true;
        },
        [shop] { UnplacedFiles::Settle(UnplacedFilesDir(), shop); });
    // What a send of this station left half done when the program ended.
    UnplacedFiles::Settle(UnplacedFilesDir(), shop);
    HeldTries::LookForLeft();
    frame->LoadValues();
    // What waits on the disk (the slot for the keyed units' tries) once the window is drawn.
    HeldTries::ReadyOnceDrawn(frame);
    // Old keys of done actions go a batch at a time, off the start's path and every sale's.
    m_oldKeys = std::make_unique<OldActionKeysSweeper>();

    // The toolkit's arguments are wide texts; the parser is given them as bytes.
    std::vector<std::string> arguments;
    for (const wxString& argument : argv.GetArguments())
        arguments.push_back(std::string(argument.utf8_str()));
    std::vector<char*> args;
    for (std::string& argument : arguments)
        args.push_back(argument.data());
    args.push_back(nullptr);
    ProcessCmdLine(args.data(), int(arguments.size()));
    return true;
}

int ZAVApp::OnExit()
{
    SaveConfig();

    GB::s_printData.reset();
    GB::s_pageSetupData.reset();
    GB::s_transPrintData.reset();
    GB::s_transPageSetupData.reset();
    GB::s_invoicePrintData.reset();
    GB::s_invoicePageSetupData.reset();
    GB::s_labelPrintData.reset();
    GB::s_labelPageSetupData.reset();

    GB::s_header.reset();
    GB::s_labelHeader.reset();
    GB::s_logo.reset();
    GB::s_labellogo.reset();

    GB::s_transaction.reset();
    GB::s_lastTransaction.reset();
    GB::s_clientOrder.reset();
    GB::s_stockOrder.reset();
    GB::s_todayReorder.reset();
    GB::s_dateReorder.reset();

    GB::s_listsImageList.reset();

    // Deleting the configuration object writes the store to disk.
    delete wxConfigBase::Set(nullptr);

    // Before the connections' parameters go.
    m_oldKeys.reset();
    // This program's slot for its keyed units goes with it; the tries its windows left stay
    // for the next start.
    HeldTries::SetPlace(wxString(), wxString(), wxString());
    // The kept connections end with the program.
    ConnectionSource::Clear();

    m_checker.reset();
    m_server.reset();
    wxApp::OnExit();
    return 0;
}

mysqlDb* ZAVApp::GetDb()
{
    return ConnectionSource::Open();
}

bool ZAVApp::InitDatabaseConnection(wxString* refusal)
{
    m_connectInf = std::make_unique<mysqlConnectInf>(GB::s_host, GB::s_database, GB::s_user, GB::s_passwd,
                                                     GB::s_port, GB::s_lockWait, GB::s_serverTimeout);
    LoginResult login = TryLogin(*m_connectInf);
    if (!login.Accepted())
    {
        if (refusal != nullptr)
            *refusal = RefusalText(login, *m_connectInf);
        return false;
    }
    m_clusterNote = ClusterSightNote(*login.db);
    m_schemaNote = ShopSchemaNote(*login.db);
    ConnectionSource::SetParameters(*m_connectInf);
    // The login's connection serves the first unit of work.
    ConnectionSource::Keep(std::move(login.db), *m_connectInf);
    return true;
}

bool ZAVApp::CheckDatabaseTables()
{
    ZAVTables tables;
    return true;
}

bool ZAVApp::ProcessCmdLine(char** argv, int argc)
{
    m_cmdLineFile.clear();
    if (argc < 1)
        return true; // not even the program's name: nothing was given
    static const wxCmdLineEntryDesc description[] = {
        {wxCMD_LINE_PARAM, nullptr, nullptr, "input files", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
        wxCMD_LINE_DESC_END};
    wxCmdLineParser parser(description, argc, argv);
    if (parser.Parse(true) != 0 || parser.GetParamCount() == 0)
        return true; // a bad command line has had its usage shown

    // A path is taken as written: "$" or "%" in it are part of the name, not variables.
    wxFileName file(parser.GetParam(0));
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG |
                   wxPATH_NORM_SHORTCUT);
    m_cmdLineFile = file.GetFullPath();

    ResearchCommands::OpenWebOrder(m_cmdLineFile);
    return true;
}

bool ZAVApp::ProcessRemote(char** argv, int argc)
{
    ProcessCmdLine(argv, argc);
    return true;
}
