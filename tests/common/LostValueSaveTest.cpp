// The value dialog's new row and a book's new author link, whose COMMIT, or the server's
// answer to it, is lost on the way: OK again stores them once and ends the dialog.
#include "common/BookAuthorDlg.h"
#include "common/ParamDlg.h"
#include "common/ValuesCtrls.h"
#include "tests/common/CommonFixture.h"
#include "tests/support/LostCommits.h"
#include "tests/support/TestDatabase.h"

#include <wx/textctrl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace
{
using zavtest::CommitLoss;

class LostValueSaveTest : public CommonFixture
{
protected:
    void SetUp() override
    {
        CommonFixture::SetUp();
        Sql("INSERT INTO vatrates (id, rate) VALUES (1, 7.6), (2, 2.5);"
            "INSERT INTO books (ISBN) VALUES ('111');"
            "INSERT INTO authors (id, lastName) VALUES (1, 'Zola'), (2, 'Hugo');"
            "INSERT INTO authortypes (id, name, isDefault) VALUES (1, 'Author', 1);"
            "INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES ('111', 1, 1)");
        m_lost = std::make_unique<zavtest::LostCommits>();
    }

    void TearDown() override
    {
        CommonFixture::TearDown();
        m_lost.reset();
    }

    std::unique_ptr<zavtest::LostCommits> m_lost;
};

struct NewRow
{
    const char* name;
    std::function<SavingDlg*(wxWindow*)> open;
    const char* stored; // what the user reads when the answer was lost
    const char* count;  // how many rows hold it
};
} // namespace

TEST_F(LostValueSaveTest, ANewValueOrAuthorLinkSavedAgainIsStoredOnceAndTheDialogEnds)
{
    const NewRow rows[] = {
        {"VAT rate",
         [](wxWindow* parent) {
             auto* dialog = new ParamValueDlg(parent, wxID_ANY, "Value", 9, 0, "", false);
             dialog->GetTcValue()->ChangeValue("3.80");
             return dialog;
         },
         "The value was stored; the server's answer was lost on the way",
         "SELECT COUNT(*) FROM vatrates WHERE rate = 3.8"},
        {"author link",
         [](wxWindow* parent) {
             auto* dialog = new BookAuthorDlg(parent, wxID_ANY, "Add book author", "111");
             SelectId(dialog->GetCbAuthors(), 2);
             return dialog;
         },
         "The book's author was stored; the server's answer was lost on the way",
         "SELECT COUNT(*) FROM book_has_author WHERE authors_id = 2"},
    };
    struct Loss
    {
        CommitLoss loss;
        bool repeated; // the dialog stays open for the user to press OK again
        bool held;     // ... holding what was tried
    };
    const Loss losses[] = {
        {CommitLoss::AnswerLost, false, false},
        {CommitLoss::AnswerLostServerDown, true, true},
        {CommitLoss::HeldBack, true, false},
    };
    for (const NewRow& row : rows)
        for (const Loss& c : losses)
        {
            SCOPED_TRACE(std::string(row.name) + ", " + zavtest::Describe(c.loss));
            Sql("DELETE FROM vatrates WHERE id > 2; DELETE FROM book_has_author WHERE authors_id = 2");
            CapturingLog::Get().Clear();
            SavingDlg* dialog = row.open(m_frame);
            dialog->Show();
            m_lost->Arm(c.loss);
            Click(dialog, wxID_OK);
            EXPECT_EQ(dialog->IsShown(), c.repeated) << CapturingLog::Get().Dump();
            EXPECT_EQ(dialog->IsHeld(), c.held);
            if (c.repeated)
            {
                m_lost->Heal();
                Click(dialog, wxID_OK);
                EXPECT_FALSE(dialog->IsShown()) << CapturingLog::Get().Dump();
            }
            EXPECT_EQ(Logged(row.stored), !c.repeated || c.held) << CapturingLog::Get().Dump();
            EXPECT_FALSE(Logged("Duplicate entry")) << CapturingLog::Get().Dump();
            EXPECT_EQ(Value(row.count), "1");
            dialog->Destroy();
        }
}

// The repeat of a new value whose answer was lost finds it stored, but the number it was
// stored under cannot be read: the dialog holds the try, and the next OK, which reads it, ends
// the dialog with the one value stored.
TEST_F(LostValueSaveTest, ANewValueFoundStoredWhoseNumberCannotBeReadIsHeldNeverStoredTwice)
{
    auto* dialog = new ParamValueDlg(m_frame, wxID_ANY, "Value", 9, 0, "", false);
    dialog->GetTcValue()->ChangeValue("3.80");
    dialog->Show();
    m_lost->Arm(CommitLoss::AnswerLostServerDown);
    Click(dialog, wxID_OK);
    ASSERT_TRUE(dialog->IsHeld()) << CapturingLog::Get().Dump();
    m_lost->Heal();

    // The read of the noted number, once the repeat's claim of its key met the stored one (the
    // look that only asks whether the key is stored locks it), loses its connection.
    const std::string station = zavtest::StationDb().user;
    std::atomic<int> cut{0};
    m_lost->Relay().BeforeStatement([&](const std::string& text) {
        if (cut > 0 || text.find("SELECT recordId FROM doneactions") == std::string::npos ||
            text.find("LOCK IN SHARE MODE") != std::string::npos)
            return;
        ++cut;
        for (const std::string& id :
             zavtest::QueryRows("SELECT id FROM information_schema.processlist WHERE user = '" + station + "'"))
            Sql("KILL " + id);
    });
    CapturingLog::Get().Clear();
    Click(dialog, wxID_OK);
    m_lost->Relay().BeforeStatement({});
    ASSERT_EQ(cut, 1);
    EXPECT_TRUE(dialog->IsShown()) << CapturingLog::Get().Dump();
    EXPECT_TRUE(dialog->IsHeld());
    EXPECT_FALSE(Logged("The value was stored; the server's answer was lost on the way")) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM vatrates WHERE rate = 3.8"), "1");

    CapturingLog::Get().Clear();
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown()) << CapturingLog::Get().Dump();
    EXPECT_TRUE(Logged("The value was stored; the server's answer was lost on the way")) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM vatrates"), "3");
    dialog->Destroy();
}
