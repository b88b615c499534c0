// The address, phone, author and place dialogs' OK whose COMMIT, or the server's answer to
// it, is lost on the way.
#include "common/AddressDetailDlg.h"
#include "common/AuthorsDlg.h"
#include "common/PhoneDetailDlg.h"
#include "common/PlacesDlg.h"
#include "data/UnitOfWork.h"
#include "tests/common/CommonFixture.h"
#include "tests/support/LostCommits.h"

#include <wx/textctrl.h>

#include <functional>
#include <memory>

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

// The other small dialogs save through the same keyed OK: with the server silent until the
// repeat, each new record is stored once.
TEST_F(LostDialogSaveTest, PhonesAuthorsAndPlacesAreStoredOnceWhenOkIsPressedAgain)
{
    struct Case
    {
        const char* name;
        std::function<SavingDlg*(wxWindow*)> open;
        const char* count;
    };
    const Case cases[] = {
        {"phone",
         [](wxWindow* parent) {
             auto* dialog = new PhoneDetailDlg(parent, wxID_ANY, "New phone", 9, true);
             dialog->GetTcNumber()->SetValue("022 300 00 00");
             return dialog;
         },
         "SELECT COUNT(*) FROM phones WHERE phoneNumber = '022 300 00 00'"},
        {"author",
         [](wxWindow* parent) {
             auto* dialog = new AuthorsValueDlg(parent, wxID_ANY, "New author");
             dialog->GetTcLastname()->SetValue("Calvino");
             return dialog;
         },
         "SELECT COUNT(*) FROM authors WHERE lastName = 'Calvino'"},
        {"place",
         [](wxWindow* parent) {
             auto* dialog = new PlacesValueDlg(parent, wxID_ANY, "New place");
             dialog->GetTcPostcode()->SetValue("1003");
             dialog->GetTcPlace()->SetValue("Lausanne");
             return dialog;
         },
         "SELECT COUNT(*) FROM places WHERE place = 'Lausanne'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SavingDlg* dialog = c.open(m_frame);
        dialog->Show();
        m_lost->Arm(CommitLoss::AnswerLostServerDown);
        Click(dialog, wxID_OK);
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
