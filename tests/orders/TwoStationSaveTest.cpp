// The order dialog's header and the research editor against what another station does to the
// order or research they show: its change of another field, of the same field, and its delete.
#include "orders/OrdersDlg.h"
#include "orders/ResearchFrame.h"
#include "tests/orders/OrdersFixture.h"
#include "tests/support/TwoStationSaves.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>

namespace
{
class TwoStationSaveTest : public OrdersFixture
{
protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        ShopFixture();
    }

    void TearDown() override
    {
        // The editors closed wait for the toolkit to delete them.
        wxTheApp->ProcessIdle();
        OrdersFixture::TearDown();
    }
};

// "Save changes?" answered Yes.
void SaveAnswered(wxWindow* window, wxWindowID button)
{
    wxTEST_DIALOG(Click(window, button), MessageShown("Save changes?", wxYES));
}
} // namespace

TEST_F(TwoStationSaveTest, ASaveWritesWhatItsUserChangedAndTellsAnotherStationsChangeOrDelete)
{
    zavtest::TwoStationSave order;
    order.window = "client order dialog";
    order.reset = "DELETE FROM orderdetails WHERE co_id = 10; DELETE FROM orders WHERE id = 10;"
                  "INSERT INTO orders (id, contacts_id, orderStatus, note, clientOrderRef)"
                  " VALUES (10, 1, 0, 'gift', 'R1');"
                  "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
                  " VALUES (10, 0, 2, 'B1', '2026-01-05', 2, 10)";
    order.table = "orders";
    order.where = "id = 10";
    order.mine = "note";
    order.theirs = "clientOrderRef";
    order.typed = "gift wrap";
    order.typedTheirs = "R2";
    order.otherMine = "collect at noon";
    order.otherTheirs = "R3";
    order.remove = "DELETE FROM orderdetails WHERE co_id = 10; DELETE FROM orders WHERE id = 10";
    order.openWindow = [](wxWindow* parent) {
        auto* dialog = new OrdersDlg(parent, wxID_ANY, "Client order 0010", nullptr, 10, OrdersDlg::StoredClientOrder,
                                     false);
        zavtest::SavingWindow window = zavtest::TextFields({{"note", [dialog] { return dialog->GetTcNote(); }},
                                                            {"clientOrderRef", [dialog] { return dialog->GetTcOdref(); }}});
        window.save = [dialog] { SaveAnswered(dialog, wxID_CANCEL); };
        // Close ends the dialog once its changes are saved.
        window.open = [dialog] { return dialog->GetReturnCode() == 0; };
        window.close = [dialog] { dialog->Destroy(); };
        return window;
    };

    zavtest::TwoStationSave research;
    research.window = "research editor";
    research.reset = "DELETE FROM researches WHERE id = 7;"
                     "INSERT INTO researches (id, contacts_id, date, note, nickname)"
                     " VALUES (7, 0, '2026-03-04 14:35:00', 'first editions', 'Roe')";
    research.table = "researches";
    research.where = "id = 7";
    research.mine = "nickname";
    research.theirs = "note";
    research.typed = "Roe, J.";
    research.typedTheirs = "signed copies";
    research.otherMine = "Jane Roe";
    research.otherTheirs = "any edition";
    research.remove = "DELETE FROM researches WHERE id = 7";
    research.openWindow = [](wxWindow*) {
        auto* frame = new ResearchFrame(nullptr, wxID_ANY, "Research");
        EXPECT_TRUE(frame->LoadValues(7));
        zavtest::SavingWindow window = zavtest::TextFields({{"nickname", [frame] { return frame->GetTcNickname(); }},
                                                            {"note", [frame] { return frame->GetTcNote(); }}});
        window.save = [frame] { SaveAnswered(frame, wxID_OK); };
        // A closed editor waits for the toolkit to delete it.
        window.open = [frame] { return !wxPendingDelete.Member(frame); };
        window.close = [frame] {
            if (!wxPendingDelete.Member(frame))
                frame->Destroy();
        };
        return window;
    };

    zavtest::RunTwoStationSaves(m_frame, {order, research});
}
