// Every window of the program on a till's 1366x768 screen: it fits and lies on the screen, and
// nothing inside it gets less room than its layout asks (a squeezed layout piles labels on
// each other and hides fields). Run on a display of that size.
#include "app/AboutDlg.h"
#include "app/GB.h"
#include "app/LoginDlg.h"
#include "app/MainFrame.h"
#include "app/NotebookPanel.h"
#include "app/OptionsDlg.h"
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksIds.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ClientSelectDlg.h"
#include "catalogue/ClientsPanel.h"
#include "catalogue/SuppliersListCtrl.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "common/ParamDlg.h"
#include "common/PhonesListCtrl.h"
#include "common/ValuesCtrls.h"
#include "data/ZAVTables.h"
#include "deliveries/CheckInBookDlg.h"
#include "deliveries/CheckInWizard.h"
#include "deliveries/DeliveriesDlg.h"
#include "deliveries/DeliveriesIds.h"
#include "mail/MailFrame.h"
#include "mail/MailTemplateSelectDlg.h"
#include "mail/MailTemplatesListBox.h"
#include "orders/DisplayListDlg.h"
#include "orders/OrderItemDlg.h"
#include "orders/OrderItemRow.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"
#include "orders/ResearchCommands.h"
#include "orders/ResearchFrame.h"
#include "orders/ResearchesListCtrl.h"
#include "orders/ResearchIds.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/orders/WebOrderFiles.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/TempFolder.h"
#include "till/CartsListCtrl.h"
#include "till/SalesDlg.h"
#include "till/TillIds.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treebook.h>
#include <wx/wizard.h>

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <utility>
#include <set>
#include <vector>

namespace
{
// The room the program leaves for the window manager's title bar and borders.
const wxSize kDecorations(8, 32);

wxString Name(const wxWindow* window)
{
    return wxString(typeid(*window).name()) + " \"" + window->GetLabel() + "\"";
}

// Nothing inside `window` has less room than its sizer asks, except inside a scrolled window,
// whose content may be larger than what it shows.
void ExpectRoomInside(wxWindow* window, const wxString& where)
{
    // A control's own inside (a list's header and rows) is the toolkit's business.
    if (wxSizer* sizer = window->GetSizer(); sizer && !dynamic_cast<wxControl*>(window))
    {
        const bool scrolls = dynamic_cast<wxScrolledWindow*>(window) != nullptr;
        const wxSize need = sizer->GetMinSize();
        const wxSize have = scrolls ? window->GetVirtualSize() : window->GetClientSize();
        EXPECT_GE(have.x, need.x) << Name(window) << " in " << where;
        EXPECT_GE(have.y, need.y) << Name(window) << " in " << where;
    }
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && child->IsShown())
            ExpectRoomInside(child, where);
}

// The window, as shown, lies within the screen with room for its title bar, and its inside
// gets the room it asks.
void ExpectFits(wxTopLevelWindow* window)
{
    window->Show();
    wxTheApp->ProcessPendingEvents();
    window->Layout();
    const wxRect screen = wxDisplay(0u).GetClientArea();
    ASSERT_EQ(screen.GetSize(), wxSize(1366, 768)) << "run on a 1366x768 screen";
    const wxRect rect = window->GetRect();
    EXPECT_GE(rect.x, screen.x) << Name(window);
    EXPECT_GE(rect.y, screen.y) << Name(window);
    EXPECT_LE(rect.GetRight() + kDecorations.x, screen.GetRight()) << Name(window);
    EXPECT_LE(rect.GetBottom() + kDecorations.y, screen.GetBottom()) << Name(window);
    ExpectRoomInside(window, Name(window));
}

// A control shows `text` whole at its smallest.
void ExpectRoomFor(wxControl* control, const wxString& text)
{
    ASSERT_TRUE(control);
    const int need = control->GetSizeFromTextSize(control->GetTextExtent(text)).x;
    EXPECT_GE(control->GetMinSize().x, need) << Name(control) << " cuts " << text;
}

class ScreenFitTest : public zavtest::DbFrameFixture
{
protected:
    void TearDown() override
    {
        std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : windows)
            if (window != m_frame)
                window->Destroy();
        wxTheApp->ProcessPendingEvents();
        zavtest::DbFrameFixture::TearDown();
    }

    // Checks a dialog as its opener centres it.
    void ExpectDialogFits(wxDialog* dialog)
    {
        dialog->Centre(wxBOTH);
        ExpectFits(dialog);
        dialog->Destroy();
    }
};
} // namespace

TEST_F(ScreenFitTest, MainWindowShowsEveryToolWithADistinctLabel)
{
    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk", wxPoint(20, 20), wxSize(500, 340));
    ExpectFits(frame);
    wxToolBar* bar = frame->GetToolBar();
    EXPECT_LE(bar->GetBestSize().x, bar->GetClientSize().x) << "no tool behind the overflow arrow";
    std::set<wxString> labels;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        if (!tool->IsSeparator())
        {
            EXPECT_TRUE(labels.insert(tool->GetLabel()).second) << tool->GetLabel() << " twice";
        }
    }
}

TEST_F(ScreenFitTest, RecordEditorsFitAndScrollWhatDoesNot)
{
    ExpectFits(new BookDetailsFrame(nullptr, 20002, "New book (2070360024)"));
    auto* client = new ClientDetailsFrame(nullptr, 20000, "New client");
    ExpectFits(client);
    auto* school = new ClientDetailsFrame(nullptr, wxID_ANY, "New client");
    school->GetPanel()->SetType(1);
    ExpectFits(school);
    ExpectFits(new SupplierDetailsFrame(nullptr, 20001, "New supplier"));
    ExpectFits(new ResearchFrame(nullptr, wxID_ANY, "New research"));
    ExpectFits(new MailFrame(nullptr, wxID_ANY, "Send email"));
}

namespace
{
// Every control inside the editor's scrolled page, lists and notes whole, can be scrolled to
// lie within what the window shows.
void ExpectEveryControlReachable(wxTopLevelWindow* window, wxScrolledWindow* page)
{
    ExpectFits(window);
    const wxRect shown = page->GetClientRect();
    std::vector<wxWindow*> controls;
    std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren())
            if (child->IsShown() && dynamic_cast<wxControl*>(child))
                controls.push_back(child);
            else if (child->IsShown())
                collect(child);
    };
    collect(page);
    ASSERT_FALSE(controls.empty());
    int ppuX = 1, ppuY = 1;
    page->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    for (wxWindow* control : controls)
    {
        // The control's place in the whole page, then the page scrolled as far as it goes
        // towards it.
        page->Scroll(0, 0);
        const wxRect inPage(control->GetPosition(), control->GetSize());
        const wxPoint end(std::max(0, inPage.GetRight() + 1 - shown.width), std::max(0, inPage.GetBottom() + 1 - shown.height));
        page->Scroll(ppuX > 0 ? (end.x + ppuX - 1) / ppuX : 0, ppuY > 0 ? (end.y + ppuY - 1) / ppuY : 0);
        const wxRect now(control->GetPosition(), control->GetSize());
        EXPECT_TRUE(shown.Contains(now)) << Name(control) << " at " << now.x << "," << now.y << " " << now.width
                                         << "x" << now.height << " in " << Name(window) << ", which shows "
                                         << shown.width << "x" << shown.height;
    }
    page->Scroll(0, 0);
}

// The wheel over a list that has nothing to scroll scrolls the page around it.
void ExpectWheelOverListScrollsPage(wxScrolledWindow* page, wxListCtrl* list)
{
    ASSERT_TRUE(list);
    page->Scroll(0, 0);
    // The rows take the wheel, in a window of their own below the list's header.
    wxWindow* rows = list;
    for (wxWindow* child : list->GetChildren())
        if (child->GetSize().y > rows->GetSize().y / 2)
            rows = child;
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(rows);
    wheel.SetId(rows->GetId());
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    rows->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_GT(page->GetViewStart().y, 0) << Name(list);
    page->Scroll(0, 0);
}
} // namespace

// At 1366x768 the editors are taller than the screen: what does not fit is reached by
// scrolling, down to the last list.
TEST_F(ScreenFitTest, EveryControlOfEveryEditorCanBeScrolledIntoView)
{
    auto* book = new BookDetailsFrame(nullptr, 20002, "New book (2070360024)");
    ExpectEveryControlReachable(book, book->GetPanel());
    auto* client = new ClientDetailsFrame(nullptr, 20000, "New client");
    ExpectEveryControlReachable(client, client->GetPanel());
    ExpectWheelOverListScrollsPage(client->GetPanel(), client->GetPanel()->GetLcPhones());
    auto* school = new ClientDetailsFrame(nullptr, wxID_ANY, "New client");
    school->GetPanel()->SetType(1);
    ExpectEveryControlReachable(school, school->GetPanel());
    auto* supplier = new SupplierDetailsFrame(nullptr, 20001, "New supplier");
    ExpectEveryControlReachable(supplier, supplier->GetPanel());
    ExpectWheelOverListScrollsPage(supplier->GetPanel(), supplier->GetPanel()->GetLcPhones());
    auto* checkIn = new CheckInBookDlg(m_frame, "New book (2070360024)", "2070360024", true);
    checkIn->Centre(wxBOTH);
    ExpectEveryControlReachable(checkIn, checkIn->GetPanel());
    checkIn->Destroy();
}

namespace
{
// A list column shows `text` whole: the rows draw a cell's text a few pixels in from each edge.
void ExpectColumnShows(wxListCtrl* list, int column, const wxString& text)
{
    ASSERT_TRUE(list);
    constexpr int kCellMargins = 8;
    EXPECT_GE(list->GetColumnWidth(column), list->GetTextExtent(text).x + kCellMargins)
        << Name(list) << " column " << column << " cuts " << text;
}

// The list's nth column (from 0) of those that hold `what`, as the list declared them.
int ColumnHolding(wxListCtrl* list, ColumnHolds what, int nth = 0)
{
    auto* columns = dynamic_cast<ZAVListCtrl*>(list);
    for (int i = 0; columns && i < columns->GetColUsed(); ++i)
        if (columns->GetColumnHolds(i) == what && nth-- == 0)
            return i;
    ADD_FAILURE() << Name(list) << " has too few columns holding " << static_cast<int>(what);
    return 0;
}

template <class T>
T* FindInside(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = FindInside<T>(child))
            return found;
    }
    return nullptr;
}
} // namespace

// The longest values a shop usually sees are shown whole: a 13-digit ISBN in the books list, a
// total of 99999.99 in the client editor's lists, a supplier's 40-character name in the
// order-line dialog, a long template name in the template lists.
TEST_F(ScreenFitTest, LongestUsualValuesAreNotCut)
{
    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk", wxPoint(20, 20), wxSize(500, 340));
    frame->Show();
    BooksListCtrl* books = FindInside<BooksListCtrl>(frame);
    ASSERT_TRUE(books);
    auto* pages = FindInside<wxTreebook>(frame);
    for (size_t i = 0; i < pages->GetPageCount(); ++i)
        if (FindInside<BooksListCtrl>(pages->GetPage(i)) == books)
            pages->SetSelection(i);
    frame->Layout();
    wxTheApp->ProcessPendingEvents();
    ExpectColumnShows(books, 0, "9791090636071");
    // A research's date comes with its time, on the Researches page and in the client editor.
    const wxString researchDate = "28-08-2026 23h59";
    ResearchesListCtrl* researches = FindInside<ResearchesListCtrl>(frame);
    ASSERT_TRUE(researches);
    for (size_t i = 0; i < pages->GetPageCount(); ++i)
        if (FindInside<ResearchesListCtrl>(pages->GetPage(i)) == researches)
            pages->SetSelection(i);
    frame->Layout();
    wxTheApp->ProcessPendingEvents();
    ExpectColumnShows(researches, ColumnHolding(researches, ColumnHolds::Date), researchDate);

    auto* client = new ClientDetailsFrame(nullptr, 20000, "New client");
    client->Show();
    client->Layout();
    for (wxListCtrl* list : {static_cast<wxListCtrl*>(client->GetPanel()->GetLcOrderItems()),
                             static_cast<wxListCtrl*>(client->GetPanel()->GetLcReserves())})
    {
        ExpectColumnShows(list, ColumnHolding(list, ColumnHolds::Amount), "99999.99");
        ExpectColumnShows(list, ColumnHolding(list, ColumnHolds::Isbn), "9791090636071");
    }
    ResearchesListCtrl* clientResearches = client->GetPanel()->GetLcResearches();
    ExpectColumnShows(clientResearches, ColumnHolding(clientResearches, ColumnHolds::Date), researchDate);

    OrderItemRow line;
    auto* lineDialog = new OrderItemDlg(m_frame, wxID_ANY, "Client order item", 0, &line);
    ExpectRoomFor(lineDialog->GetCbSupplier(), "Editions Alpines, Librairie du Valais SA");
    lineDialog->Destroy();

    TransactionsData cart;
    auto* till = new TransactionsDlg(m_frame, wxID_ANY, "Transaction", &cart);
    till->Show();
    till->Layout();
    wxListCtrl* cartList = FindInside<CartsListCtrl>(till);
    ASSERT_TRUE(cartList);
    ExpectColumnShows(cartList, ColumnHolding(cartList, ColumnHolds::Isbn), "9791090636071");
    // Price and total; quantity, VAT rate and discount.
    ExpectColumnShows(cartList, ColumnHolding(cartList, ColumnHolds::Amount, 0), "99999.99");
    ExpectColumnShows(cartList, ColumnHolding(cartList, ColumnHolds::Amount, 1), "99999.99");
    ExpectColumnShows(cartList, ColumnHolding(cartList, ColumnHolds::Number, 1), "99.99");
    till->Destroy();

    wxString path;
    MailTemplateSelectDlg templates(m_frame, wxID_ANY, "Send email", &path, true);
    wxListBox* names = templates.GetLbMailTemplates();
    ASSERT_TRUE(names);
    EXPECT_GE(names->GetMinSize().x, names->GetTextExtent(wxString::FromUTF8("Nouveautés d'hiver pour les écoles")).x + 20);
}

TEST_F(ScreenFitTest, TillAndOtherDialogsFit)
{
    TransactionsData cart;
    ExpectDialogFits(new TransactionsDlg(m_frame, wxID_ANY, "Transaction", &cart));
    OrdersData draft(false);
    ExpectDialogFits(new OrdersDlg(m_frame, wxID_ANY, "Client order", &draft, 0, 5, false));
    ExpectDialogFits(new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0));
    ExpectDialogFits(new CheckInBookDlg(m_frame, "New book (2070360024)", "2070360024", true));
    ExpectDialogFits(new SalesDlg(m_frame, wxID_ANY, "Sales value by day"));
    ExpectDialogFits(new OptionsDlg(m_frame, wxID_ANY, "Options"));
    ExpectDialogFits(new AboutDlg(m_frame, wxID_ANY, "About ZAV Tallydesk", "1.4.0"));
    ExpectDialogFits(new ParamDlg(m_frame, wxID_ANY, "Publishers", 8, wxSize(400, 300)));
    wxString host, database, user, password;
    ExpectDialogFits(new LoginDlg(m_frame, wxID_ANY, "ZAV login", &host, &database, &user, &password, false));

    // A client whose last and first names and company fill their columns: named whole, on more
    // lines, in a window that still fits.
    OrdersData longNamed(false);
    longNamed.clientId = 1;
    longNamed.clientName = "0001 - " + wxString::FromUTF8("Wolfeschlegelsteinhausenbergerdorff-Müller de la Grande-Chartreuse") +
                           " Jean-Daniel Marie-Christophe Emmanuel - " +
                           wxString::FromUTF8("Société coopérative des librairies scolaires du Valais");
    auto* order = new OrdersDlg(m_frame, wxID_ANY, "Client order", &longNamed, 0, 5, false);
    wxString named = order->GetTxClient()->GetLabel();
    named.Replace("\n", " ");
    EXPECT_EQ(named, longNamed.clientName);
    ExpectDialogFits(order);

    // A history's sums whole inside the dialog, however large a shop's years of sales.
    auto* history = new DisplayListDlg(m_frame, wxID_ANY, "Sales history");
    history->ClientSalesHistory(1);
    history->Centre(wxBOTH);
    ExpectFits(history);
    for (const auto& [value, largest] : {std::make_pair(history->GetTxQtyValDdlg(), "999999"),
                                         std::make_pair(history->GetTxTotValDdlg(), "9999999.99")})
    {
        EXPECT_GE(value->GetSize().x, value->GetTextExtent(largest).x) << largest;
        EXPECT_LE(value->GetRect().GetRight(), history->GetClientSize().x) << largest;
    }
    history->Destroy();
}

TEST_F(ScreenFitTest, CheckInWizardFitsItsWidestPage)
{
    Sql("INSERT INTO contacts (id, companyName, isSupplier) VALUES (2, 'Supplier', 1)");
    ZAVTables tables;
    CheckInDelivery delivery;
    delivery.deliveryId = 5;
    delivery.supplierId = 2;
    delivery.date = wxDateTime::Today();
    for (bool claim : {false, true})
    {
        wxTEST_DIALOG(RunCheckInWizard(m_frame, tables, delivery, claim), ExpectRun<wxWizard>([](wxWizard* wizard) {
                          ExpectFits(wizard);
                          for (wxWindow* child : wizard->GetChildren())
                              if (auto* page = dynamic_cast<wxWizardPage*>(child))
                              {
                                  const wxSize need = page->GetBestSize();
                                  const wxSize have = wizard->GetPageSize();
                                  EXPECT_GE(have.x, need.x) << Name(page);
                                  EXPECT_GE(have.y, need.y) << Name(page);
                              }
                          return wxID_CANCEL;
                      }));
    }
}

// Amounts, prices, rates and stocks are read at a glance: their fields never cut them.
TEST_F(ScreenFitTest, NumberFieldsShowTheirWholeValue)
{
    BookDetailsFrame* book = new BookDetailsFrame(nullptr, 20002, "Book");
    BookDetailsPanel* panel = book->GetPanel();
    ExpectRoomFor(panel->GetTcPrice(), "29.80");
    ExpectRoomFor(panel->GetTcPrice(), "1234.50");
    ExpectRoomFor(panel->GetTcStock(), "65535");
    ExpectRoomFor(panel->GetCbVat(), "2.40 *");
    ExpectRoomFor(panel->GetCbShip(), "Parcel");

    TransactionsData cart;
    TransactionsDlg till(m_frame, wxID_ANY, "Transaction", &cart);
    for (int id : {ID_TILL_SUBTOT1, ID_TILL_SUBTOT2, ID_TILL_TOT, ID_TILL_BALANCE})
    {
        auto* total = dynamic_cast<wxStaticText*>(till.FindWindow(id));
        ASSERT_TRUE(total) << id;
        EXPECT_GE(total->GetMinSize().x, total->GetTextExtent("-1234.50").x) << id;
    }
    for (int id : {ID_TILL_POST, ID_TILL_DEPPAID, ID_TILL_GTPAID, ID_TILL_DEPREMB, ID_TILL_GTREMB, ID_TILL_CASH,
                   ID_TILL_CCARD, ID_TILL_DCARD, ID_TILL_OTHER})
        ExpectRoomFor(dynamic_cast<wxControl*>(till.FindWindow(id)), "1234.50");
    ExpectRoomFor(dynamic_cast<wxControl*>(till.FindWindow(ID_TILL_DISCOUNT)), "100");
}

namespace
{
// Every column shows its header whole, and the text columns take what the list has left.
void ExpectColumnsUseTheList(wxListCtrl* list, const wxString& where)
{
    ASSERT_TRUE(list) << where;
    constexpr int kCellMargins = 8;
    int sum = 0;
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    for (int i = 0; i < list->GetColumnCount(); ++i)
    {
        list->GetColumn(i, item);
        EXPECT_GE(list->GetColumnWidth(i), list->GetTextExtent(item.GetText()).x + kCellMargins)
            << where << ": header " << item.GetText() << " is cut";
        sum += list->GetColumnWidth(i);
    }
    // A few pixels go to rounding the shares.
    EXPECT_GE(sum, list->GetClientSize().x - 4) << where << ": the columns leave room unused";
}

// Every list of this kind inside the window.
template <class T>
std::vector<T*> AllInside(wxWindow* parent)
{
    std::vector<T*> found;
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* list = dynamic_cast<T*>(child))
            found.push_back(list);
        for (T* inner : AllInside<T>(child))
            found.push_back(inner);
    }
    return found;
}

// The usual longest texts of the title and name columns, shown whole wherever the window has
// the room: a title, and `name` (a client's or a supplier's, as the lists show).
void ExpectUsualTextsShow(ZAVListCtrl* list, const wxString& where, const char* name)
{
    SCOPED_TRACE(where);
    for (int i = 0; i < list->GetColUsed(); ++i)
    {
        if (list->GetColumnHolds(i) == ColumnHolds::Title)
            ExpectColumnShows(list, i, wxString::FromUTF8(ZAVListCtrl::kLongestTitle));
        else if (list->GetColumnHolds(i) == ColumnHolds::Name)
            ExpectColumnShows(list, i, wxString::FromUTF8(name));
    }
}

// With `name`, the longest name the window's lists usually show; without, the lists need not
// show usual texts whole.
void ExpectListsOf(wxWindow* window, const wxString& where, const char* name = nullptr)
{
    window->Show();
    window->Layout();
    wxTheApp->ProcessPendingEvents();
    const std::vector<ZAVListCtrl*> lists = AllInside<ZAVListCtrl>(window);
    ASSERT_FALSE(lists.empty()) << where;
    const wxRect shown = window->GetClientRect();
    for (ZAVListCtrl* list : lists)
    {
        // Whole within the window: asking room for its usual values never widens a form past
        // the screen, which would make the whole form scroll sideways.
        const wxRect at(window->ScreenToClient(list->GetScreenPosition()), list->GetSize());
        EXPECT_LE(at.GetRight(), shown.GetRight()) << where << ": a list reaches past the window";
        ExpectColumnsUseTheList(list, where);
        if (name)
            ExpectUsualTextsShow(list, where, name);
    }
}
} // namespace

// A text column takes the width its window has left, and no header is cut: the till's cart,
// the suppliers list, a client order, the supplier editor's pending lines and the client
// editor's books lists. The longest usual names and titles show whole where the screen leaves
// the room for them; the till's cart, between its client and its payments, shows what is left.
TEST_F(ScreenFitTest, TextColumnsTakeWhatTheirWindowLeaves)
{
    TransactionsData cart;
    auto* till = new TransactionsDlg(m_frame, wxID_ANY, "Transaction", &cart);
    till->Centre(wxBOTH);
    ExpectListsOf(till, "till");
    wxListCtrl* cartList = FindInside<CartsListCtrl>(till);
    EXPECT_GE(cartList->GetColumnWidth(ColumnHolding(cartList, ColumnHolds::Title)), cartList->GetTextExtent("Les Hivers de Lavaux, tome 2").x + 8);
    till->Destroy();

    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk", wxPoint(20, 20), wxSize(500, 340));
    frame->SetSize(wxDisplay(0u).GetClientArea().GetSize() - kDecorations);
    auto* pages = FindInside<wxTreebook>(frame);
    SuppliersListCtrl* suppliers = FindInside<SuppliersListCtrl>(frame);
    ASSERT_TRUE(suppliers);
    for (size_t i = 0; i < pages->GetPageCount(); ++i)
        if (FindInside<SuppliersListCtrl>(pages->GetPage(i)) == suppliers)
            pages->SetSelection(i);
    frame->Show();
    frame->Layout();
    wxTheApp->ProcessPendingEvents();
    ExpectColumnsUseTheList(suppliers, "suppliers");
    ExpectUsualTextsShow(suppliers, "suppliers", FormLayout::kLongestSupplier);
    // A supplier's e-mail address longer than the usual one, beside a short company name: the
    // address shows whole, the company's column giving up what it has spare.
    const std::string email = "service.commandes-librairies@diffusion-romande-du-livre.ch";
    Sql("INSERT INTO contacts (id, companyName, isSupplier, email) VALUES (3, 'Payot', 1, '" + email + "')");
    ASSERT_TRUE(suppliers->GetValues().IsRead());
    wxTheApp->ProcessPendingEvents();
    ExpectColumnShows(suppliers, ColumnHolding(suppliers, ColumnHolds::Code, 1), email);
    ExpectColumnsUseTheList(suppliers, "suppliers with a long e-mail address");

    OrdersData draft(false);
    auto* order = new OrdersDlg(m_frame, wxID_ANY, "Client order", &draft, 0, 5, false);
    order->Centre(wxBOTH);
    // A client order's lines name their suppliers.
    ExpectListsOf(order, "client order", FormLayout::kLongestSupplier);
    order->Destroy();

    auto* delivery = new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0);
    ExpectRoomFor(dynamic_cast<wxControl*>(delivery->FindWindow(ID_DLV_SUPPLIER)), FormLayout::kLongestSupplier);
    delivery->Destroy();

    // The editors share the screen's width between their fields and their lists.
    ExpectListsOf(new SupplierDetailsFrame(nullptr, 20001, "New supplier"), "supplier editor");
    ExpectListsOf(new ClientDetailsFrame(nullptr, 20000, "New client"), "client editor");
}

namespace
{
// How far the window's middle lies from its parent's middle, once the window manager placed it.
int OffCentre(wxWindow* window, wxWindow* parent)
{
    const wxPoint a = window->GetScreenRect().GetPosition() + window->GetSize() / 2;
    const wxPoint b = parent->GetScreenRect().GetPosition() + parent->GetSize() / 2;
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// The window manager moves a new window a moment after it shows: that moment is waited for.
void WaitForPlacing()
{
    wxStopWatch clock;
    while (clock.Time() < 2000)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

// Runs `open`, which shows a dialog of type T modally; once the manager placed it, measures
// how far it lies from the middle of `parent` (its opener's window) and closes it. -1 when no
// such dialog showed.
template <class T>
int OffCentreOfModal(const std::function<void()>& open, const std::function<wxWindow*(T*)>& parent)
{
    int off = -1;
    wxStopWatch clock;
    T* seen = nullptr;
    long seenAt = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        T* shown = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
                shown = dialog;
        if (!shown)
            return;
        if (shown != seen)
            seen = shown, seenAt = clock.Time();
        if (clock.Time() - seenAt < 2000)
            return;
        off = OffCentre(shown, parent(shown));
        shown->EndModal(wxID_CANCEL);
    });
    watch.Start(100);
    open();
    watch.Stop();
    return off;
}
} // namespace

// Under the shop's window manager, new windows open where the program places them: "Choose
// type" over the page of clients that opens it, the research of a web order over the main
// window and its "Select a client" over the research. This program runs a second time on a
// display with a window manager for this test only (tests/app/CMakeLists.txt).
TEST_F(ScreenFitTest, PlacedDialogsAndResearchOpenCentredOnTheirOpeners)
{
    if (!wxGetenv("ZAV_TEST_WM"))
        GTEST_SKIP() << "runs under a window manager";
    // The room a window manager's frame takes around a window.
    constexpr int kFrameRoom = 30;
    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk", wxPoint(20, 20), wxSize(900, 600));
    wxTheApp->SetTopWindow(frame);
    frame->CentreOnScreen();
    FormLayout::ShowInPlace(frame);
    WaitForPlacing();

    ClientsPanel* clients = FindInside<ClientsPanel>(frame);
    ASSERT_TRUE(clients);
    const int chooseType = OffCentreOfModal<ClientTypeDlg>([clients] { clients->NewValue(); },
                                                           [](ClientTypeDlg* dialog) { return dialog->GetParent(); });
    EXPECT_GE(chooseType, 0) << "no \"Choose type\"";
    EXPECT_LE(chooseType, kFrameRoom) << "\"Choose type\" lies away from the page that opened it";

    zavtest::TempFolder folder("zav-weborders");
    GB::s_key2 = "file key of the shop";
    GB::s_fdir = folder.Path();
    GB::s_vdir = folder.Path();
    const std::string vector = "0123456789abcdef";
    const std::string path = folder.Path() + "/web.zav";
    weborder::WriteFile(path, weborder::Encipher("Web order 1\nBooks: 1\n", "file key of the shop", vector));
    weborder::WriteFile(folder.Path() + "/web.vec", vector);
    ResearchFrame* research = ResearchCommands::OpenWebOrder(path);
    ASSERT_TRUE(research);
    WaitForPlacing();
    EXPECT_LE(OffCentre(research, frame), kFrameRoom) << "the web order's research lies away from the main window";

    const int select = OffCentreOfModal<ClientSelectDlg>([research] { zavtest::Click(research, ResearchIds::BtClient); },
                                                         [research](ClientSelectDlg*) { return research; });
    EXPECT_GE(select, 0) << "no \"Select a client\"";
    EXPECT_LE(select, kFrameRoom) << "\"Select a client\" lies away from the research";
    GB::s_key2.clear();
    GB::s_fdir.clear();
    GB::s_vdir.clear();
    research->Destroy();
}

namespace
{
// GLib's warnings and criticals from the toolkit, as they would reach the console.
class ToolkitMessages
{
public:
    ToolkitMessages()
    {
        for (const char* domain : {"Gtk", "GLib-GObject", "GLib", "Gdk"})
            m_handlers.emplace_back(domain, g_log_set_handler(domain,
                                                              static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                                              Keep, this));
    }
    ~ToolkitMessages()
    {
        for (const auto& [domain, id] : m_handlers)
            g_log_remove_handler(domain, id);
    }
    ToolkitMessages(const ToolkitMessages&) = delete;
    ToolkitMessages& operator=(const ToolkitMessages&) = delete;

    // What was said since the last call.
    std::vector<std::string> Take() { return std::exchange(m_seen, {}); }

private:
    static void Keep(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer self)
    {
        static_cast<ToolkitMessages*>(self)->m_seen.push_back(std::string(domain ? domain : "") + ": " + message);
    }

    std::vector<std::pair<const char*, guint>> m_handlers;
    std::vector<std::string> m_seen;
};

// A 60-character title and a supplier's long name, on the lines the editors list.
const char* const kLongTitle = "Mémoires d'un guide de haute montagne à Zermatt et à Saas-Fe";
const char* const kLongSupplier = "Diffusion Romande du Livre et de la Presse";

void LoadDemoShop()
{
    std::ifstream file(ZAV_SOURCE_DIR "/data/demo.sql");
    std::stringstream demo;
    demo << file.rdbuf();
    ASSERT_FALSE(demo.str().empty());
    zavtest::ExecSql(demo.str());
    wxString title = wxString::FromUTF8(kLongTitle);
    title.Replace("'", "''");
    zavtest::ExecSql(std::string("UPDATE books SET title = '") + title.utf8_str().data() + "' WHERE ISBN = '2884120017'");
    zavtest::ExecSql(std::string("UPDATE contacts SET companyName = '") + kLongSupplier + "' WHERE id = 1");
    // A client order of Hélène Bovard's, a stock line and a purchase order on their way, a book held.
    zavtest::ExecSql("INSERT INTO orders (id, contacts_id, date, orderStatus) VALUES (1, 4, '2026-11-20', 0),"
                     " (2, 1, '2026-11-21', 1)");
    zavtest::ExecSql("INSERT INTO orderdetails (id, contacts_id, co_id, po_id, books_ISBN, date, quantity,"
                     " deliveredQuantity, price) VALUES (1, 1, 1, 0, '2884120017', '2026-11-20', 1, 0, 29.80),"
                     " (2, 1, 0, 0, '2884120017', '2026-11-20', 2, 0, 29.80),"
                     " (3, 1, 1, 2, '2884120025', '2026-11-21', 1, 0, 34.00)");
    zavtest::ExecSql("INSERT INTO reserves (id, books_ISBN, contacts_id, date, quantity, price) VALUES"
                     " (1, '2884120017', 4, '2026-11-22', 1, 29.80)");
}

// The start of a text that a column shows before it cuts it.
void ExpectColumnShowsStart(wxListCtrl* list, int column, const wxString& text, size_t characters,
                            const wxString& where)
{
    constexpr int kCellMargins = 8;
    const wxString start = text.Left(characters) + "...";
    EXPECT_GE(list->GetColumnWidth(column), list->GetTextExtent(start).x + kCellMargins)
        << where << ": " << Name(list) << " column " << column << " shows less than \"" << text.Left(characters)
        << "\"";
}

// The window never scrolls sideways; its lists lie whole within what it shows, and show at
// least the first 25 characters of a title and the first 15 of a client's or a supplier's name.
// Lets the window manager place a window shown or closed, as it has long done by the time a
// user reads or closes it: yields until the window keeps one size on screen (or is gone) over
// a few ticks, two seconds at most. What the toolkit says meanwhile belongs to that window.
void Settle(wxTopLevelWindow* window)
{
    wxStopWatch clock;
    wxRect last;
    int steady = 0;
    while (clock.Time() < 2000 && steady < 5)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
        const bool gone = std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) == wxTopLevelWindows.end();
        if (gone)
            return;
        const wxRect now = window->GetScreenRect();
        steady = window->IsShownOnScreen() && now == last ? steady + 1 : 0;
        last = now;
    }
}

// Closes a window as its close button does, and waits until it is gone.
void CloseAndSettle(wxTopLevelWindow* window)
{
    window->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxStopWatch clock;
    while (clock.Time() < 2000 &&
           std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) != wxTopLevelWindows.end())
    {
        wxTheApp->ProcessIdle();
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    // A few more ticks for what the manager and the toolkit still do once it is gone.
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

void ExpectReadableWithoutScrollingSideways(wxTopLevelWindow* window, const wxString& where)
{
    SCOPED_TRACE(where);
    window->Show();
    window->Layout();
    wxTheApp->ProcessPendingEvents();
    Settle(window);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_LE(window->GetRect().GetRight() + kDecorations.x, screen.GetRight()) << where;
    for (wxScrolledWindow* page : AllInside<wxScrolledWindow>(window))
    {
        if (page->IsShownOnScreen())
        {
            EXPECT_LE(page->GetVirtualSize().x, page->GetClientSize().x) << where << ": " << Name(page) << " scrolls sideways";
        }
    }
    const wxRect shown = window->GetClientRect();
    for (ZAVListCtrl* list : AllInside<ZAVListCtrl>(window))
    {
        if (!list->IsShownOnScreen())
            continue;
        const wxRect at(window->ScreenToClient(list->GetScreenPosition()), list->GetSize());
        EXPECT_LE(at.GetRight(), shown.GetRight()) << where << ": " << Name(list) << " reaches past the window";
        int columns = 0;
        for (int i = 0; i < list->GetColumnCount(); ++i)
            columns += list->GetColumnWidth(i);
        EXPECT_LE(columns, list->GetClientSize().x) << where << ": " << Name(list) << " scrolls sideways";
        for (int i = 0; i < list->GetColUsed(); ++i)
        {
            if (list->GetColumnHolds(i) == ColumnHolds::Title)
                ExpectColumnShowsStart(list, i, wxString::FromUTF8(kLongTitle), 25, where);
            else if (list->GetColumnHolds(i) == ColumnHolds::Name)
                ExpectColumnShowsStart(list, i, kLongSupplier, 15, where);
        }
    }
}

// The messages this program's own layout used to cause: a widget given less room than it
// needs, or sized while hidden.
bool Mended(const std::string& message)
{
    for (const char* known : {"extra_space >= 0", "Negative content width", "gtk_widget_set_allocation",
                              "gtk_box_gadget_distribute"})
        if (message.find(known) != std::string::npos)
            return true;
    return false;
}

// None of the mended messages came with this step; the others are named.
void ExpectQuiet(ToolkitMessages& messages, const wxString& where)
{
    for (const std::string& message : messages.Take())
    {
        EXPECT_FALSE(Mended(message)) << where << ": " << message;
        if (!Mended(message))
            std::cout << where << ": the toolkit still says: " << message << "\n";
    }
}
} // namespace

// With the demo shop, a 60-character title and a long supplier's name, every page, editor and
// dialog at 1366x768 shows them readable without scrolling sideways, and the toolkit says
// nothing of a widget squeezed or sized while hidden.
TEST_F(ScreenFitTest, EveryWindowWithTheDemoShopIsReadableAndQuiet)
{
    LoadDemoShop();
    ToolkitMessages messages;

    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk", wxPoint(20, 20), wxSize(500, 340));
    frame->CentreOnScreen();
    FormLayout::ShowInPlace(frame);
    WaitForPlacing();
    ExpectQuiet(messages, "main window");
    auto* pages = FindInside<wxTreebook>(frame);
    ASSERT_TRUE(pages);
    for (size_t i = 0; i < pages->GetPageCount(); ++i)
    {
        pages->SetSelection(i);
        if (auto* page = dynamic_cast<NotebookPanel*>(pages->GetPage(i)))
            page->LoadValues();
        ExpectReadableWithoutScrollingSideways(frame, "page " + pages->GetPageText(i));
        ExpectQuiet(messages, "page " + pages->GetPageText(i));
    }

    auto* newBook = new BookDetailsFrame(nullptr, 20002, "New book");
    ExpectReadableWithoutScrollingSideways(newBook, "new book");
    CloseAndSettle(newBook);
    ExpectQuiet(messages, "new book");
    auto* book = new BookDetailsFrame(nullptr, 20002, "Book 2884120017");
    book->GetPanel()->LoadValues("2884120017");
    FormLayout::ShowInPlace(book);
    ExpectReadableWithoutScrollingSideways(book, "book editor");
    CloseAndSettle(book);
    ExpectQuiet(messages, "book editor");
    for (int client : {4, 7})
    {
        auto* editor = new ClientDetailsFrame(nullptr, 20000, "Client");
        editor->GetPanel()->SetType(client == 7 ? 1 : 0);
        editor->GetPanel()->LoadValues(client);
        FormLayout::ShowInPlace(editor);
        ExpectReadableWithoutScrollingSideways(editor, wxString::Format("client editor %d", client));
        CloseAndSettle(editor);
        ExpectQuiet(messages, wxString::Format("client editor %d", client));
    }
    auto* supplier = new SupplierDetailsFrame(nullptr, 20001, "Supplier");
    supplier->GetPanel()->LoadValues(1);
    FormLayout::ShowInPlace(supplier);
    ExpectReadableWithoutScrollingSideways(supplier, "supplier editor");
    CloseAndSettle(supplier);
    ExpectQuiet(messages, "supplier editor");
    auto* research = new ResearchFrame(nullptr, wxID_ANY, "New research");
    ExpectReadableWithoutScrollingSideways(research, "research");
    CloseAndSettle(research);
    ExpectQuiet(messages, "research");
    auto* mail = new MailFrame(nullptr, wxID_ANY, "Send email");
    ExpectReadableWithoutScrollingSideways(mail, "mail");
    CloseAndSettle(mail);
    ExpectQuiet(messages, "mail");

    TransactionsData cart;
    OrdersData draft(false);
    wxString host, database, user, password;
    const std::vector<std::pair<const char*, std::function<wxDialog*()>>> dialogs = {
        {"till", [&] { return new TransactionsDlg(m_frame, wxID_ANY, "Transaction", &cart); }},
        {"client order", [&] { return new OrdersDlg(m_frame, wxID_ANY, "Client order", &draft, 0, 5, false); }},
        {"delivery", [&] { return new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0); }},
        {"check-in", [&] { return new CheckInBookDlg(m_frame, "Book (2884120017)", "2884120017", false); }},
        {"sales", [&] { return new SalesDlg(m_frame, wxID_ANY, "Sales value by day"); }},
        {"options", [&] { return new OptionsDlg(m_frame, wxID_ANY, "Options"); }},
        {"about", [&] { return new AboutDlg(m_frame, wxID_ANY, "About ZAV Tallydesk", "1.4.0"); }},
        {"publishers", [&] { return new ParamDlg(m_frame, wxID_ANY, "Publishers", 8, wxSize(400, 300)); }},
        {"login", [&] { return new LoginDlg(m_frame, wxID_ANY, "ZAV login", &host, &database, &user, &password, false); }},
    };
    for (const auto& [where, open] : dialogs)
    {
        wxDialog* dialog = open();
        dialog->Centre(wxBOTH);
        ExpectReadableWithoutScrollingSideways(dialog, where);
        CloseAndSettle(dialog);
        ExpectQuiet(messages, where);
    }
    CloseAndSettle(frame);
    ExpectQuiet(messages, "closing");
}

// The wheel turned over the book editor's form, as a person's mouse sends it to the window the
// pointer is over: the form scrolls, down and back up, and the toolkit says nothing of a widget
// sized while hidden or squeezed.
TEST_F(ScreenFitTest, WheelOverTheBookEditorOfTheDemoShopIsQuiet)
{
    LoadDemoShop();
    ToolkitMessages messages;
    auto* book = new BookDetailsFrame(nullptr, 20002, "Book 2884120017");
    book->GetPanel()->LoadValues("2884120017");
    FormLayout::ShowInPlace(book);
    Settle(book);
    ExpectQuiet(messages, "book editor");
    BookDetailsPanel* form = book->GetPanel();
    ASSERT_GT(form->GetVirtualSize().y, form->GetClientSize().y) << "the form does not scroll at 1366x768";
    // Over the form's own background, left of its labels.
    const wxPoint over = form->GetScreenPosition() + wxPoint(6, form->GetClientSize().y / 2);
    const auto wheel = [&](int button, int steps) {
        const std::string command = wxString::Format("xdotool mousemove %d %d click --repeat %d --delay 50 %d",
                                                     over.x, over.y, steps, button)
                                        .ToStdString();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        Settle(book);
    };
    wheel(5, 4);
    EXPECT_GT(form->GetViewStart().y, 0) << "the wheel did not scroll the form";
    ExpectQuiet(messages, "wheel down over the book editor");
    wheel(4, 4);
    EXPECT_EQ(form->GetViewStart().y, 0) << "the wheel did not scroll the form back";
    ExpectQuiet(messages, "wheel up over the book editor");
    CloseAndSettle(book);
}

namespace
{
// The file chooser GTK shows for a wxFileDialog, once shown.
GtkWidget* ShownFileChooser()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each; each = each->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(each->data) && gtk_widget_get_mapped(GTK_WIDGET(each->data)))
            found = GTK_WIDGET(each->data);
    g_list_free(windows);
    return found;
}

// Runs `open`, which shows a file dialog modally; once the window manager placed it, keeps
// where it lies on the screen, its frame included, and cancels it. An empty rectangle when no
// such dialog showed.
wxRect FileDialogOnScreen(const std::function<void()>& open)
{
    wxRect seen;
    wxStopWatch clock;
    long shownAt = -1;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkWidget* dialog = ShownFileChooser();
        if (!dialog)
            return;
        if (shownAt < 0)
            shownAt = clock.Time();
        if (clock.Time() - shownAt < 2000)
            return;
        GdkRectangle frame;
        gdk_window_get_frame_extents(gtk_widget_get_window(dialog), &frame);
        seen = wxRect(frame.x, frame.y, frame.width, frame.height);
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    });
    watch.Start(100);
    open();
    watch.Stop();
    return seen;
}
} // namespace

// The file dialogs of a web order, the order's and the key vector's with its long title, lie
// whole on a 1366x768 screen, frame and title bar included, however tall the toolkit would
// make them: under the shop's window manager, and as the program asks without one.
TEST_F(ScreenFitTest, PlacedFileDialogsOfAWebOrderLieOnTheScreen)
{
    zavtest::TempFolder folder("zav-weborders");
    GB::s_fdir = folder.Path();
    GB::s_vdir = folder.Path() + "/a folder of key vectors that the shop named at length on its server";
    const std::string path = folder.Path() + "/weborder-2026-12-15-0001.zav";
    weborder::WriteFile(path, "not read");
    auto* research = new ResearchFrame(nullptr, wxID_ANY, "New research");
    FormLayout::ShowInPlace(research);
    WaitForPlacing();
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // Without a window manager no frame is drawn: the room one takes is counted.
    const wxSize frame = wxGetenv("ZAV_TEST_WM") ? wxSize() : kDecorations;
    for (const auto& [which, order] : {std::make_pair("the order's", wxString()), std::make_pair("the key vector's", wxString(path))})
    {
        const wxRect dialog = FileDialogOnScreen([research, order = order] { research->LoadWebOrder(order); });
        ASSERT_FALSE(dialog.IsEmpty()) << "no file dialog for " << which;
        EXPECT_LE(dialog.width + frame.x, screen.width) << which;
        EXPECT_LE(dialog.height + frame.y, screen.height) << which;
        EXPECT_TRUE(screen.Contains(dialog)) << which << " file dialog at " << dialog.x << "," << dialog.y << " "
                                             << dialog.width << "x" << dialog.height << " on a screen of "
                                             << screen.width << "x" << screen.height;
    }
    GB::s_fdir.clear();
    GB::s_vdir.clear();
    research->Destroy();
}
