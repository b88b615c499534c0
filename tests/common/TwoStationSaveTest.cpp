// The address, phone, value, place and author editors against what another station does to the
// row they show: its change of another field, of the same field, and its delete.
#include "common/AddressDetailDlg.h"
#include "common/AuthorsDlg.h"
#include "common/ParamDlg.h"
#include "common/PhoneDetailDlg.h"
#include "common/PlacesDlg.h"
#include "tests/common/CommonFixture.h"
#include "tests/support/TwoStationSaves.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <functional>
#include <map>
#include <string>

namespace
{
using TwoStationSaveTest = CommonFixture;

// A dialog of the editors above, opened on its row; its fields by the columns they are stored in.
template <class Dialog>
zavtest::SavingWindow Driven(Dialog* dialog, const std::map<std::string, wxTextCtrl*>& texts,
                             const std::map<std::string, wxCheckBox*>& flags = {})
{
    dialog->Show();
    zavtest::SavingWindow window;
    window.type = [texts, flags](const std::string& column, const std::string& value) {
        if (flags.count(column) != 0)
            flags.at(column)->SetValue(value == "1");
        else
            texts.at(column)->SetValue(wxString::FromUTF8(value));
    };
    window.shown = [texts, flags](const std::string& column) {
        if (flags.count(column) != 0)
            return std::string(flags.at(column)->GetValue() ? "1" : "0");
        return std::string(texts.at(column)->GetValue().utf8_str());
    };
    window.save = [dialog] { Click(dialog, wxID_OK); };
    window.open = [dialog] { return dialog->IsShown(); };
    window.close = [dialog] { dialog->Destroy(); };
    return window;
}

zavtest::TwoStationSave Row(const char* window, const std::string& table, int id, const std::string& mine,
                            const std::string& theirs)
{
    zavtest::TwoStationSave row;
    row.window = window;
    row.table = table;
    row.where = "id = " + std::to_string(id);
    row.mine = mine;
    row.theirs = theirs;
    row.remove = "DELETE FROM " + table + " WHERE id = " + std::to_string(id);
    return row;
}
} // namespace

TEST_F(TwoStationSaveTest, ASaveWritesWhatItsUserChangedAndTellsAnotherStationsChangeOrDelete)
{
    Sql("INSERT INTO addresstypes (id, name, supplierAddressType) VALUES (1, 'Home', 0);"
        "INSERT INTO phonetypes (id, name, supplierPhoneType) VALUES (1, 'Mobile', 0);"
        "INSERT INTO countries (id, name, isDefault) VALUES (1, 'Switzerland', 0), (2, 'France', 1);"
        "INSERT INTO places (id, place, postcode, countries_id) VALUES (1, 'Geneva', '1200', 1)");

    zavtest::TwoStationSave address = Row("address", "addresses", 3, "street1", "note");
    address.reset = "DELETE FROM addresses; INSERT INTO addresses (id, contacts_id, places_id, addresstypes_id, street1,"
                    " note, isDefault) VALUES (3, 9, 1, 1, 'Rue A', 'ring twice', 1), (4, 9, 1, 1, 'Rue B', '', 0)";
    address.typed = "Rue A 2";
    address.typedTheirs = "ring once";
    address.otherMine = "Rue A 4";
    address.otherTheirs = "back door";
    address.openWindow = [](wxWindow* parent) {
        auto* dialog = new AddressDetailDlg(parent, wxID_ANY, "Address", 9, true);
        dialog->LoadValues(3);
        return Driven(dialog, {{"street1", dialog->GetTcStreet1()}, {"note", dialog->GetTcNote()}});
    };

    zavtest::TwoStationSave phone = Row("phone", "phones", 5, "phoneNumber", "note");
    phone.reset = "DELETE FROM phones; INSERT INTO phones (id, contacts_id, phonetypes_id, phoneNumber, note,"
                  " isDefault) VALUES (5, 9, 1, '022 300 00 00', 'office', 1)";
    phone.typed = "022 300 00 01";
    phone.typedTheirs = "home";
    phone.otherMine = "022 300 00 02";
    phone.otherTheirs = "evenings";
    phone.openWindow = [](wxWindow* parent) {
        auto* dialog = new PhoneDetailDlg(parent, wxID_ANY, "Phone", 9, true);
        dialog->LoadValues(5);
        return Driven(dialog, {{"phoneNumber", dialog->GetTcNumber()}, {"note", dialog->GetTcNote()}});
    };

    // The value editor takes its value from the list it was opened from.
    zavtest::TwoStationSave value = Row("value", "categories", 4, "name", "isDefault");
    value.reset = "DELETE FROM categories; INSERT INTO categories (id, name, isDefault) VALUES (4, 'Novels', 0),"
                  " (5, 'Poetry', 1)";
    value.typed = "Fiction";
    value.typedTheirs = "1";
    value.otherMine = "Novels and tales";
    value.otherTheirs = "1";
    value.openWindow = [](wxWindow* parent) {
        auto* dialog = new ParamValueDlg(parent, wxID_ANY, "Value", 1, 4, "Novels", false);
        return Driven(dialog, {{"name", dialog->GetTcValue()}}, {{"isDefault", dialog->GetChDefault()}});
    };

    zavtest::TwoStationSave place = Row("place", "places", 1, "place", "postcode");
    place.reset = "DELETE FROM places; INSERT INTO places (id, place, postcode, countries_id) VALUES"
                  " (1, 'Geneva', '1200', 1), (2, 'Nyon', '1260', 0)";
    place.typed = "Carouge";
    place.typedTheirs = "1227";
    place.otherMine = "Lancy";
    place.otherTheirs = "1212";
    place.openWindow = [](wxWindow* parent) {
        auto* dialog = new PlacesValueDlg(parent, wxID_ANY, "Value");
        dialog->LoadValues(1);
        return Driven(dialog, {{"place", dialog->GetTcPlace()}, {"postcode", dialog->GetTcPostcode()}});
    };

    zavtest::TwoStationSave author = Row("author", "authors", 7, "lastName", "note");
    author.reset = "DELETE FROM authors; INSERT INTO authors (id, lastName, firstName, note) VALUES"
                   " (7, 'Zola', 'Emile', 'naturalist')";
    author.typed = "Zola-Meley";
    author.typedTheirs = "novelist";
    author.otherMine = "Zolla";
    author.otherTheirs = "journalist";
    author.openWindow = [](wxWindow* parent) {
        auto* dialog = new AuthorsValueDlg(parent, wxID_ANY, "Value");
        dialog->LoadValues(7);
        return Driven(dialog, {{"lastName", dialog->GetTcLastname()}, {"note", dialog->GetTcNote()}});
    };

    zavtest::RunTwoStationSaves(m_frame, {address, phone, value, place, author});
}
