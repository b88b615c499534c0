// Every window of the program on a till's 1366x768 screen: it fits and lies on the screen, and
// nothing inside it gets less room than its layout asks (a squeezed layout piles labels on
// each other and hides fields). Run on a display of that size.
#include "app/AboutDlg.h"
#include "app/LoginDlg.h"
#include "app/MainFrame.h"
#include "app/OptionsDlg.h"
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BooksIds.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "common/ParamDlg.h"
#include "common/ValuesCtrls.h"
#include "data/ZAVTables.h"
#include "deliveries/CheckInBookDlg.h"
#include "deliveries/CheckInWizard.h"
#include "deliveries/DeliveriesDlg.h"
#include "mail/MailFrame.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"
#include "orders/ResearchFrame.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ExpectRun.h"
#include "till/SalesDlg.h"
#include "till/TillIds.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/wizard.h>

#include <functional>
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
