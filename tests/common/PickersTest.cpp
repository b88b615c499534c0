#include "common/AddressDetailDlg.h"
#include "common/AddressSelectDlg.h"
#include "common/AddressesListCtrl.h"
#include "common/BookAuthorDlg.h"
#include "common/BookIsbnEntryDlg.h"
#include "common/DateSelectDlg.h"
#include "common/ValuesCtrls.h"
#include "tests/common/CommonFixture.h"

#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "app/ZAVCalendarCtrl.h"

using PickersTest = CommonFixture;

namespace
{
void PressEnter(wxTextCtrl* text)
{
    wxCommandEvent event(wxEVT_TEXT_ENTER, text->GetId());
    event.SetEventObject(text);
    text->ProcessWindowEvent(event);
}
} // namespace

TEST_F(PickersTest, IsbnEntryAcceptsAnIsbn10OrAnEan13WithRightCheckDigits)
{
    enum Key { Ok, Enter };
    struct Case
    {
        Key key;
        const char* typed;
        const char* isbn; // the result, "" when the entry is refused and the dialog stays open
        const char* said; // the warning of a refusal
    };
    const char* const length = "Invalid ISBN\nCheck length";
    const char* const digit = "Invalid ISBN\nThe check digit is wrong: check the number";
    const Case cases[] = {
        {Ok, "123456789X", "123456789X", ""},
        {Ok, "1234567890", "", digit},
        {Ok, "9780201633610", "0201633612", ""},
        {Ok, "9791032305690", "9791032305690", ""},
        {Ok, "123456789", "", length},
        {Enter, "123456789X", "123456789X", ""},
        {Enter, "9780201633610", "0201633612", ""},
        {Enter, "9780201633611", "", digit},
        {Enter, "97802016336", "", length},
        {Enter, "978020163361A", "", "Invalid ISBN\nOnly digits, and X as the last of ten, are allowed"},
    };
    for (const Case& c : cases)
    {
        CapturingLog::Get().Clear();
        BookIsbnEntryDlg* dialog = new BookIsbnEntryDlg(m_frame, wxID_ANY, "Enter ISBN");
        dialog->Show();
        dialog->GetTcIsbn()->ChangeValue(c.typed);
        if (c.key == Ok)
            Click(dialog, wxID_OK);
        else
            PressEnter(dialog->GetTcIsbn());

        const bool accepted = *c.isbn != '\0';
        EXPECT_EQ(dialog->IsShown(), !accepted) << c.typed;
        if (accepted)
        {
            EXPECT_EQ(dialog->GetIsbn(), c.isbn) << c.typed;
        }
        else
        {
            EXPECT_TRUE(Logged(c.said)) << c.typed << "\n" << CapturingLog::Get().Dump();
        }
        dialog->Destroy();
    }
}

TEST_F(PickersTest, IsbnEntryRefusesALowerCaseX)
{
    BookIsbnEntryDlg* dialog = new BookIsbnEntryDlg(m_frame, wxID_ANY, "Enter ISBN");
    const wxTextValidator* validator =
        static_cast<const wxTextValidator*>(dialog->GetTcIsbn()->GetValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_FALSE(validator->IsValid("x").empty());
    EXPECT_TRUE(validator->IsValid("X").empty());

    dialog->Show();
    dialog->GetTcIsbn()->ChangeValue("123456789x");
    wxTEST_DIALOG(Click(dialog, wxID_OK), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetIsbn(), "");
}

TEST_F(PickersTest, DatePickerStartsOnTodayAndFollowsTheCalendar)
{
    DateSelectDlg dialog(m_frame, wxID_ANY, "Choose date");
    EXPECT_EQ(dialog.GetDate(), wxDateTime::Today());

    const wxDateTime chosen(24, wxDateTime::May, 2010);
    dialog.GetCalendar()->SetDate(chosen);
    wxCalendarEvent event(dialog.GetCalendar(), chosen, wxEVT_CALENDAR_SEL_CHANGED);
    dialog.GetCalendar()->ProcessWindowEvent(event);
    EXPECT_EQ(dialog.GetDate(), chosen);
}

class AddressPickerTest : public PickersTest
{
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        Sql("INSERT INTO addresses (id, contacts_id, street1) VALUES (11, 9, 'Rue A'), (12, 9, 'Rue B'),"
            " (13, 8, 'Elsewhere')");
    }

    static int RowOf(AddressesListCtrl* list, int id)
    {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetId(row) == id)
                return row;
        return -1;
    }
};

TEST_F(AddressPickerTest, ActivatingARowChoosesItsAddress)
{
    AddressSelectDlg* dialog = new AddressSelectDlg(m_frame, wxID_ANY, "Select an address", 9, true);
    AddressesListCtrl* list = dialog->GetLcAddresses();
    ASSERT_EQ(list->GetItemCount(), 2);
    dialog->Show();

    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = RowOf(list, 12);
    list->ProcessWindowEvent(event);

    EXPECT_EQ(dialog->GetAddressId(), 12);
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(AddressPickerTest, LeavingWithoutChoosingGivesNoAddress)
{
    AddressSelectDlg* dialog = new AddressSelectDlg(m_frame, wxID_ANY, "Select an address", 9, true);
    dialog->Show();
    Click(dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetAddressId(), 0);
}

// Types a street into the new address dialog and confirms it.
class TypeNewAddress : public wxExpectModalBase<AddressDetailDlg, TypeNewAddress>
{
public:
    explicit TypeNewAddress(const wxString& street) : m_street(street) {}

protected:
    int OnInvoked(AddressDetailDlg* dialog) const override
    {
        dialog->GetTcStreet1()->SetValue(m_street);
        return dialog->SaveValues() ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString m_street;
};

TEST_F(AddressPickerTest, ANewAddressIsListedButNotChosen)
{
    AddressSelectDlg* dialog = new AddressSelectDlg(m_frame, wxID_ANY, "Select an address", 9, true);
    wxTEST_DIALOG(Click(dialog, 12030), TypeNewAddress("Rue C"));
    EXPECT_EQ(dialog->GetLcAddresses()->GetItemCount(), 3);
    EXPECT_EQ(dialog->GetAddressId(), 0);
    EXPECT_EQ(Value("SELECT contacts_id FROM addresses WHERE street1 = 'Rue C'"), "9");
}

class BookAuthorTest : public PickersTest
{
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        Sql("INSERT INTO books (ISBN) VALUES ('111');"
            "INSERT INTO authors (id, lastName) VALUES (1, 'Zola'), (2, 'Hugo'), (3, 'Sand');"
            "INSERT INTO authortypes (id, name, isDefault) VALUES (1, 'Author', 1), (2, 'Translator', 0);"
            "INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES ('111', 1, 1)");
    }

    BookAuthorDlg* Open(int loadedAuthor = 0)
    {
        BookAuthorDlg* dialog = new BookAuthorDlg(m_frame, wxID_ANY, "Add book author", "111");
        if (loadedAuthor != 0)
            dialog->LoadValues(loadedAuthor, &m_listAuthor);
        else
            dialog->SetListAuthorsIdPtr(&m_listAuthor);
        dialog->Show();
        return dialog;
    }

    static std::string Links()
    {
        return Value("SELECT GROUP_CONCAT(CONCAT(authors_id, ':', authortypes_id) ORDER BY authors_id)"
                     " FROM book_has_author WHERE books_ISBN = '111'");
    }

    int m_listAuthor = 0;
};

TEST_F(BookAuthorTest, NewLinkWithListUnderSetsTheListAuthorAfterTheCommit)
{
    BookAuthorDlg* dialog = Open();
    EXPECT_TRUE(dialog->GetChListUnder()->GetValue());
    SelectId(dialog->GetCbAuthors(), 2);
    Click(dialog, wxID_OK);

    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Links(), "1:1,2:1");
    EXPECT_EQ(Value("SELECT list_authors_id FROM books"), "2");
    EXPECT_EQ(m_listAuthor, 2);
}

TEST_F(BookAuthorTest, WithoutAuthorTheDialogSaysSoAndStaysOpen)
{
    BookAuthorDlg* dialog = Open();
    Click(dialog, wxID_OK);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(Logged("No author chosen\nChoose an author from the list"));
    EXPECT_EQ(Links(), "1:1");
    EXPECT_EQ(m_listAuthor, 0);
}

TEST_F(BookAuthorTest, ChangingTheAuthorOfALinkChangesThatLink)
{
    Sql("INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES ('111', 2, 1)");
    BookAuthorDlg* dialog = Open(1);
    EXPECT_FALSE(dialog->IsModified());
    SelectId(dialog->GetCbAuthors(), 3);
    SelectId(dialog->GetCbAuthorTypes(), 2);
    dialog->GetChListUnder()->SetValue(false);
    Click(dialog, wxID_OK);

    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Links(), "2:1,3:2");
    EXPECT_EQ(Value("SELECT list_authors_id FROM books"), "0");
}

TEST_F(BookAuthorTest, ALinkThatWouldRepeatAnotherIsRolledBack)
{
    Sql("INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES ('111', 2, 2)");
    struct Case
    {
        int loaded; // 0: a new link
        const char* message;
    };
    const Case cases[] = {
        {0, "Error executing SQL INSERT Query"},
        {1, "Error executing SQL UPADTE Query"},
    };
    for (const Case& c : cases)
    {
        CapturingLog::Get().Clear();
        BookAuthorDlg* dialog = Open(c.loaded);
        SelectId(dialog->GetCbAuthors(), 2);
        dialog->GetChListUnder()->SetValue(true);
        Click(dialog, wxID_OK);

        EXPECT_TRUE(dialog->IsShown()) << c.loaded;
        EXPECT_TRUE(Logged(c.message)) << c.loaded;
        EXPECT_EQ(Links(), "1:1,2:2") << c.loaded;
        EXPECT_EQ(Value("SELECT list_authors_id FROM books"), "0") << c.loaded;
        EXPECT_EQ(m_listAuthor, 0) << c.loaded;
        dialog->Destroy();
    }
}

// Another station between the dialog's read of a stored link and its OK: its change of the
// author type stays when the user changed the author, and when the user changed the type too
// it is named and shown, the next OK writing what the dialog then shows; a link or a book it
// deleted is told, nothing stored and the dialog kept as typed.
TEST_F(BookAuthorTest, ALinkSavedAfterAnotherStationsChangeOrDeleteWritesOnlyWhatTheUserChanged)
{
    Sql("INSERT INTO authortypes (id, name) VALUES (3, 'Illustrator')");
    struct Case
    {
        const char* name;
        int loaded;  // 0: a new link
        int author;  // what the user chooses
        int type;
        const char* other; // what another station does meanwhile
        const char* told;
        int shownType;     // the type the dialog shows once told; 0 when it closed
        const char* links; // once the user pressed OK again where the dialog stayed
        const char* listAuthor;
    };
    const Case cases[] = {
        {"type changed, the user changed the author", 1, 2, 1,
         "UPDATE book_has_author SET authortypes_id = 3 WHERE authors_id = 1",
         "in Author type: that change was kept", 0, "2:3", "2"},
        {"type changed by both", 1, 1, 2, "UPDATE book_has_author SET authortypes_id = 3 WHERE authors_id = 1",
         "in Author type, which you changed too: nothing was saved", 3, "1:3", "1"},
        {"link deleted", 1, 1, 2, "DELETE FROM book_has_author",
         "Author n\u00b0 0001 of book 111 was deleted at another station: your changes were not saved", 2, "", "0"},
        {"book deleted", 0, 2, 1, "DELETE FROM book_has_author; DELETE FROM books",
         "Book 111 was deleted at another station: the author was not saved", 1, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sql("DELETE FROM book_has_author; DELETE FROM books;"
            "INSERT INTO books (ISBN) VALUES ('111');"
            "INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES ('111', 1, 1)");
        m_listAuthor = 0;
        BookAuthorDlg* dialog = Open(c.loaded);
        SelectId(dialog->GetCbAuthors(), c.author);
        SelectId(dialog->GetCbAuthorTypes(), c.type);
        dialog->GetChListUnder()->SetValue(true);
        Sql(c.other);
        CapturingLog::Get().Clear();
        Click(dialog, wxID_OK);
        EXPECT_TRUE(Logged(c.told)) << CapturingLog::Get().Dump();
        EXPECT_EQ(dialog->IsShown(), c.shownType != 0);
        if (dialog->IsShown())
        {
            EXPECT_EQ(SelectedId(dialog->GetCbAuthors()), c.author);
            EXPECT_EQ(SelectedId(dialog->GetCbAuthorTypes()), c.shownType);
            EXPECT_TRUE(dialog->GetChListUnder()->GetValue());
            EXPECT_EQ(m_listAuthor, 0);
            CapturingLog::Get().Clear();
            Click(dialog, wxID_OK);
        }
        EXPECT_EQ(dialog->IsShown(), *c.links == '\0') << CapturingLog::Get().Dump();
        EXPECT_EQ(Links(), c.links);
        EXPECT_EQ(Value("SELECT list_authors_id FROM books"), c.listAuthor);
        dialog->Destroy();
    }
}
