#include "app/GB.h"
#include "common/AddressDetailDlg.h"
#include "common/AddressPhoneStore.h"
#include "common/AddressesListCtrl.h"
#include "common/ContactDetailsPanel.h"
#include "common/ContactRules.h"
#include "common/ContactsListCtrl.h"
#include "common/PhoneDetailDlg.h"
#include "common/PhonesListCtrl.h"
#include "common/ValuesCtrls.h"
#include "data/UnitOfWork.h"
#include "mail/MailFrame.h"
#include "mail/MailTemplateSelectDlg.h"
#include "tests/common/CommonFixture.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// A contacts list filled by hand, as the clients and suppliers lists fill theirs.
class TestContactsList : public ContactsListCtrl
{
public:
    explicit TestContactsList(wxWindow* parent) : ContactsListCtrl(parent, wxID_ANY, "the contacts")
    {
        AllocColumns(2);
        AddColumn(0, "Status", -20);
        AddColumn(1, "Id", 20);
    }

    void Add(const ContactRow& row)
    {
        m_rows.Add(row);
        SetItemCount(static_cast<long>(m_rows.GetCount()));
    }
};

ContactRow Contact(int id, int flags, const wxString& email = "", bool noPublicity = false)
{
    ContactRow row;
    row.id = id;
    row.flags = flags;
    row.SetText(ContactRow::Email, email);
    row.noPublicity = noPublicity;
    return row;
}

// Answers a message box after checking its question.
class Answer : public wxExpectModalBase<wxMessageDialog, Answer>
{
public:
    Answer(const wxString& question, int answer) : m_question(question), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_question);
        return m_answer;
    }

private:
    wxString m_question;
    int m_answer;
};

// Ends the template chooser with the given code, nothing chosen.
class EndChooser : public wxExpectModalBase<MailTemplateSelectDlg, EndChooser>
{
public:
    explicit EndChooser(int code) : m_code(code) {}

protected:
    int OnInvoked(MailTemplateSelectDlg*) const override { return m_code; }

private:
    int m_code;
};

// An editor panel reduced to its e-mail field.
class MailPanel : public ContactDetailsPanel
{
public:
    explicit MailPanel(wxWindow* parent) : ContactDetailsPanel(parent, wxID_ANY)
    {
        m_email = new wxTextCtrl(this, wxID_ANY);
        m_client = true;
    }

    wxTextCtrl* GetTcEmail() override { return m_email; }

    wxTextCtrl* m_email;
};

// The composer a window opened, if any.
MailFrame* ComposerOf(wxWindow* parent)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (MailFrame* composer = dynamic_cast<MailFrame*>(window))
            if (composer->GetParent() == parent && !composer->IsBeingDeleted())
                return composer;
    return nullptr;
}
} // namespace

using ContactsTest = CommonFixture;

TEST_F(ContactsTest, StatusIconFollowsBits2And4And8)
{
    struct Case
    {
        int flags;
        int image;
    };
    const Case cases[] = {
        {0, -1}, {2, 1}, {4, 4}, {8, 6}, {2 | 4, 2}, {2 | 8, 3}, {4 | 8, 5}, {2 | 4 | 8, 0},
        {1 | 16, -1}, // other bits are ignored
    };
    TestContactsList* list = new TestContactsList(m_frame);
    for (const Case& c : cases)
        list->Add(Contact(1, c.flags));
    for (size_t row = 0; row < std::size(cases); ++row)
        EXPECT_EQ(list->OnGetItemImage(static_cast<long>(row)), cases[row].image) << "flags " << cases[row].flags;

    const long past = static_cast<long>(std::size(cases));
    EXPECT_EQ(list->OnGetItemImage(past), -1);
    EXPECT_EQ(list->OnGetItemText(past, 1), "");
    EXPECT_EQ(list->GetId(static_cast<int>(past)), -1);
    EXPECT_EQ(list->OnGetItemText(0, 1), "0001");
}

// A row keeps its texts packed: each comes back as it was set, whatever the others hold, in a
// copy too.
TEST_F(ContactsTest, ARowKeepsEachTextApartFromTheOthers)
{
    ContactRow row;
    EXPECT_EQ(row.Text(ContactRow::Email), "");
    row.SetText(ContactRow::Phone, "021 555");
    row.SetText(ContactRow::LastName, wxString::FromUTF8("M\u00fcller \u2013 \U0001F4DA"));
    row.SetText(ContactRow::Title, "Ms");
    row.SetText(ContactRow::Phone, "");
    row.SetText(ContactRow::Note, "Call first");
    const ContactRow copy = row;
    row.SetText(ContactRow::Note, "changed");
    const struct
    {
        ContactRow::Field field;
        wxString text;
    } kept[] = {
        {ContactRow::Title, "Ms"},
        {ContactRow::LastName, wxString::FromUTF8("M\u00fcller \u2013 \U0001F4DA")},
        {ContactRow::FirstName, ""},
        {ContactRow::Note, "Call first"},
        {ContactRow::Phone, ""},
    };
    for (const auto& k : kept)
        EXPECT_EQ(copy.Text(k.field), k.text) << k.field;
    EXPECT_EQ(row.Text(ContactRow::Note), "changed");
    EXPECT_EQ(row.Text(ContactRow::Title), "Ms");
}

// The lists sort by the texts as they always have: empty texts last, the others by their
// characters' codes.
TEST_F(ContactsTest, RowsSortByTheirTextsCharactersWithEmptyTextsLast)
{
    const struct
    {
        const char* first;
        const char* second;
        int order;
    } cases[] = {
        {"Abel", "Blanc", -1},
        {"Blanc", "Abel", 1},
        {"Blanc", "Blanc", 0},
        {"", "Abel", 1},
        {"Zorn", "", -1},
        {"", "", 0},
        {"Zorn", "\u00c9mile", -1}, // beyond ASCII after it, as a character's code says
        {"\u00e9", "\u2013", -1},      // two bytes before three
        {"\U0001F4DA", "\uFFFD", 1},   // four bytes after three
        {"Bl", "Blanc", -1},
        {"blanc", "Blanc", 1},
    };
    for (const auto& c : cases)
    {
        ContactRow first, second;
        first.SetText(ContactRow::Company, wxString::FromUTF8(c.first));
        second.SetText(ContactRow::Company, wxString::FromUTF8(c.second));
        EXPECT_EQ(ContactRow::CompareText(first, second, ContactRow::Company), c.order)
            << c.first << " / " << c.second;
    }
}

namespace
{
long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
} // namespace

// A list's rows freed among memory still in use (here a block allocated after them) go back
// to the system once the event that replaced them is over.
TEST_F(ContactsTest, AReplacedListGivesItsMemoryBack)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory aside, out of the system's reach";
#endif
    ArrayOfContactRows rows;
    for (int id = 1; id <= 200000; ++id)
    {
        ContactRow row;
        row.id = id;
        row.SetText(ContactRow::Email, wxString::Format("client%d@mail.test", id));
        rows.Add(row);
    }
    auto after = std::make_unique<char[]>(64);
    const long full = ResidentKiB();
    rows.Clear();
    wxTheApp->ProcessPendingEvents();
    const long replaced = ResidentKiB();
    // The rows took some 20 MiB; most of it is given back.
    EXPECT_LT(replaced, full - 10 * 1024) << full << " KiB with the rows, " << replaced << " KiB after";
}

TEST_F(ContactsTest, MailingSkipsEmptyUnwantedAndUnsafeAddresses)
{
    TestContactsList* list = new TestContactsList(m_frame);
    list->Add(Contact(1, 0, "a@example.org"));
    list->Add(Contact(2, 0, ""));
    list->Add(Contact(3, 0, "b@example.org", true));
    list->Add(Contact(4, 0, "c@example.org\r\nBcc: all@example.org"));

    const bool saved = GB::s_mailIncludeNoPub;
    GB::s_mailIncludeNoPub = false;
    EXPECT_EQ(list->BuildMailingList(), "a@example.org");
    GB::s_mailIncludeNoPub = true;
    EXPECT_EQ(list->BuildMailingList(), "a@example.org;b@example.org");
    // Only the selected contacts when some are selected.
    list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(list->BuildMailingList(), "b@example.org");
    GB::s_mailIncludeNoPub = saved;
}

TEST_F(ContactsTest, SendEmailOpensAMailingToTheListedContacts)
{
    TestContactsList* list = new TestContactsList(m_frame);
    list->Add(Contact(1, 0, "a@example.org"));
    list->Add(Contact(2, 0, ""));
    list->Add(Contact(3, 0, "b@example.org", true));
    const bool savedNoPub = GB::s_mailIncludeNoPub;
    const wxString savedBcc = GB::s_mailDefaultBcc;
    GB::s_mailIncludeNoPub = false;
    GB::s_mailDefaultBcc = "shop@example.org";

    wxCommandEvent sendMail(wxEVT_MENU, 9015);
    list->ProcessWindowEvent(sendMail);
    MailFrame* composer = ComposerOf(list);
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->GetTitle(), "Send mailing");
    EXPECT_TRUE(composer->IsShown());
    // The shop's own address is the visible recipient; the contacts stay hidden from each other.
    EXPECT_EQ(composer->GetTcToMail()->GetValue(), "shop@example.org");
    EXPECT_EQ(composer->GetTcBccMail()->GetValue(), "a@example.org");
    composer->Destroy();

    GB::s_mailIncludeNoPub = savedNoPub;
    GB::s_mailDefaultBcc = savedBcc;
}

TEST_F(ContactsTest, SendEmailMailsTheTypedAddressFromAChosenTemplate)
{
    MailPanel* panel = new MailPanel(m_frame);
    wxCommandEvent sendMail(wxEVT_BUTTON, 10027);

    // No address: no chooser and no composer.
    {
        wxTestingModalHook noDialogs(__FILE__, __LINE__);
        panel->OnSendMail(sendMail);
    }
    EXPECT_EQ(ComposerOf(panel), nullptr);

    panel->m_email->ChangeValue("ann@example.org");
    wxTEST_DIALOG(panel->OnSendMail(sendMail), EndChooser(wxID_CANCEL));
    EXPECT_EQ(ComposerOf(panel), nullptr) << "cancelling the chooser sends nothing";

    wxTEST_DIALOG(panel->OnSendMail(sendMail), EndChooser(wxID_OK));
    MailFrame* composer = ComposerOf(panel);
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->GetTitle(), "Send email");
    EXPECT_EQ(composer->GetTcToMail()->GetValue(), "ann@example.org");
    composer->Destroy();
}

TEST_F(ContactsTest, LabelNameJoinsTheCompanyWithoutABlank)
{
    EXPECT_EQ(ContactRules::LabelName("Anne", "Martin", "Books SA"), "Anne MartinBooks SA");
    EXPECT_EQ(ContactRules::LabelName("", "", "Books SA"), "Books SA");
    EXPECT_EQ(ContactRules::LabelName("", "Martin", ""), "Martin");
}

class AddressesTest : public CommonFixture
{
protected:
    void SetUp() override
    {
        CommonFixture::SetUp();
        Sql("INSERT INTO addresstypes (id, name) VALUES (1, 'Home');"
            "INSERT INTO places (id, place, postcode) VALUES (1, 'Geneva', '1200');"
            "INSERT INTO addresses (id, contacts_id, addresstypes_id, street1, isDefault) VALUES"
            " (1, 9, 1, 'Rue A', 0), (2, 9, 1, 'Rue B', 1), (3, 8, 1, 'Other contact', 1)");
    }

    static std::string Defaults()
    {
        return Value("SELECT GROUP_CONCAT(id ORDER BY id) FROM addresses WHERE isDefault = 1");
    }

    // One save with a key of its own, as a dialog's first OK, of `typed` as changed from `shown`
    // (the address as read; none for a new one).
    static bool SaveOnce(AddressPhoneStore::Address shown, AddressPhoneStore::Address typed)
    {
        KeyedSave save([] { return TryWords{"The save of an address", "saved again"}; });
        if (shown.id != 0)
            save.Shows(AddressPhoneStore::AddressFields().Image(shown));
        return AddressPhoneStore::SaveAddress(save, &shown, &typed);
    }
};

TEST_F(AddressesTest, TheDefaultMovesInOneTransaction)
{
    AddressesListCtrl* list = new AddressesListCtrl(m_frame, wxID_ANY);
    list->m_contactId = 9;
    list->GetValues();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->OnGetItemText(list->GetId(0) == 2 ? 0 : 1, 0), "Home *");

    AddressPhoneStore::Address first;
    ASSERT_TRUE(AddressPhoneStore::LoadAddress(1, &first).IsRead());
    AddressPhoneStore::Address typed = first;
    typed.isDefault = true;
    ASSERT_TRUE(SaveOnce(first, typed));
    EXPECT_EQ(Defaults(), "1,3");
}

// The default moves only when the user ticks it: a save of another field leaves the default
// another station chose meanwhile.
TEST_F(AddressesTest, TheDefaultAnotherStationChoseStaysUntilTheUserTicksIt)
{
    AddressDetailDlg* dialog = new AddressDetailDlg(m_frame, wxID_ANY, "Address", 9, true);
    ASSERT_TRUE(dialog->LoadValues(2));
    dialog->Show();
    ASSERT_TRUE(dialog->GetChDefault()->GetValue());
    dialog->GetTcStreet1()->SetValue("Rue B 2");
    Sql("UPDATE addresses SET isDefault = (id = 1) WHERE contacts_id = 9");
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT street1 FROM addresses WHERE id = 2"), "Rue B 2");
    EXPECT_EQ(Defaults(), "1,3");
    dialog->Destroy();

    dialog = new AddressDetailDlg(m_frame, wxID_ANY, "Address", 9, true);
    ASSERT_TRUE(dialog->LoadValues(2));
    dialog->Show();
    dialog->GetChDefault()->SetValue(true);
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Defaults(), "2,3");
    dialog->Destroy();
}

// After another station's change of the same field, the window knows the row as read again:
// a default that station gave it is not the user's to give again, and leaves alone the default
// a third station gave another row since.
TEST_F(AddressesTest, ADefaultReadAgainAfterAClashIsNotTakenFromOthers)
{
    AddressDetailDlg* dialog = new AddressDetailDlg(m_frame, wxID_ANY, "Address", 9, true);
    ASSERT_TRUE(dialog->LoadValues(1));
    dialog->Show();
    dialog->GetTcStreet1()->SetValue("Rue A 2");
    Sql("UPDATE addresses SET street1 = IF(id = 1, 'Rue A bis', street1), isDefault = (id = 1) WHERE contacts_id = 9");
    Click(dialog, wxID_OK);
    ASSERT_TRUE(dialog->IsShown());
    ASSERT_TRUE(dialog->GetChDefault()->GetValue());
    EXPECT_EQ(dialog->GetTcStreet1()->GetValue(), "Rue A bis");

    Sql("UPDATE addresses SET isDefault = 1 WHERE id = 2");
    dialog->GetTcNote()->SetValue("ring twice");
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT note FROM addresses WHERE id = 1"), "ring twice");
    EXPECT_EQ(Defaults(), "1,2,3");
    dialog->Destroy();
}

TEST_F(AddressesTest, AFailedSaveKeepsTheOldDefault)
{
    // A second address on the same street cannot be written, after the old default was cleared.
    Sql("ALTER TABLE addresses ADD UNIQUE KEY one_street (contacts_id, street1)");
    AddressPhoneStore::Address copy;
    copy.contactId = 9;
    copy.street1 = "Rue A";
    copy.isDefault = true;
    const bool saved = SaveOnce({}, copy);
    Sql("ALTER TABLE addresses DROP KEY one_street");

    EXPECT_FALSE(saved);
    EXPECT_TRUE(Logged("Error executing SQL INSERT Query"));
    EXPECT_EQ(Defaults(), "2,3");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM addresses"), "3");
}

TEST_F(AddressesTest, TextsTooLongForTheirColumnsAreRefusedNotCut)
{
    // Below the dialogs, whose fields take what their columns hold, the server refuses what
    // the column can't hold.
    AddressPhoneStore::Address address;
    address.contactId = 9;
    address.street1 = wxString('s', 256);
    EXPECT_FALSE(SaveOnce({}, address));
    address.street1 = wxString::FromUTF8("Chemin des Écoliers ") + wxString('s', 235);
    ASSERT_TRUE(SaveOnce({}, address));
    EXPECT_EQ(Value("SELECT MAX(CHAR_LENGTH(street1)) FROM addresses"), "255");
}

TEST_F(AddressesTest, ATypedPlaceMustBeOneOfTheList)
{
    AddressDetailDlg* dialog = new AddressDetailDlg(m_frame, wxID_ANY, "New address", 9, true);
    dialog->Show();
    dialog->GetTcStreet1()->ChangeValue("Rue C");
    dialog->GetCbPlaces()->SetValue("Genva");
    Click(dialog, wxID_OK);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(Logged("Unknown place 'Genva'\nChoose a place from the list or add it with the + button"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM addresses WHERE street1 = 'Rue C'"), "0");

    // Typed in full, the place is the list's.
    dialog->GetCbPlaces()->SetValue("1200 Geneva - ");
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Value("SELECT places_id FROM addresses WHERE street1 = 'Rue C'"), "1");
}

TEST_F(AddressesTest, ANewPhoneBecomesTheDefaultUnlessUnticked)
{
    Sql("INSERT INTO phones (id, contacts_id, phoneNumber, isDefault) VALUES (1, 9, '022 000', 1)");
    PhoneDetailDlg* dialog = new PhoneDetailDlg(m_frame, wxID_ANY, "New phone", 9, true);
    dialog->Show();
    dialog->GetTcNumber()->SetValue("022 111");
    EXPECT_TRUE(dialog->IsModified());
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(phoneNumber) FROM phones WHERE isDefault = 1"), "022 111");
}

TEST_F(AddressesTest, DeletingSeveralPhonesAsksOnce)
{
    Sql("INSERT INTO phones (contacts_id, phoneNumber) VALUES (9, '1'), (9, '2'), (9, '3'), (8, '4')");
    PhonesListCtrl* list = new PhonesListCtrl(m_frame, wxID_ANY);
    list->m_contactId = 9;
    list->GetValues();
    ASSERT_EQ(list->GetItemCount(), 3);
    for (long row = 0; row < 3; ++row)
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

    wxTEST_DIALOG(list->DeleteRow(), Answer("Delete all these records?", wxID_OK));
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(phoneNumber) FROM phones"), "4");
}

namespace
{
class TestContactPanel : public ContactDetailsPanel
{
public:
    explicit TestContactPanel(wxWindow* parent) : ContactDetailsPanel(parent, wxID_ANY) {}

    bool SaveValues() override
    {
        m_contactId = 77;
        return true;
    }
    bool LoadValues(int contactId) override
    {
        loaded = contactId;
        return true;
    }

    int loaded = 0;
};

class CancelNewAddress : public wxExpectModalBase<AddressDetailDlg, CancelNewAddress>
{
protected:
    int OnInvoked(AddressDetailDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "New address");
        return wxID_CANCEL;
    }
};
} // namespace

TEST_F(ContactsTest, AddingToANewContactSavesItFirst)
{
    TestContactPanel* panel = new TestContactPanel(m_frame);
    wxCommandEvent event(wxEVT_BUTTON);

    wxTEST_DIALOG(panel->OnAddAddress(event), Answer("Save changes?", wxID_NO));
    EXPECT_EQ(panel->GetContactId(), 0);
    EXPECT_FALSE(panel->IsModified());

    wxTEST_DIALOG(panel->OnAddAddress(event), Answer("Save changes?", wxID_YES), CancelNewAddress());
    EXPECT_EQ(panel->GetContactId(), 77);
    EXPECT_EQ(panel->loaded, 77);
    EXPECT_FALSE(panel->IsModified()) << "what is shown is what is stored";
}

TEST_F(ContactsTest, TheEmailButtonsDoNotMarkTheContactModified)
{
    for (int id : {10027, 10077, 10001})
    {
        TestContactPanel* panel = new TestContactPanel(m_frame);
        wxCommandEvent event(wxEVT_BUTTON, id);
        panel->OnModify(event);
        EXPECT_EQ(panel->IsModified(), id == 10001) << id;
    }
}
