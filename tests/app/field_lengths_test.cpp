// Every text field of the windows that store what is typed takes at most what its column holds,
// however the text comes: typed or pasted at the cursor, or filled in by the program. The
// columns are read from the test database's own schema, not from the program's table classes.
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BookReserveDlg.h"
#include "catalogue/BooksIds.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "common/AddressDetailDlg.h"
#include "common/AuthorsDlg.h"
#include "common/FieldInput.h"
#include "common/ParamDlg.h"
#include "common/PhoneDetailDlg.h"
#include "common/PlacesDlg.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/DeliveriesDlg.h"
#include "deliveries/DeliveriesIds.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"
#include "orders/ResearchFrame.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Find = std::function<wxWindow*(wxWindow* form)>;

struct Field
{
    Find find;
    const char* table;
    const char* column;
    size_t taken = 0; // characters of the column the program writes itself, around the field's
};

struct Form
{
    const char* name;
    std::function<wxWindow*(wxWindow* parent)> make;
    std::vector<Field> fields;
};

Find ById(wxWindowID id)
{
    return [id](wxWindow* form) { return form->FindWindow(id); };
}

// A field the form hands out through its getter.
template <class T, class Control>
Find ByGetter(Control* (T::*getter)() const)
{
    return [getter](wxWindow* form) -> wxWindow* { return (static_cast<T*>(form)->*getter)(); };
}

class FieldLengthsTest : public zavtest::DbFrameFixture
{
protected:
    static size_t ColumnChars(const Field& field)
    {
        const std::string chars = Value(std::string("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS"
                                                    " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '") +
                                        field.table + "' AND COLUMN_NAME = '" + field.column + "'");
        return chars.empty() ? 0 : std::stoul(chars);
    }
};
} // namespace

TEST_F(FieldLengthsTest, EveryTextFieldTakesWhatItsColumnHoldsTypedOrFilledIn)
{
    OrdersData draft(false);
    const Form forms[] = {
        {"book editor", [](wxWindow*) { return new BookDetailsFrame(nullptr, wxID_ANY, "New book"); },
         {{ById(BooksIds::EdTitle), "books", "title"},
          {ById(BooksIds::EdKeyword), "books", "keyword"},
          {ById(BooksIds::EdLevel), "books", "level"},
          {ById(BooksIds::EdEdition), "books", "edition"},
          {ById(BooksIds::EdVolume), "books", "volume"},
          {ById(BooksIds::EdNote), "books", "note"}}},
        {"client editor", [](wxWindow*) { return new ClientDetailsFrame(nullptr, wxID_ANY, "New client"); },
         {{ById(ContactsIds::Title), "contacts", "title"},
          {ById(ContactsIds::LastName), "contacts", "lastName"},
          {ById(ContactsIds::FirstName), "contacts", "firstName"},
          {ById(ContactsIds::CompanyName), "contacts", "companyName"},
          {ById(ContactsIds::ContactName), "contacts", "contactName"},
          {ById(ContactsIds::Email), "contacts", "email"},
          {ById(ContactsIds::Note), "contacts", "note"}}},
        {"supplier editor", [](wxWindow*) { return new SupplierDetailsFrame(nullptr, wxID_ANY, "New supplier"); },
         {{ById(ContactsIds::SCompany), "contacts", "companyName"},
          {ById(ContactsIds::SContactName), "contacts", "contactName"},
          {ById(ContactsIds::SAccount), "contacts", "accountNumber"},
          {ById(ContactsIds::SWebsite), "contacts", "website"},
          {ById(ContactsIds::SEmail), "contacts", "email"},
          {ById(ContactsIds::SNote), "contacts", "note"}}},
        {"research", [](wxWindow*) { return new ResearchFrame(nullptr, wxID_ANY, "New research"); },
         {{ByGetter(&ResearchFrame::GetTcNickname), "researches", "nickname"}}},
        {"client order",
         [&draft](wxWindow* parent) {
             return new OrdersDlg(parent, wxID_ANY, "Client order", &draft, 0, OrdersDlg::ClientDraft, false);
         },
         {{ByGetter(&OrdersDlg::GetTcOdref), "orders", "clientOrderRef"},
          {ByGetter(&OrdersDlg::GetTcNote), "orders", "note"}}},
        {"delivery", [](wxWindow* parent) { return new DeliveriesDlg(parent, wxID_ANY, "New delivery", 0); },
         {{ByGetter(&DeliveriesDlg::GetTcInvoice), "deliveries", "invoiceNumber"}}},
        {"address", [](wxWindow* parent) { return new AddressDetailDlg(parent, wxID_ANY, "Address", 0, true); },
         {{ByGetter(&AddressDetailDlg::GetTcStreet1), "addresses", "street1"},
          {ByGetter(&AddressDetailDlg::GetTcStreet2), "addresses", "street2"},
          {ByGetter(&AddressDetailDlg::GetTcStreet3), "addresses", "street3"},
          {ByGetter(&AddressDetailDlg::GetTcNote), "addresses", "note"}}},
        {"phone", [](wxWindow* parent) { return new PhoneDetailDlg(parent, wxID_ANY, "Phone", 0, true); },
         {{ByGetter(&PhoneDetailDlg::GetTcNumber), "phones", "phoneNumber"},
          {ByGetter(&PhoneDetailDlg::GetTcNote), "phones", "note"}}},
        {"author", [](wxWindow* parent) { return new AuthorsValueDlg(parent, wxID_ANY, "Author"); },
         {{ByGetter(&AuthorsValueDlg::GetTcLastname), "authors", "lastName"},
          {ByGetter(&AuthorsValueDlg::GetTcFirstname), "authors", "firstName"},
          {ByGetter(&AuthorsValueDlg::GetTcNote), "authors", "note"}}},
        {"place", [](wxWindow* parent) { return new PlacesValueDlg(parent, wxID_ANY, "Place"); },
         {{ByGetter(&PlacesValueDlg::GetTcPostcode), "places", "postcode"},
          {ByGetter(&PlacesValueDlg::GetTcPlace), "places", "place"}}},
        {"category", [](wxWindow* parent) { return new ParamValueDlg(parent, wxID_ANY, "Category", 1, 0, "", false); },
         {{ByGetter(&ParamValueDlg::GetTcValue), "categories", "name"}}},
        {"held book",
         [](wxWindow* parent) { return new BookReserveDlg(parent, wxID_ANY, "Held book", 0, false, "2070360024"); },
         {{ByGetter(&BookReserveDlg::GetTcNote), "reserves", "note"}}},
        // "Damaged (" and ")" go into the claim around the description.
        {"claim page",
         [](wxWindow* parent) {
             auto* wizard = new wxWizard(parent, wxID_ANY, "Check-in");
             new CheckIn3Page(wizard, nullptr);
             return wizard;
         },
         {{ById(ID_CI3_TITLE), "claims", "title"}, {ById(ID_CI3_DESCRIPTION), "claims", "claim", 10}}},
    };
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        wxWindow* window = form.make(m_frame);
        for (const Field& field : form.fields)
        {
            SCOPED_TRACE(std::string(field.table) + "." + field.column);
            wxWindow* control = field.find(window);
            wxTextEntry* entry = dynamic_cast<wxTextEntry*>(control);
            ASSERT_NE(entry, nullptr);
            const size_t column = ColumnChars(field);
            ASSERT_GT(column, field.taken);
            const size_t holds = column - field.taken;
            EXPECT_EQ(FieldInput::FitOf(control), holds);

            // Longer than the column by some characters, not all of one kind, so that a cut is
            // seen where it is made.
            wxString longer;
            for (size_t c = 0; c < holds + 12; ++c)
                longer += wxUniChar(c % 26 == 25 ? wxUniChar(0xE9) : wxUniChar('a' + c % 26));
            entry->SetValue(longer);
            EXPECT_EQ(entry->GetValue(), longer.Left(holds)) << "filled in";
            entry->ChangeValue("");
            entry->ChangeValue(longer);
            EXPECT_EQ(entry->GetValue(), longer.Left(holds)) << "filled in without an event";
            // Typed or pasted at the cursor, in the middle of what is there: what fits of it goes
            // in there, and what was there stays.
            entry->ChangeValue(wxString('x', holds - 2));
            entry->SetInsertionPoint(1);
            entry->WriteText("12345");
            EXPECT_EQ(entry->GetValue(), "x12" + wxString('x', holds - 3)) << "typed";
            entry->WriteText("6");
            EXPECT_EQ(entry->GetValue().length(), holds) << "typed into a full field";
        }
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
            top->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
}
