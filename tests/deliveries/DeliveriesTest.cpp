// The deliveries list, the claims list and the delivery dialog on the real server.
#include "common/ValuesCtrls.h"
#include "deliveries/DeliveriesDlg.h"
#include "deliveries/DeliveriesIds.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "orders/DisplayListDlg.h"
#include "orders/ResearchIds.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/Stations.h"
#include "tests/support/TwoStationSaves.h"
#include "tests/deliveries/DeliveriesFixture.h"

#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
class DeliveriesTest : public DeliveriesFixture
{
protected:
    void SetUp() override
    {
        DeliveriesFixture::SetUp();
        // 5: 1 line of 3 books invoiced, 1 line of 3 checked in; 6: 10 books invoiced, lines
        // unknown, 4 checked in; 7: its supplier is gone; 8: complete.
        zavtest::ExecSql(
            "INSERT INTO contacts (id, isSupplier, firstName, lastName, companyName) VALUES"
            " (2, 1, '', '', 'Books SA'), (12, 1, 'Eve', 'Stone', 'Press');"
            "INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines, deliveryStatus)"
            " VALUES (5, 2, '2026-12-10', 'INV-1', 3, 1, 0), (6, 12, '2026-12-01', 'B7', 10, 0, 0),"
            " (7, 40, '2026-12-05', '', 0, 2, 0), (8, 2, '2026-11-01', 'OLD', 1, 1, 1);"
            "INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity, notInvoicedQty) VALUES"
            " (5, '2070360024', 3, 1), (6, '2080700006', 4, 0);"
            "INSERT INTO delivery_has_order (deliveries_id, orders_id) VALUES (5, 20), (6, 20);"
            "INSERT INTO claims (deliveries_id, ISBN, title, quantity, claim) VALUES"
            " (5, '2080700006', 'B', 1, 'Missing'), (5, '2070360024', 'A', 2, 'Damaged'), (6, '1', '', 1, 'x')");
    }

    static std::vector<wxString> Row(const wxListCtrl& list, long row)
    {
        std::vector<wxString> cells;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            cells.push_back(list.GetItemText(row, column));
        return cells;
    }
};
} // namespace

TEST_F(DeliveriesTest, ListShowsOpenDeliveriesWithWhatIsLeftToCheckIn)
{
    auto* list = new DeliveriesListCtrl(m_frame, wxID_ANY);
    list->SetDeliveriesType(0);
    list->GetValues();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(Row(*list, 0), (std::vector<wxString>{"0005", "0002", wxString(L"Books SA (n\u00b0 0002)"),
                                                    "10-12-2026", "INV-1", "0", "0"}));
    EXPECT_EQ(Row(*list, 1), (std::vector<wxString>{"0006", "0012", wxString(L"Eve StonePress (n\u00b0 0012)"),
                                                    "01-12-2026", "B7", "[unknown]", "6"}));
    EXPECT_EQ(Row(*list, 2)[2], "[stock]");
    EXPECT_EQ(Row(*list, 2)[6], "[unknown]");
    EXPECT_EQ(list->OnGetItemText(3, 0), "");
    EXPECT_EQ(list->GetId(3), -1);

    // Sorted by date, also after a reload.
    list->Sort(3);
    list->GetValues();
    EXPECT_EQ(list->GetId(0) * 100 + list->GetId(1) * 10 + list->GetId(2), 675);
}

TEST_F(DeliveriesTest, DeletingDeliveriesRemovesTheirClaimsAndLinks)
{
    auto* list = new DeliveriesListCtrl(m_frame, wxID_ANY);
    list->SetDeliveriesType(0);
    list->GetValues();
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(list->DeleteRow(), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM deliveries"), "4");

    wxTEST_DIALOG(list->DeleteRow(), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Delete all these records?"));
    EXPECT_EQ(zavtest::QueryRows("SELECT id FROM deliveries ORDER BY id"), (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM claims") + Value("SELECT COUNT(*) FROM delivery_has_book") +
                  Value("SELECT COUNT(*) FROM delivery_has_order"),
              "000");
    EXPECT_EQ(list->GetItemCount(), 1);
}

TEST_F(DeliveriesTest, ADeliveryThatCannotBeDeletedKeepsItsClaimsAndLinks)
{
    zavtest::ExecSql("CREATE TRIGGER refuse BEFORE DELETE ON deliveries FOR EACH ROW"
                     " IF OLD.id = 6 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    auto* list = new DeliveriesListCtrl(m_frame, wxID_ANY);
    list->SetDeliveriesType(0);
    list->GetValues();
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(list->DeleteRow(), wxExpectModal<wxMessageDialog>(wxID_OK));
    zavtest::ExecSql("DROP TRIGGER refuse");

    EXPECT_TRUE(CapturingLog::Get().Contains("Error executing SQL DELETE Query"));
    // Delivery 5 went whole; delivery 6 stays whole, its claim and links included.
    EXPECT_EQ(zavtest::QueryRows("SELECT id FROM deliveries ORDER BY id"), (std::vector<std::string>{"6", "7", "8"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT CONCAT('c', deliveries_id) FROM claims UNION ALL"
                                 " SELECT CONCAT('b', deliveries_id) FROM delivery_has_book UNION ALL"
                                 " SELECT CONCAT('o', deliveries_id) FROM delivery_has_order"),
              (std::vector<std::string>{"c6", "b6", "o6"}));
}

TEST_F(DeliveriesTest, ClaimsLoadSortedByIsbnWithoutDuplicates)
{
    auto* claims = new ClaimsListCtrl(m_frame, wxID_ANY);
    claims->m_deliveryId = 5;
    claims->GetValues();
    claims->GetValues();
    ASSERT_EQ(claims->GetItemCount(), 2);
    EXPECT_EQ(Row(*claims, 0), (std::vector<wxString>{"2070360024", "A", "2", "Damaged"}));
    EXPECT_EQ(Row(*claims, 1)[3], "Missing");
}

TEST_F(DeliveriesTest, DialogLoadsTheDeliveryAndWhatWasCheckedIn)
{
    auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 5);
    EXPECT_FALSE(dlg->IsModified());
    EXPECT_EQ(dlg->GetSupplierId(), 2);
    EXPECT_EQ(dlg->GetTcDay()->GetValue() + dlg->GetTcMonth()->GetValue() + dlg->GetTcYear()->GetValue(),
              "10122026");
    EXPECT_EQ(dlg->GetTxCiLines()->GetLabel() + dlg->GetTxCiQty()->GetLabel() + dlg->GetTxCiNinv()->GetLabel(),
              "131");
    EXPECT_EQ(dlg->GetLcClaims()->GetItemCount(), 2);
    dlg->Destroy();

    // A new delivery starts modified, dated today.
    dlg = new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0);
    EXPECT_TRUE(dlg->IsModified());
    EXPECT_EQ(dlg->GetTcYear()->GetValue(), wxString::Format("%04d", wxDateTime::Today().GetYear()));
    dlg->Destroy();
}

TEST_F(DeliveriesTest, DeliveredBooksListsWhatWasCheckedInForTheDeliveryOnly)
{
    // A book the catalogue no longer has is still listed, without a title.
    zavtest::ExecSql("INSERT INTO books (ISBN, title) VALUES ('2070360024', 'First book');"
                     "INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity, notInvoicedQty)"
                     " VALUES (5, '9791032305690', 0, 2)");
    auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 5);
    bool shown = false;
    wxTEST_DIALOG(zavtest::Click(dlg, ID_DLV_DELIVERED_BOOKS), ExpectRun<DisplayListDlg>([&](DisplayListDlg* books) {
                      shown = true;
                      EXPECT_EQ(books->GetTitle(), wxString::FromUTF8("Books delivered in delivery n\u00b0 0005"));
                      auto* list = dynamic_cast<wxListCtrl*>(books->FindWindow(ResearchIds::LcHistory));
                      EXPECT_TRUE(list);
                      if (!list)
                          return wxID_CANCEL;
                      std::vector<wxString> headings;
                      for (int column = 0; column < list->GetColumnCount(); ++column)
                      {
                          wxListItem heading;
                          heading.SetMask(wxLIST_MASK_TEXT);
                          list->GetColumn(column, heading);
                          headings.push_back(heading.GetText());
                      }
                      EXPECT_EQ(headings, (std::vector<wxString>{"ISBN", "Title", "Invoiced", "Not invoiced"}));
                      std::vector<std::vector<wxString>> rows;
                      for (long row = 0; row < list->GetItemCount(); ++row)
                          rows.push_back(Row(*list, row));
                      std::sort(rows.begin(), rows.end());
                      EXPECT_EQ(rows, (std::vector<std::vector<wxString>>{{"2070360024", "First book", "3", "1"},
                                                                          {"9791032305690", "", "0", "2"}}));
                      EXPECT_EQ(books->GetTxQtyValDdlg()->GetLabel(), "3")
                          << "the invoiced books, as the delivery counts them";
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(shown);
    dlg->Destroy();
}

TEST_F(DeliveriesTest, InvoiceDateFieldsShowTheirDigitsWhole)
{
    auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 5);
    const std::pair<wxTextCtrl*, const char*> fields[] = {
        {dlg->GetTcDay(), "31"}, {dlg->GetTcMonth(), "12"}, {dlg->GetTcYear(), "2026"}};
    for (const auto& [field, widest] : fields)
        EXPECT_GE(field->GetSize().x, field->GetSizeFromTextSize(field->GetTextExtent(widest).x).x) << widest;
    dlg->Destroy();
}

TEST_F(DeliveriesTest, SupplierBoxKeepsTheNumberOfALongNameInSight)
{
    const wxString name = wxString::FromUTF8("Diffusion Romande du Livre et de la Presse, département des nouveautés");
    zavtest::ExecSql("INSERT INTO contacts (id, isSupplier, firstName, lastName, companyName) VALUES"
                     " (3, 1, '', '', '" + std::string(name.utf8_str()) + "')");
    DeliveriesDlg* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0);
    dlg->Show();
    ValuesComboBox* box = dlg->GetCbSupplier();
    SelectId(box, 3);
    const auto room = [box] { return box->GetSize().x - box->GetSizeFromTextSize(0).x; };
    const wxString number = L" (n\u00b0 0003)";
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    const wxString shown = box->GetValue();
    const int mark = shown.Find(ellipsis);
    ASSERT_NE(mark, wxNOT_FOUND) << shown;
    EXPECT_EQ(shown.Mid(mark), ellipsis + number);
    EXPECT_TRUE(name.StartsWith(shown.Left(mark))) << shown;
    EXPECT_GE(mark, 20) << "as much of the name as the box has room for: " << shown;
    EXPECT_LE(box->GetTextExtent(shown).x, room()) << shown;
    EXPECT_EQ(SelectedId(box), 3);
    EXPECT_EQ(box->GetString(box->GetItem(2)), L"Books SA (n\u00b0 0002)") << "a short name stays whole";

    // Widened as far as the name needs, the box shows it whole.
    dlg->SetSize(wxSize(dlg->GetSize().x + box->GetTextExtent(name + number).x, -1));
    dlg->Layout();
    ASSERT_GE(room(), box->GetTextExtent(name + number).x);
    // GTK hands the box its new width from its main loop.
    for (int i = 0; i < 200 && box->GetValue() != name + number; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_EQ(box->GetValue(), name + number);
    EXPECT_EQ(SelectedId(box), 3);
    dlg->Destroy();

    // Shortening and lengthening the shown name is no edit of a stored delivery.
    zavtest::ExecSql("INSERT INTO deliveries (id, contacts_id, date, invoiceNumber) VALUES (9, 3, '2026-12-01', 'L1')");
    dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 9);
    dlg->Show();
    box = dlg->GetCbSupplier();
    EXPECT_NE(box->GetValue().Find(ellipsis), wxNOT_FOUND) << box->GetValue();
    dlg->SetSize(wxSize(dlg->GetSize().x + box->GetTextExtent(name + number).x, -1));
    dlg->Layout();
    for (int i = 0; i < 200 && box->GetValue() != name + number; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_EQ(box->GetValue(), name + number);
    EXPECT_FALSE(dlg->IsModified());
    dlg->Destroy();
}

TEST_F(DeliveriesTest, SavingChecksTheDateAndKeepsTheStoredSupplier)
{
    // The stored supplier 40 is no longer offered among the suppliers.
    auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 7);
    EXPECT_EQ(dlg->GetSupplierId(), 40);
    dlg->GetTcInvoice()->SetValue("X-9");
    dlg->GetTcDay()->SetValue("30");
    dlg->GetTcMonth()->SetValue("02");
    EXPECT_FALSE(dlg->SaveValues());
    EXPECT_TRUE(Logged("Invalid date\nChanges won't be saved"));
    EXPECT_EQ(Value("SELECT invoiceNumber FROM deliveries WHERE id = 7"), "");

    dlg->GetTcDay()->SetValue("28");
    ASSERT_TRUE(dlg->SaveValues());
    EXPECT_EQ(zavtest::QueryRows("SELECT contacts_id, date, invoiceNumber FROM deliveries WHERE id = 7"),
              (std::vector<std::string>{"40|2026-02-28|X-9"}));
    dlg->Destroy();

    // A new delivery gets its id from the server, and counts typed as whole numbers; a
    // refusal names the field and stores nothing.
    const std::string count = "SELECT COUNT(*) FROM deliveries";
    const std::string before = Value(count);
    dlg = new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0);
    SelectId(dlg->GetCbSupplier(), 12);
    for (const char* typed : {"7x", "70000", "-1"})
    {
        CapturingLog::Get().Clear();
        dlg->GetTcDlvqty()->SetValue(typed);
        EXPECT_FALSE(dlg->SaveValues()) << typed;
        EXPECT_TRUE(CapturingLog::Get().Contains("Invoiced quantity: ")) << typed;
    }
    dlg->GetTcDay()->SetValue("3x");
    EXPECT_FALSE(dlg->SaveValues());
    EXPECT_TRUE(Logged("Invalid date\nChanges won't be saved"));
    EXPECT_EQ(Value(count), before);
    dlg->GetTcDay()->SetValue("03");
    dlg->GetTcDlvqty()->SetValue(" 7 ");
    ASSERT_TRUE(dlg->SaveValues());
    EXPECT_GT(dlg->GetDeliveryId(), 8);
    EXPECT_EQ(Value("SELECT CONCAT(contacts_id, '|', quantity, '|', deliveryStatus) FROM deliveries WHERE id = " +
                    std::to_string(dlg->GetDeliveryId())),
              "12|7|0");
    dlg->Destroy();

    // Saved without a supplier, it is a stock delivery whose supplier is chosen later.
    dlg = new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0);
    dlg->GetCbSupplier()->SetSelection(wxNOT_FOUND);
    ASSERT_TRUE(dlg->SaveValues()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT contacts_id FROM deliveries WHERE id = " + std::to_string(dlg->GetDeliveryId())), "0");
    dlg->Destroy();
}

TEST_F(DeliveriesTest, CompletingAMatchingDeliveryOffersTheClaimsAndListsItsOrders)
{
    auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 5);
    wxCommandEvent complete(wxEVT_BUTTON, ID_DLV_COMPLETE);
    // Invoiced and delivered counts match: no question before the claims.
    wxTEST_DIALOG(dlg->GetEventHandler()->ProcessEvent(complete),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("Print claims list?"),
                  wxExpectDismissableModal<DisplayListDlg>(wxID_OK));
    EXPECT_EQ(Value("SELECT deliveryStatus FROM deliveries WHERE id = 5"), "1");
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    dlg->Destroy();

    // Counts that differ ask first; No stops before anything is written.
    dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 6);
    wxTEST_DIALOG(dlg->GetEventHandler()->ProcessEvent(complete),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("quantities differ"));
    EXPECT_EQ(Value("SELECT deliveryStatus FROM deliveries WHERE id = 6"), "0");
    dlg->Destroy();
}

// A new delivery whose OK lost the COMMIT's answer, or whose COMMIT never reached the server,
// with the server asked at once or only at the next OK: stored once under the number it
// keeps, the user told which, and the dialog closes once it is known stored.
TEST_F(DeliveriesTest, ANewDeliveryWhoseAnswerWasLostIsStoredOnceFromItsDialog)
{
    struct Case
    {
        const char* name;
        bool holdBack;
        bool downAfterLoss;
        const char* firstTold;
        bool secondFindsStored;
    };
    const char* const kStored = "The delivery was stored; the server's answer was lost on the way";
    const Case cases[] = {
        {"answer lost, asked at once", false, false, kStored, false},
        {"commit held back, asked at once", true, false,
         "the server says the delivery was not stored: it can be tried again", false},
        {"answer lost, server down until OK again", false, true, "it may have been stored", true},
        {"commit held back, server down until OK again", true, true, "it may have been stored", false},
    };
    const std::string count = "SELECT COUNT(*) FROM deliveries WHERE invoiceNumber = 'LOST-1'";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sql("DELETE FROM deliveries WHERE invoiceNumber = 'LOST-1'");
        CommitRelay relay(zavtest::TestDb().port);
        ASSERT_TRUE(relay.Started());
        zavtest::ConnectThrough(relay);
        CapturingLog::Get().Clear();

        auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0);
        SelectId(dlg->GetCbSupplier(), 12);
        dlg->GetTcInvoice()->SetValue("LOST-1");
        dlg->Show();
        if (c.holdBack)
            relay.HoldBackNextCommits(1);
        else
            relay.LoseNextCommitAnswers(1);
        relay.SetRefusing(c.downAfterLoss);
        wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
        relay.SetRefusing(false);
        EXPECT_TRUE(CapturingLog::Get().Contains(c.firstTold)) << CapturingLog::Get().Dump();
        if (c.firstTold != kStored)
        {
            EXPECT_TRUE(dlg->IsShown()) << "a save not known stored keeps the dialog open";
            EXPECT_EQ(dlg->GetDeliveryId(), 0);
            // What is typed meanwhile is saved with it, found stored or stored now.
            dlg->GetTcDlvqty()->SetValue("4");
            CapturingLog::Get().Clear();
            wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK),
                          wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
            EXPECT_FALSE(CapturingLog::Get().Contains("Record not found")) << CapturingLog::Get().Dump();
            EXPECT_EQ(Logged(kStored), c.secondFindsStored) << CapturingLog::Get().Dump();
        }
        EXPECT_FALSE(dlg->IsShown());
        EXPECT_EQ(Value(count), "1");
        EXPECT_EQ(Value("SELECT CONCAT(id, '|', quantity) FROM deliveries WHERE invoiceNumber = 'LOST-1'"),
                  std::to_string(dlg->GetDeliveryId()) + (c.firstTold == kStored ? "|0" : "|4"));
        dlg->Destroy();
        ConnectionSource::SetParameters(zavtest::TestParameters());
    }
}

// A stored delivery's edit whose answer was lost, with the server silent until OK is pressed
// again, or whose COMMIT never reached the server: the dialog stays open until the edit is
// known stored, the user is told which, and the edit is written.
TEST_F(DeliveriesTest, AStoredDeliverysEditStaysOpenUntilItIsKnownStored)
{
    struct Case
    {
        const char* name;
        bool holdBack;
        const char* firstTold;
        bool secondFindsStored;
    };
    const Case cases[] = {
        {"answer lost, server down until OK again", false, "it may have been stored", true},
        {"commit held back, asked at once", true, "the server says the delivery was not stored", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sql("UPDATE deliveries SET invoiceNumber = 'INV-1' WHERE id = 5");
        CommitRelay relay(zavtest::TestDb().port);
        ASSERT_TRUE(relay.Started());
        zavtest::ConnectThrough(relay);
        CapturingLog::Get().Clear();
        auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 5);
        dlg->Show();
        dlg->GetTcInvoice()->SetValue("INV-2");
        if (c.holdBack)
            relay.HoldBackNextCommits(1);
        else
        {
            relay.LoseNextCommitAnswers(1);
            relay.SetRefusing(true);
        }
        wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
        relay.SetRefusing(false);
        EXPECT_TRUE(CapturingLog::Get().Contains(c.firstTold)) << CapturingLog::Get().Dump();
        EXPECT_TRUE(dlg->IsShown()) << "an edit not known stored keeps the dialog open";
        CapturingLog::Get().Clear();
        wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
        EXPECT_FALSE(dlg->IsShown());
        EXPECT_EQ(Logged("The delivery was stored; the server's answer was lost on the way"), c.secondFindsStored)
            << CapturingLog::Get().Dump();
        EXPECT_EQ(Value("SELECT invoiceNumber FROM deliveries WHERE id = 5"), "INV-2");
        dlg->Destroy();
        ConnectionSource::SetParameters(zavtest::TestParameters());
    }
}

// A stored delivery's edit whose answer was lost, the server silent until OK is pressed again,
// and meanwhile another station changed its invoice number: the repeat finds the edit stored
// and writes nothing of it again. What the user typed since is saved on its own, unless it is
// the very field the other station changed; either way that change is kept, and told where a save
// of what was typed since meets it.
TEST_F(DeliveriesTest, ARepeatedEditKeepsWhatAnotherStationChangedMeanwhile)
{
    struct Case
    {
        const char* name;
        int typedSince;     // the field the user changes after the try (0: none)
        const char* typed;
        bool closes;
        const char* stored; // invoice number | invoiced lines | quantity
        const char* told;
    };
    const Case cases[] = {
        {"nothing typed since", 0, "", true, "OTHER|2|3", "The delivery was stored"},
        {"quantity typed since", ID_DLV_QTY, "9", true, "OTHER|2|9", "that change was kept"},
        {"invoice typed since", ID_DLV_INVOICE, "MINE", false, "OTHER|2|3",
         "nothing was saved, so as not to write over that change"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sql("UPDATE deliveries SET invoiceNumber = 'INV-1', invoicedLines = 1, quantity = 3 WHERE id = 5");
        CommitRelay relay(zavtest::TestDb().port);
        ASSERT_TRUE(relay.Started());
        zavtest::ConnectThrough(relay);
        auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 5);
        dlg->Show();
        dlg->GetTcDlvlines()->SetValue("2");
        relay.LoseNextCommitAnswers(1);
        relay.SetRefusing(true);
        wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
        relay.SetRefusing(false);
        ASSERT_TRUE(dlg->IsShown());
        Sql("UPDATE deliveries SET invoiceNumber = 'OTHER' WHERE id = 5");
        if (c.typedSince != 0)
            static_cast<wxTextCtrl*>(dlg->FindWindow(c.typedSince))->SetValue(c.typed);
        CapturingLog::Get().Clear();
        wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
        EXPECT_TRUE(Logged("The delivery was stored; the server's answer was lost on the way"))
            << CapturingLog::Get().Dump();
        EXPECT_TRUE(Logged(c.told)) << CapturingLog::Get().Dump();
        EXPECT_EQ(dlg->IsShown(), !c.closes);
        EXPECT_EQ(Value("SELECT CONCAT(invoiceNumber, '|', invoicedLines, '|', quantity) FROM deliveries WHERE id = 5"),
                  c.stored);
        dlg->Destroy();
        ConnectionSource::SetParameters(zavtest::TestParameters());
    }
}

// The save after a repeat that found a try stored is a change of the columns the user changed,
// whatever came of that repeat: told that another station changed a field the user typed too,
// or its own change lost again and found not stored or found stored. Another station's change
// of a field the user never typed (the invoiced lines) is kept, and so is its change of the one
// the user did; what the user typed after a change that turns out stored is saved as a change
// from it.
TEST_F(DeliveriesTest, TheSaveAfterARepeatWritesOnlyTheColumnsTheUserChanged)
{
    enum class Repeat
    {
        Conflict,       // the repeat's change meets another station's, and is refused
        LostNotStored,  // the repeat's change is held back unanswered, then found not stored
        LostStored      // the repeat's change is stored unanswered, then found stored
    };
    struct Case
    {
        const char* name;
        Repeat repeat;
        const char* other;      // what another station sets after the repeat
        const char* typedLast;  // the invoice number typed before the last OK (none when null)
        const char* stored;     // invoice number | invoiced lines | quantity, after the last OK
        const char* told;       // after the last OK (nothing more when null)
    };
    const Case cases[] = {
        {"told of a conflict, OK again", Repeat::Conflict, "invoiceNumber = 'OTHER', invoicedLines = 9", nullptr,
         "OTHER|9|3", nullptr},
        {"the change lost twice, found not stored", Repeat::LostNotStored, "invoicedLines = 9", nullptr, "INV-1|9|7",
         "that change was kept"},
        {"the change lost twice, found stored, typed since", Repeat::LostStored, "invoicedLines = 9", "MINE",
         "MINE|9|7", "that change was kept"},
    };
    const std::string row = "SELECT CONCAT(invoiceNumber, '|', invoicedLines, '|', quantity) FROM deliveries WHERE id = 5";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sql("UPDATE deliveries SET invoiceNumber = 'INV-1', invoicedLines = 1, quantity = 3 WHERE id = 5");
        CommitRelay relay(zavtest::TestDb().port);
        ASSERT_TRUE(relay.Started());
        zavtest::ConnectThrough(relay);
        auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 5);
        dlg->Show();
        // The first try is stored, its answer lost, the server gone until OK is pressed again.
        dlg->GetTcDlvlines()->SetValue("2");
        relay.LoseNextCommitAnswers(1);
        relay.SetRefusing(true);
        wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
        relay.SetRefusing(false);
        ASSERT_TRUE(dlg->IsShown());
        if (c.repeat == Repeat::Conflict)
        {
            Sql(std::string("UPDATE deliveries SET ") + c.other + " WHERE id = 5");
            dlg->GetTcInvoice()->SetValue("MINE");
            wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK),
                          wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
            ASSERT_TRUE(Logged("nothing was saved, so as not to write over that change"))
                << CapturingLog::Get().Dump();
            ASSERT_TRUE(dlg->IsShown());
        }
        else
        {
            // The repeat finds the first try stored; the change typed since is lost on its way
            // too, and the server cannot be asked until OK is pressed once more.
            const bool stored = c.repeat == Repeat::LostStored;
            dlg->GetTcDlvqty()->SetValue("7");
            relay.BeforeStatement([&relay, stored](const std::string& text) {
                if (text.find("UPDATE deliveries") == std::string::npos)
                    return;
                if (stored)
                    relay.LoseNextCommitAnswers(1);
                else
                    relay.HoldBackNextCommits(1);
                relay.SetRefusing(true);
            });
            wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK),
                          wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
            relay.BeforeStatement({});
            relay.SetRefusing(false);
            ASSERT_TRUE(dlg->IsShown()) << CapturingLog::Get().Dump();
            ASSERT_EQ(Value(row), stored ? "INV-1|2|7" : "INV-1|2|3");
            Sql(std::string("UPDATE deliveries SET ") + c.other + " WHERE id = 5");
        }
        if (c.typedLast)
            dlg->GetTcInvoice()->SetValue(c.typedLast);
        CapturingLog::Get().Clear();
        wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
        EXPECT_EQ(Value(row), c.stored);
        EXPECT_FALSE(dlg->IsShown()) << CapturingLog::Get().Dump();
        if (c.told)
        {
            EXPECT_TRUE(Logged(c.told)) << CapturingLog::Get().Dump();
        }
        EXPECT_FALSE(Logged("so as not to write over that change")) << CapturingLog::Get().Dump();
        dlg->Destroy();
        ConnectionSource::SetParameters(zavtest::TestParameters());
    }
}

// A repeat refused over a field another station changed: the dialog then shows what that
// station stored and keeps what the user typed in the other fields, and the user's next OK
// writes what it shows, the other station's value typed back included. A change another
// station makes after the warning is never written over: kept and told, or, in the field the
// user types again, refused and shown in its turn.
TEST_F(DeliveriesTest, AfterItsWarningTheDialogSavesWhatItShows)
{
    struct Case
    {
        const char* name;
        const char* otherAfter; // another station's change after the warning (none when null)
        const char* typed;      // the invoice number typed before the next OK (none when null)
        const char* stored;     // invoice number | invoiced lines | quantity after that OK
        const char* told;       // after that OK (nothing of another station's change when null)
        const char* refusedShows; // the invoice number shown when that OK is refused too
    };
    const Case cases[] = {
        {"OK again", nullptr, nullptr, "OTHER|2|5", nullptr, nullptr},
        {"the other station's value typed back", nullptr, "OTHER", "OTHER|2|5", nullptr, nullptr},
        {"the user's own value typed again", nullptr, "MINE", "MINE|2|5", nullptr, nullptr},
        {"another field changed after the warning", "invoicedLines = 8", "MINE", "MINE|8|5",
         "that change was kept", nullptr},
        {"the same field changed after the warning", "invoiceNumber = 'THIRD'", "MINE", "THIRD|2|3",
         "nothing was saved, so as not to write over that change", "THIRD"},
    };
    const std::string row = "SELECT CONCAT(invoiceNumber, '|', invoicedLines, '|', quantity) FROM deliveries WHERE id = 5";
    const auto ok = [](DeliveriesDlg* dlg) {
        wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sql("UPDATE deliveries SET invoiceNumber = 'INV-1', invoicedLines = 1, quantity = 3 WHERE id = 5");
        CommitRelay relay(zavtest::TestDb().port);
        ASSERT_TRUE(relay.Started());
        zavtest::ConnectThrough(relay);
        auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 5);
        dlg->Show();
        // Stored, its answer lost, the server gone until OK is pressed again; meanwhile another
        // station changes the invoice number, and the user types it and the quantity.
        dlg->GetTcDlvlines()->SetValue("2");
        relay.LoseNextCommitAnswers(1);
        relay.SetRefusing(true);
        ok(dlg);
        relay.SetRefusing(false);
        ASSERT_TRUE(dlg->IsShown());
        Sql("UPDATE deliveries SET invoiceNumber = 'OTHER' WHERE id = 5");
        dlg->GetTcInvoice()->SetValue("MINE");
        dlg->GetTcDlvqty()->SetValue("5");
        CapturingLog::Get().Clear();
        ok(dlg);
        ASSERT_TRUE(dlg->IsShown());
        EXPECT_TRUE(Logged("nothing was saved, so as not to write over that change"))
            << CapturingLog::Get().Dump();
        EXPECT_TRUE(Logged("now shows what the other station stored")) << CapturingLog::Get().Dump();
        EXPECT_EQ(Value(row), "OTHER|2|3");
        EXPECT_EQ((dlg->GetTcInvoice()->GetValue() + "|" + dlg->GetTcDlvlines()->GetValue() + "|" +
                   dlg->GetTcDlvqty()->GetValue())
                      .ToStdString(),
                  "OTHER|2|5")
            << "the other station's invoice number, and the quantity as the user typed it";

        if (c.otherAfter)
            Sql(std::string("UPDATE deliveries SET ") + c.otherAfter + " WHERE id = 5");
        if (c.typed)
            dlg->GetTcInvoice()->SetValue(c.typed);
        CapturingLog::Get().Clear();
        ok(dlg);
        EXPECT_EQ(Value(row), c.stored);
        EXPECT_EQ(dlg->IsShown(), c.refusedShows != nullptr) << CapturingLog::Get().Dump();
        if (c.told)
        {
            EXPECT_TRUE(Logged(c.told)) << CapturingLog::Get().Dump();
        }
        else
        {
            EXPECT_FALSE(Logged("at another station")) << CapturingLog::Get().Dump();
        }
        if (c.refusedShows)
        {
            // Shown in its turn, that change is what the next OK goes on from.
            EXPECT_EQ(dlg->GetTcInvoice()->GetValue(), c.refusedShows);
            EXPECT_EQ(dlg->GetTcDlvqty()->GetValue(), "5");
            ok(dlg);
            EXPECT_EQ(Value(row), std::string(c.refusedShows) + "|2|5");
            EXPECT_FALSE(dlg->IsShown()) << CapturingLog::Get().Dump();
        }
        dlg->Destroy();
        ConnectionSource::SetParameters(zavtest::TestParameters());
    }
}

// A new delivery whose first save, by Add book, lost its answer, found stored by Add book again
// (its check-in then cancelled): the dialog reads the delivery again for the check-in, another
// station's change made by then shown, and the save after that writes only what the user typed
// since: neither that change nor one made after it is taken for the user's or written over.
TEST_F(DeliveriesTest, TheThirdSaveAfterARepeatGoesOnFromTheDeliveryAsReadAgain)
{
    CommitRelay relay(zavtest::TestDb().port);
    ASSERT_TRUE(relay.Started());
    zavtest::ConnectThrough(relay);
    auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0);
    SelectId(dlg->GetCbSupplier(), 12);
    dlg->GetTcInvoice()->SetValue("NEW-1");
    dlg->Show();
    relay.LoseNextCommitAnswers(1);
    relay.SetRefusing(true);
    wxTEST_DIALOG(zavtest::Click(dlg, ID_DLV_ADD_BOOK),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
    relay.SetRefusing(false);
    ASSERT_EQ(dlg->GetDeliveryId(), 0) << CapturingLog::Get().Dump();
    const std::string id = Value("SELECT id FROM deliveries WHERE invoiceNumber = 'NEW-1'");
    ASSERT_FALSE(id.empty());
    const std::string row = "SELECT CONCAT(invoiceNumber, '|', invoicedLines, '|', quantity) FROM deliveries WHERE id = " + id;

    // As the dialog reads the delivery again, after the repeat stored what was typed since,
    // another station changes its invoiced lines.
    dlg->GetTcDlvqty()->SetValue("4");
    bool changed = false;
    relay.BeforeStatement([&changed](const std::string& text) {
        if (changed || text.rfind("SELECT", 0) != 0 || text.find("FROM deliveries") == std::string::npos ||
            text.find("<=>") != std::string::npos)
            return;
        changed = true;
        zavtest::ExecSql("UPDATE deliveries SET invoicedLines = 6 WHERE invoiceNumber = 'NEW-1'");
    });
    wxTEST_DIALOG(zavtest::Click(dlg, ID_DLV_ADD_BOOK),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"),
                  WizardRun([](wxWizard*) { return static_cast<int>(wxID_CANCEL); }).Describe("the check-in"));
    relay.BeforeStatement({});
    ASSERT_TRUE(changed);
    ASSERT_EQ(std::to_string(dlg->GetDeliveryId()), id) << CapturingLog::Get().Dump();
    EXPECT_EQ(dlg->GetTcDlvlines()->GetValue(), "6");
    ASSERT_EQ(Value(row), "NEW-1|6|4");

    // Another station's change after the check-in, and the user's own.
    Sql("UPDATE deliveries SET quantity = 9 WHERE id = " + id);
    dlg->GetTcInvoice()->SetValue("NEW-2");
    CapturingLog::Get().Clear();
    wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
    EXPECT_FALSE(dlg->IsShown()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value(row), "NEW-2|6|9");
    EXPECT_TRUE(Logged("that change was kept")) << CapturingLog::Get().Dump();
    dlg->Destroy();
    ConnectionSource::SetParameters(zavtest::TestParameters());
}

// The delivery dialog against what another station does to the delivery it shows.
TEST_F(DeliveriesTest, ASaveWritesWhatItsUserChangedAndTellsAnotherStationsChangeOrDelete)
{
    zavtest::TwoStationSave delivery;
    delivery.window = "delivery dialog";
    delivery.reset = "DELETE FROM claims WHERE deliveries_id = 6; DELETE FROM delivery_has_book WHERE deliveries_id = 6;"
                     "DELETE FROM delivery_has_order WHERE deliveries_id = 6; DELETE FROM deliveries WHERE id = 6;"
                     "INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines,"
                     " deliveryStatus) VALUES (6, 12, '2026-12-01', 'B7', 10, 0, 0)";
    delivery.table = "deliveries";
    delivery.where = "id = 6";
    delivery.mine = "invoiceNumber";
    delivery.theirs = "quantity";
    delivery.typed = "B8";
    delivery.typedTheirs = "11";
    delivery.otherMine = "B9";
    delivery.otherTheirs = "12";
    delivery.remove = "DELETE FROM deliveries WHERE id = 6";
    delivery.openWindow = [](wxWindow* parent) {
        auto* dlg = new DeliveriesDlg(parent, wxID_ANY, "Delivery", 6);
        dlg->Show();
        zavtest::SavingWindow window = zavtest::TextFields({{"invoiceNumber", [dlg] { return dlg->GetTcInvoice(); }},
                                                            {"quantity", [dlg] { return dlg->GetTcDlvqty(); }}});
        window.save = [dlg] {
            wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK),
                          wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
        };
        window.open = [dlg] { return dlg->IsShown(); };
        window.close = [dlg] { dlg->Destroy(); };
        return window;
    };
    zavtest::RunTwoStationSaves(m_frame, {delivery});
}

// A new delivery whose first answer was lost, found stored by the repeat, but the stored
// delivery's number does not reach the dialog (its connection lost as the number is read): the
// dialog holds the delivery as maybe stored, and the next OK reads its number, never storing a
// second delivery.
TEST_F(DeliveriesTest, ANewDeliveryFoundStoredWhoseNumberCannotBeReadIsNeverStoredAgain)
{
    CommitRelay relay(zavtest::TestDb().port);
    ASSERT_TRUE(relay.Started());
    zavtest::ConnectThrough(relay);
    auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0);
    SelectId(dlg->GetCbSupplier(), 12);
    dlg->GetTcInvoice()->SetValue("LOST-2");
    dlg->Show();
    const auto ok = [dlg] {
        wxTEST_DIALOG(zavtest::Click(dlg, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
    };
    relay.LoseNextCommitAnswers(1);
    relay.SetRefusing(true);
    ok();
    relay.SetRefusing(false);
    ASSERT_TRUE(dlg->IsShown());
    const std::string id = Value("SELECT id FROM deliveries WHERE invoiceNumber = 'LOST-2'");
    ASSERT_FALSE(id.empty());

    const std::string station = std::string(zavtest::TestParameters().user.utf8_str());
    bool cut = false;
    relay.BeforeStatement([&cut, station](const std::string& text) {
        // The repeat's own read of the number, not the look that asks whether it was stored.
        if (cut || text.find("SELECT recordId FROM doneactions") == std::string::npos ||
            text.find("LOCK IN SHARE MODE") != std::string::npos)
            return;
        cut = true;
        for (const std::string& connection :
             zavtest::QueryRows("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = '" + station + "'"))
            zavtest::ExecSql("KILL CONNECTION " + connection);
    });
    CapturingLog::Get().Clear();
    ok();
    relay.BeforeStatement({});
    ASSERT_TRUE(cut);
    EXPECT_FALSE(Logged("The delivery was stored; the server's answer was lost on the way")) << CapturingLog::Get().Dump();
    EXPECT_TRUE(CapturingLog::Get().Contains("but what it made could not be read")) << CapturingLog::Get().Dump();
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(dlg->GetDeliveryId(), 0);

    CapturingLog::Get().Clear();
    ok();
    EXPECT_FALSE(dlg->IsShown()) << CapturingLog::Get().Dump();
    EXPECT_EQ(std::to_string(dlg->GetDeliveryId()), id);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM deliveries WHERE invoiceNumber = 'LOST-2'"), "1");
    dlg->Destroy();
    ConnectionSource::SetParameters(zavtest::TestParameters());
}
