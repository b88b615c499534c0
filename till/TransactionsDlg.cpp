#include "till/TransactionsDlg.h"

#include "app/GB.h"
#include "app/ZAVFloatValidator.h"
#include "catalogue/ClientSelectDlg.h"
#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/AddressSelectDlg.h"
#include "common/BookIsbnEntryDlg.h"
#include "data/BooksTables.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/SalesTables.h"
#include "data/ZAVTables.h"
#include "data/TypedNumber.h"
#include "data/wxSQL.h"
#include "orders/OrderItemsSelectDlg.h"
#include "till/CartsListCtrl.h"
#include "till/InvoicePrintout.h"
#include "till/PrintRoute.h"
#include "till/SaleWriter.h"
#include "till/TillClient.h"
#include "till/TillForms.h"
#include "till/TillIds.h"
#include "till/TillTotals.h"
#include "till/TransactionBooksDlg.h"
#include "till/TransactionInvoiceDlg.h"
#include "till/TransactionsData.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>
#include <wx/app.h>

#include <memory>

wxBEGIN_EVENT_TABLE(TransactionsDlg, wxDialog)
    EVT_TEXT(wxID_ANY, TransactionsDlg::OnModify)
    EVT_CHECKBOX(ID_TILL_NOVAT, TransactionsDlg::OnModify)
    EVT_LIST_ITEM_DESELECTED(ID_TILL_BOOKS, TransactionsDlg::OnListModify)
    EVT_BUTTON(wxID_OK, TransactionsDlg::OnOk)
    EVT_BUTTON(wxID_CANCEL, TransactionsDlg::OnCancel)
    EVT_BUTTON(ID_TILL_BT_ADDBOOK, TransactionsDlg::OnAddBook)
    EVT_BUTTON(ID_TILL_BT_DELBOOK, TransactionsDlg::OnDelBook)
    EVT_BUTTON(ID_TILL_BT_CLIENT, TransactionsDlg::OnChooseClient)
    EVT_BUTTON(ID_TILL_BT_ADDR, TransactionsDlg::OnChooseAddr)
    EVT_BUTTON(ID_TILL_BT_RESERVE, TransactionsDlg::OnAddReserve)
    EVT_UPDATE_UI(wxID_ANY, TransactionsDlg::OnUpdateUI)
    EVT_BUTTON(ID_TILL_BT_TILL, TransactionsDlg::OnTill)
    EVT_BUTTON(ID_TILL_BT_INVOICE, TransactionsDlg::OnInvoice)
wxEND_EVENT_TABLE()

namespace
{
// The amount fields, what each holds and the name a refusal gives it.
const struct
{
    wxWindowID id;
    Money TillAmounts::*value;
    const char* name;
} kAmountFields[] = {{ID_TILL_POST, &TillAmounts::postage, "Postage and handling"},
                     {ID_TILL_DEPPAID, &TillAmounts::depositPaid, "Deposit paid"},
                     {ID_TILL_GTPAID, &TillAmounts::giftPaid, "Gift token paid"},
                     {ID_TILL_DEPREMB, &TillAmounts::depositReimbursed, "Deposit reimbursed"},
                     {ID_TILL_GTREMB, &TillAmounts::giftReimbursed, "Gift token reimbursed"},
                     {ID_TILL_CASH, &TillAmounts::cash, "Cash"},
                     {ID_TILL_CCARD, &TillAmounts::creditCard, "Credit card"},
                     {ID_TILL_DCARD, &TillAmounts::debitCard, "Debit card"},
                     {ID_TILL_OTHER, &TillAmounts::otherPayment, "Other"}};

// What the till's amount fields take: a cleared field is no amount of that kind.
MoneyLimits TillAmountLimits()
{
    MoneyLimits limits = MoneyLimits::Column(10, 2);
    limits.emptyIsZero = true;
    return limits;
}

WholeLimits DiscountLimits()
{
    WholeLimits limits = WholeLimits::Percent();
    limits.emptyIsZero = true;
    return limits;
}

wxString VatRatesPart()
{
    return _("the VAT rates");
}

wxString AddressPart()
{
    return _("the client's address");
}

wxString ClientText(int id)
{
    return wxString::Format(L"Client n\u00b0 %04d", id);
}

const wxWindowID kAddressFields[] = {ID_TILL_STREET1,  ID_TILL_STREET2, ID_TILL_STREET3,
                                     ID_TILL_POSTCODE, ID_TILL_PLACE,   ID_TILL_COUNTRY};

void ShowAddress(wxWindow* till, const TillAddress& address)
{
    const wxString values[] = {address.street1,  address.street2, address.street3,
                               address.postcode, address.place,   address.country};
    for (size_t i = 0; i < WXSIZEOF(kAddressFields); ++i)
        static_cast<wxTextCtrl*>(till->FindWindow(kAddressFields[i]))->SetValue(values[i]);
}

bool AskYesNo(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, wxTheApp->GetAppDisplayName(), wxYES_NO | wxICON_QUESTION,
                        parent) == wxYES;
}
} // namespace

TransactionsDlg::TransactionsDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                 TransactionsData* data, const wxPoint& pos, const wxSize& size,
                                 long style)
    : wxDialog(parent, id, title, pos, size, style),
      cart(data),
      clientId(&data->clientId),
      addressId(&data->addressId),
      clientDeposit(&data->clientDeposit),
      invoiceNumber(&data->invoiceNumber),
      dueDate(&data->dueDate)
{
    TransactionsDlgFunc(this, true, true);
    vatRates.SetTableNumber(9);
    readStatus.Note(VatRatesPart(), vatRates.GetValues(0));
    readStatus.TellUnread(title);
    cartList = static_cast<CartsListCtrl*>(FindWindow(ID_TILL_BOOKS));
    cartList->SetCartRows(&cart->cartRows, this);

    const struct
    {
        wxWindowID id;
        wxString* value;
    } texts[] = {{ID_TILL_TITLE, &cart->title},       {ID_TILL_NAME, &cart->name},
                 {ID_TILL_STREET1, &cart->street1},   {ID_TILL_STREET2, &cart->street2},
                 {ID_TILL_STREET3, &cart->street3},   {ID_TILL_POSTCODE, &cart->postcode},
                 {ID_TILL_PLACE, &cart->place},       {ID_TILL_COUNTRY, &cart->country}};
    for (const auto& text : texts)
        FindWindow(text.id)->SetValidator(wxTextValidator(wxFILTER_NONE, text.value));
    FindWindow(ID_TILL_NOVAT)->SetValidator(wxGenericValidator(&cart->vatExempt));
    // A discount outside 0 to 100 % is refused, so that no total turns negative through it.
    FindWindow(ID_TILL_DISCOUNT)
        ->SetValidator(ZAVWholeValidator(&cart->globalDiscount, "Global discount", DiscountLimits()));

    for (const auto& field : kAmountFields)
        FindWindow(field.id)->SetValidator(
            ZAVFloatValidator(&(cart->*field.value), field.name, TillAmountLimits()));
}

template <class T>
static T* Control(const wxWindow* dlg, wxWindowID id)
{
    return static_cast<T*>(dlg->FindWindow(id));
}

wxTextCtrl* TransactionsDlg::GetTcTitle() const { return Control<wxTextCtrl>(this, ID_TILL_TITLE); }
wxTextCtrl* TransactionsDlg::GetTcClient() const { return Control<wxTextCtrl>(this, ID_TILL_NAME); }
wxButton* TransactionsDlg::GetBtClient() const { return Control<wxButton>(this, ID_TILL_BT_CLIENT); }
wxTextCtrl* TransactionsDlg::GetTcStreet1() const { return Control<wxTextCtrl>(this, ID_TILL_STREET1); }
wxTextCtrl* TransactionsDlg::GetTcStreet2() const { return Control<wxTextCtrl>(this, ID_TILL_STREET2); }
wxTextCtrl* TransactionsDlg::GetTcStreet3() const { return Control<wxTextCtrl>(this, ID_TILL_STREET3); }
wxTextCtrl* TransactionsDlg::GetTcPostcode() const { return Control<wxTextCtrl>(this, ID_TILL_POSTCODE); }
wxTextCtrl* TransactionsDlg::GetTcPlace() const { return Control<wxTextCtrl>(this, ID_TILL_PLACE); }
wxTextCtrl* TransactionsDlg::GetTcCountry() const { return Control<wxTextCtrl>(this, ID_TILL_COUNTRY); }
wxButton* TransactionsDlg::GetBtAddr() const { return Control<wxButton>(this, ID_TILL_BT_ADDR); }
wxTextCtrl* TransactionsDlg::GetTcDiscount() const { return Control<wxTextCtrl>(this, ID_TILL_DISCOUNT); }
wxCheckBox* TransactionsDlg::GetChNovat() const { return Control<wxCheckBox>(this, ID_TILL_NOVAT); }
wxTextCtrl* TransactionsDlg::GetTcPost() const { return Control<wxTextCtrl>(this, ID_TILL_POST); }
wxTextCtrl* TransactionsDlg::GetTcDepPaid() const { return Control<wxTextCtrl>(this, ID_TILL_DEPPAID); }
wxTextCtrl* TransactionsDlg::GetTcGtPaid() const { return Control<wxTextCtrl>(this, ID_TILL_GTPAID); }
wxTextCtrl* TransactionsDlg::GetTcDepRemb() const { return Control<wxTextCtrl>(this, ID_TILL_DEPREMB); }
wxTextCtrl* TransactionsDlg::GetTcGtRemb() const { return Control<wxTextCtrl>(this, ID_TILL_GTREMB); }
wxTextCtrl* TransactionsDlg::GetTcCash() const { return Control<wxTextCtrl>(this, ID_TILL_CASH); }
wxTextCtrl* TransactionsDlg::GetTcCcard() const { return Control<wxTextCtrl>(this, ID_TILL_CCARD); }
wxTextCtrl* TransactionsDlg::GetTcDcard() const { return Control<wxTextCtrl>(this, ID_TILL_DCARD); }
wxTextCtrl* TransactionsDlg::GetTcOther() const { return Control<wxTextCtrl>(this, ID_TILL_OTHER); }
wxStaticText* TransactionsDlg::GetTxSubtot1() const { return Control<wxStaticText>(this, ID_TILL_SUBTOT1); }
wxStaticText* TransactionsDlg::GetTxSubtot2() const { return Control<wxStaticText>(this, ID_TILL_SUBTOT2); }
wxStaticText* TransactionsDlg::GetTxTot() const { return Control<wxStaticText>(this, ID_TILL_TOT); }
wxStaticText* TransactionsDlg::GetTxBalance() const { return Control<wxStaticText>(this, ID_TILL_BALANCE); }
wxCheckBox* TransactionsDlg::GetChPrint() const { return Control<wxCheckBox>(this, ID_TILL_PRINT); }

Money TransactionsDlg::Amount(wxWindowID id) const
{
    // While the staff type, a text that is not yet an amount counts as none; the validators
    // refuse it before anything is printed or written.
    Money amount;
    if (auto* text = dynamic_cast<wxTextCtrl*>(FindWindow(id)))
        ReadTypedMoney(text->GetValue(), TillAmountLimits(), &amount, nullptr);
    return amount;
}

int TransactionsDlg::GlobalDiscount() const
{
    int discount = 0;
    ReadTypedWhole(GetTcDiscount()->GetValue(), DiscountLimits(), &discount, nullptr);
    return discount;
}

Money TransactionsDlg::Balance() const
{
    return ShownAmount(GetTxBalance()->GetLabel());
}

void TransactionsDlg::Recalculate()
{
    if (!cartList || !cartList->GetCartRows())
        return;
    TillAmounts a;
    for (const auto& field : kAmountFields)
        a.*field.value = Amount(field.id);
    const TillTotals t = ComputeTillTotals(*cartList->GetCartRows(), GetChNovat()->GetValue(),
                                           GlobalDiscount(), a);
    GetTxSubtot1()->SetLabel(t.subTotal1.Format2());
    GetTxSubtot2()->SetLabel(t.subTotal2.Format2());
    GetTxTot()->SetLabel(t.total.Format2());
    GetTxBalance()->SetLabel(t.balance.Format2());
}

void TransactionsDlg::OnModify(wxCommandEvent&)
{
    Recalculate();
}

void TransactionsDlg::OnListModify(wxListEvent&)
{
    Recalculate();
}

void TransactionsDlg::OnOk(wxCommandEvent& event)
{
    event.Skip();
}

void TransactionsDlg::OnCancel(wxCommandEvent& event)
{
    // Delete, Escape and the close box drop the cart: one the server may have sold is dropped
    // only with the user's word, and looked for once the server answers.
    if (IsHeld())
    {
        if (!HeldTries::MayLeave(this, cart->saleKey, HeldTry()))
            return;
    }
    event.Skip();
}

HeldTries::Try TransactionsDlg::HeldTry() const
{
    return {cart->saleTried, "rung again"};
}

bool TransactionsDlg::IsHeld() const
{
    return cart->saleUnconfirmed;
}

void TransactionsDlg::OnDelBook(wxCommandEvent&)
{
    if (IsHeld())
        return;
    cartList->DeleteRow();
}

void TransactionsDlg::OnAddBook(wxCommandEvent&)
{
    if (IsHeld())
        return;
    wxString isbn;
    {
        BookIsbnEntryDlg entry(this, wxID_ANY, "Enter ISBN");
        entry.CentreOnParent(wxBOTH);
        if (entry.ShowModal() != wxID_OK)
            return;
        isbn = entry.GetIsbn();
    }
    // The server is asked once the ISBN is known: nothing is held while the user types, and a
    // server that does not answer is told after what was typed, not before it.
    CartRow row;
    {
        ZAVTables tables;
        if (tables.GetDb() == nullptr)
        {
            wxLogWarning(_("The book %s was not added"), isbn);
            return;
        }
        if (!LoadBookData(&tables, &row, isbn, 0, 0, Money()).IsRead())
            return;
    }
    TransactionBooksDlg editor(this, wxID_ANY, "Add book", &row);
    editor.CentreOnParent(wxBOTH);
    if (editor.ShowModal() != wxID_OK)
        return;
    row.GetRowTotal(nullptr);
    cartList->AddCartRow(row);
    Recalculate();
}

void TransactionsDlg::OnChooseClient(wxCommandEvent&)
{
    // A cart gets its client once; another client means a new cart.
    if (*clientId != 0 || IsHeld())
        return;
    int chosen = 0;
    {
        ClientSelectDlg picker(this, wxID_ANY, "Select a client");
        picker.CentreOnParent(wxBOTH);
        picker.ShowModal();
        const ReadValue<int> picked = picker.GetChosen();
        // Nobody chosen, or the clients could not be read (the picker said so): the till keeps
        // what it had.
        if (!picked.IsRead())
            return;
        chosen = picked.Value();
    }
    if (chosen != 0)
        (void)LoadClient(chosen); // a client that could not be read is told there, and not taken
}

void TransactionsDlg::OnChooseAddr(wxCommandEvent&)
{
    if (*clientId == 0 || IsHeld())
        return;
    int chosen = 0;
    {
        AddressSelectDlg picker(this, wxID_ANY, "Select an address", *clientId, true);
        picker.CentreOnParent(wxBOTH);
        picker.ShowModal();
        chosen = picker.GetAddressId();
    }
    // Cancelled, the picker gives 0, which loads the default address again; an address that
    // could not be read leaves the one shown.
    (void)LoadClientAddr(chosen, true);
}

void TransactionsDlg::OnAddReserve(wxCommandEvent&)
{
    if (!cartList || !cartList->GetCartRows() || *clientId == 0 || !addressId || IsHeld())
        return;
    ZAVTables tables;
    ReservesTable* reserves = tables.m_reserves.get();
    OrdersTable* orders = tables.m_orders.get();
    if (!reserves || !orders)
        return;
    OrderItemsSelectDlg picker(this, wxID_ANY, "Select books held", *clientId, 0, wxEmptyString, 9);
    picker.CentreOnParent(wxBOTH);
    picker.ShowModal();
    for (const ValueRow& entry : picker.GetSelection())
    {
        reserves->ClearMemberVars();
        reserves->id = entry.id;
        // A held book that could not be read is not added, nor those after it.
        const bool queried = reserves->QueryOnKeyFields();
        if (!queried || !reserves->GetNext())
        {
            if (queried && !reserves->RowRefused())
                wxLogWarning(L"Book held n\u00b0 %04d was not found in the database", entry.id);
            else
                wxLogWarning(L"Book held n\u00b0 %04d was not added: it could not be read", entry.id);
            break;
        }
        const int orderId = reserves->orders_id;
        CartRow row;
        if (!LoadBookData(&tables, &row, entry.label, reserves->id, reserves->quantity, reserves->price).IsRead())
            break;
        row.GetRowTotal(cartList->GetCartRows());
        cartList->AddCartRow(row);

        if (orderId == 0)
            continue;
        orders->ClearMemberVars();
        orders->id = orderId;
        // The order's address is only offered: an order gone offers none, one that could not be
        // read is told, and the address shown stays.
        const bool orderQueried = orders->QueryOnKeyFields();
        if (!orderQueried || !orders->GetNext())
        {
            if (!orderQueried || orders->RowRefused())
                wxLogWarning(
                    L"The address of client order n\u00b0 %04d could not be read: the till keeps the address it shows",
                    orderId);
            continue;
        }
        int address = 0;
        wxString question;
        if (orders->bill_addresses_id != 0)
        {
            address = orders->bill_addresses_id;
            question = "A billing address different of the current one \nis specified in the order. Load this address?";
        }
        else if (orders->ship_addresses_id != 0)
        {
            address = orders->ship_addresses_id;
            question = "A shipping address different of the current one \nis specified in the order. Load this address?";
        }
        if (address != 0 && address != *addressId && (*addressId == 0 || AskYesNo(this, question)))
            (void)LoadClientAddr(address, true); // what could not be read is told there
    }
    Recalculate();
}

void TransactionsDlg::OnUpdateUI(wxUpdateUIEvent& event)
{
    // Held, only the completion that was tried, under the number it was tried with, and leaving
    // the cart for later stay open; the receipt's printing writes nothing.
    const wxWindowID id = event.GetId();
    const bool keepOpen = (id == ID_TILL_BT_TILL && *invoiceNumber == 0) ||
                          (id == ID_TILL_BT_INVOICE && *invoiceNumber != 0) || id == FormLayout::kOkId ||
                          id == wxID_CANCEL || id == ID_TILL_PRINT;
    if (heldControls.Update(event, IsHeld(), keepOpen))
        return;
    switch (id)
    {
    case ID_TILL_BT_ADDR:
    case ID_TILL_BT_RESERVE:
        event.Enable(*clientId != 0);
        break;
    case ID_TILL_BT_CLIENT:
        event.Enable(*clientId == 0);
        break;
    default:
        event.Skip();
    }
}

ReadOutcome TransactionsDlg::LoadClientData()
{
    if (*clientId == 0)
        return ReadOutcome::NotFound();
    return LoadClient(*clientId);
}

ReadOutcome TransactionsDlg::LoadClient(int id)
{
    if (id == 0)
        return ReadOutcome::NotFound();
    const ReadValue<TillClient> client = TillClientStore::ReadClient(id);
    if (!client.IsRead())
    {
        // The till goes on with what it shows: a number without its name, discount and deposit
        // would sell at full price to a client it does not show.
        const wxString keeps = *clientId == 0 ? _("the till keeps no client") : _("the till keeps the client shown");
        if (client.IsNotFound())
            wxLogWarning(_("%s was not found in the database: %s"), ClientText(id), keeps);
        else
            wxLogWarning(_("%s could not be read: %s"), ClientText(id), keeps);
        return client.Outcome().Pass();
    }
    const bool another = id != *clientId;
    *clientId = id;
    GetTcTitle()->SetValue(client.Value().title);
    GetTcClient()->SetValue(client.Value().name);
    GetTcDiscount()->SetValue(wxString::Format("%d", client.Value().discount));
    *clientDeposit = client.Value().deposit;
    GetTcDepRemb()->SetValue(client.Value().deposit.Format2());
    if (another)
    {
        // The address shown was not this client's.
        ShowAddress(this, TillAddress());
        *addressId = 0;
    }
    // An address that could not be read is told there: the client itself was read.
    (void)LoadClientAddr(0, true);
    return ReadOutcome::Read();
}

ReadOutcome TransactionsDlg::LoadClientAddr(int address, bool defaultOnly)
{
    if (*clientId == 0)
        return ReadOutcome::NotFound();
    const ReadValue<TillAddress> read = TillClientStore::ReadAddress(*clientId, address, defaultOnly);
    readStatus.Note(AddressPart(), !read.IsUnread());
    if (read.IsUnread())
    {
        wxLogWarning(_("The address of %s could not be read: the till keeps the address it shows"),
                     ClientText(*clientId).Lower());
        return read.Outcome().Pass();
    }
    if (read.IsNotFound())
    {
        // A client without any address is shown without one; an address gone meanwhile leaves
        // the one shown.
        if (address == 0)
        {
            ShowAddress(this, TillAddress());
            *addressId = 0;
        }
        else
            wxLogWarning("Record not found in the database");
        return read.Outcome().Pass();
    }
    ShowAddress(this, read.Value());
    *addressId = read.Value().id;
    return ReadOutcome::Read();
}

bool TransactionsDlg::HaveClientAddress(const wxString& refusal)
{
    if (*clientId == 0 || readStatus.IsRead(AddressPart()))
        return true;
    if (LoadClientAddr(*addressId, true).IsUnread())
    {
        ReadStatus::Refuse(refusal, AddressPart());
        return false;
    }
    return true;
}

bool TransactionsDlg::HaveVatRates(const wxString& refusal)
{
    if (readStatus.IsRead(VatRatesPart()) || readStatus.Note(VatRatesPart(), vatRates.GetValues(0)))
        return true;
    ReadStatus::Refuse(refusal, VatRatesPart());
    return false;
}

ReadOutcome TransactionsDlg::LoadBookData(ZAVTables* tables, CartRow* row, const wxString& isbn, int reserveId,
                                          int quantity, Money price)
{
    if (!row || !tables || !tables->m_books)
        return ReadOutcome::UnreadOn(tables ? tables->GetDb() : nullptr);
    if (!HaveVatRates(_("The book was not added")))
        return ReadOutcome::Unread(wxString::Format(_("%s could not be read"), VatRatesPart()));
    BooksTable* books = tables->m_books.get();
    books->ClearMemberVars();
    SetText(books->ISBN, isbn);
    // A read that failed found nothing: the record is not "not found".
    if (!books->QueryOnKeyFields())
    {
        wxLogWarning(_("The book %s was not added: it could not be read"), isbn);
        return ReadOutcome::UnreadOn(tables->GetDb());
    }
    if (!books->GetNext())
    {
        // A row that was there but could not be read was told as such.
        if (books->RowRefused())
            return ReadOutcome::UnreadOn(tables->GetDb());
        wxLogWarning("Record not found in the database");
        return ReadOutcome::NotFound();
    }
    row->isbn = isbn;
    row->title = GetText(books->title);
    row->price = books->price;
    if (reserveId != 0)
    {
        row->reserveId = reserveId;
        row->quantity = quantity;
        row->reservedQuantity = quantity;
        if (!price.IsZero())
            row->price = price;
    }
    else
    {
        row->quantity = 1;
    }
    row->discount = 0;
    row->vatRate = vatRates.GetItemRate(vatRates.GetItem(books->vatrates_id));
    row->rowTotal = Money();
    return ReadOutcome::Read();
}

bool TransactionsDlg::PassesChecks()
{
    // Every amount and the discount must be what was typed: a refused field is named, gets
    // the focus, and nothing is printed or written.
    if (!Validate() || !HaveVatRates(_("Nothing was printed or stored")))
        return false;
    const TillCheck check =
        CheckCompletion(*cartList->GetCartRows(), GlobalDiscount(), Balance(),
                        Amount(ID_TILL_DEPPAID), Amount(ID_TILL_DEPREMB), *clientId, *clientDeposit);
    if (check == TillCheck::Ok)
        return true;
    if (check == TillCheck::AskDepositWithoutClient)
        return AskYesNo(this, TillCheckMessage(check));
    wxLogWarning("%s", TillCheckMessage(check));
    return false;
}

bool TransactionsDlg::Print(bool till)
{
    saleDate = wxDateTime::Now();
    std::unique_ptr<wxPrintData>& settings = till ? GB::s_transPrintData : GB::s_invoicePrintData;
    wxPrintDialogData dialogData(settings ? *settings : wxPrintData());
    wxPrinter printer(&dialogData);
    InvoicePrintout printout("invoice", till);
    printout.SetData(this);
    if (PrintRoute::Print(printer, this, &printout, false))
    {
        if (settings)
            *settings = printer.GetPrintDialogData().GetPrintData();
        return true;
    }
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxLogError("Printing failed");
    return false;
}

bool TransactionsDlg::PrintTill()
{
    return Print(true);
}

bool TransactionsDlg::PrintInvoice()
{
    return Print(false);
}

bool TransactionsDlg::ProceedTransaction(bool tillSale)
{
    if (!cartList || !cartList->GetCartRows() || !clientId)
        return false;
    // A held sale may be stored already: rates that cannot be read now say nothing of it, and
    // the user reads again that it may have been stored, never that it was not.
    if (cart->saleUnconfirmed && !readStatus.IsRead(VatRatesPart()) &&
        !readStatus.Note(VatRatesPart(), vatRates.GetValues(0)) && !ServerCanTell(cart->saleKey, "sale"))
        return false;
    if (!HaveVatRates(_("The sale was not stored")))
        return false;
    SaleRecord sale;
    sale.rows = cartList->GetCartRows();
    sale.clientId = *clientId;
    sale.invoiceNumber = tillSale ? 0 : *invoiceNumber;
    sale.saleDate = saleDate.IsValid() ? saleDate : wxDateTime::Now();
    sale.depositPaid = Amount(ID_TILL_DEPPAID);
    sale.depositReimbursed = Amount(ID_TILL_DEPREMB);
    sale.cash = Amount(ID_TILL_CASH);
    sale.balance = Balance();
    sale.creditCard = Amount(ID_TILL_CCARD);
    sale.debitCard = Amount(ID_TILL_DCARD);
    sale.otherPayment = Amount(ID_TILL_OTHER);
    sale.vatExempt = GetChNovat()->GetValue();
    for (const ValueRow& rate : vatRates.GetRows())
        sale.vatRates.push_back(rate.rate);
    sale.key = &cart->saleKey;
    sale.mayBeStored = cart->saleUnconfirmed;
    if (!sale.mayBeStored)
    {
        const wxString at = sale.saleDate.Format("%H:%M");
        const wxString total = GetTxTot()->GetLabel();
        cart->saleTried = sale.invoiceNumber != 0
                              ? wxString::Format(L"The invoice n\u00b0 %lld of %s of %s",
                                                 static_cast<long long>(sale.invoiceNumber), total, at)
                              : wxString::Format("The sale of %s of %s", total, at);
    }
    // Kept on disk while the till holds it: a program ended meanwhile leaves it to the next start.
    sale.tried = HeldTry();
    UnitOutcome outcome = UnitOutcome::NotStored;
    const bool stored = CompleteSale(
        sale, [this](const wxString& question) { return AskYesNo(this, question); }, &outcome, &storedBefore);
    cart->saleUnconfirmed = outcome == UnitOutcome::Unknown;
    return stored;
}

void TransactionsDlg::Complete(bool tillSale)
{
    if (!ProceedTransaction(tillSale))
        return;
    TransferDataFromWindow();
    completed = true;
    EndModal(wxID_CANCEL);
}

void TransactionsDlg::OnTill(wxCommandEvent&)
{
    if (IsHeld())
    {
        // The receipt was printed before the try that was not confirmed: it is printed again
        // only for a sale that turns out not stored and is written now.
        if (*invoiceNumber != 0 || !ProceedTransaction(true))
            return;
        if (!storedBefore && GetChPrint()->GetValue())
            PrintTill();
        TransferDataFromWindow();
        completed = true;
        EndModal(wxID_CANCEL);
        return;
    }
    if (!PassesChecks())
        return;
    *invoiceNumber = 0;
    saleDate = wxDateTime::Now();
    if (GetChPrint()->GetValue())
        PrintTill();
    Complete(true);
}

void TransactionsDlg::OnInvoice(wxCommandEvent&)
{
    // The invoice of a completion the server did not confirm was printed with its number, and
    // may be stored under it: that sale is looked for first, never asked a number again. The
    // cart it holds passed the checks then.
    if (IsHeld())
    {
        if (*invoiceNumber != 0)
            Complete(false);
        return;
    }
    // An invoice names its client's address: one that could not be read is read again, or the
    // invoice is neither printed nor stored.
    if (!PassesChecks() || !HaveClientAddress(_("The invoice was not printed")))
        return;
    wxString numberText;
    int termIndex = 0;
    {
        TransactionInvoiceDlg details(this, wxID_ANY, "Invoice detail", &numberText, &termIndex);
        details.CentreOnParent(wxBOTH);
        if (details.ShowModal() != wxID_OK)
            return;
    }
    // Checked before anything prints: a printed invoice must carry a number the books accept.
    int64_t number = 0;
    wxString reason;
    if (!ReadInvoiceNumber(numberText, &number, &reason))
    {
        wxLogWarning("%s: %s", wxString::FromUTF8("Invoice n°"), reason);
        return;
    }
    const ReadValue<bool> free = IsInvoiceNumberFree(number);
    if (free.IsUnread())
    {
        wxLogWarning(_("Nothing was printed or stored: whether invoice number %lld is free could not be read"),
                     static_cast<long long>(number));
        return;
    }
    if (!free.Value())
    {
        wxLogWarning("Invoice number already used");
        return;
    }
    *invoiceNumber = number;
    *dueDate = InvoiceDueDate(wxDateTime::Now(), termIndex);
    PrintInvoice();
    Complete(false);
}
