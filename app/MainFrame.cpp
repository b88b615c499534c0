#include "app/MainFrame.h"

#include "app/AboutDlg.h"
#include "app/GB.h"
#include "app/LoginCheck.h"
#include "app/LoginDlg.h"
#include "app/MainFrameForms.h"
#include "app/NotebookPanel.h"
#include "app/OptionsDlg.h"
#include "app/ZAVApp.h"
#include "catalogue/BooksPanel.h"
#include "catalogue/ClientsPanel.h"
#include "catalogue/SuppliersPanel.h"
#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/ZAVListCtrl.h"
#include "data/ConnectionSource.h"
#include "data/mysqlDb.h"
#include "deliveries/DeliveriesPanel.h"
#include "deliveries/DeliveryCommands.h"
#include "orders/OrderCommands.h"
#include "orders/OrdersData.h"
#include "orders/OrdersPanel.h"
#include "orders/ResearchCommands.h"
#include "orders/ResearchesPanel.h"
#include "till/TillCommands.h"

#include <wx/config.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treebook.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace
{
const char kLockLabel[] = "Lock";
const int kLockImage = 7;

// Tab images, in page order; the last one is the lock page's.
const char* const kTabImages[] = {"tab_clients.png",         "tab_suppliers.png",  "tab_books.png",
                                  "tab_purchase_orders.png", "tab_deliveries.png", "tab_researches.png",
                                  "tab_client_orders.png",   "lock.png"};

const wxSize kToolSize(24, 24);

// A blank picture where one could not be read (its resource not yet copied, on a full disk): the
// toolbar and the tabs keep their places.
wxBitmap Blank(const wxSize& size)
{
    wxImage blank(size.x, size.y);
    blank.InitAlpha();
    memset(blank.GetAlpha(), wxALPHA_TRANSPARENT, size_t(size.x) * size_t(size.y));
    return wxBitmap(blank);
}

// Tool icons share one size; an icon drawn larger (the lock is also a tab image) is scaled.
wxBitmap ToolIcon(const wxString& name)
{
    wxBitmap bitmap = MainFrame::GetToolbarBitmap(name);
    if (!bitmap.IsOk())
        return Blank(kToolSize);
    if (bitmap.GetSize() != kToolSize)
        bitmap = wxBitmap(bitmap.ConvertToImage().Scale(kToolSize.x, kToolSize.y, wxIMAGE_QUALITY_HIGH));
    return bitmap;
}

wxString AppName()
{
    return wxTheApp ? wxTheApp->GetAppName() : wxString();
}

// Each tool as wide as its own label. GTK gives every tool the width of the widest one, and
// sixteen tools that wide do not fit a 1366-pixel screen.
void NarrowTools(wxToolBar* bar)
{
#ifdef __WXGTK__
    GtkWidget* widget = bar->GetHandle();
    if (widget && !GTK_IS_TOOLBAR(widget) && GTK_IS_BIN(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    if (!widget || !GTK_IS_TOOLBAR(widget))
        return;
    GtkToolbar* toolbar = GTK_TOOLBAR(widget);
    // The theme's side padding of a tool button is wider than the gap between two labels needs.
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "button { padding-left: 1px; padding-right: 1px; min-width: 0; }", -1, nullptr);
    for (int i = 0; i < gtk_toolbar_get_n_items(toolbar); ++i)
    {
        GtkToolItem* item = gtk_toolbar_get_nth_item(toolbar, i);
        gtk_tool_item_set_homogeneous(item, FALSE);
        if (GtkWidget* button = gtk_bin_get_child(GTK_BIN(item)))
            gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(css),
                                           GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    g_object_unref(css);
    bar->InvalidateBestSize();
#else
    (void)bar;
#endif
}

// Under a window manager, the toolkit shows a frame the first time only once the manager has told
// the size of its borders, and meanwhile makes its window 2 pixels wide so that making it lays
// nothing out; GTK then lays the frame out once at that size when it shows it, and the toolbar
// and its tools, squeezed into 2 pixels, made GTK print a critical and a warning on the console.
// Laid out at its own size before, the window is made at that size.
void LayOutAtOwnSize(wxTopLevelWindow* window)
{
#ifdef __WXGTK__
    GtkWidget* widget = window->GetHandle();
    if (!widget || !GTK_IS_WINDOW(widget) || gtk_widget_get_realized(widget))
        return;
    GtkAllocation now;
    gtk_widget_get_allocation(widget, &now);
    if (now.width > 1 || now.height > 1)
        return;
    GtkAllocation own = {0, 0, 0, 0};
    gtk_window_get_size(GTK_WINDOW(widget), &own.width, &own.height);
    // GTK asks that a widget be measured before it is given a size.
    GtkRequisition least;
    gtk_widget_get_preferred_size(widget, &least, nullptr);
    own.width = std::max(own.width, least.width);
    own.height = std::max(own.height, least.height);
    gtk_widget_size_allocate(widget, &own);
#else
    (void)window;
#endif
}

// GTK sizes a message box to its text: a short question ("Save changes?") got a box so narrow
// that the window manager cut its title ("ZAV…esk").
void WidenMessageBoxes()
{
#ifdef __WXGTK__
    static bool widened = false;
    if (widened)
        return;
    widened = true;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "messagedialog box.dialog-vbox { min-width: 320px; }", -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
#endif
}
} // namespace

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(ID_MF_LOCK, MainFrame::OnLock)
    EVT_MENU(wxID_PRINT, MainFrame::OnPrint)
    EVT_MENU(wxID_PREVIEW, MainFrame::OnPrintPreview)
    EVT_MENU(ID_MF_QUIT, MainFrame::OnQuit)
    EVT_MENU(ID_MF_NEW, MainFrame::OnNew)
    EVT_MENU(ID_MF_DELETE, MainFrame::OnDelete)
    EVT_MENU(ID_MF_RELOAD, MainFrame::OnReload)
    EVT_COMMAND(wxID_ANY, EVT_ZAV_DATA_CHANGED, MainFrame::OnDataChanged)
    EVT_MENU(wxID_CUT, MainFrame::OnCut)
    EVT_MENU(wxID_COPY, MainFrame::OnCopy)
    EVT_MENU(wxID_PASTE, MainFrame::OnPaste)
    EVT_MENU(ID_MF_ADD_TO_STOCK_ORDER, MainFrame::OnAddToSO)
    EVT_MENU(ID_MF_ADD_TO_CLIENT_ORDER, MainFrame::OnAddToCO)
    EVT_MENU(ID_MF_OPTIONS, MainFrame::OnOptions)
    EVT_MENU(ID_MF_ABOUT, MainFrame::OnAbout)
    EVT_CLOSE(MainFrame::OnCloseWindow)
    EVT_TREEBOOK_PAGE_CHANGING(ID_MF_TREEBOOK, MainFrame::OnNotebook)
    EVT_TREEBOOK_PAGE_CHANGED(ID_MF_TREEBOOK, MainFrame::OnNotebook)
    EVT_UPDATE_UI_RANGE(ID_MF_FIRST, ID_MF_LAST, MainFrame::OnUpdateUI)
    EVT_UPDATE_UI(wxID_PRINT, MainFrame::OnUpdateUI)
    EVT_UPDATE_UI(wxID_PREVIEW, MainFrame::OnUpdateUI)
    EVT_UPDATE_UI(wxID_CUT, MainFrame::OnUpdateUI)
    EVT_UPDATE_UI(wxID_COPY, MainFrame::OnUpdateUI)
    EVT_UPDATE_UI(wxID_PASTE, MainFrame::OnUpdateUI)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame")
{
    CreateMyMenuBar();
    CreateMyToolBar();
    WidenMessageBoxes();
    // The order drafts, value tables, page setups and integrity check live with the orders,
    // the research editors with the researches, the till and its carts with the till.
    OrderCommands::Bind(this);
    ResearchCommands::Bind(this);
    TillCommands::Bind(this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeliveryCommands::NewDelivery(this); }, ID_MF_NEW_DELIVERY);

    CreateStatusBar(2, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
    SetStatusText(_("Welcome!"), 0);
    const int widths[] = {-2, -1};
    SetStatusWidths(2, widths);

    m_tabImages = std::make_unique<wxImageList>(32, 32, true);
    for (const char* name : kTabImages)
    {
        const wxBitmap image = GetToolbarBitmap(name);
        m_tabImages->Add(image.IsOk() ? image : Blank(wxSize(32, 32)));
    }

    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxCLIP_CHILDREN | wxNO_BORDER | wxTAB_TRAVERSAL, "panel");
    m_treebook = new wxTreebook(m_panel, ID_MF_TREEBOOK, wxDefaultPosition, wxDefaultSize, 0);
    m_treebook->SetImageList(m_tabImages.get());
    AddPages();

    m_sizer = new wxBoxSizer(wxVERTICAL);
    m_sizer->Add(m_treebook, 1, wxEXPAND | wxALL, 5);
    m_panel->SetSizer(m_sizer);
    m_sizer->SetSizeHints(this);
    Fit();
    // Wide enough for every tool, none hidden behind the overflow arrow; the window manager's
    // border, not known before the window shows, takes a few pixels of it.
    wxSize fitted = GetSize();
    fitted.x = std::max(fitted.x, GetToolBar()->GetBestSize().x + fitted.x - GetClientSize().x +
                                      2 * FormLayout::kBorder);
    SetSize(fitted);
    Centre(wxBOTH);
    FormLayout::FitOnScreen(this);

    if (wxConfigBase::Get()->ReadLong("/Frames/Main", 0) == 1)
        Maximize();
}

MainFrame::~MainFrame()
{
    // The pages go first, while the frame they report to still exists.
    delete m_treebook;
    if (wxTheApp)
        wxTheApp->ExitMainLoop();
}

bool MainFrame::Show(bool show)
{
    if (show)
        LayOutAtOwnSize(this);
    return wxFrame::Show(show);
}

void MainFrame::AddPages()
{
    const long style = wxNO_BORDER | wxTAB_TRAVERSAL;
    ClientsPanel* clients = new ClientsPanel(m_treebook, 20004, wxDefaultPosition, wxDefaultSize, style);
    clients->SetPanelType(0);
    clients->SetStatusBar(GetStatusBar());
    m_treebook->AddPage(clients, _("Clients"), true, 0);

    SuppliersPanel* suppliers = new SuppliersPanel(m_treebook, 20005, wxDefaultPosition, wxDefaultSize, style);
    suppliers->SetPanelType(0);
    suppliers->SetStatusBar(GetStatusBar());
    m_treebook->AddPage(suppliers, _("Suppliers"), false, 1);

    BooksPanel* books = new BooksPanel(m_treebook, 20006, wxDefaultPosition, wxDefaultSize, style);
    books->SetPanelType(0);
    books->SetStatusBar(GetStatusBar());
    m_treebook->AddPage(books, _("Books"), false, 2);

    OrdersPanel* purchaseOrders = new OrdersPanel(m_treebook, 20009, wxDefaultPosition, wxDefaultSize, style);
    purchaseOrders->SetOrdersType(1);
    m_treebook->AddPage(purchaseOrders, _("Purchase orders"), false, 3);

    DeliveriesPanel* deliveries = new DeliveriesPanel(m_treebook, 20007, wxDefaultPosition, wxDefaultSize, style);
    deliveries->SetDeliveriesType(0);
    m_treebook->AddPage(deliveries, _("Deliveries"), false, 4);

    m_treebook->AddPage(new ResearchesPanel(m_treebook, 20008, wxDefaultPosition, wxDefaultSize, style),
                        _("Researches"), false, 5);

    OrdersPanel* clientOrders = new OrdersPanel(m_treebook, 20010, wxDefaultPosition, wxDefaultSize, style);
    clientOrders->SetOrdersType(0);
    m_treebook->AddPage(clientOrders, _("Client orders"), false, 6);
}

void MainFrame::CreateMyMenuBar()
{
    // About has no place of its own in an application menu on this platform.
    SetMenuBar(MainFrameMenuBar());
}

void MainFrame::CreateMyToolBar()
{
    wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT | wxNO_BORDER, wxID_ANY, "toolbar");
    bar->SetToolBitmapSize(kToolSize);
    bar->SetMargins(2, 2);
    const struct
    {
        int id;
        const char* label;
        const char* icon;
        const char* tooltip;
        const char* longHelp;
    } tools[] = {
        {ID_MF_LOCK, "Lock", "lock.png", "Lock", "Lock display"},
        {0, nullptr, nullptr, nullptr, nullptr},
        {wxID_PRINT, "Print", "print.png", "Prints the selected list", ""},
        {0, nullptr, nullptr, nullptr, nullptr},
        {wxID_CUT, "Cut", "cut.png", "Cut", ""},
        {wxID_COPY, "Copy", "copy.png", "Copy", ""},
        {wxID_PASTE, "Paste", "paste.png", "Paste", ""},
        {0, nullptr, nullptr, nullptr, nullptr},
        {ID_MF_NEW, "New", "new.png", "New", ""},
        {ID_MF_DELETE, "Delete", "delete.png", "Delete", ""},
        {ID_MF_RELOAD, "Reload", "reload.png", "Reload", ""},
        {0, nullptr, nullptr, nullptr, nullptr},
        {ID_MF_ADD_TO_STOCK_ORDER, "Add to stock", "add_stock_order.png", "Add to stock order", ""},
        {ID_MF_STOCK_ORDER, "Stock order", "stock_order.png", "Open stock order", ""},
        {ID_MF_NEW_DELIVERY, "Delivery", "new_delivery.png", "New delivery", ""},
        {0, nullptr, nullptr, nullptr, nullptr},
        {ID_MF_ADD_TO_CLIENT_ORDER, "Add to client", "add_client_order.png", "Add to client order", ""},
        {ID_MF_CLIENT_ORDER, "Client order", "client_order.png", "Open client order", ""},
        {ID_MF_NEW_RESEARCH, "Research", "new_book_research.png", "New book research", ""},
        {ID_MF_WEB_ORDER, "Web order", "open_web_order.png", "Open web order", ""},
        {0, nullptr, nullptr, nullptr, nullptr},
        {ID_MF_TRANSACTION, "Transaction", "transaction.png", "Open transaction", ""},
    };
    for (const auto& tool : tools)
    {
        if (!tool.label)
        {
            bar->AddSeparator();
            continue;
        }
        const wxString longHelp = *tool.longHelp ? wxGetTranslation(tool.longHelp) : wxString();
        bar->AddTool(tool.id, tool.label, ToolIcon(tool.icon), wxNullBitmap,
                     tool.id == ID_MF_LOCK ? wxITEM_CHECK : wxITEM_NORMAL, wxGetTranslation(tool.tooltip), longHelp);
    }
    NarrowTools(bar);
    bar->Realize();
}

wxBitmap MainFrame::GetToolbarBitmap(const wxString& name)
{
    // A picture missing from the copy was told once, in words, when the copy was made.
    wxLogNull quiet;
    return wxBitmap(ZAVApp::ResourcesDir() + "icons/" + name, wxBITMAP_TYPE_PNG);
}

void MainFrame::LoadValues()
{
    for (size_t i = 0; i < m_treebook->GetPageCount(); ++i)
    {
        NotebookPanel* page = dynamic_cast<NotebookPanel*>(m_treebook->GetPage(i));
        if (page && !page->CanReload())
            page->LoadValues();
    }
}

wxPanel* MainFrame::InitHomepage()
{
    if (!m_treebook)
        return nullptr;
    wxPanel* page = new wxPanel(m_treebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxNO_BORDER | wxTAB_TRAVERSAL, "panel");
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(10, 10, 1, wxEXPAND);
    wxBitmap logo;
    {
        wxLogNull quiet; // a picture missing from the copy was told when the copy was made
        logo = wxBitmap(ZAVApp::ResourcesDir() + "zav.png", wxBITMAP_TYPE_PNG);
    }
    sizer->Add(new wxStaticBitmap(page, wxID_ANY, logo,
                                  wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
               0, wxALIGN_CENTER);
    sizer->Add(10, 10, 1, wxEXPAND);
    page->SetSizer(sizer);
    return page;
}

NotebookPanel* MainFrame::ShownDataPage() const
{
    return m_treebook ? dynamic_cast<NotebookPanel*>(m_treebook->GetCurrentPage()) : nullptr;
}

namespace
{
// The first list shown inside the window.
ZAVListCtrl* ShownListIn(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShown())
            continue;
        if (auto* list = dynamic_cast<ZAVListCtrl*>(child))
            return list;
        if (ZAVListCtrl* list = ShownListIn(child))
            return list;
    }
    return nullptr;
}
} // namespace

ZAVListCtrl* MainFrame::ListToPrint() const
{
    if (auto* focused = dynamic_cast<ZAVListCtrl*>(wxWindow::FindFocus()))
        return focused;
    NotebookPanel* page = ShownDataPage();
    return page ? ShownListIn(page) : nullptr;
}

CommandContext MainFrame::CurrentContext() const
{
    CommandContext c;
    c.locked = m_locked;
    c.hasLastTransaction = GB::s_lastTransaction != nullptr;
    c.hasStockOrder = GB::s_stockOrder != nullptr;
    c.hasClientOrder = GB::s_clientOrder != nullptr;

    if (wxWindow* focus = wxWindow::FindFocus())
    {
        if (wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(focus))
        {
            c.focus = FocusKind::Text;
            c.textCanCut = text->CanCut();
            c.textCanCopy = text->CanCopy();
            c.textCanPaste = text->CanPaste();
        }
        else if (ZAVListCtrl* list = dynamic_cast<ZAVListCtrl*>(focus))
        {
            c.focus = FocusKind::List;
            c.listCanCopy = list->CanCopy();
            c.listCanDelete = list->CanDelete();
            c.listCanOrder = list->CanOrder();
        }
        else
            c.focus = FocusKind::Other;
    }

    if (ZAVListCtrl* list = ListToPrint())
        c.listToPrintHasRows = list->GetItemCount() > 0;

    if (NotebookPanel* page = ShownDataPage())
    {
        c.pageIsDataPage = true;
        c.pageCanNew = page->CanNew();
        c.pageCanReload = page->CanReload();
    }
    return c;
}

void MainFrame::OnUpdateUI(wxUpdateUIEvent& event)
{
    if (!IsRuledCommand(event.GetId()))
        return;
    const CommandState state = EvaluateCommand(event.GetId(), CurrentContext());
    event.Enable(state.enabled);
    if (event.GetId() == ID_MF_LOCK)
        event.Check(state.checked);
}

bool MainFrame::UnlockPrompt()
{
    wxString typed;
    {
        LoginDlg dialog(this, wxID_ANY, "ZAV login", &GB::s_host, &GB::s_database, &GB::s_user, &typed, true);
        dialog.Centre();
        dialog.ShowModal();
    }
    if (typed.empty())
        return false;
    // The server judges the password, exactly as at the start-up login.
    const mysqlConnectInf parameters(GB::s_host, GB::s_database, GB::s_user, typed, GB::s_port, GB::s_lockWait,
                                     GB::s_serverTimeout);
    LoginResult login = TryLogin(parameters);
    switch (login.refusal)
    {
    case LoginRefusal::None:
        if (typed != GB::s_passwd)
        {
            // Changed on the server since the start: later connections need the new one.
            GB::s_passwd = typed;
            ConnectionSource::SetParameters(parameters);
        }
        ConnectionSource::Keep(std::move(login.db), parameters);
        return true;
    case LoginRefusal::WrongPassword:
        wxMessageBox(kUnlockRefusedMessage, AppName(), wxOK | wxICON_ERROR, this);
        return false;
    default:
        wxMessageBox(RefusalText(login, parameters) + "\n\nUnable to unlock", AppName(), wxOK | wxICON_ERROR, this);
        return false;
    }
}

void MainFrame::RemoveLockPage()
{
    for (size_t i = m_treebook->GetPageCount(); i-- > 0;)
    {
        if (m_treebook->GetPageText(i) == kLockLabel)
        {
            m_treebook->DeletePage(i);
            return;
        }
    }
}

void MainFrame::OnLock(wxCommandEvent&)
{
    if (!m_treebook)
        return;
    if (!m_locked)
    {
        m_treebook->AddPage(InitHomepage(), kLockLabel, true, kLockImage);
        m_locked = true;
        return;
    }
    const bool unlocked = UnlockPrompt();
    // The prompt took the pointer off the tool that opened it: the tool never hears it leave,
    // and its help would stay in the status bar in place of what was there.
    DoGiveHelp(wxEmptyString, false);
    if (unlocked)
    {
        // Cleared first: deleting the page must not ask again.
        m_locked = false;
        m_treebook->DeletePage(m_treebook->GetSelection());
    }
}

void MainFrame::OnNotebook(wxBookCtrlEvent& event)
{
    if (event.GetEventType() == wxEVT_TREEBOOK_PAGE_CHANGING)
    {
        const int old = event.GetOldSelection();
        if (old == wxNOT_FOUND || !m_locked || m_treebook->GetPageText(old) != kLockLabel)
            return;
        if (!UnlockPrompt())
        {
            event.Veto();
            return;
        }
        m_locked = false;
        // The tree is in the middle of changing its selection: the lock page goes once the
        // change to the chosen page is done.
        CallAfter(&MainFrame::RemoveLockPage);
        return;
    }

    event.Skip();
    // A page shown for the first time may be drawn once at the book's corner, over the tree,
    // before it takes its place (seen after another page's reload had every window disabled):
    // the book is drawn again once the change is done, not only now.
    CallAfter([this] {
        if (m_treebook)
            m_treebook->Refresh();
    });
    NotebookPanel* page = ShownDataPage();
    if (!page)
        return;
    if (page->CanReload())
    {
        wxSafeYield();
        wxBusyCursor busy;
        page->LoadValues();
    }
    SetStatusText(page->m_statusText, 1);
}

void MainFrame::OnNew(wxCommandEvent&)
{
    NotebookPanel* page = ShownDataPage();
    if (page && page->CanNew())
        page->NewValue();
}

void MainFrame::OnReload(wxCommandEvent&)
{
    NotebookPanel* page = ShownDataPage();
    if (page && page->CanReload())
    {
        wxBusyCursor busy;
        page->LoadValues();
        SetStatusText(page->m_statusText, 1);
    }
}

void MainFrame::OnDataChanged(wxCommandEvent&)
{
    NotebookPanel* shown = ShownDataPage();
    // A page that loads when shown is loaded again when it is shown next; search results stay
    // on their page unseen, so they are searched again now.
    for (size_t i = 0; m_treebook && i < m_treebook->GetPageCount(); ++i)
    {
        auto* page = dynamic_cast<NotebookPanel*>(m_treebook->GetPage(i));
        if (page && (page == shown || !page->CanReload()))
            page->RefillAfterChange();
    }
    if (shown)
        SetStatusText(shown->m_statusText, 1);
}

namespace
{
ZAVListCtrl* FocusedList()
{
    return dynamic_cast<ZAVListCtrl*>(wxWindow::FindFocus());
}

wxTextCtrl* FocusedText()
{
    return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
}
} // namespace

void MainFrame::OnDelete(wxCommandEvent&)
{
    ZAVListCtrl* list = FocusedList();
    if (list && list->CanDelete())
        list->DeleteRow();
}

void MainFrame::OnAddToSO(wxCommandEvent&)
{
    ZAVListCtrl* list = FocusedList();
    if (list && list->CanOrder())
        list->Order(true);
}

void MainFrame::OnAddToCO(wxCommandEvent&)
{
    ZAVListCtrl* list = FocusedList();
    if (list && list->CanOrder())
        list->Order(false);
}

void MainFrame::OnPrint(wxCommandEvent&)
{
    if (ZAVListCtrl* list = ListToPrint())
        list->Print();
}

void MainFrame::OnPrintPreview(wxCommandEvent&)
{
    if (ZAVListCtrl* list = ListToPrint())
        list->PrintPreview();
}

void MainFrame::OnCut(wxCommandEvent&)
{
    if (wxTextCtrl* text = FocusedText())
        text->Cut();
}

void MainFrame::OnCopy(wxCommandEvent&)
{
    if (wxTextCtrl* text = FocusedText())
        text->Copy();
    else if (ZAVListCtrl* list = FocusedList())
        list->Copy(-1);
}

void MainFrame::OnPaste(wxCommandEvent&)
{
    if (wxTextCtrl* text = FocusedText())
        text->Paste();
}

void MainFrame::OnQuit(wxCommandEvent&)
{
    Close(false);
}

void MainFrame::OnOptions(wxCommandEvent&)
{
    OptionsDlg dialog(this, wxID_ANY, _("Options"));
    dialog.Centre();
    dialog.ShowModal();
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    AboutDlg dialog(this, wxID_ANY, _("About ZAV Tallydesk"), GB::s_version);
    dialog.Centre();
    dialog.ShowModal();
}

bool MainFrame::CloseOtherWindows()
{
    // Copied first: a window that closes leaves the list.
    std::vector<wxWindow*> others;
    for (wxWindow* window : wxTopLevelWindows)
        if (window != this && !wxPendingDelete.Member(window))
            others.push_back(window);
    for (wxWindow* window : others)
        if (!window->Close(false))
            return false;
    return true;
}

void MainFrame::OnCloseWindow(wxCloseEvent& event)
{
    PendingWork pending;
    pending.clientOrder = GB::s_clientOrder != nullptr;
    pending.stockOrder = GB::s_stockOrder != nullptr;
    pending.todayReorder = GB::s_todayReorder != nullptr;
    pending.dateReorder = GB::s_dateReorder != nullptr;
    pending.transaction = GB::s_transaction != nullptr;
    pending.heldTry = HeldTries::AnyHeld();
    const CloseQuestion question = ChooseCloseQuestion(pending);
    // Record editors still open close first, each free to ask about its unsaved changes and
    // to refuse; quitting never drops their edits silently.
    if (wxMessageBox(question.message, AppName(), question.style, this) != wxYES || !CloseOtherWindows())
    {
        if (event.CanVeto())
            event.Veto();
        return;
    }
    wxConfigBase::Get()->Write("/Frames/Main", IsMaximized());
    Destroy();
}
