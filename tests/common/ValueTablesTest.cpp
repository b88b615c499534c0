#include "common/ParamDlg.h"
#include "tests/support/MoneyLiterals.h"
#include "common/PlacesDlg.h"
#include "common/ValueEdits.h"
#include "common/ValuesCtrls.h"
#include "data/ConnectionSource.h"
#include "data/UnitOfWork.h"
#include "tests/common/CommonFixture.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
std::vector<wxString> Labels(int tableNumber, int argument = 0)
{
    ValuesBox box;
    box.SetTableNumber(tableNumber);
    box.GetValues(argument);
    std::vector<wxString> labels;
    for (const ValueRow& row : box.GetRows())
        labels.push_back(row.label);
    return labels;
}

using Labels_t = std::vector<wxString>;

// One save with a key of its own, as a dialog's first OK, of a value as read from its table.
bool SaveValueOnce(int tableNumber, int id, const wxString& text, bool isDefault)
{
    KeyedSave save([] { return TryWords{"The value", "saved again"}; });
    ValueEdits::Value shown;
    if (id != 0)
    {
        if (!ValueEdits::LoadValue(tableNumber, id, &shown).IsRead())
            return false;
        save.Shows(ValueEdits::ValueFields(tableNumber).Image(shown));
    }
    ValueEdits::Value typed;
    typed.id = id;
    typed.text = text;
    typed.isDefault = isDefault;
    return ValueEdits::SaveValue(save, tableNumber, &shown, &typed);
}
} // namespace

using ValueTablesTest = CommonFixture;

TEST_F(ValueTablesTest, DefaultsAreMarkedAndTheLastOneIsPreselected)
{
    Sql("INSERT INTO categories (id, name, isDefault) VALUES (1, 'Novels', 1), (2, 'Art books', 1),"
        " (3, 'Poetry', 0)");
    ValuesComboBox* combo = new ValuesComboBox(m_frame, wxID_ANY);
    combo->SetTableNumber(1);
    combo->GetComboValues(0);

    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(0), "Art books *");
    EXPECT_EQ(combo->GetString(1), "Novels *");
    EXPECT_EQ(combo->GetString(2), "Poetry");
    EXPECT_EQ(combo->GetSelection(), 1);
    // Only the marker goes: the name keeps its own blank.
    EXPECT_EQ(combo->GetItemValue(0), "Art books");
    EXPECT_EQ(combo->GetItemValue(2), "Poetry");
    EXPECT_EQ(combo->GetItemId(combo->GetSelection()), 1);
    EXPECT_EQ(combo->GetItem(3), 2);
    EXPECT_EQ(combo->GetItem(99), -1);

    // Outside the rows.
    for (int index : {-1, 3})
    {
        EXPECT_EQ(combo->GetItemId(index), -1);
        EXPECT_EQ(combo->GetItemValue(index), "");
        EXPECT_EQ(combo->GetItemRate(index), Rate());
        EXPECT_FALSE(combo->GetItemIsDefault(index));
    }
}

TEST_F(ValueTablesTest, SelectingNoEntryEmptiesTheShownText)
{
    for (long style : {long(wxCB_READONLY), 0L})
    {
        ValuesComboBox* combo = new ValuesComboBox(m_frame, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                   wxDefaultSize, 0, nullptr, style);
        combo->Append("Collect in shop");
        combo->Append("Send");
        combo->SetSelection(0);
        EXPECT_EQ(combo->GetValue(), "Collect in shop");
        combo->SetSelection(wxNOT_FOUND);
        EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND) << style;
        EXPECT_EQ(combo->GetValue(), "") << style;
        SelectId(combo, 99); // no such entry: stays empty
        EXPECT_EQ(combo->GetValue(), "") << style;
        combo->Destroy();
    }
}

TEST_F(ValueTablesTest, WithoutDefaultNothingIsSelected)
{
    Sql("INSERT INTO countries (id, name, isDefault) VALUES (1, 'France', 0), (2, 'Italy', 0)");
    ValuesListBox* list = new ValuesListBox(m_frame, wxID_ANY);
    list->SetTableNumber(13);
    ASSERT_TRUE(list->GetListValues(0).IsRead());
    EXPECT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
}

TEST_F(ValueTablesTest, LabelsOfEveryKindOfTable)
{
    Sql("INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 7.6, 1), (2, 2.4, 0);"
        "INSERT INTO addresstypes (id, name, supplierAddressType, isDefault) VALUES"
        " (1, 'Home', 0, 0), (2, 'Office', 1, 0);"
        "INSERT INTO countries (id, name) VALUES (1, 'Switzerland');"
        "INSERT INTO places (id, countries_id, place, postcode) VALUES (1, 1, 'Geneva', '1200'),"
        " (2, 0, 'Nowhere', '0000');"
        "INSERT INTO authors (id, lastName, firstName, note) VALUES (1, 'Zola', 'Emile', ''),"
        " (2, 'Anon', '', 'see file');"
        "INSERT INTO contacts (id, isSupplier, companyName) VALUES (42, 1, 'Books SA'),"
        " (12345, 1, 'Alpha'), (7, 0, 'A client');"
        "INSERT INTO addresses (contacts_id, places_id) VALUES (42, 1), (42, 2);"
        "INSERT INTO claims (deliveries_id, ISBN, title, quantity, claim) VALUES"
        " (5, '111', 'T', 2, 'damaged'), (5, '222', '', 1, 'missing'), (6, '333', 'X', 1, 'other')");

    struct Case
    {
        int table;
        int argument;
        Labels_t expected;
    };
    const Case cases[] = {
        {9, 0, {"2.40", "7.60 *"}},
        {3, 0, {"Home"}},
        {2, 0, {"Office"}},
        {1001, 0, {"0000 Nowhere - ", "1200 Geneva - Switzerland"}},
        {1002, 0, {"Anon !", "Zola, Emile"}},
        // A supplier with several addresses is listed once.
        {1003, 0, {L"Alpha (n\u00b0 12345)", L"Books SA (n\u00b0 0042)"}},
        {1004, 5, {"111 - T - 2 - damaged", "222 - 1 - missing"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Labels(c.table, c.argument), c.expected) << "table " << c.table;

    ValuesBox rates;
    rates.SetTableNumber(9);
    rates.GetValues(0);
    EXPECT_EQ(rates.GetItemRate(1), 7.60_pct);
    EXPECT_EQ(rates.GetItemValue(1), "7.60");
}

// Widths counted in characters, so that each case reads as what fits.
TEST(ValueLabels, ALabelTooLongForItsBoxKeepsItsNumberAndMarksTheCut)
{
    const auto characters = [](const wxString& text) { return static_cast<int>(text.length()); };
    const wxString no = L" (n\u00b0 0001)"; // 10 characters
    const wxString cut = wxString::FromUTF8("\xE2\x80\xA6");
    struct Case
    {
        const char* what;
        wxString label;
        int width;
        wxString shown;
    };
    const Case cases[] = {
        {"fits: whole", "Books SA" + no, 18, "Books SA" + no},
        {"one short: the name gives way to the mark", "Diffusion Romande" + no, 26,
         "Diffusion Roman" + cut + no},
        {"cut after a space: the mark follows the word", "Books SA" + no, 17, "Books" + cut + no},
        {"no room even for the mark: the number stays", "Books SA" + no, 5, cut + no},
        {"no number: the end gives way", "Books SA", 6, "Books" + cut},
        {"a number inside the name is no number", L"Bureau (n\u00b0 1) Livres", 12,
         L"Bureau (n\u00b0" + cut},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueLabels::FitKeepingNumber(c.label, c.width, characters), c.shown) << c.what;
}

TEST_F(ValueTablesTest, UnknownTableNumberLoadsNothing)
{
    EXPECT_TRUE(Labels(0).empty());
    EXPECT_TRUE(Logged("Error executing SQL Query"));
}

TEST_F(ValueTablesTest, NewDefaultReplacesTheOldOneOfItsKindOnly)
{
    Sql("INSERT INTO addresstypes (id, name, supplierAddressType, isDefault) VALUES"
        " (1, 'Home', 0, 1), (2, 'Office', 1, 1)");
    ASSERT_TRUE(SaveValueOnce(3, 0, "Holiday", true));
    EXPECT_EQ(Value("SELECT isDefault FROM addresstypes WHERE id = 1"), "0");
    EXPECT_EQ(Value("SELECT isDefault FROM addresstypes WHERE id = 2"), "1");
    EXPECT_EQ(Value("SELECT CONCAT(supplierAddressType, isDefault) FROM addresstypes WHERE name = 'Holiday'"), "01");

    // Without the default ticked no other row changes.
    ASSERT_TRUE(SaveValueOnce(3, 1, "Home", false));
    EXPECT_EQ(Value("SELECT isDefault FROM addresstypes WHERE name = 'Holiday'"), "1");
}

TEST_F(ValueTablesTest, ValuesAreStoredAsTheTableHoldsThem)
{
    Sql("INSERT INTO vatrates (id, rate) VALUES (1, 0)");
    const wxString full = wxString::FromUTF8("Łódź ") + wxString('a', 58);
    ASSERT_TRUE(SaveValueOnce(1, 0, full, false));
    EXPECT_EQ(Value("SELECT name FROM categories"), std::string(full.utf8_str()));
    // Too long for the column: refused whole, never cut.
    EXPECT_FALSE(SaveValueOnce(1, 0, full + "b", false));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM categories"), "1");

    ASSERT_TRUE(SaveValueOnce(9, 1, "7.60", false));
    EXPECT_EQ(Value("SELECT ROUND(rate, 2) FROM vatrates WHERE id = 1"), "7.60");
}

TEST_F(ValueTablesTest, ValuesStillInUseAreNotDeleted)
{
    struct Case
    {
        int table;
        const char* value;    // the value, id 7
        const char* referrer; // a row that uses it
    };
    const Case cases[] = {
        {1, "INSERT INTO categories (id, name) VALUES (7, 'x')", "INSERT INTO books (ISBN, categories_id) VALUES ('1', 7)"},
        {3, "INSERT INTO addresstypes (id, name) VALUES (7, 'x')", "INSERT INTO addresses (addresstypes_id) VALUES (7)"},
        {10, "INSERT INTO authortypes (id, name) VALUES (7, 'x')", "INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES ('1', 1, 7)"},
        {11, "INSERT INTO ordertreatments (id, name) VALUES (7, 'x')", "INSERT INTO orders (ordertreatments_id) VALUES (7)"},
        {13, "INSERT INTO countries (id, name) VALUES (7, 'x')", "INSERT INTO places (countries_id) VALUES (7)"},
    };
    for (const Case& c : cases)
    {
        zavtest::ClearAllTables();
        CapturingLog::Get().Clear();
        Sql(c.value);
        Sql(c.referrer);
        EXPECT_EQ(ValueEdits::DeleteValue(c.table, 7), ValueEdits::DeleteResult::InUse) << "table " << c.table;
        EXPECT_TRUE(Logged("This record can't be deleted")) << "table " << c.table;
        EXPECT_EQ(Labels(c.table).size(), 1u) << "table " << c.table;
    }

    Sql("INSERT INTO countries (id, name) VALUES (8, 'unused')");
    EXPECT_EQ(ValueEdits::DeleteValue(13, 8), ValueEdits::DeleteResult::Deleted);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM countries WHERE id = 8"), "0");
}

TEST_F(ValueTablesTest, ACheckThatCannotRunCountsAsInUse)
{
    Sql("INSERT INTO categories (id, name) VALUES (7, 'unused')");
    ConnectionSource::Clear();
    EXPECT_EQ(ValueEdits::DeleteValue(1, 7), ValueEdits::DeleteResult::InUse);
    EXPECT_TRUE(Logged("This record can't be deleted"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM categories"), "1");

    // Places and authors without a connection delete nothing and say nothing of their own.
    Sql("INSERT INTO places (id, place) VALUES (3, 'free')");
    CapturingLog::Get().Clear();
    EXPECT_EQ(ValueEdits::DeletePlace(3), ValueEdits::DeleteResult::InUse);
    EXPECT_EQ(ValueEdits::DeleteAuthor(3), ValueEdits::DeleteResult::InUse);
    EXPECT_FALSE(Logged("This record can't be deleted"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM places"), "1");
}

TEST_F(ValueTablesTest, PlacesAndAuthorsInUseAreNotDeleted)
{
    Sql("INSERT INTO places (id, place) VALUES (1, 'used'), (2, 'free');"
        "INSERT INTO addresses (places_id) VALUES (1);"
        "INSERT INTO authors (id, lastName) VALUES (1, 'linked'), (2, 'listed only');"
        "INSERT INTO book_has_author (books_ISBN, authors_id) VALUES ('1', 1);"
        "INSERT INTO books (ISBN, list_authors_id) VALUES ('2', 2)");
    EXPECT_EQ(ValueEdits::DeletePlace(1), ValueEdits::DeleteResult::InUse);
    EXPECT_EQ(ValueEdits::DeletePlace(2), ValueEdits::DeleteResult::Deleted);
    EXPECT_EQ(ValueEdits::DeleteAuthor(1), ValueEdits::DeleteResult::InUse);
    // Naming an author as a book's list author does not keep the author.
    EXPECT_EQ(ValueEdits::DeleteAuthor(2), ValueEdits::DeleteResult::Deleted);
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(id) FROM places"), "1");
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(id) FROM authors"), "1");
}

TEST_F(ValueTablesTest, ValueDialogStaysOpenUntilItsTextCanBeSaved)
{
    ParamValueDlg* dialog = new ParamValueDlg(m_frame, wxID_ANY, "Value", 1, 0, "", false);
    dialog->Show();
    Click(dialog, wxID_OK);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(Logged("Empty string not allowed"));

    dialog->GetTcValue()->ChangeValue("Poetry");
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Value("SELECT name FROM categories"), "Poetry");
}

TEST_F(ValueTablesTest, AVatRateTypedWrongLeavesTheRowAsItWasAndTheDialogOpen)
{
    Sql("INSERT INTO vatrates (id, rate) VALUES (1, 7.6)");
    ParamValueDlg* dialog = new ParamValueDlg(m_frame, wxID_ANY, "Value", 9, 1, "7.60", false);
    dialog->Show();
    const struct
    {
        const char* typed;
        const char* said;
    } cases[] = {
        {"abc", "VAT rate: not a number"},
        {"7,6,0", "VAT rate: not a number"},
        {"7.6%", "VAT rate: not a number"},
        {"101", "VAT rate: must be between 0.00 and 100.00"},
        {"-2", "VAT rate: must be between 0.00 and 100.00"},
        {"nan", "VAT rate: not a number"},
    };
    for (const auto& c : cases)
    {
        CapturingLog::Get().Clear();
        dialog->GetTcValue()->ChangeValue(c.typed);
        Click(dialog, wxID_OK);
        EXPECT_TRUE(dialog->IsShown()) << c.typed;
        EXPECT_TRUE(Logged(c.said)) << c.typed << "\n" << CapturingLog::Get().Dump();
        EXPECT_EQ(dialog->GetTcValue()->GetValue(), c.typed);
        EXPECT_EQ(Value("SELECT ROUND(rate, 2) FROM vatrates"), "7.60") << c.typed;
    }
    dialog->GetTcValue()->ChangeValue(" 8,1 ");
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Value("SELECT ROUND(rate, 2) FROM vatrates"), "8.10");

    ParamValueDlg* names = new ParamValueDlg(m_frame, wxID_ANY, "Value", 1, 0, "", false);
    names->Show();
    // The name field takes what its column holds, never more.
    names->GetTcValue()->ChangeValue(wxString('c', 64));
    Click(names, wxID_OK);
    EXPECT_FALSE(names->IsShown());
    EXPECT_EQ(Value("SELECT name FROM categories"), std::string(63, 'c'));
}

TEST_F(ValueTablesTest, PlaceEditorKeepsWhatWasTypedWhenItsRowVanished)
{
    Sql("INSERT INTO places (id, place, postcode) VALUES (5, 'Geneva', '1200')");
    PlacesValueDlg* dialog = new PlacesValueDlg(m_frame, wxID_ANY, "Value");
    dialog->LoadValues(5);
    EXPECT_EQ(dialog->GetTcPlace()->GetValue(), "Geneva");
    Sql("DELETE FROM places");

    dialog->Show();
    dialog->GetTcPlace()->ChangeValue("Carouge");
    Click(dialog, wxID_OK);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(Logged("Place n\u00b0 0005 was deleted at another station: your changes were not saved"));
    EXPECT_EQ(dialog->GetTcPlace()->GetValue(), "Carouge");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM places"), "0");
}

// A place without a country shows none, not the countries' default, and a save of its other
// fields leaves it without.
TEST_F(ValueTablesTest, APlaceWithoutCountryKeepsNoneWhenSaved)
{
    Sql("INSERT INTO countries (id, name, isDefault) VALUES (1, 'France', 1);"
        "INSERT INTO places (id, place, postcode, countries_id) VALUES (5, 'Nyon', '1260', 0)");
    PlacesValueDlg* dialog = new PlacesValueDlg(m_frame, wxID_ANY, "Value");
    ASSERT_TRUE(dialog->LoadValues(5));
    dialog->Show();
    EXPECT_EQ(dialog->GetCbCountry()->GetValue(), "");
    dialog->GetTcPostcode()->SetValue("1260 CH");
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT CONCAT(postcode, '|', countries_id) FROM places"), "1260 CH|0");
    dialog->Destroy();
}

TEST_F(ValueTablesTest, APlaceNeedsItsPostcodeAndName)
{
    PlacesValueDlg* dialog = new PlacesValueDlg(m_frame, wxID_ANY, "Value");
    dialog->Show();
    const struct
    {
        const char* postcode;
        const char* place;
        const char* said;
    } cases[] = {
        {"", "", "Postcode: must not be empty"},
        {"  ", "Geneva", "Postcode: must not be empty"},
        {"1200", "", "Place: must not be empty"},
    };
    for (const auto& c : cases)
    {
        CapturingLog::Get().Clear();
        dialog->GetTcPostcode()->ChangeValue(c.postcode);
        dialog->GetTcPlace()->ChangeValue(c.place);
        Click(dialog, wxID_OK);
        EXPECT_TRUE(dialog->IsShown()) << c.said;
        EXPECT_TRUE(Logged(c.said)) << CapturingLog::Get().Dump();
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM places"), "0");
    dialog->GetTcPostcode()->ChangeValue("1200");
    dialog->GetTcPlace()->ChangeValue(wxString::FromUTF8("Genève"));
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Value("SELECT CONCAT(postcode, ' ', place) FROM places"), "1200 Genève");
}

TEST_F(ValueTablesTest, DeletingFromTheEditorAsksThenRefusesAValueInUse)
{
    Sql("INSERT INTO categories (id, name) VALUES (1, 'Novels');"
        "INSERT INTO books (ISBN, categories_id) VALUES ('1', 1)");
    ParamDlg dialog(m_frame, wxID_ANY, "Categories", 1, wxSize(250, 200));
    dialog.GetLbValues()->SetSelection(0);
    wxTEST_DIALOG(Click(&dialog, 12002), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_TRUE(Logged("This record can't be deleted"));
    EXPECT_EQ(dialog.GetLbValues()->GetCount(), 1u);
}
