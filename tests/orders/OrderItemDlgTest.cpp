#include "common/ValuesCtrls.h"
#include "data/ZAVTables.h"
#include "orders/OrderItemDlg.h"
#include "orders/OrderItemRow.h"
#include "tests/orders/OrdersFixture.h"
#include "tests/support/LostCommits.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class OrderItemDlgTest : public OrdersFixture
{
protected:
    // Line 100: 5 books of B1 for client order 10, from supplier `supplier`, on purchase order `po`.
    static OrderItemRow StoredLine(int supplier, int po)
    {
        ShopFixture();
        Sql("INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, quantity, price) VALUES"
            " (100, 10, " + std::to_string(po) + ", " + std::to_string(supplier) + ", 'B1', 5, 10)");
        ZAVTables tables;
        OrderItemRow line;
        EXPECT_TRUE(tables.GetOrderDetail(100, &line));
        return line;
    }

    // Opens the dialog on the line, types the quantity and presses OK; true when it closed.
    bool TypeAndOk(int type, OrderItemRow* line, const wxString& quantity, int supplierIndex = -2)
    {
        OrderItemDlg* dialog = new OrderItemDlg(m_frame, wxID_ANY, "Client order item", type, line);
        dialog->Show();
        dialog->GetTcQty()->ChangeValue(quantity);
        if (supplierIndex != -2)
            dialog->GetCbSupplier()->SetSelection(supplierIndex);
        Click(dialog, wxID_OK);
        const bool closed = !dialog->IsShown();
        dialog->Destroy();
        return closed;
    }
};
} // namespace

TEST_F(OrderItemDlgTest, OnlyAQuantityTheLineCanHoldIsAccepted)
{
    const struct
    {
        int type;
        const char* typed;
        bool accepted;
        const char* stored; // quantity of line 100 afterwards, "" when deleted
    } cases[] = {
        {7, "abc", false, "5"},   {7, "-1", false, "5"}, {7, "70000", false, "5"}, {7, "12abc", false, "5"},
        {7, "", false, "5"},      {7, "3", true, "3"},   {7, "0", true, ""},       {7, "65535", true, "65535"},
        {5, "0", false, "5"},     {5, "4", true, "5"}, // a draft line changes in memory only
    };
    for (const auto& c : cases)
    {
        zavtest::ClearAllTables();
        CapturingLog::Get().Clear();
        OrderItemRow line = StoredLine(2, 0);
        EXPECT_EQ(TypeAndOk(c.type, &line, c.typed), c.accepted) << c.typed;
        EXPECT_EQ(Value("SELECT quantity FROM orderdetails WHERE id = 100"), c.stored) << c.typed;
        const wxString refusal = wxString::Format("Invalid quantity\nType a whole number from %d to 65535",
                                                  c.type == 5 ? 1 : 0);
        EXPECT_EQ(CapturingLog::Get().ContainsAt(wxLOG_Warning, refusal), !c.accepted) << c.typed;
        if (c.type == 5 && c.accepted)
        {
            EXPECT_EQ(line.quantity, 4);
        }
    }
}

TEST_F(OrderItemDlgTest, AQuantityEditKeepsASupplierMissingFromTheEntries)
{
    Sql("INSERT INTO contacts (id, isSupplier, companyName) VALUES (5, 0, 'Former supplier')");
    OrderItemRow line = StoredLine(5, 0);
    EXPECT_TRUE(TypeAndOk(7, &line, "2"));
    EXPECT_EQ(Lines(), std::vector<std::string>{"10|0|5|2|0"});
    EXPECT_TRUE(Logged("Item update proceed successfully"));
}

TEST_F(OrderItemDlgTest, DraftLinesTakeTheChosenSupplier)
{
    ShopFixture();
    OrderItemRow line;
    line.isbn = "B1";
    line.quantity = 1;
    EXPECT_TRUE(TypeAndOk(5, &line, "2"));
    EXPECT_EQ(line.supplierId, 0);
    EXPECT_EQ(line.supplierName, "[none]");

    // The suppliers come sorted by name: "Books SA", then "Other SA".
    EXPECT_TRUE(TypeAndOk(5, &line, "2", 1));
    EXPECT_EQ(line.supplierId, 3);
    EXPECT_EQ(line.supplierName, wxString(L"Other SA (n\u00b0 0003)"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orderdetails"), "0");
}

TEST_F(OrderItemDlgTest, ARefusedSaveKeepsTheDialogOpen)
{
    OrderItemRow line = StoredLine(2, 20);
    EXPECT_FALSE(TypeAndOk(0, &line, "7")); // a line already ordered cannot grow
    EXPECT_TRUE(Logged("Line already ordered to supplier\nClient order quantity can't be increased"));
    EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Warning, "Item update process failed or has been aborted"));
    EXPECT_EQ(Lines(), std::vector<std::string>{"10|20|2|5|0"});

    CapturingLog::Get().Clear();
    EXPECT_TRUE(TypeAndOk(0, &line, "5")); // unchanged: nothing saved
    EXPECT_EQ(CapturingLog::Get().Entries().size(), 0u) << CapturingLog::Get().Dump();
}

// A stored line made smaller on a purchase order, whose OK lost its answer or its COMMIT: saved
// again while the dialog stays open, the lines end as one undisturbed OK leaves them.
TEST_F(OrderItemDlgTest, AnEditSavedAgainAfterALostAnswerIsWrittenOnce)
{
    const auto edit = [this](std::unique_ptr<zavtest::LostCommits>* lost, zavtest::CommitLoss loss) {
        zavtest::ClearAllTables();
        OrderItemRow line = StoredLine(2, 20);
        auto* dialog = new OrderItemDlg(m_frame, wxID_ANY, "Client order item", 0, &line);
        dialog->Show();
        dialog->GetTcQty()->ChangeValue("3");
        if (*lost)
            (*lost)->Arm(loss);
        // Told each time the line is written, which a repeat that finds it stored does not.
        const char* const forStock = "Line already ordered to supplier\nReminds books will be for stock";
        wxTEST_DIALOG(Click(dialog, wxID_OK), MessageShown(forStock, wxOK));
        if (dialog->IsShown() && *lost)
        {
            // Held, Cancel leaves only with the user's word.
            if (loss == zavtest::CommitLoss::AnswerLostServerDown)
            {
                wxTEST_DIALOG(Click(dialog, wxID_CANCEL), wxExpectModal<wxMessageDialog>(wxNO).Describe("Leave it?"));
                EXPECT_TRUE(dialog->IsShown());
            }
            (*lost)->Heal();
            wxTEST_DIALOG(Click(dialog, wxID_OK), MessageShown(forStock, wxOK).Optional());
        }
        EXPECT_FALSE(dialog->IsShown());
        dialog->Destroy();
        return Lines();
    };
    std::unique_ptr<zavtest::LostCommits> lost;
    const std::vector<std::string> undisturbed = edit(&lost, zavtest::CommitLoss::AnswerLost);
    lost = std::make_unique<zavtest::LostCommits>();
    for (const auto loss : {zavtest::CommitLoss::AnswerLost, zavtest::CommitLoss::AnswerLostServerDown,
                            zavtest::CommitLoss::HeldBack})
    {
        SCOPED_TRACE(zavtest::Describe(loss));
        EXPECT_EQ(edit(&lost, loss), undisturbed);
    }
    lost.reset();
}
