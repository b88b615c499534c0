// The catalogue's editors against what another station does to the row they show.
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BookReserveDlg.h"
#include "catalogue/BooksIds.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "tests/support/TwoStationSaves.h"

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>
#include <map>
#include <string>

namespace
{
using Fields = std::map<std::string, std::function<wxTextCtrl*()>>;

// An editor frame driven as the shop does: typed into, saved by closing it with "Save
// changes?" answered Yes, which leaves it open when nothing was stored.
zavtest::SavingWindow EditorWindow(wxFrame* frame, const Fields& fields)
{
    const wxWeakRef<wxFrame> editor(frame);
    const auto open = [editor] {
        return editor && !editor->IsBeingDeleted() && !wxPendingDelete.Member(editor.get());
    };
    zavtest::SavingWindow window = zavtest::TextFields(fields);
    window.save = [editor] {
        wxTEST_DIALOG(editor->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
    };
    window.open = open;
    window.close = [editor, open] {
        if (open())
            editor->Destroy();
        wxTheApp->ProcessIdle();
    };
    return window;
}

class TwoStationSaveTest : public CatalogueFixture
{
};
} // namespace

// The same book open at two stations: one raises the price, the other edits the keywords.
TEST_F(TwoStationSaveTest, TheEditorsWriteWhatTheirUserChangedAndTellAnotherStationsChangeOrDelete)
{
    zavtest::TwoStationSave book;
    book.window = "book editor";
    book.reset = "DELETE FROM book_has_author WHERE books_ISBN = '2070360024';"
                 "DELETE FROM books WHERE ISBN = '2070360024';"
                 "INSERT INTO books (ISBN, title, keyword, level, categories_id, bindings_id, displaycategories_id,"
                 " publishers_id, vatrates_id, contacts_id, price, quantity)"
                 " VALUES ('2070360024', 'Two Hands', 'river stone', 'A1', 1, 1, 2, 1, 1, 5, 29.80, 3)";
    book.table = "books";
    book.where = "ISBN = '2070360024'";
    book.mine = "keyword";
    book.theirs = "price";
    book.typed = "river stone, hands";
    book.typedTheirs = "31.80";
    book.otherMine = "pebbles";
    book.otherTheirs = "30.80";
    book.remove = "DELETE FROM book_has_author WHERE books_ISBN = '2070360024';"
                  "DELETE FROM books WHERE ISBN = '2070360024'";
    book.openWindow = [](wxWindow* parent) {
        auto* frame = new BookDetailsFrame(parent, BooksIds::BooksEditorWindow, "Book 2070360024");
        BookDetailsPanel* panel = frame->GetPanel();
        panel->LoadValues("2070360024");
        return EditorWindow(frame, {{"keyword", [panel] { return panel->GetTcKeyword(); }},
                                    {"price", [panel] { return panel->GetTcPrice(); }}});
    };

    zavtest::TwoStationSave client;
    client.window = "client editor";
    client.reset = "DELETE FROM contacts WHERE id = 40;"
                   "INSERT INTO contacts (id, isClient, lastName, firstName, note, usualDiscount, deposit)"
                   " VALUES (40, 1, 'Rossi', 'Anna', 'regular', 5, 10)";
    client.table = "contacts";
    client.where = "id = 40";
    client.mine = "note";
    client.theirs = "usualDiscount";
    client.typed = "calls first";
    client.typedTheirs = "10";
    client.otherMine = "pays cash";
    client.otherTheirs = "15";
    client.remove = "DELETE FROM contacts WHERE id = 40";
    client.openWindow = [](wxWindow* parent) {
        auto* frame = new ClientDetailsFrame(parent, ContactsIds::ClientEditorWindow, "Client");
        ClientDetailsPanel* panel = frame->GetPanel();
        panel->LoadValues(40);
        return EditorWindow(frame, {{"note", [panel] { return panel->GetTcNote(); }},
                                    {"usualDiscount", [panel] { return panel->GetTcDiscount(); }}});
    };

    zavtest::TwoStationSave supplier;
    supplier.window = "supplier editor";
    supplier.reset = "DELETE FROM contacts WHERE id = 41;"
                     "INSERT INTO contacts (id, isSupplier, companyName, website, usualDiscount)"
                     " VALUES (41, 1, 'Paper Mill', 'www.mill.ch', 20)";
    supplier.table = "contacts";
    supplier.where = "id = 41";
    supplier.mine = "website";
    supplier.theirs = "usualDiscount";
    supplier.typed = "www.paper-mill.ch";
    supplier.typedTheirs = "25";
    supplier.otherMine = "www.mill.com";
    supplier.otherTheirs = "30";
    supplier.remove = "DELETE FROM contacts WHERE id = 41";
    supplier.openWindow = [](wxWindow* parent) {
        auto* frame = new SupplierDetailsFrame(parent, ContactsIds::SupplierEditorWindow, "Supplier");
        SupplierDetailsPanel* panel = frame->GetPanel();
        panel->LoadValues(41);
        return EditorWindow(frame, {{"website", [panel] { return panel->GetTcWebsite(); }},
                                    {"usualDiscount", [panel] { return panel->GetTcDiscount(); }}});
    };

    zavtest::TwoStationSave held;
    held.window = "book held";
    held.reset = "DELETE FROM reserves WHERE id = 300;"
                 "INSERT INTO reserves (id, contacts_id, books_ISBN, quantity, damagedQuantity, price, date, note)"
                 " VALUES (300, 40, '0140182675', 3, 1, 9.5, '2026-02-01', 'call')";
    held.table = "reserves";
    held.where = "id = 300";
    held.mine = "note";
    held.theirs = "damagedQuantity";
    held.typed = "call first";
    held.typedTheirs = "0";
    held.otherMine = "call after 5";
    held.otherTheirs = "2";
    held.remove = "DELETE FROM reserves WHERE id = 300";
    held.openWindow = [](wxWindow* parent) {
        auto* dialog = new BookReserveDlg(parent, wxID_ANY, "Book held", 40, false, wxString());
        dialog->LoadValues(300);
        dialog->Show();
        zavtest::SavingWindow window = zavtest::TextFields({{"note", [dialog] { return dialog->GetTcNote(); }},
                                                            {"damagedQuantity", [dialog] { return dialog->GetTcDamaged(); }}});
        window.save = [dialog] { Click(dialog, wxID_OK); };
        window.open = [dialog] { return dialog->IsShown(); };
        window.close = [dialog] { dialog->Destroy(); };
        return window;
    };

    zavtest::RunTwoStationSaves(m_frame, {book, client, supplier, held});
}
