#include "catalogue/BookDetailsFrame.h"

#include "app/GB.h"
#include "data/TypedNumber.h"
#include "catalogue/BookBitmapPanel.h"
#include "catalogue/BookauthorsListCtrl.h"
#include "catalogue/BooksForms.h"
#include "catalogue/BooksIds.h"
#include "data/BooksTables.h"
#include "data/DbValue.h"
#include "common/BookAuthorDlg.h"
#include "common/FieldInput.h"
#include "common/HeldTries.h"
#include "common/ParamDlg.h"
#include "common/Questions.h"
#include "common/ValuesCtrls.h"
#include "deliveries/CheckInRow.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/DisplayListDlg.h"
#include "orders/OrdersListCtrl.h"
#include "till/LabelPrintout.h"
#include "till/PrintRoute.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(BookDetailsPanel, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(BookDetailsPanel, wxScrolledWindow)
    EVT_TEXT(wxID_ANY, BookDetailsPanel::OnModify)
    EVT_COMBOBOX(wxID_ANY, BookDetailsPanel::OnPick)
    EVT_CHECKBOX(wxID_ANY, BookDetailsPanel::OnModify)
    EVT_BUTTON(BooksIds::AddAuthor, BookDetailsPanel::OnAddAuthor)
    EVT_MENU(BooksIds::PopupRemoveAuthor, BookDetailsPanel::OnDelAuthor)
    EVT_BUTTON(BooksIds::AddPublisher, BookDetailsPanel::OnAddPublisher)
    EVT_BUTTON(BooksIds::AddCategory, BookDetailsPanel::OnAddCategory)
    EVT_BUTTON(BooksIds::AddDisplayCat, BookDetailsPanel::OnAddDisplaycat)
    EVT_BUTTON(BooksIds::AddBinding, BookDetailsPanel::OnAddBinding)
    EVT_BUTTON(BooksIds::AddVat, BookDetailsPanel::OnAddVat)
    EVT_MENU(BooksIds::PopupDeletePending, BookDetailsPanel::OnDelPending)
    EVT_MENU(BooksIds::PopupRegroup, BookDetailsPanel::OnRegroup)
    EVT_MENU(BooksIds::MenuPrintLabel, BookDetailsPanel::OnPrintLabel)
    EVT_MENU(BooksIds::MenuSalesHistory, BookDetailsPanel::OnSalesHistory)
    EVT_MENU(BooksIds::MenuClientOrdersHistory, BookDetailsPanel::OnClientOrdersHistory)
    EVT_MENU(BooksIds::MenuPurchaseOrdersHistory, BookDetailsPanel::OnPurchaseOrdersHistory)
    EVT_MENU(BooksIds::MenuDeliveriesHistory, BookDetailsPanel::OnDeliveriesHistory)
wxEND_EVENT_TABLE()

namespace
{
template <class T>
T* Find(const wxWindow* panel, wxWindowID id)
{
    return dynamic_cast<T*>(panel->FindWindow(id));
}

wxString AppName()
{
    return wxTheApp ? wxTheApp->GetAppName() : wxString();
}

// The one-line text fields with their labels and columns' lengths, in form order.
struct TextField
{
    wxWindowID id;
    const char* label;
    size_t maxChars;
    wxString BookRecord::*field;
};
const TextField kTextFields[] = {
    {BooksIds::EdTitle, "Title", TextChars(sizeof BooksTable::title), &BookRecord::title},
    {BooksIds::EdKeyword, "Keywords", TextChars(sizeof BooksTable::keyword), &BookRecord::keyword},
    {BooksIds::EdLevel, "Level", TextChars(sizeof BooksTable::level), &BookRecord::level},
    {BooksIds::EdEdition, "Edition", TextChars(sizeof BooksTable::edition), &BookRecord::edition},
    {BooksIds::EdVolume, "Volume", TextChars(sizeof BooksTable::volume), &BookRecord::volume},
    {BooksIds::EdNote, "Note", TextChars(sizeof BooksTable::note), &BookRecord::note},
};

MoneyLimits PriceLimits()
{
    MoneyLimits limits = MoneyLimits::Column(10, 2);
    limits.emptyIsZero = true;
    return limits;
}

WholeLimits StockLimits()
{
    WholeLimits limits = WholeLimits::SmallCount();
    limits.emptyIsZero = true;
    return limits;
}

const char* const kShippingCategories[] = {"Free", "Letter", "Parcel"};
} // namespace

BookDetailsPanel::BookDetailsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long)
    : wxScrolledWindow(parent, id, pos, size, wxTAB_TRAVERSAL | wxSUNKEN_BORDER | wxVSCROLL | wxHSCROLL,
                       "panel")
{
    BookDetailsPanelFunc(this, true, true);
    for (const TextField& text : kTextFields)
        FieldInput::Fit(FindWindow(text.id), text.maxChars);
    SetScrollRate(10, 10);
    m_pickers = {{BooksIds::EdPublisher, &BookRecord::publisherId},
                 {BooksIds::EdCategory, &BookRecord::categoryId},
                 {BooksIds::EdDisplayCat, &BookRecord::displayCategoryId},
                 {BooksIds::EdBinding, &BookRecord::bindingId},
                 {BooksIds::EdVat, &BookRecord::vatId},
                 {BooksIds::EdSupplier, &BookRecord::supplierId}};
    const int tables[] = {8, 1, 6, 7, 9, 1003};
    for (size_t i = 0; i < m_pickers.size(); ++i)
        if (ValuesComboBox* picker = Find<ValuesComboBox>(this, m_pickers[i].id))
        {
            picker->SetTableNumber(tables[i]);
            // Suppliers of one name are told apart by their numbers, which a long name would
            // push out of the box.
            if (m_pickers[i].id == BooksIds::EdSupplier)
                picker->KeepNumbersInSight();
            picker->GetComboValues(0);
        }
    if (wxComboBox* ship = GetCbShip())
    {
        for (const char* category : kShippingCategories)
            ship->Append(_(category));
        ship->SetSelection(2);
    }
    if (OrderItemsListCtrl* pending = GetLcOrderspend())
        pending->SetType(8, nullptr, nullptr);
    if (OrdersListCtrl* orders = GetLcOrders())
        orders->SetOrdersType(10);
    if (OrderItemsListCtrl* held = GetLcHelditems())
        held->SetType(10, nullptr, nullptr);
    m_modified = false;
}

wxTextCtrl* BookDetailsPanel::GetTcTitle() const { return Find<wxTextCtrl>(this, BooksIds::EdTitle); }
wxTextCtrl* BookDetailsPanel::GetTcKeyword() const { return Find<wxTextCtrl>(this, BooksIds::EdKeyword); }
ValuesComboBox* BookDetailsPanel::GetCbPublisher() const { return Find<ValuesComboBox>(this, BooksIds::EdPublisher); }
ValuesComboBox* BookDetailsPanel::GetCbCategory() const { return Find<ValuesComboBox>(this, BooksIds::EdCategory); }
ValuesComboBox* BookDetailsPanel::GetCbDisplaycat() const { return Find<ValuesComboBox>(this, BooksIds::EdDisplayCat); }
ValuesComboBox* BookDetailsPanel::GetCbBinding() const { return Find<ValuesComboBox>(this, BooksIds::EdBinding); }
wxTextCtrl* BookDetailsPanel::GetTcLevel() const { return Find<wxTextCtrl>(this, BooksIds::EdLevel); }
wxTextCtrl* BookDetailsPanel::GetTcEdition() const { return Find<wxTextCtrl>(this, BooksIds::EdEdition); }
wxTextCtrl* BookDetailsPanel::GetTcVolume() const { return Find<wxTextCtrl>(this, BooksIds::EdVolume); }
wxTextCtrl* BookDetailsPanel::GetTcPrice() const { return Find<wxTextCtrl>(this, BooksIds::EdPrice); }
ValuesComboBox* BookDetailsPanel::GetCbVat() const { return Find<ValuesComboBox>(this, BooksIds::EdVat); }
wxTextCtrl* BookDetailsPanel::GetTcStock() const { return Find<wxTextCtrl>(this, BooksIds::EdStock); }
ValuesComboBox* BookDetailsPanel::GetCbSupplier() const { return Find<ValuesComboBox>(this, BooksIds::EdSupplier); }
wxComboBox* BookDetailsPanel::GetCbShip() const { return Find<wxComboBox>(this, BooksIds::EdShip); }
wxCheckBox* BookDetailsPanel::GetChHide() const { return Find<wxCheckBox>(this, BooksIds::EdHide); }
wxCheckBox* BookDetailsPanel::GetChToppick() const { return Find<wxCheckBox>(this, BooksIds::EdToppick); }
BookauthorsListCtrl* BookDetailsPanel::GetLcAuthors() const { return Find<BookauthorsListCtrl>(this, BooksIds::EdAuthors); }
BookauthorsListCtrl* BookDetailsPanel::GetLcBookauthors() const { return GetLcAuthors(); }
wxTextCtrl* BookDetailsPanel::GetTcNote() const { return Find<wxTextCtrl>(this, BooksIds::EdNote); }
BookBitmapPanel* BookDetailsPanel::GetBitmap() const { return Find<BookBitmapPanel>(this, BooksIds::EdCover); }
OrderItemsListCtrl* BookDetailsPanel::GetLcOrderspend() const { return Find<OrderItemsListCtrl>(this, BooksIds::EdOrdersPending); }
OrdersListCtrl* BookDetailsPanel::GetLcOrders() const { return Find<OrdersListCtrl>(this, BooksIds::EdOrders); }
OrderItemsListCtrl* BookDetailsPanel::GetLcHelditems() const { return Find<OrderItemsListCtrl>(this, BooksIds::EdHeldItems); }

void BookDetailsPanel::SetIsbn(const wxString& isbn)
{
    m_isbn = isbn;
}

wxString BookDetailsPanel::BookName() const
{
    return wxString::Format(_("Book %s"), m_isbn);
}

bool BookDetailsPanel::LoadValues(const wxString& isbn)
{
    // A failed reload of the same book leaves on the form what was read before.
    if (m_isNew)
        m_readStatus.NoteRecord(wxString(), false);
    m_isbn = isbn;
    m_isNew = false;
    m_readStatus.NoteRecord(BookName(), false);
    BookauthorsListCtrl* authors = GetLcAuthors();
    OrderItemsListCtrl* pending = GetLcOrderspend();
    OrdersListCtrl* orders = GetLcOrders();
    OrderItemsListCtrl* held = GetLcHelditems();
    if (authors)
        authors->m_isbn = isbn;
    if (pending)
        pending->isbn = isbn;
    if (orders)
        orders->isbn = isbn;
    if (held)
        held->isbn = isbn;

    BookRecord record;
    if (!BookStore::Load(isbn, &record).IsRead())
        return false;
    ShowRecord(record);
    m_loadedStock = record.stock;
    // A later save writes what the user changes from this.
    m_save.Shows(BookStore::Image(record));
    m_readStatus.NoteRecord(BookName(), true);

    if (authors)
        authors->GetValues(&m_listAuthorsId);
    if (pending)
        pending->GetValues();
    if (orders)
        orders->GetValues();
    if (held)
        held->GetValues();
    m_readStatus.TellUnread(BookName());
    if (GB::s_imagesEnable)
        if (BookBitmapPanel* cover = GetBitmap())
            cover->LoadBitmap(isbn);
    m_modified = false;
    return true;
}

void BookDetailsPanel::ShowRecord(const BookRecord& record)
{
    m_listAuthorsId = record.listAuthorsId;
    GetTcTitle()->SetValue(record.title);
    GetTcKeyword()->SetValue(record.keyword);
    GetTcLevel()->SetValue(record.level);
    GetTcEdition()->SetValue(record.edition);
    GetTcVolume()->SetValue(record.volume);
    GetTcNote()->SetValue(record.note);
    for (Picker& picker : m_pickers)
    {
        ValuesComboBox* control = Find<ValuesComboBox>(this, picker.id);
        picker.loadedId = record.*picker.field;
        picker.missing = control->GetItem(picker.loadedId) == wxNOT_FOUND;
        picker.picked = false;
        SelectId(control, picker.loadedId);
        // A book stored without a VAT rate shows none, rather than whatever the box held, and
        // its save asks for one: a rate that is not the book's is never shown as its own.
        if (picker.id == BooksIds::EdVat && picker.loadedId == 0 && control->IsRead())
        {
            control->SetSelection(wxNOT_FOUND);
            control->SetValue(wxString());
            picker.missing = false;
        }
    }
    GetTcPrice()->SetValue(record.price.Format2());
    GetTcStock()->SetValue(wxString::Format("%d", record.stock));
    if (record.shippingCategory >= 0 && record.shippingCategory < static_cast<int>(GetCbShip()->GetCount()))
        GetCbShip()->SetSelection(record.shippingCategory);
    GetChHide()->SetValue(record.hideInWebsite);
    GetChToppick()->SetValue(record.toppick);
}

bool BookDetailsPanel::ReadRecord(BookRecord* record)
{
    record->isbn = m_isbn;
    for (const TextField& text : kTextFields)
        if (!FieldInput::Text(FindWindow(text.id), _(text.label), text.maxChars, &(record->*text.field)))
            return false;
    record->listAuthorsId = m_listAuthorsId;
    if (!FieldInput::ReadMoney(GetTcPrice(), _("Price (Frs)"), PriceLimits(), &record->price))
        return false;
    // A text typed in a box is the entry whose text it is, or the save is refused: never none.
    const wxString refusal = wxString::Format(_("%s was not saved"), BookName());
    for (const Picker& picker : m_pickers)
    {
        const ValuesComboBox* box = Find<ValuesComboBox>(this, picker.id);
        int id = 0;
        if (!box->HeldId(refusal, &id))
            return false;
        const bool keepLoaded = !m_isNew && picker.missing && !picker.picked;
        record->*picker.field = keepLoaded ? picker.loadedId : id;
        // Every book is sold at a VAT rate: an emptied box is none of them, and a sale of a
        // book without one would add nothing to the day's VAT.
        if (picker.id == BooksIds::EdVat && HeldEntry(box) == wxNOT_FOUND)
        {
            wxLogWarning(_("%s: no VAT rate is chosen\nChoose one from the list"), refusal);
            return false;
        }
    }
    if (!TypedTextIsAnEntry(GetCbShip(), _("the shipping categories"), refusal))
        return false;
    // Every book has a shipping category: an empty box is none of them, not the first.
    const int shipping = HeldEntry(GetCbShip());
    if (shipping == wxNOT_FOUND)
    {
        wxLogWarning(_("%s: no shipping category is chosen"), refusal);
        return false;
    }
    record->shippingCategory = shipping;
    record->hideInWebsite = GetChHide()->GetValue();
    record->toppick = GetChToppick()->GetValue();
    return FieldInput::ReadWhole(GetTcStock(), _("In stock"), StockLimits(), &record->stock);
}

bool BookDetailsPanel::SaveValues()
{
    if (!IsRead())
    {
        RefuseUnreadSave(BookName());
        return false;
    }
    if (!m_save.IsHeld() && !PickersReadForSave(this, wxString::Format(_("%s was not saved"), BookName())))
        return false;
    BookRecord record;
    if (!ReadRecord(&record))
        return false;
    const bool saved = BookStore::Save(m_save, &record, m_isNew, m_loadedStock);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored; the stock typed stays a change from the stock as loaded.
    if (m_save.MetOtherChange())
        ShowRecord(record);
    // While the server cannot tell whether the try was stored, the form keeps what was tried:
    // a later edit would be lost to a repeat that finds the try stored.
    m_heldForm.Release();
    if (m_save.IsHeld())
        m_heldForm.Hold(this, {});
    if (!saved)
        return false;
    // What is stored now is what the form holds, its stock the base of the next change.
    m_isNew = false;
    m_readStatus.NoteRecord(BookName(), true);
    m_loadedStock = record.stock;
    return true;
}

TryWords BookDetailsPanel::SaveTried() const
{
    return {m_isNew ? wxString::Format("The new book %s", m_isbn) : "The change of book " + m_isbn, "saved again"};
}

bool BookDetailsPanel::MayLeave(bool ask)
{
    return !m_save.IsHeld() || HeldTries::MayLeave(this, m_save.Key(), m_save.Tried(), ask);
}

void BookDetailsPanel::OnModify(wxCommandEvent&)
{
    m_modified = true;
}

void BookDetailsPanel::OnPick(wxCommandEvent& event)
{
    m_modified = true;
    for (Picker& picker : m_pickers)
        if (picker.id == event.GetId())
            picker.picked = true;
}

void BookDetailsPanel::OnAddAuthor(wxCommandEvent&)
{
    if (m_isNew)
    {
        if (wxMessageBox(_("Save changes?"), AppName(), wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        if (!SaveValues())
            return;
        LoadValues(m_isbn);
        m_modified = true;
        // The book is stored now: its editor no longer reads "New book".
        if (wxWindow* top = wxGetTopLevelParent(this))
            top->SetLabel(wxString::Format(_("Book %s"), m_isbn));
    }
    BookAuthorDlg dialog(this, wxID_ANY, _("Add book author"), m_isbn);
    dialog.SetListAuthorsIdPtr(&m_listAuthorsId);
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    if (dialog.IsModified())
        if (BookauthorsListCtrl* authors = GetLcAuthors())
            authors->GetValues(nullptr);
}

void BookDetailsPanel::OnDelAuthor(wxCommandEvent&)
{
    if (BookauthorsListCtrl* authors = GetLcAuthors())
        authors->DeleteRow();
}

void BookDetailsPanel::RefillPicker(wxWindowID pickerId, const wxString& title, int table,
                                    const wxSize& minSize)
{
    ValuesComboBox* picker = Find<ValuesComboBox>(this, pickerId);
    if (picker == nullptr)
        return;
    RefillAfterEditor(picker, [&]() {
        ParamDlg dialog(this, wxID_ANY, title, table, minSize);
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    });
}

void BookDetailsPanel::OnAddPublisher(wxCommandEvent&)
{
    RefillPicker(BooksIds::EdPublisher, _("Publishers"), 8, wxSize(400, 300));
}

void BookDetailsPanel::OnAddCategory(wxCommandEvent&)
{
    RefillPicker(BooksIds::EdCategory, _("Categories"), 1, wxSize(250, 200));
}

void BookDetailsPanel::OnAddDisplaycat(wxCommandEvent&)
{
    RefillPicker(BooksIds::EdDisplayCat, _("Display categories"), 6, wxSize(250, 200));
}

void BookDetailsPanel::OnAddBinding(wxCommandEvent&)
{
    RefillPicker(BooksIds::EdBinding, _("Bindings"), 7, wxSize(250, 200));
}

void BookDetailsPanel::OnAddVat(wxCommandEvent&)
{
    RefillPicker(BooksIds::EdVat, _("Vatrates"), 9, wxSize(100, 100));
}

void BookDetailsPanel::OnDelPending(wxCommandEvent&)
{
    if (OrderItemsListCtrl* pending = GetLcOrderspend())
        pending->DeleteRow(true);
}

void BookDetailsPanel::OnRegroup(wxCommandEvent&)
{
    wxMessageBox(_("Sorry, not yet... come back later!"), _("Message"), wxOK, this);
}

void BookDetailsPanel::OnSalesHistory(wxCommandEvent&)
{
    DisplayListDlg::ShowHistory(this, HistoryKind::BookSales, 0, m_isbn);
}

void BookDetailsPanel::OnClientOrdersHistory(wxCommandEvent&)
{
    DisplayListDlg::ShowHistory(this, HistoryKind::BookClientOrders, 0, m_isbn);
}

void BookDetailsPanel::OnPurchaseOrdersHistory(wxCommandEvent&)
{
    DisplayListDlg::ShowHistory(this, HistoryKind::BookPurchaseOrders, 0, m_isbn);
}

void BookDetailsPanel::OnDeliveriesHistory(wxCommandEvent&)
{
    DisplayListDlg::ShowHistory(this, HistoryKind::BookDeliveries, 0, m_isbn);
}

void BookDetailsPanel::OnPrintLabel(wxCommandEvent&)
{
    if (!GB::s_labelPrintData)
        return;
    CheckInRow row;
    row.isbn = m_isbn;
    Money price;
    if (!FieldInput::ReadMoney(GetTcPrice(), _("Price (Frs)"), PriceLimits(), &price))
        return;
    row.price = price;
    row.category = GetCbCategory()->GetValue();
    row.displayCategory = GetCbDisplaycat()->GetValue();
    row.supplierId = 0;
    row.date = wxDateTime::Today();

    GB::s_labelPrintData->SetNoCopies(1);
    wxPrintDialogData dialogData(*GB::s_labelPrintData);
    wxPrinter printer(&dialogData);
    LabelPrintout printout("label");
    printout.SetData(&row, 0);
    if (PrintRoute::Print(printer, this, &printout, false))
        *GB::s_labelPrintData = printer.GetPrintDialogData().GetPrintData();
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxLogError("Printing failed");
}
