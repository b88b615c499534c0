#include "orders/OrdersDlg.h"

#include "app/MainFrameForms.h"
#include "catalogue/ClientSelectDlg.h"
#include "common/AddressSelectDlg.h"
#include "common/BookIsbnEntryDlg.h"
#include "common/DeleteUnit.h"
#include "common/FieldInput.h"
#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/ParamDlg.h"
#include "common/Questions.h"
#include "common/ValuesCtrls.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "orders/OrderItemDlg.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrderStore.h"
#include "orders/OrdersData.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace
{
enum
{
    ID_ITEMS = 10131,
    ID_ADD_BOOK = 10132,
    ID_DEL_BOOK = 10133,
    ID_LINES = 10134,
    ID_QTY = 10135,
    ID_TOTAL = 10136,
    ID_DATE = 10137,
    ID_NAME = 10138,
    ID_CLIENT = 10139,
    ID_ODREF = 10140,
    ID_TREATMENT = 10141,
    ID_TREATMENT_EDIT = 10142,
    ID_NOTE = 10143,
    ID_ADDRESSES = 10144,
    ID_ADDR_SHIP = 10145,
    ID_CHOOSE_SHIP = 10146,
    ID_ADDR_BILL = 10147,
    ID_CHOOSE_BILL = 10148,
    ID_CHOOSE_CLIENT = 10149,
    ID_PROCEED = 10150
};

// Icons of the Addresses button: the block is hidden, the block is shown.
const size_t kShowAddressesIcon = 1;
const size_t kHideAddressesIcon = 2;

template <class T>
T* Child(const wxWindow* parent, wxWindowID id)
{
    return dynamic_cast<T*>(parent->FindWindow(id));
}

bool AskYesNo(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, MessageCaption(), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}
// Shows the client's name whole: the label grows, and the dialog with it when needed.
// A client's name with its company may be three columns long: it goes on more lines rather
// than widening the window past a laptop's screen: as wide as the note beside it.
constexpr int kClientNameWidth = 250;

void ShowClient(wxDialog* dialog, wxStaticText* label, const wxString& name)
{
    FormLayout::WrapWords(label, name, kClientNameWidth);
    FormLayout::GrowToContent(label);
    if (wxSizer* sizer = dialog->GetSizer())
    {
        sizer->SetSizeHints(dialog);
        dialog->Layout();
    }
}

wxString TreatmentsPart()
{
    return _("the order treatments");
}

wxString ClientPart()
{
    return _("the client");
}
} // namespace

wxBEGIN_EVENT_TABLE(OrdersDlg, wxDialog)
    EVT_BUTTON(ID_ADD_BOOK, OrdersDlg::OnAddBook)
    EVT_BUTTON(ID_DEL_BOOK, OrdersDlg::OnDelBook)
    EVT_BUTTON(ID_TREATMENT_EDIT, OrdersDlg::OnOrderTreatment)
    EVT_BUTTON(ID_ADDRESSES, OrdersDlg::OnAddresses)
    EVT_BUTTON(ID_CHOOSE_SHIP, OrdersDlg::OnChooseShipping)
    EVT_BUTTON(ID_CHOOSE_BILL, OrdersDlg::OnChooseBilling)
    EVT_BUTTON(ID_CHOOSE_CLIENT, OrdersDlg::OnChooseClient)
    EVT_BUTTON(wxID_CANCEL, OrdersDlg::OnCancel)
    EVT_BUTTON(wxID_OK, OrdersDlg::OnOk)
    EVT_BUTTON(ID_PROCEED, OrdersDlg::OnOrder)
    EVT_TEXT(wxID_ANY, OrdersDlg::OnModify)
    EVT_UPDATE_UI(wxID_ANY, OrdersDlg::OnUpdateUI)
wxEND_EVENT_TABLE()

OrdersDlg::OrdersDlg(wxWindow* parent, wxWindowID id, const wxString& title, OrdersData* draftArg, int orderIdArg,
                     int modeArg, bool readOnlyArg, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    OrdersDlgFunc(this, true, true);
    FieldInput::Fit(GetTcOdref(), TextChars(sizeof OrdersTable::clientOrderRef));
    FieldInput::Fit(GetTcNote(), TextChars(sizeof OrdersTable::note));
    secondSizer = OrderDlgSecondSizer;
    parametersSizer = OrderDlgOrderParameters;
    addressesSizer = OrderDlgAddresses;
    itemsList = GetLcItems();
    if (!itemsList)
        return;
    itemsList->SetOrdersDlg(this);
    mode = modeArg;
    orderId = orderIdArg;
    readOnly = readOnlyArg;

    ValuesComboBox* treatments = GetCbTreatment();
    treatments->SetTableNumber(11);
    readStatus.Note(TreatmentsPart(), treatments->GetComboValues(0));

    if ((mode == StoredClientOrder || mode == StoredPurchaseOrder) && orderId != 0)
        SetUpStoredOrder();
    else if ((mode == ClientDraft || mode == StockDraft) && draftArg)
    {
        draft = draftArg;
        SetUpDraft();
    }
    // The lines list has its columns now, and asks the room its usual titles and names need.
    GetSizer()->SetSizeHints(this);
    if (readStatus.RecordRead())
        readStatus.TellUnread(title);

    if (readOnly)
    {
        if (wxWindow* chooseClient = FindWindow(ID_CHOOSE_CLIENT))
            chooseClient->Disable();
        // Consulted only: nothing typed here could be written back.
        GetTcOdref()->SetEditable(false);
        GetTcNote()->SetEditable(false);
        treatments->Disable();
        FindWindow(ID_TREATMENT_EDIT)->Disable();
    }
}

OrdersDlg::~OrdersDlg() = default;

int OrdersDlg::ShowModal()
{
    if (readStatus.RecordRead())
        return wxDialog::ShowModal();
    TellUnread(readStatus.Record());
    SetReturnCode(wxID_CANCEL);
    return wxID_CANCEL;
}

void OrdersDlg::SetUpStoredOrder()
{
    DestroyButton(ID_CHOOSE_CLIENT);
    DestroyButton(ID_PROCEED);
    DestroyButton(wxID_OK);
    GetCancel()->SetLabel("Close");
    if (mode == StoredClientOrder)
    {
        ownDraft = std::make_unique<OrdersData>(false);
        draft = ownDraft.get();
        headerBound = true;
        BindTexts();
        itemsList->SetType(OrderListType::ClientOrder, nullptr, nullptr);
        itemsList->readOnly = readOnly;
        itemsList->orderId = orderId;
        itemsList->GetValues();
        Recalculate();
        LoadOrderData();
        ShowBlocks(true, showAddresses);
    }
    else
    {
        itemsList->SetType(OrderListType::PurchaseOrder, nullptr, nullptr);
        itemsList->orderId = orderId;
        itemsList->GetValues();
        Recalculate();
        ShowBlocks(false, false);
    }
    Fit();
}

void OrdersDlg::SetUpDraft()
{
    // Leaving a draft by Escape or the close box keeps it, as Save for later does: only the
    // Delete button drops it.
    SetEscapeId(wxID_OK);
    if (mode == ClientDraft)
    {
        headerBound = true;
        GetTxDate()->SetLabel(draft->dateText);
        ShowClient(this, GetTxClient(), draft->clientName);
        BindTexts();
        SelectTreatment(draft->treatmentId);
        ShowBlocks(true, showAddresses);
        Fit();
        itemsList->SetType(OrderListType::ClientDraft, &draft->lines, nullptr);
    }
    else
    {
        ShowBlocks(false, false);
        Fit();
        DestroyButton(ID_CHOOSE_CLIENT);
        itemsList->SetType(OrderListType::StockDraft, &draft->lines, nullptr);
    }
    Recalculate();
}

void OrdersDlg::BindTexts()
{
    GetTcNote()->SetValidator(wxTextValidator(wxFILTER_NONE, &draft->note));
    GetTcOdref()->SetValidator(wxTextValidator(wxFILTER_NONE, &draft->clientOrderRef));
}

void OrdersDlg::DestroyButton(wxWindowID id)
{
    if (wxWindow* button = FindWindow(id))
        button->Destroy();
}

void OrdersDlg::ShowBlocks(bool parameters, bool addresses)
{
    if (!secondSizer || !parametersSizer || !addressesSizer)
        return;
    secondSizer->Show(parametersSizer, parameters, true);
    secondSizer->Show(addressesSizer, addresses, true);
    secondSizer->Layout();
}

void OrdersDlg::SelectTreatment(int treatmentId)
{
    ValuesComboBox* treatments = GetCbTreatment();
    const int index = treatments->GetItem(treatmentId);
    treatments->SetSelection(index < 0 ? wxNOT_FOUND : index);
}

bool OrdersDlg::HaveTreatments(const wxString& refusal)
{
    if (readStatus.IsRead(TreatmentsPart()))
        return true;
    if (readStatus.Note(TreatmentsPart(), GetCbTreatment()->GetComboValues(0)))
    {
        if (draft && headerBound)
            SelectTreatment(draft->treatmentId);
        return true;
    }
    ReadStatus::Refuse(refusal, TreatmentsPart());
    return false;
}

int OrdersDlg::SelectedTreatment() const
{
    const ValuesComboBox* treatments = GetCbTreatment();
    const int selection = treatments->GetSelection();
    return selection == wxNOT_FOUND ? 0 : treatments->GetItemId(selection);
}

void OrdersDlg::Recalculate()
{
    if (!itemsList)
        return;
    // Lines that could not be read add up to no figure of the order's.
    if (!itemsList->IsRead())
    {
        for (wxStaticText* figure : {GetTxLines(), GetTxQty(), GetTxTot()})
            figure->SetLabel(_("not known"));
        return;
    }
    Money total;
    int quantity = 0;
    itemsList->GetTotal(&total, &quantity);
    GetTxLines()->SetLabel(wxString::Format("%d", itemsList->GetItemCount()));
    GetTxQty()->SetLabel(wxString::Format("%d", quantity));
    GetTxTot()->SetLabel(total.Format2());
}

bool OrdersDlg::TransferDataToWindow()
{
    const bool wasModified = modified;
    const bool done = wxDialog::TransferDataToWindow();
    modified = wasModified;
    return done;
}

void OrdersDlg::LoadOrderData()
{
    if (orderId == 0 || !draft)
        return;
    OrderHeader header;
    wxDateTime date;
    {
        ZAVTables tables;
        // Not found or not read, the order is not shown; the dialog tells which it could not
        // open.
        const bool read = OrderStore::ReadOrder(tables, orderId, &header, &date).IsRead();
        readStatus.NoteRecord(OrderName(), read);
        if (!read)
            return;
    }
    // A save writes what the user changes from this.
    shownHeader = header;
    headerSave.Shows(OrderStore::HeaderFields().Image(header));
    draft->clientId = header.clientId;
    draft->shipAddressId = header.shipAddressId;
    draft->billAddressId = header.billAddressId;
    draft->treatmentId = header.treatmentId;
    draft->note = header.note;
    draft->clientOrderRef = header.clientOrderRef;
    GetTxDate()->SetLabel(date.IsValid() ? date.Format("%d-%m-%Y") : wxString());
    InitDialog();
    SelectTreatment(draft->treatmentId);
    // What of the client could not be read is told with the opening's other parts.
    (void)LoadClientData();
    (void)LoadAddr(draft->billAddressId, false);
    (void)LoadAddr(draft->shipAddressId, true);
    Fit();
    modified = false;
}

ReadOutcome OrdersDlg::LoadClientData()
{
    if (!draft || !headerBound || draft->clientId == 0)
        return ReadOutcome::NotFound();
    const ReadValue<wxString> name = [this] {
        ZAVTables tables;
        return OrderStore::ReadClientName(tables, draft->clientId);
    }();
    readStatus.Note(ClientPart(), !name.IsUnread());
    if (!name.IsRead())
        return name.Outcome().Pass();
    draft->clientName = name.Value();
    ShowClient(this, GetTxClient(), name.Value());
    return ReadOutcome::Read();
}

ReadOutcome OrdersDlg::TakeClient(int newClientId)
{
    const ReadValue<wxString> name = [newClientId] {
        ZAVTables tables;
        return OrderStore::ReadClientName(tables, newClientId);
    }();
    if (!name.IsRead())
    {
        // The order stays with the client it shows: Proceed stores it for that one, never for a
        // client the user could not see.
        const wxString keeps = draft->clientId == 0 ? wxString(_("the order keeps no client"))
                                                    : wxString::Format(_("the order keeps %s"), draft->clientName);
        const wxString client = wxString::Format(L"Client n\u00b0 %04d", newClientId);
        if (name.IsNotFound())
            wxLogWarning(_("%s was not found in the database: %s"), client, keeps);
        else
            wxLogWarning(_("%s could not be read: %s"), client, keeps);
        return name.Outcome().Pass();
    }
    SetClient(newClientId);
    readStatus.Note(ClientPart(), true);
    draft->clientName = name.Value();
    ShowClient(this, GetTxClient(), name.Value());
    return ReadOutcome::Read();
}

ReadOutcome OrdersDlg::LoadAddr(int addressId, bool shipping)
{
    if (!draft || !headerBound || draft->clientId == 0 || addressId == 0)
        return ReadOutcome::NotFound();
    const ReadValue<wxString> text = [addressId] {
        ZAVTables tables;
        return OrderStore::ReadAddress(tables, addressId);
    }();
    if (!text.IsRead())
    {
        // The address shown, and the one the order stores, stay.
        if (text.IsNotFound())
            wxLogWarning("Record not found in the database");
        else
            wxLogWarning(_("The %s address could not be read: the order keeps the one it shows"),
                         shipping ? _("shipping") : _("billing"));
        return text.Outcome().Pass();
    }
    if (shipping)
    {
        draft->shipAddressId = addressId;
        draft->shipAddress = text.Value();
        GetTxAddrShip()->SetLabel(text.Value());
    }
    else
    {
        draft->billAddressId = addressId;
        draft->billAddress = text.Value();
        GetTxAddrBill()->SetLabel(text.Value());
    }
    return ReadOutcome::Read();
}

void OrdersDlg::SetClient(int newClientId)
{
    if (newClientId != draft->clientId)
    {
        // The addresses chosen belong to the previous client.
        draft->shipAddressId = 0;
        draft->shipAddress.clear();
        draft->billAddressId = 0;
        draft->billAddress.clear();
        GetTxAddrShip()->SetLabel(wxString());
        GetTxAddrBill()->SetLabel(wxString());
    }
    draft->clientId = newClientId;
}

bool OrdersDlg::NewOrder(ZAVTables* tables, int* newOrderId)
{
    if (!tables || !newOrderId || !draft || !headerBound)
        return false;
    *newOrderId = 0;
    if (draft->clientId == 0)
        return true; // a stock order, as the user agreed

    OrderHeader header;
    return FillHeader(&header) && OrderStore::InsertOrder(*tables, header, newOrderId);
}

bool OrdersDlg::FillHeader(OrderHeader* header) const
{
    header->clientId = draft->clientId;
    header->treatmentId = SelectedTreatment();
    header->shipAddressId = draft->shipAddressId;
    header->billAddressId = draft->billAddressId;
    return FieldInput::Text(GetTcOdref(), "Client order ref.", TextChars(sizeof OrdersTable::clientOrderRef),
                            &header->clientOrderRef) &&
           FieldInput::Text(GetTcNote(), "Note", TextChars(sizeof OrdersTable::note), &header->note);
}

void OrdersDlg::KeepDraft()
{
    // A box that could not be read shows no choice of the user's: the draft keeps its own.
    if (draft && headerBound && readStatus.IsRead(TreatmentsPart()))
        draft->treatmentId = SelectedTreatment();
    if (!Validate() || !TransferDataFromWindow())
        return;
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

void OrdersDlg::ChooseAddress(bool shipping)
{
    if (!draft || !headerBound || draft->clientId == 0 || IsHeld())
        return;
    AddressSelectDlg dialog(this, wxID_ANY, "Select an address", draft->clientId, true);
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    // Nothing chosen, or an address that could not be read, leaves the one shown.
    if (LoadAddr(dialog.GetAddressId(), shipping).IsUnread())
        return;
    Fit();
    modified = true;
}

void OrdersDlg::OnAddBook(wxCommandEvent&)
{
    if ((mode != ClientDraft && mode != StockDraft) || !draft || IsHeld())
        return;
    wxString isbn;
    {
        BookIsbnEntryDlg entry(this, wxID_ANY, "Enter ISBN");
        entry.Centre(wxBOTH);
        if (entry.ShowModal() != wxID_OK)
            return;
        isbn = entry.GetIsbn();
    }
    OrderItemRow line;
    if (!line.LoadBookData(isbn, nullptr).IsRead())
        return;
    {
        OrderItemDlg dialog(this, wxID_ANY, mode == StockDraft ? "Stock order item" : "Client order item", mode,
                            &line);
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    }
    line.total = line.price.Times(line.quantity);
    itemsList->AddItemRow(line);
    Recalculate();
}

bool OrdersDlg::IsHeld() const
{
    return (draft && draft->proceedUnconfirmed) || headerSave.IsHeld();
}

void OrdersDlg::OnDelBook(wxCommandEvent&)
{
    if (IsHeld())
        return;
    itemsList->DeleteRow(false);
    Recalculate();
    modified = true;
}

void OrdersDlg::OnOrderTreatment(wxCommandEvent&)
{
    if (IsHeld())
        return;
    RefillAfterEditor(GetCbTreatment(), [this] {
        ParamDlg editor(this, wxID_ANY, "Ordertreatments", 11, wxSize(250, 200));
        editor.Centre(wxBOTH);
        editor.ShowModal();
    });
}

void OrdersDlg::OnAddresses(wxCommandEvent&)
{
    if (!secondSizer || !addressesSizer)
        return;
    showAddresses = !showAddresses;
    secondSizer->Show(addressesSizer, showAddresses, true);
    secondSizer->Layout();
    wxBitmapButton* button = GetBtAddresses();
    button->SetBitmapLabel(MainFrameBitmaps(showAddresses ? kHideAddressesIcon : kShowAddressesIcon));
    button->Refresh();
    Fit();
    if (draft && headerBound)
    {
        GetTxAddrShip()->SetLabel(draft->shipAddress);
        GetTxAddrBill()->SetLabel(draft->billAddress);
    }
}

void OrdersDlg::OnChooseShipping(wxCommandEvent&)
{
    ChooseAddress(true);
}

void OrdersDlg::OnChooseBilling(wxCommandEvent&)
{
    ChooseAddress(false);
}

void OrdersDlg::OnChooseClient(wxCommandEvent&)
{
    if (!draft || !headerBound || IsHeld())
        return;
    int chosen = 0;
    {
        ClientSelectDlg picker(this, wxID_ANY, "Select a client");
        picker.Centre(wxBOTH);
        picker.ShowModal();
        const ReadValue<int> picked = picker.GetChosen();
        // The clients could not be read, and the picker said so: the order keeps its client.
        if (picked.IsUnread())
            return;
        chosen = picked.Value();
    }
    // Nothing chosen keeps the client; one that could not be read is told there.
    if (chosen != 0)
        (void)TakeClient(chosen);
}

void OrdersDlg::OnCancel(wxCommandEvent&)
{
    // Delete drops the draft: one the server may have ordered only with the user's word, and
    // it is looked for once the server answers.
    if (draft && draft->proceedUnconfirmed)
    {
        if (!HeldTries::MayLeave(this, draft->proceedKey, {draft->proceedTried, "proceeded again"}))
            return;
    }
    // The question is asked before the unit of work opens. An order another station deleted
    // has nothing left to save to: the user was told, and Close leaves.
    const bool asked = mode == StoredClientOrder && modified && !readOnly && !orderGone;
    const bool save = asked && AskSave(this);
    if (asked && !save)
    {
        // An edit the server may have stored is left only with the user's word.
        if (!HeldTries::MayLeave(this, headerSave))
            return;
        modified = false;
    }
    // What the user typed stays on the form, to be saved once the order reads.
    if (save && !readStatus.RecordRead())
    {
        RefuseUnreadSave(readStatus.Record());
        return;
    }
    if (save && !SaveStoredOrder())
        return;
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

wxString OrdersDlg::OrderName() const
{
    return wxString::Format(L"Client order n\u00b0 %04d", orderId);
}

bool OrdersDlg::SaveStoredOrder()
{
    if (orderId == 0 || !itemsList || !draft || !headerBound)
        return false;
    // A save held since a try that was not confirmed is tried again as it was.
    if (!headerSave.IsHeld())
    {
        // An order left without lines goes when its changes are saved: a delete, told as one.
        // Whether it has lines is read again first: a list that could not be read, or that
        // another station changed since, decides nothing.
        const bool emptiedHere = itemsList->IsRead() && itemsList->GetItemCount() == 0;
        itemsList->GetValues();
        Recalculate();
        if (itemsList->RefuseUnread(_("The order was not saved")))
            return false;
        if (itemsList->GetItemCount() == 0)
            return RemoveEmptied();
        if (emptiedHere)
        {
            // The dialog stays, showing the lines another station added, for the user to save to.
            wxLogWarning("%s has lines again, added at another station: it was not deleted, and its changes were not "
                         "saved.",
                         OrderName());
            return false;
        }
    }
    if (!HaveTreatments(_("The order was not saved")))
        return false;
    OrderHeader typed;
    if (!FillHeader(&typed))
        return false;
    typed = OrderStore::HeaderToSave(shownHeader, typed);
    const int id = orderId;
    const auto reload = [this, id](OrderHeader* header) {
        ZAVTables tables;
        wxDateTime date;
        const ReadOutcome read = OrderStore::ReadOrder(tables, id, header, &date);
        if (read.IsNotFound())
            orderGone = true;
        return read.Pass();
    };
    // Keyed, and the dialog stays open until the edit is known stored: closed on a try whose
    // answer was lost, the edit would be lost with no window to repeat it from.
    const UnitOutcome outcome =
        OrderStore::HeaderFields().Save(headerSave, RowKey::ById("orders", id), &typed, reload, {},
                                        "Order process failed or has been aborted", OrderName(), "order", &shownHeader);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored; told that it deleted the order, the user keeps what was typed
    // until Close.
    if (headerSave.MetOtherChange())
        ShowHeader(typed);
    if (headerSave.MetNoRow())
        orderGone = true;
    if (outcome != UnitOutcome::Stored)
        return false;
    shownHeader = typed;
    return true;
}

void OrdersDlg::ShowHeader(const OrderHeader& header)
{
    draft->treatmentId = header.treatmentId;
    draft->clientOrderRef = header.clientOrderRef;
    draft->note = header.note;
    TransferDataToWindow();
    SelectTreatment(header.treatmentId);
    ShowAddress(header.shipAddressId, true);
    ShowAddress(header.billAddressId, false);
    Fit();
}

void OrdersDlg::ShowAddress(int addressId, bool shipping)
{
    int& shownId = shipping ? draft->shipAddressId : draft->billAddressId;
    if (shownId == addressId)
        return;
    wxString& text = shipping ? draft->shipAddress : draft->billAddress;
    shownId = addressId;
    text.clear();
    if (addressId != 0)
    {
        ZAVTables tables;
        const ReadValue<wxString> read = OrderStore::ReadAddress(tables, addressId);
        // The order holds that address whether or not its text could be read.
        if (read.IsRead())
            text = read.Value();
        else if (read.IsUnread())
            text = _("not known");
    }
    (shipping ? GetTxAddrShip() : GetTxAddrBill())->SetLabel(text);
}

bool OrdersDlg::RemoveEmptied()
{
    const wxString name = OrderName();
    bool linesAgain = false;
    bool gone = false;
    const DeleteOutcome outcome = RunDelete(
        [&](ZAVTables& tables) {
            linesAgain = false;
            // One another station deleted has nothing left to delete, nor to save the changes to.
            bool removed = false;
            if (!tables.RemoveOrderIfEmpty(orderId, &removed, &gone))
                return false;
            linesAgain = !removed;
            if (linesAgain)
                wxLogWarning("%s has lines again, added at another station: it was not deleted, and its changes were "
                             "not saved.",
                             name);
            return removed;
        },
        name);
    switch (outcome)
    {
    case DeleteOutcome::Deleted:
        wxLogMessage("%s had no lines left: it was deleted.", name);
        return true;
    case DeleteOutcome::NotDeleted:
        if (gone)
        {
            // The dialog keeps what was typed until the user closes it.
            wxLogWarning("%s was deleted at another station: your changes were not saved", name);
            orderGone = true;
        }
        // The dialog stays, showing the lines another station added, for the user to save to.
        if (linesAgain)
        {
            itemsList->GetValues();
            Recalculate();
        }
        return false;
    case DeleteOutcome::MaybeDeleted:
        break; // told, and looked for once the server answers: the dialog has nothing to hold
    }
    return true;
}

void OrdersDlg::OnOk(wxCommandEvent&)
{
    KeepDraft();
}

void OrdersDlg::OnOrder(wxCommandEvent&)
{
    if (!draft || (mode != ClientDraft && mode != StockDraft))
        return;
    if (mode == ClientDraft && !IsHeld() && !HaveTreatments(_("The order was not proceeded")))
        return;
    // Every question is asked before the unit of work opens; the writing then asks nothing, so
    // that it can be run again after a deadlock. A draft held since a Proceed that was not
    // confirmed had them answered then, and is the same.
    bool goOn = IsHeld() || mode != ClientDraft || draft->clientId != 0 ||
                AskYesNo(this, "No client selected for this client order\nOrder as stock order?");
    for (size_t i = 0; goOn && !IsHeld() && i < draft->lines.GetCount(); ++i)
        if (draft->lines.Item(i).supplierId == 0)
            goOn = AskYesNo(this, draft->lines.Item(i).NoSupplierQuestion());
    if (!goOn)
    {
        wxLogWarning("Order process failed or has been aborted");
        return;
    }
    std::vector<size_t> stored;
    wxString busy;
    UnitFailure failure;
    failure.keyed = true;
    UnitOutcome outcome = UnitOutcome::NotStored;
    // A held draft is looked for first: a server that cannot tell yet leaves it held, where a
    // failing unit of work would say no more than that nothing was stored by this try.
    if (!IsHeld())
    {
        const wxString at = wxDateTime::Now().Format("%H:%M");
        const size_t lines = draft->lines.GetCount();
        draft->proceedTried =
            mode == ClientDraft && draft->clientId != 0
                ? wxString::Format("The client order of %zu line%s for %s of %s", lines, lines == 1 ? "" : "s",
                                   draft->clientName, at)
                : wxString::Format("The stock order of %zu line%s of %s", lines, lines == 1 ? "" : "s", at);
    }
    if (IsHeld())
    {
        outcome = LookUpTry(draft->proceedKey);
        failure.answerLost = outcome == UnitOutcome::Stored;
        failure.commitUnconfirmed = outcome == UnitOutcome::Unknown;
    }
    if (outcome == UnitOutcome::NotStored)
    {
        // Kept on disk while the draft holds it: a program ended meanwhile leaves it to the next start.
        outcome = RunKeyedUnitOfWork(
            draft->proceedKey, {draft->proceedTried, "proceeded again"},
            [&](ZAVTables& tables) {
                int newOrderId = 0;
                busy = wxString::Format(L"Client n\u00b0 %04d (%s)", draft->clientId, draft->clientName);
                if (mode == ClientDraft && !NewOrder(&tables, &newOrderId))
                    return false;
                return OrderStore::StoreLines(tables, draft->lines, newOrderId, &stored, &busy);
            },
            &failure);
    }
    draft->proceedUnconfirmed = outcome == UnitOutcome::Unknown;
    TellUnitOutcome(outcome, "Order process failed or has been aborted", failure, busy, "order", true);
    if (outcome != UnitOutcome::Stored)
        return;
    if (failure.answerLost)
    {
        // An earlier try stored the draft as it still stands: every line with a supplier.
        stored.clear();
        for (size_t i = 0; i < draft->lines.GetCount(); ++i)
            if (draft->lines.Item(i).supplierId != 0)
                stored.push_back(i);
    }
    else
        wxLogMessage("Order proceed successfully");
    draft->proceedKey.Renew();
    // Lines skipped for want of a supplier stay in the draft, which the caller then keeps.
    OrderStore::RemoveLines(&draft->lines, stored);
    if (!draft->lines.IsEmpty())
    {
        itemsList->SetItemCount(static_cast<long>(draft->lines.GetCount()));
        Recalculate();
        KeepDraft();
        return;
    }
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

void OrdersDlg::OnModify(wxCommandEvent& event)
{
    modified = true;
    event.Skip();
}

void OrdersDlg::OnUpdateUI(wxUpdateUIEvent& event)
{
    const bool isDraft = mode == ClientDraft || mode == StockDraft;
    // Held, only the Proceed that was tried, keeping the draft for later and showing the
    // addresses stay open.
    const wxWindowID id = event.GetId();
    if (heldControls.Update(event, IsHeld(),
                            id == ID_PROCEED || id == wxID_OK || id == wxID_CANCEL || id == ID_ADDRESSES))
        return;
    switch (id)
    {
    case ID_ADD_BOOK:
        event.Enable(isDraft && !readOnly);
        break;
    case ID_DEL_BOOK:
        event.Enable((isDraft || mode == StoredClientOrder || mode == StoredPurchaseOrder) && !readOnly);
        break;
    case ID_CHOOSE_SHIP:
    case ID_CHOOSE_BILL:
        event.Enable(draft && headerBound && draft->clientId != 0 && !readOnly);
        break;
    case ID_PROCEED:
        event.Enable(itemsList && itemsList->GetItemCount() > 0 && !readOnly);
        break;
    default:
        event.Skip();
        break;
    }
}

OrderItemsListCtrl* OrdersDlg::GetLcItems() const
{
    return Child<OrderItemsListCtrl>(this, ID_ITEMS);
}

wxStaticText* OrdersDlg::GetTxLines() const
{
    return Child<wxStaticText>(this, ID_LINES);
}

wxStaticText* OrdersDlg::GetTxQty() const
{
    return Child<wxStaticText>(this, ID_QTY);
}

wxStaticText* OrdersDlg::GetTxTot() const
{
    return Child<wxStaticText>(this, ID_TOTAL);
}

wxStaticText* OrdersDlg::GetTxDate() const
{
    return Child<wxStaticText>(this, ID_DATE);
}

wxStaticText* OrdersDlg::GetTxName() const
{
    return Child<wxStaticText>(this, ID_NAME);
}

wxStaticText* OrdersDlg::GetTxClient() const
{
    return Child<wxStaticText>(this, ID_CLIENT);
}

wxTextCtrl* OrdersDlg::GetTcOdref() const
{
    return Child<wxTextCtrl>(this, ID_ODREF);
}

ValuesComboBox* OrdersDlg::GetCbTreatment() const
{
    return Child<ValuesComboBox>(this, ID_TREATMENT);
}

wxTextCtrl* OrdersDlg::GetTcNote() const
{
    return Child<wxTextCtrl>(this, ID_NOTE);
}

wxBitmapButton* OrdersDlg::GetBtAddresses() const
{
    return Child<wxBitmapButton>(this, ID_ADDRESSES);
}

wxStaticText* OrdersDlg::GetTxAddrShip() const
{
    return Child<wxStaticText>(this, ID_ADDR_SHIP);
}

wxStaticText* OrdersDlg::GetTxAddrBill() const
{
    return Child<wxStaticText>(this, ID_ADDR_BILL);
}

wxButton* OrdersDlg::GetCancel() const
{
    return Child<wxButton>(this, wxID_CANCEL);
}

wxButton* OrdersDlg::GetBtClient() const
{
    return Child<wxButton>(this, ID_CHOOSE_CLIENT);
}

wxButton* OrdersDlg::GetOk() const
{
    return Child<wxButton>(this, wxID_OK);
}

wxButton* OrdersDlg::GetBtOrder() const
{
    return Child<wxButton>(this, ID_PROCEED);
}
