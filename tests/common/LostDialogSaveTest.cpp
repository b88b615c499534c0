// The address, phone, author and place dialogs' OK whose COMMIT, or the server's answer to
// it, is lost on the way.
#include "common/AddressDetailDlg.h"
#include "common/AuthorsDlg.h"
#include "common/PhoneDetailDlg.h"
#include "common/PlacesDlg.h"
#include "data/UnitOfWork.h"
#include "tests/common/CommonFixture.h"
#include "common/HeldTries.h"
#include "tests/support/LostCommits.h"
#include "tests/support/TempFolder.h"

#include <wx/dir.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using zavtest::CommitLoss;

class LostDialogSaveTest : public CommonFixture
{
protected:
    void SetUp() override
    {
        CommonFixture::SetUp();
        Sql("INSERT INTO addresstypes (id, name) VALUES (1, 'Home');"
            "INSERT INTO places (id, place, postcode) VALUES (1, 'Geneva', '1200')");
        m_lost = std::make_unique<zavtest::LostCommits>();
    }

    void TearDown() override
    {
        CommonFixture::TearDown();
        m_lost.reset();
    }

    std::unique_ptr<zavtest::LostCommits> m_lost;
};

const char kStored[] = "was stored; the server's answer was lost on the way";
} // namespace

// A new address whose OK lost its answer is one row, and the dialog goes on with that row:
// a later OK writes to it rather than storing the address again.
TEST_F(LostDialogSaveTest, ANewAddressSavedAgainIsOneRowAndTheDialogHasItsNumber)
{
    struct Case
    {
        CommitLoss loss;
        bool repeated; // the dialog stays open for the user to press OK again
        bool held;     // ... holding what was tried
    };
    const Case cases[] = {
        {CommitLoss::AnswerLost, false, false},
        {CommitLoss::AnswerLostServerDown, true, true},
        {CommitLoss::HeldBack, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(zavtest::Describe(c.loss));
        Sql("DELETE FROM addresses");
        CapturingLog::Get().Clear();
        auto* dialog = new AddressDetailDlg(m_frame, wxID_ANY, "New address", 9, true);
        dialog->Show();
        dialog->GetTcStreet1()->SetValue("Rue C");
        m_lost->Arm(c.loss);
        Click(dialog, wxID_OK);
        EXPECT_EQ(dialog->IsShown(), c.repeated) << CapturingLog::Get().Dump();
        if (c.repeated)
        {
            EXPECT_EQ(dialog->GetItemId(), 0);
            EXPECT_EQ(dialog->IsHeld(), c.held);
            EXPECT_EQ(dialog->GetTcStreet1()->IsEnabled(), !c.held);
            m_lost->Heal();
            CapturingLog::Get().Clear();
            Click(dialog, wxID_OK);
            EXPECT_FALSE(dialog->IsShown());
        }
        EXPECT_EQ(Logged(kStored), !c.repeated || c.held) << CapturingLog::Get().Dump();
        EXPECT_EQ(Value("SELECT COUNT(*) FROM addresses"), "1");
        EXPECT_EQ(std::to_string(dialog->GetItemId()), Value("SELECT id FROM addresses"));

        dialog->GetTcStreet2()->SetValue("2nd floor");
        Click(dialog, wxID_OK);
        EXPECT_EQ(Value("SELECT CONCAT(COUNT(*), '|', MAX(street2)) FROM addresses"), "1|2nd floor");
        dialog->Destroy();
    }
}

namespace
{
struct SmallDialog
{
    const char* name;
    std::function<SavingDlg*(wxWindow*)> open;
    const char* count;
    const char* tried; // as the user is told of it once left
};

std::vector<SmallDialog> SmallDialogs()
{
    return {
        {"phone",
         [](wxWindow* parent) {
             auto* dialog = new PhoneDetailDlg(parent, wxID_ANY, "New phone", 9, true);
             dialog->GetTcNumber()->SetValue("022 300 00 00");
             return dialog;
         },
         "SELECT COUNT(*) FROM phones WHERE phoneNumber = '022 300 00 00'", "The new phone of Client n\u00b0 0009"},
        {"author",
         [](wxWindow* parent) {
             auto* dialog = new AuthorsValueDlg(parent, wxID_ANY, "New author");
             dialog->GetTcLastname()->SetValue("Calvino");
             return dialog;
         },
         "SELECT COUNT(*) FROM authors WHERE lastName = 'Calvino'", "The new author"},
        {"place",
         [](wxWindow* parent) {
             auto* dialog = new PlacesValueDlg(parent, wxID_ANY, "New place");
             dialog->GetTcPostcode()->SetValue("1003");
             dialog->GetTcPlace()->SetValue("Lausanne");
             return dialog;
         },
         "SELECT COUNT(*) FROM places WHERE place = 'Lausanne'", "The new place"},
        {"address",
         [](wxWindow* parent) {
             auto* dialog = new AddressDetailDlg(parent, wxID_ANY, "New address", 9, true);
             dialog->GetTcStreet1()->SetValue("Rue C");
             return dialog;
         },
         "SELECT COUNT(*) FROM addresses WHERE street1 = 'Rue C'", "The new address of Client n\u00b0 0009"},
    };
}
} // namespace

// The other small dialogs save through the same keyed OK: with the server silent until the
// repeat, each new record is stored once.
TEST_F(LostDialogSaveTest, PhonesAuthorsAndPlacesAreStoredOnceWhenOkIsPressedAgain)
{
    for (const SmallDialog& c : SmallDialogs())
    {
        SCOPED_TRACE(c.name);
        SavingDlg* dialog = c.open(m_frame);
        dialog->Show();
        m_lost->Arm(CommitLoss::AnswerLostServerDown);
        Click(dialog, wxID_OK);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_TRUE(dialog->IsHeld());
        // Cancel asks first: No keeps the dialog holding what was tried.
        wxTEST_DIALOG(Click(dialog, wxID_CANCEL), wxExpectModal<wxMessageDialog>(wxNO).Describe("Leave it?"));
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_TRUE(dialog->IsHeld());
        m_lost->Heal();
        CapturingLog::Get().Clear();
        Click(dialog, wxID_OK);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_TRUE(Logged((wxString("The ") + c.name + " " + kStored).utf8_str())) << CapturingLog::Get().Dump();
        EXPECT_EQ(Value(c.count), "1");
        dialog->Destroy();
    }
}

// A held dialog left with the user's word keeps its try on disk, and the next look tells what
// became of it; a dialog that holds nothing is left without a question.
TEST_F(LostDialogSaveTest, AHeldDialogLeftIsToldOnceTheServerAnswers)
{
    zavtest::TempFolder folder("zav-held-dialog");
    HeldTries::SetPlace(folder.Path(), "127.0.0.1:1", "shop");
    const auto records = [&folder] {
        wxArrayString names;
        wxDir::GetAllFiles(folder.Path(), &names, "*.held", wxDIR_FILES);
        return names.GetCount();
    };
    for (const SmallDialog& c : SmallDialogs())
    {
        SCOPED_TRACE(c.name);
        SavingDlg* dialog = c.open(m_frame);
        dialog->Show();
        m_lost->Arm(CommitLoss::AnswerLostServerDown);
        Click(dialog, wxID_OK);
        ASSERT_TRUE(dialog->IsHeld());
        wxTEST_DIALOG(Click(dialog, wxID_CANCEL), wxExpectModal<wxMessageDialog>(wxYES).Describe("Leave it?"));
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(records(), 1u);
        dialog->Destroy();

        m_lost->Heal();
        CapturingLog::Get().Clear();
        HeldTries::LookForLeft();
        EXPECT_TRUE(Logged((wxString(c.tried) + " was stored.").utf8_str())) << CapturingLog::Get().Dump();
        EXPECT_EQ(records(), 0u);
        EXPECT_EQ(Value(c.count), "1");
    }
    // Nothing held: Cancel closes at once (an unanswered question would fail here).
    SavingDlg* dialog = SmallDialogs().front().open(m_frame);
    dialog->Show();
    Click(dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    dialog->Destroy();
    HeldTries::SetPlace(wxString(), wxString(), wxString());
}
