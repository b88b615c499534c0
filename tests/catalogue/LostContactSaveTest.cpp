// A contact editor's save whose COMMIT, or the server's answer to it, is lost on the way.
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "common/BookIsbnEntryDlg.h"
#include "data/UnitOfWork.h"
#include "tests/catalogue/ContactsFixture.h"
#include "tests/support/LostCommits.h"

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using zavtest::CommitLoss;

class LostContactSaveTest : public ContactsFixture
{
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        m_lost = std::make_unique<zavtest::LostCommits>();
    }

    void TearDown() override
    {
        ContactsFixture::TearDown();
        m_lost.reset();
    }

    static bool Closed(wxWindow* frame) { return frame->IsBeingDeleted() || wxPendingDelete.Member(frame); }

    // Each case starts with no editor open.
    static void CloseEditors()
    {
        const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : windows)
            if ((window->GetId() == ContactsIds::ClientEditorWindow ||
                 window->GetId() == ContactsIds::SupplierEditorWindow) &&
                !Closed(window))
                window->Destroy();
        wxTheApp->ProcessIdle();
    }

    std::unique_ptr<zavtest::LostCommits> m_lost;
};

const char kStoredDespiteLoss[] = "The contact was stored; the server's answer was lost on the way";
const char kMayBeStored[] = "The database server did not confirm the contact: it may have been stored.";
const char kNotStored[] = "the server says the contact was not stored: it can be tried again.";

struct Expected
{
    CommitLoss loss;
    const char* firstTold;
    bool repeated;          // the editor stayed open for the user to save again
    const char* repeatTold; // none when a plain save says nothing
};
const Expected kCases[] = {
    {CommitLoss::AnswerLost, kStoredDespiteLoss, false, nullptr},
    {CommitLoss::AnswerLostServerDown, kMayBeStored, true, kStoredDespiteLoss},
    {CommitLoss::HeldBack, kNotStored, true, nullptr},
};
} // namespace

// The deposit raised from 100.00 to 125.00 and saved on closing, again while the editor stays
// open: 25.00 are added once, no till is said to have changed it, and the editor closes.
TEST_F(LostContactSaveTest, ADepositSavedAgainAfterALostAnswerIsRaisedOnce)
{
    for (const Expected& e : kCases)
    {
        SCOPED_TRACE(zavtest::Describe(e.loss));
        CloseEditors();
        Sql("DELETE FROM contacts; INSERT INTO contacts (id, isClient, lastName, deposit) VALUES (1, 1, 'Rossi', 100)");
        CapturingLog::Get().Clear();
        auto* frame = new ClientDetailsFrame(nullptr, ContactsIds::ClientEditorWindow, "client");
        ClientDetailsPanel* panel = frame->GetPanel();
        panel->LoadValues(1);
        panel->GetTcDeposit()->SetValue("125");
        m_lost->Arm(e.loss);

        // A box nobody expects (a till said to have changed the deposit) fails the test.
        wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
        EXPECT_TRUE(Logged(e.firstTold)) << CapturingLog::Get().Dump();
        EXPECT_EQ(Closed(frame), !e.repeated);
        if (e.repeated)
        {
            EXPECT_EQ(panel->GetTcDeposit()->GetValue(), "125") << "what was typed stays";
            if (e.loss == CommitLoss::AnswerLostServerDown)
            {
                // Saved again while the server still cannot tell: told again, still open.
                EXPECT_TRUE(Logged(HoldNote())) << CapturingLog::Get().Dump();
                CapturingLog::Get().Clear();
                wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
                EXPECT_TRUE(Logged(kMayBeStored)) << CapturingLog::Get().Dump();
                EXPECT_TRUE(Logged(HoldNote())) << CapturingLog::Get().Dump();
                EXPECT_FALSE(Closed(frame));
            }
            m_lost->Heal();
            if (e.loss == CommitLoss::AnswerLostServerDown)
            {
                // Until the repeat, the form keeps what was tried: a later edit could never
                // be stored by a save that finds the earlier one stored.
                frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
                for (wxWindow* locked : {static_cast<wxWindow*>(panel->GetTcDeposit()),
                                         static_cast<wxWindow*>(panel->GetTcNote()),
                                         panel->FindWindow(ContactsIds::AddAddress)})
                {
                    EXPECT_FALSE(locked->IsEnabled()) << locked->GetId();
                }
                panel->GetTcDeposit()->SetValue("150");
            }
            CapturingLog::Get().Clear();
            wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes again?"));
            EXPECT_TRUE(Closed(frame));
            EXPECT_TRUE(e.repeatTold == nullptr || Logged(e.repeatTold)) << CapturingLog::Get().Dump();
        }
        EXPECT_EQ(Value("SELECT deposit FROM contacts WHERE id = 1"), "125.00");
    }
}

// A new contact saved again after a lost answer is one row, and the editor goes on with the
// contact its earlier save made.
TEST_F(LostContactSaveTest, ANewContactSavedAgainIsOneRowAndTheEditorHasItsNumber)
{
    for (const Expected& e : kCases)
    {
        SCOPED_TRACE(zavtest::Describe(e.loss));
        CloseEditors();
        Sql("DELETE FROM contacts");
        CapturingLog::Get().Clear();
        // Holding a book for a new client saves it first, then asks for the book.
        auto* frame = new ClientDetailsFrame(nullptr, ContactsIds::ClientEditorWindow, "client");
        ClientDetailsPanel* client = frame->GetPanel();
        client->GetTcLastname()->SetValue("Favre");
        m_lost->Arm(e.loss);
        if (e.repeated)
        {
            wxTEST_DIALOG(Click(client, ContactsIds::AddReserve), wxExpectModal<wxMessageDialog>(wxYES));
            EXPECT_TRUE(Logged(e.firstTold)) << CapturingLog::Get().Dump();
            EXPECT_EQ(client->GetContactId(), 0);
            m_lost->Heal();
            CapturingLog::Get().Clear();
        }
        wxTEST_DIALOG(Click(client, ContactsIds::AddReserve), wxExpectModal<wxMessageDialog>(wxYES),
                      wxExpectDismissableModal<BookIsbnEntryDlg>(wxID_CANCEL));
        const char* told = e.repeated ? e.repeatTold : e.firstTold;
        EXPECT_TRUE(told == nullptr || Logged(told)) << CapturingLog::Get().Dump();
        EXPECT_EQ(Value("SELECT COUNT(*) FROM contacts"), "1");
        const int id = std::stoi("0" + Value("SELECT MAX(id) FROM contacts"));
        EXPECT_EQ(client->GetContactId(), id);
        EXPECT_EQ(frame->GetLabel(), wxString::Format(wxString::FromUTF8("Client n\u00b0 %04d"), id));
        EXPECT_EQ(client->GetTcLastname()->GetValue(), "Favre") << "reloaded from the stored client";

        // A later change is written to that client.
        client->GetTcNote()->SetValue("regular");
        ASSERT_TRUE(client->SaveValues());
        EXPECT_EQ(Value("SELECT CONCAT_WS('|', COUNT(*), MAX(note)) FROM contacts"), "1|regular");
    }

    // The supplier editor saves through the same unit.
    CloseEditors();
    Sql("DELETE FROM contacts");
    auto* frame = new SupplierDetailsFrame(nullptr, ContactsIds::SupplierEditorWindow, "supplier");
    SupplierDetailsPanel* supplier = frame->GetPanel();
    supplier->GetTcCompanyname()->SetValue("Paper SA");
    m_lost->Arm(CommitLoss::AnswerLostServerDown);
    EXPECT_FALSE(supplier->SaveValues());
    m_lost->Heal();
    CapturingLog::Get().Clear();
    ASSERT_TRUE(supplier->SaveValues());
    EXPECT_TRUE(Logged(kStoredDespiteLoss)) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM contacts"), "1");
    EXPECT_EQ(std::to_string(supplier->GetContactId()), Value("SELECT id FROM contacts"));
}
