// The main window live: locking and unlocking, enabling seen in menus and tools, the pages it
// drives, the close question and the editors that close first.
#include "app/AboutDlg.h"
#include "app/GB.h"
#include "app/MainCommands.h"
#include "app/MainFrame.h"
#include "app/MainFrameForms.h"
#include "app/NotebookPanel.h"
#include "app/OptionsDlg.h"
#include "data/ConnectionSource.h"
#include "deliveries/DeliveriesDlg.h"
#include "orders/ResearchFrame.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/CapturingLog.h"
#include "orders/OrdersData.h"
#include "till/SalesDlg.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/imagpng.h>
#include <wx/treebook.h>

using shelltest::ExpectLogin;
using shelltest::ExpectMessage;

namespace
{
const char kWrongPassword[] = "This password is not valid\nUnable to unlock";

// A database page that counts what the window asks of it.
class CountingPage : public NotebookPanel
{
public:
    CountingPage(wxWindow* parent, bool reloads, bool creates)
        : NotebookPanel(parent), m_reloads(reloads), m_creates(creates)
    {
    }
    bool CanReload() override { return m_reloads; }
    void LoadValues() override
    {
        ++loads;
        m_statusText = wxString::Format(L"N\u00b0 of results: %d", loads);
    }
    bool CanNew() override { return m_creates; }
    void NewValue() override { ++created; }

    int loads = 0;
    int created = 0;

private:
    bool m_reloads;
    bool m_creates;
};

// A record editor: closing asks "Save changes?" and Cancel keeps it open.
class EditorFrame : public wxFrame
{
public:
    EditorFrame()
        : wxFrame(nullptr, wxID_ANY, "Editor")
    {
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            if (wxMessageBox("Save changes?", "ZAV Tallydesk", wxYES_NO | wxCANCEL | wxICON_QUESTION, this) ==
                    wxCANCEL &&
                event.CanVeto())
            {
                event.Veto();
                return;
            }
            Destroy();
        });
    }
};

// Any of the program's dialogs, checked for its title and left with the given button.
template <class Dialog>
class ExpectTitled : public wxExpectModalBase<Dialog, ExpectTitled<Dialog>>
{
public:
    ExpectTitled(const wxString& title, int result) : m_title(title), m_result(result)
    {
        this->Describe(title);
    }

protected:
    int OnInvoked(Dialog* dlg) const override
    {
        EXPECT_EQ(m_title, dlg->GetTitle());
        return m_result;
    }

private:
    wxString m_title;
    int m_result;
};

int OpenResearchEditors()
{
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<ResearchFrame*>(window) && !wxPendingDelete.Member(window))
            ++count;
    return count;
}

bool IsOpen(wxWindow* window)
{
    return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) != wxTopLevelWindows.end() &&
           !wxPendingDelete.Member(window);
}

class MainFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GB::s_host = "db.shop";
        GB::s_database = "shop";
        GB::s_user = "staff";
        GB::s_passwd = "counter-7";
        m_frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk", wxPoint(20, 20), wxSize(500, 340));
        m_frame->Show();
        m_book = wxDynamicCast(m_frame->FindWindow(ID_MF_TREEBOOK), wxTreebook);
        ASSERT_NE(nullptr, m_book);
        CapturingLog::Get().Clear();
    }
    void TearDown() override
    {
        shelltest::DestroyTopLevelWindows();
        GB::s_transaction.reset();
        GB::s_lastTransaction.reset();
        GB::s_clientOrder.reset();
        GB::s_passwd.clear();
        GB::s_port = 3306;
        ConnectionSource::Clear();
    }

    CountingPage* AddPage(const wxString& label, bool reloads, bool creates = false)
    {
        auto* page = new CountingPage(m_book, reloads, creates);
        m_book->AddPage(page, label, m_book->GetPageCount() == 0);
        return page;
    }
    void Command(int id) { m_frame->ProcessCommand(id); }
    // The login settings of a staff user of the test server, password "counter-7".
    static void UseServerLogin()
    {
        const zavtest::DbParams& db = zavtest::TestDb();
        GB::s_host = db.host;
        GB::s_database = db.database;
        GB::s_user = shelltest::ServerLogin::Get().user;
        GB::s_port = db.port;
        GB::s_passwd = shelltest::ServerLogin::kPassword;
    }
    void Lock() { Command(ID_MF_LOCK); }
    bool IsLocked() const
    {
        return m_book->GetSelection() != wxNOT_FOUND && m_book->GetPageText(m_book->GetSelection()) == "Lock";
    }

    shelltest::TempConfig m_config;
    MainFrame* m_frame = nullptr;
    wxTreebook* m_book = nullptr;
};

TEST_F(MainFrameTest, LockLeavesOnlyLockQuitAndAboutInMenusAndTools)
{
    const size_t pages = m_book->GetPageCount();
    Lock();
    ASSERT_EQ(pages + 1, m_book->GetPageCount());
    EXPECT_TRUE(IsLocked());

    m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxMenuBar* menus = m_frame->GetMenuBar();
    wxToolBar* tools = m_frame->GetToolBar();
    EXPECT_TRUE(menus->IsChecked(ID_MF_LOCK));
    EXPECT_TRUE(tools->GetToolState(ID_MF_LOCK));
    for (int id : {int(ID_MF_LOCK), int(ID_MF_QUIT), int(ID_MF_ABOUT)})
        EXPECT_TRUE(menus->IsEnabled(id)) << id;
    for (int id : {int(wxID_PRINT), int(wxID_PREVIEW), int(wxID_CUT), int(wxID_COPY), int(wxID_PASTE),
                   int(ID_MF_NEW), int(ID_MF_OPTIONS), int(ID_MF_PARAM_PLACES), int(ID_MF_TRANSACTION)})
    {
        EXPECT_FALSE(menus->IsEnabled(id)) << id;
        if (tools->FindById(id))
        {
            EXPECT_FALSE(tools->GetToolEnabled(id)) << id;
        }
    }
    EXPECT_TRUE(tools->GetToolEnabled(ID_MF_LOCK));
}

TEST_F(MainFrameTest, ReprintFollowsTheLastCompletedCart)
{
    m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(m_frame->GetMenuBar()->IsEnabled(ID_MF_REPRINT_TRANSACTION));
    GB::s_lastTransaction = std::make_unique<TransactionsData>();
    m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(m_frame->GetMenuBar()->IsEnabled(ID_MF_REPRINT_TRANSACTION));
}

TEST_F(MainFrameTest, CommandsReachTheirDialogsAndEditors)
{
    wxTEST_DIALOG(Command(ID_MF_SALES), ExpectTitled<SalesDlg>("Sales value by day", wxID_CANCEL));
    wxTEST_DIALOG(Command(ID_MF_NEW_DELIVERY), ExpectTitled<DeliveriesDlg>("New delivery", wxID_CANCEL));
    wxTEST_DIALOG(Command(ID_MF_OPTIONS), ExpectTitled<OptionsDlg>("Options", wxID_CANCEL));
    wxTEST_DIALOG(Command(ID_MF_ABOUT), ExpectTitled<AboutDlg>("About ZAV Tallydesk", wxID_OK));

    // "Save for later" keeps the pending cart for the next opening.
    wxTEST_DIALOG(Command(ID_MF_TRANSACTION), ExpectTitled<TransactionsDlg>("Transaction", wxID_OK));
    TransactionsData* pending = GB::s_transaction.get();
    ASSERT_NE(nullptr, pending);
    wxTEST_DIALOG(Command(ID_MF_TRANSACTION), ExpectTitled<TransactionsDlg>("Transaction", wxID_OK));
    EXPECT_EQ(pending, GB::s_transaction.get());

    Command(ID_MF_NEW_RESEARCH);
    EXPECT_EQ(1, OpenResearchEditors());
    // A web order whose file is not chosen leaves no editor behind.
    wxTEST_DIALOG(Command(ID_MF_WEB_ORDER), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(1, OpenResearchEditors());
}

TEST_F(MainFrameTest, LockCommandUnlocksOnlyWithThePasswordTheServerAccepts)
{
    UseServerLogin();
    const size_t pages = m_book->GetPageCount();
    m_book->SetSelection(1);
    Lock();

    // Nothing typed (or Cancel): silently still locked. The connection fields show the
    // settings but cannot be changed.
    ExpectLogin::Seen seen;
    wxTEST_DIALOG(Lock(), ExpectLogin("", wxID_CANCEL, &seen));
    EXPECT_TRUE(IsLocked());
    EXPECT_FALSE(seen.hostEnabled);
    EXPECT_EQ(wxString(zavtest::TestDb().host), seen.host);

    wxTEST_DIALOG(Lock(), ExpectLogin("Counter-7", wxID_OK), ExpectMessage(kWrongPassword, wxOK));
    EXPECT_TRUE(IsLocked());

    // A server that cannot be asked never unlocks either.
    const unsigned port = GB::s_port;
    GB::s_port = 1;
    wxTEST_DIALOG(Lock(), ExpectLogin("counter-7", wxID_OK),
                  shelltest::ExpectMessageWith({"cannot be reached", "Unable to unlock"}));
    EXPECT_TRUE(IsLocked());
    GB::s_port = port;

    // Unlocked from its tool: the status bar shows the tool's help while the pointer is over
    // it, and what it showed before once the display is unlocked.
    const wxString status = m_frame->GetStatusBar()->GetStatusText(0);
    m_frame->GetToolBar()->OnMouseEnter(ID_MF_LOCK);
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Lock display");
    wxTEST_DIALOG(Lock(), ExpectLogin("counter-7", wxID_OK));
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), status);
    EXPECT_EQ(pages, m_book->GetPageCount());
    EXPECT_EQ("Clients", m_book->GetPageText(m_book->GetSelection())); // not the page shown before
    EXPECT_EQ(wxString(zavtest::TestDb().host), GB::s_host); // written back unchanged
    m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(m_frame->GetMenuBar()->IsChecked(ID_MF_LOCK));
    EXPECT_TRUE(m_frame->GetMenuBar()->IsEnabled(ID_MF_OPTIONS));
}

TEST_F(MainFrameTest, LeavingTheLockPageAsksForThePassword)
{
    UseServerLogin();
    const size_t pages = m_book->GetPageCount();
    Lock();
    const int lockPage = m_book->GetSelection();

    wxTEST_DIALOG(m_book->SetSelection(1), ExpectLogin("guess", wxID_OK), ExpectMessage(kWrongPassword, wxOK));
    EXPECT_EQ(lockPage, m_book->GetSelection());

    wxTEST_DIALOG(m_book->SetSelection(1), ExpectLogin("counter-7", wxID_OK));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(pages, m_book->GetPageCount());
    EXPECT_EQ(1, m_book->GetSelection());
    EXPECT_EQ("Suppliers", m_book->GetPageText(1));
}

TEST_F(MainFrameTest, WithoutAPasswordTheDisplayStaysLocked)
{
    // A station's login made without a password: an empty entry is still refused without a
    // word, and anything typed is wrong.
    const zavtest::DbParams& db = zavtest::TestDb();
    const std::string user = "zav_nopw_" + zavtest::ProgramTag();
    zavtest::DropAtEnd("DROP USER IF EXISTS '" + user + "'@'%'");
    zavtest::ExecSql("CREATE USER '" + user + "'@'%';\n" + zavtest::StationGrants(user, db.database, "%"));
    GB::s_host = db.host;
    GB::s_database = db.database;
    GB::s_user = user;
    GB::s_port = db.port;
    GB::s_passwd.clear();
    Lock();
    wxTEST_DIALOG(Lock(), ExpectLogin("", wxID_OK));
    wxTEST_DIALOG(Lock(), ExpectLogin("anything", wxID_OK), ExpectMessage(kWrongPassword, wxOK));
    EXPECT_TRUE(IsLocked());
    zavtest::ExecSql("DROP USER '" + user + "'@'%'");
}

TEST_F(MainFrameTest, PagesLoadAsTheyShouldAndReportTheirCount)
{
    const int first = int(m_book->GetPageCount());
    CountingPage* once = AddPage("Once", false);
    CountingPage* shown = AddPage("Each time", true, true);

    m_frame->LoadValues();
    EXPECT_EQ(1, once->loads);
    EXPECT_EQ(0, shown->loads);

    m_book->SetSelection(first + 1);
    EXPECT_EQ(1, shown->loads);
    EXPECT_EQ(wxString(L"N\u00b0 of results: 1"), m_frame->GetStatusBar()->GetStatusText(1));
    EXPECT_EQ("Welcome!", m_frame->GetStatusBar()->GetStatusText(0));

    Command(ID_MF_RELOAD);
    EXPECT_EQ(2, shown->loads);
    EXPECT_EQ(wxString(L"N\u00b0 of results: 2"), m_frame->GetStatusBar()->GetStatusText(1))
        << "the count of the reload, not of the first load";
    Command(ID_MF_NEW);
    EXPECT_EQ(1, shown->created);

    m_book->SetSelection(first);
    EXPECT_EQ(1, once->loads);
    Command(ID_MF_RELOAD);
    Command(ID_MF_NEW);
    EXPECT_EQ(1, once->loads);
    EXPECT_EQ(0, once->created);
}

TEST_F(MainFrameTest, PagesSitInTheTreeUnderTheirIds)
{
    const struct
    {
        int id;
        const char* label;
    } pages[] = {{20004, "Clients"},    {20005, "Suppliers"},  {20006, "Books"},         {20009, "Purchase orders"},
                 {20007, "Deliveries"}, {20008, "Researches"}, {20010, "Client orders"}};
    for (const auto& page : pages)
    {
        wxWindow* window = m_book->FindWindow(page.id);
        ASSERT_NE(nullptr, window) << page.label;
        EXPECT_NE(nullptr, dynamic_cast<NotebookPanel*>(window)) << page.label;
        EXPECT_EQ(page.label, m_book->GetPageText(m_book->FindPage(window)));
    }
    // In this order in the tree, purchase orders before deliveries despite their ids.
    EXPECT_EQ("Deliveries", m_book->GetPageText(4));
    EXPECT_EQ("Client orders", m_book->GetPageText(6));
    EXPECT_EQ("Clients", m_book->GetPageText(m_book->GetSelection()));
}

TEST_F(MainFrameTest, PendingWorkWarnsOnceAndNoKeepsTheWindow)
{
    GB::s_transaction = std::make_unique<TransactionsData>();
    wxTEST_DIALOG(m_frame->Close(false),
                  ExpectMessage("Not proceeded transactions will be lost\nDo you want to quit anyway?", wxNO));
    EXPECT_TRUE(IsOpen(m_frame));

    GB::s_clientOrder = std::make_unique<OrdersData>(false);
    wxTEST_DIALOG(m_frame->Close(false),
                  ExpectMessage("Not proceeded orders will be lost\nDo you want to quit anyway?", wxNO));
    EXPECT_TRUE(IsOpen(m_frame));
}

TEST_F(MainFrameTest, QuittingStoresTheMaximizedState)
{
    wxTEST_DIALOG(Command(ID_MF_QUIT), ExpectMessage("Quit Quillmere Tallydesk ?", wxYES));
    EXPECT_FALSE(IsOpen(m_frame));
    EXPECT_EQ(0, wxConfigBase::Get()->ReadLong("/Frames/Main", -1));
}

TEST_F(MainFrameTest, OpenEditorsCloseFirstAndCanRefuse)
{
    EditorFrame* editor = new EditorFrame;
    editor->Show();
    wxTEST_DIALOG(m_frame->Close(false), ExpectMessage("Quit Quillmere Tallydesk ?", wxYES),
                  ExpectMessage("Save changes?", wxCANCEL));
    EXPECT_TRUE(IsOpen(m_frame));
    EXPECT_TRUE(IsOpen(editor));

    wxTEST_DIALOG(m_frame->Close(false), ExpectMessage("Quit Quillmere Tallydesk ?", wxYES),
                  ExpectMessage("Save changes?", wxNO));
    EXPECT_FALSE(IsOpen(editor));
    EXPECT_FALSE(IsOpen(m_frame));
}

TEST(CompiledImages, EachIndexHasItsSizeAndOthersAreNull)
{
    const wxSize sizes[] = {{9, 9},   {9, 9},   {9, 9},   {16, 16}, {9, 9},   {9, 9},  {32, 32},
                            {16, 15}, {16, 15}, {16, 15}, {16, 15}, {16, 15}, {16, 15}};
    for (size_t i = 0; i < std::size(sizes); ++i)
    {
        const wxBitmap image = MainFrameBitmaps(i);
        ASSERT_TRUE(image.IsOk()) << i;
        EXPECT_EQ(sizes[i], image.GetSize()) << i;
    }
    EXPECT_FALSE(MainFrameBitmaps(std::size(sizes)).IsOk());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(wxSize(12, 12), StatesBitmapsFunc(i).GetSize()) << i;
    EXPECT_FALSE(StatesBitmapsFunc(3).IsOk());
}

TEST_F(MainFrameTest, IconsOfToolsAndTabsAreLoaded)
{
    for (const char* name : {"lock.png", "print.png", "transaction.png", "tab_clients.png"})
        EXPECT_TRUE(MainFrame::GetToolbarBitmap(name).IsOk()) << name;
}
} // namespace

// A person must see a proper main window: the test saves what the display shows as
// "main-window.png" beside the test program, to be looked at, and checks that it is drawn.
TEST_F(MainFrameTest, TheShownWindowIsDrawnAndSavedAsAPicture)
{
    m_frame->SetSize(wxSize(900, 640));
    m_frame->Raise();
    for (int i = 0; i < 20; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
    const wxRect area = m_frame->GetScreenRect();
    wxBitmap shot(area.GetWidth(), area.GetHeight());
    {
        wxScreenDC screen;
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, area.GetWidth(), area.GetHeight(), &screen, area.GetX(), area.GetY());
    }
    const wxImage image = shot.ConvertToImage();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(image.SaveFile("main-window.png", wxBITMAP_TYPE_PNG));
    // Menus, toolbar icons, the tree of pages and the search form give many colours; an
    // undrawn or blank window gives one or two.
    EXPECT_GT(image.CountColours(1000), 50u);
}
