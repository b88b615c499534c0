// The check-in's pages and the delivery dialog with the database server silent at what they
// read (frozen with SIGSTOP): a label is never decided on, stored with the run or printed
// without the address that could not be read, an order that could not be looked for is not
// taken for none, and a delivery is not completed on counts that could not be read.
// The test's database lives on a server of its own, so that freezing it holds no other test
// program.
#include "deliveries/CheckInPages.h"
#include "deliveries/DeliveriesDlg.h"
#include "deliveries/DeliveriesIds.h"
#include "orders/DisplayListDlg.h"
#include "tests/deliveries/DeliveriesFixture.h"
#include "tests/support/FrozenServer.h"
#include "tests/support/NoDialogs.h"

#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

namespace
{
void Next(wxWizard* wizard)
{
    wxCommandEvent event(wxEVT_BUTTON, wxID_FORWARD);
    event.SetEventObject(wizard->FindWindow(wxID_FORWARD));
    wizard->GetEventHandler()->ProcessEvent(event);
}

template <class P>
P* Shown(wxWizard* wizard)
{
    return dynamic_cast<P*>(wizard->GetCurrentPage());
}

class UnreadLabelTest : public zavtest::FrozenServerFixture<DeliveriesFixture>
{
protected:
    static void SetUpTestSuite() { Start("unread-label-server"); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrozenServerFixture::SetUp());
        ShopFixture();
        // A dialog that no wxTEST_DIALOG expects fails the test instead of waiting for a user.
        m_noDialogs = std::make_unique<zavtest::NoDialogs>(__FILE__, __LINE__);
    }

    void TearDown() override
    {
        m_noDialogs.reset();
        FrozenServerFixture::TearDown();
    }

    std::unique_ptr<zavtest::NoDialogs> m_noDialogs;

    void RunToTheLabel(bool silentAtNext);

    static bool IsAddressRead(const std::string& text)
    {
        return text.find("countries.name") != std::string::npos && text.find("addresses") != std::string::npos;
    }
};
} // namespace

// The ordered book's label to be sent to the client, the server silent as the page reads the
// order's shipping address: the user is told, and Next reads it again. Still silent, the page
// stays, naming the address, and nothing is stored; answering again, the label takes the
// address and the run is stored.
void UnreadLabelTest::RunToTheLabel(bool silentAtNext)
{
    zavtest::FreezingRelay relay;
    ASSERT_TRUE(relay.Started());
    wxString street;
    const auto steps = [&](wxWizard* wizard) -> int {
        CheckIn1Page* isbn = Shown<CheckIn1Page>(wizard);
        if (!isbn)
            return wxID_CANCEL;
        isbn->GetTcIsbn()->SetValue(kIsbn);
        Next(wizard);
        Next(wizard);
        CheckIn4Page* purchase = Shown<CheckIn4Page>(wizard);
        EXPECT_TRUE(purchase);
        if (!purchase || purchase->GetRowCount() != 2)
            return wxID_CANCEL;
        purchase->GetRow(0)->GetTcQty()->SetValue("2");
        Next(wizard);
        Next(wizard);
        CheckIn5Page* label = Shown<CheckIn5Page>(wizard);
        EXPECT_TRUE(label);
        if (!label)
            return wxID_CANCEL;
        relay.FreezeAt(IsAddressRead);
        label->GetRbLabel()->SetSelection(1);
        wxCommandEvent choose(wxEVT_RADIOBOX, label->GetRbLabel()->GetId());
        choose.SetInt(1);
        choose.SetEventObject(label->GetRbLabel());
        label->GetRbLabel()->GetEventHandler()->ProcessEvent(choose);
        relay.Thaw();
        wxLog::FlushActive();
        EXPECT_TRUE(CapturingLog::Get().Contains("The client's address could not be read"))
            << CapturingLog::Get().Dump();
        if (silentAtNext)
            relay.FreezeAt(IsAddressRead);
        Next(wizard);
        relay.Thaw();
        street = label->GetTcStreet(0)->GetValue();
        return wizard->GetCurrentPage() == nullptr ? wxID_OK : wxID_CANCEL;
    };
    DeliveriesDlg dlg(m_frame, wxID_ANY, "Delivery", 5);
    if (silentAtNext)
    {
        wxTEST_DIALOG(dlg.CheckInWizard(false), WizardRun(steps));
    }
    else
    {
        wxTEST_DIALOG(dlg.CheckInWizard(false), WizardRun(steps),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Check-In wizard proceed successfully"));
    }
    wxLog::FlushActive();
    if (silentAtNext)
    {
        EXPECT_TRUE(CapturingLog::Get().Contains("The label was not decided on: the client's address could not "
                                                 "be read"))
            << CapturingLog::Get().Dump();
        EXPECT_EQ(Value("SELECT SUM(deliveredQuantity) FROM orderdetails"), "0");
        EXPECT_TRUE(m_labelJobs.empty());
    }
    else
    {
        EXPECT_EQ(street, "Rue Haute 4");
        EXPECT_EQ(Value("SELECT deliveredQuantity FROM orderdetails WHERE id = 100"), "2");
        EXPECT_EQ(m_labelJobs.size(), 1u);
    }
    for (const char* technical : {"Lost connection", "SQL", "mysql_"})
        EXPECT_FALSE(CapturingLog::Get().Dump().Contains(technical)) << technical;
}

TEST_F(UnreadLabelTest, AnAddressLabelIsNotDecidedOnWhileItsAddressCannotBeRead)
{
    RunToTheLabel(true);
}

TEST_F(UnreadLabelTest, AnAddressLabelTakesTheAddressReadAgainAtNext)
{
    RunToTheLabel(false);
}

// The ISBN page, the server silent as it looks for the book's open purchase-order lines: not
// known is not "ordered nowhere". The user reads what could not be read, and the book is not
// offered for an unordered check-in.
TEST_F(UnreadLabelTest, AnOrderThatCouldNotBeLookedForIsNotTakenForNone)
{
    zavtest::FreezingRelay relay;
    ASSERT_TRUE(relay.Started());
    bool unordered = true;
    const auto steps = [&](wxWizard* wizard) -> int {
        CheckIn1Page* isbn = Shown<CheckIn1Page>(wizard);
        if (!isbn)
            return wxID_CANCEL;
        isbn->GetTcIsbn()->SetValue(kIsbn);
        relay.FreezeAt([](const std::string& text) { return text.find("orderdetails, orders") != std::string::npos; });
        Next(wizard);
        relay.Thaw();
        unordered = isbn->IsUnorderedShown();
        EXPECT_EQ(Shown<CheckIn1Page>(wizard), isbn);
        return wxID_CANCEL;
    };
    DeliveriesDlg dlg(m_frame, wxID_ANY, "Delivery", 5);
    wxTEST_DIALOG(dlg.CheckInWizard(false), WizardRun(steps));
    wxLog::FlushActive();
    EXPECT_TRUE(CapturingLog::Get().Contains("The book's purchase orders could not be read: the database server did "
                                             "not answer"))
        << CapturingLog::Get().Dump();
    EXPECT_FALSE(unordered);
    EXPECT_FALSE(CapturingLog::Get().Dump().Contains("SQL"));
}

// The server silent as the page after the ISBN's reads the book: the wizard stays on the ISBN
// page and says so, rather than showing the book page with no details or the claim page with
// no title.
TEST_F(UnreadLabelTest, ABookThatCouldNotBeReadIsNotShownBlank)
{
    const struct
    {
        const char* page;
        bool claim;
        bool (*statement)(const std::string&);
    } cases[] = {
        {"book page", false,
         [](const std::string& text) { return text.find("displaycategories.name") != std::string::npos; }},
        {"claim page", true,
         [](const std::string& text) {
             return text.find("FROM books") != std::string::npos && text.find(kIsbn) != std::string::npos &&
                    text.find("JOIN") == std::string::npos;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        CapturingLog::Get().Clear();
        zavtest::FreezingRelay relay;
        ASSERT_TRUE(relay.Started());
        bool stayed = false;
        const auto steps = [&](wxWizard* wizard) -> int {
            CheckIn1Page* isbn = Shown<CheckIn1Page>(wizard);
            if (!isbn)
                return wxID_CANCEL;
            isbn->GetTcIsbn()->SetValue(kIsbn);
            relay.FreezeAt(c.statement);
            Next(wizard);
            relay.Thaw();
            stayed = Shown<CheckIn1Page>(wizard) == isbn;
            return wxID_CANCEL;
        };
        DeliveriesDlg dlg(m_frame, wxID_ANY, "Delivery", 5);
        wxTEST_DIALOG(dlg.CheckInWizard(c.claim), WizardRun(steps));
        wxLog::FlushActive();
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(CapturingLog::Get().Contains(wxString("The book ISBN '") + kIsbn +
                                                 "' could not be read: the database server did not answer"))
            << CapturingLog::Get().Dump();
        for (const char* technical : {"Lost connection", "SQL", "mysql_"})
            EXPECT_FALSE(CapturingLog::Get().Dump().Contains(technical)) << technical;
    }
}

// The delivery's checked-in counts, the server silent as they are read: the dialog shows them
// "not known", whole. Delivery complete compares nothing with them: it reads them again,
// refuses while they still cannot be read, and once read goes on as with counts that match.
TEST_F(UnreadLabelTest, DeliveryCompleteWaitsForItsCountsToBeRead)
{
    Sql("INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity, notInvoicedQty)"
        " VALUES (5, '2070360024', 3, 0)");
    const std::string status = "SELECT deliveryStatus FROM deliveries WHERE id = 5";
    const auto countsRead = [](const std::string& text) {
        return text.find("delivery_has_book") != std::string::npos;
    };
    zavtest::FreezingRelay relay;
    ASSERT_TRUE(relay.Started());
    relay.FreezeAt(countsRead);
    auto* dlg = new DeliveriesDlg(m_frame, wxID_ANY, wxString::FromUTF8("Delivery n\u00b0 0005"), 5);
    relay.Thaw();
    ASSERT_TRUE(relay.Froze());
    ASSERT_TRUE(dlg->IsRead());
    dlg->Show();
    dlg->Layout();
    wxStaticText* const counts[] = {dlg->GetTxCiLines(), dlg->GetTxCiQty(), dlg->GetTxCiNinv()};
    for (wxStaticText* count : counts)
    {
        EXPECT_EQ(count->GetLabel(), "not known");
        count->InvalidateBestSize();
        EXPECT_GE(count->GetSize().x, count->GetBestSize().x) << "the text is cut";
    }

    // Still silent: refused, saying why, and nothing asked.
    wxCommandEvent complete(wxEVT_BUTTON, ID_DLV_COMPLETE);
    CapturingLog::Get().Clear();
    relay.FreezeAt(countsRead);
    dlg->GetEventHandler()->ProcessEvent(complete);
    relay.Thaw();
    wxLog::FlushActive();
    EXPECT_TRUE(relay.Froze());
    EXPECT_TRUE(Logged(wxString::FromUTF8("Delivery n\u00b0 0005 was not completed: the books checked in could not "
                                          "be read")))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Value(status), "0");
    EXPECT_TRUE(dlg->IsShown());

    // Answering again: read, they match the invoice, and the delivery is completed.
    CapturingLog::Get().Clear();
    wxTEST_DIALOG(dlg->GetEventHandler()->ProcessEvent(complete),
                  wxExpectDismissableModal<DisplayListDlg>(wxID_OK).Describe("the delivery's orders"));
    EXPECT_EQ(Value(status), "1") << CapturingLog::Get().Dump();
    EXPECT_EQ(counts[0]->GetLabel() + "|" + counts[1]->GetLabel() + "|" + counts[2]->GetLabel(), "1|3|0");
    dlg->Destroy();
}
