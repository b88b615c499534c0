#include "orders/OrderCommands.h"

#include "app/GB.h"
#include "app/MainCommands.h"
#include "common/AuthorsDlg.h"
#include "common/DateSelectDlg.h"
#include "common/HeldTries.h"
#include "common/ParamDlg.h"
#include "common/PlacesDlg.h"
#include "common/Questions.h"
#include "data/ZAVTables.h"
#include "orders/OrderStore.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"

#include <wx/cmndata.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/progdlg.h>

#include <memory>

namespace
{
// Shows the draft; it is dropped when the dialog says the work is finished (Cancel).
void ShowDraft(wxWindow* parent, std::unique_ptr<OrdersData>& draft, const wxString& title, int mode)
{
    int result = wxID_CANCEL;
    {
        OrdersDlg dialog(parent, wxID_ANY, title, draft.get(), 0, mode, false);
        dialog.Centre(wxBOTH);
        result = dialog.ShowModal();
    }
    if (result == wxID_CANCEL)
        draft.reset();
}

bool AskReload(wxWindow* parent)
{
    return wxMessageBox("Rows have already been loaded\nReload all rows?", MessageCaption(),
                        wxYES_NO | wxICON_INFORMATION, parent) == wxYES;
}

// Reloading a re-order replaces its lines: a draft whose Proceed the server did not confirm
// is replaced only with the user's word, by a new draft, and its try is looked for once the
// server answers.
bool Replaceable(wxWindow* parent, std::unique_ptr<OrdersData>& draft)
{
    if (!draft || !draft->proceedUnconfirmed)
        return true;
    if (!HeldTries::MayLeave(parent, draft->proceedKey, {draft->proceedTried, "proceeded again"}))
        return false;
    draft = std::make_unique<OrdersData>(true);
    return true;
}

// A day chosen in the date picker; invalid when the picker was not left with OK.
wxDateTime ChooseDay(wxWindow* parent)
{
    DateSelectDlg picker(parent, wxID_ANY, "Choose date");
    picker.Centre(wxBOTH);
    if (picker.ShowModal() != wxID_OK)
        return wxDateTime();
    return picker.GetDate();
}

struct ParamTable
{
    int commandId;
    const char* title;
    int table;
    wxSize minSize;
};

const ParamTable kParamTables[] = {
    {ID_MF_PARAM_ADDRESS_TYPES_CLT, "Clients address types", 3, wxSize(250, 200)},
    {ID_MF_PARAM_PHONE_TYPES_CLT, "Clients phone types", 5, wxSize(250, 200)},
    {ID_MF_PARAM_ORDER_TREATMENT_CLT, "Ordertreatments", 11, wxSize(250, 200)},
    {ID_MF_PARAM_ADDRESS_TYPES_SUP, "Suppliers address types", 2, wxSize(250, 200)},
    {ID_MF_PARAM_PHONE_TYPES_SUP, "Suppliers phone types", 4, wxSize(250, 200)},
    {ID_MF_PARAM_PAYMENT_METHOD_SUP, "Payment methods", 12, wxSize(250, 200)},
    {ID_MF_PARAM_CATEGORIES, "Categories", 1, wxSize(250, 200)},
    {ID_MF_PARAM_DISPLAY_CATEGORIES, "Display categories", 6, wxSize(250, 200)},
    {ID_MF_PARAM_BINDINGS, "Bindings", 7, wxSize(250, 200)},
    {ID_MF_PARAM_PUBLISHERS, "Publishers", 8, wxSize(400, 300)},
    {ID_MF_PARAM_VAT_RATES, "Vatrates", 9, wxSize(100, 100)},
    {ID_MF_PARAM_AUTHOR_TYPES, "Authors types", 10, wxSize(250, 200)},
    {ID_MF_PARAM_COUNTRIES, "Countries", 13, wxSize(250, 200)},
};

template <class Dialog, class... Args>
void ShowModalDialog(Args&&... args)
{
    Dialog dialog(std::forward<Args>(args)...);
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
}

// A re-order of sales that could not be read is not made: an empty or partial draft would
// read as the day's sales.
bool ReadSales(OrdersData* draft, const wxDateTime& day)
{
    if (!draft->LoadSales(day).IsUnread())
        return true;
    wxLogWarning(_("The sales of %s could not be read: no re-order was made of them"), day.Format("%d-%m-%Y"));
    return false;
}
} // namespace

namespace OrderCommands
{
void OpenClientOrder(wxWindow* parent)
{
    if (!GB::s_clientOrder)
        GB::s_clientOrder = std::make_unique<OrdersData>(false);
    ShowDraft(parent, GB::s_clientOrder, "Client order", OrdersDlg::ClientDraft);
}

void OpenStockOrder(wxWindow* parent)
{
    if (!GB::s_stockOrder)
        GB::s_stockOrder = std::make_unique<OrdersData>(true);
    ShowDraft(parent, GB::s_stockOrder, "Stock order", OrdersDlg::StockDraft);
}

void OpenTodayReorder(wxWindow* parent)
{
    if (!GB::s_todayReorder)
    {
        auto draft = std::make_unique<OrdersData>(true);
        if (!ReadSales(draft.get(), wxDateTime::Today()))
            return;
        GB::s_todayReorder = std::move(draft);
    }
    else if (AskReload(parent) && Replaceable(parent, GB::s_todayReorder) &&
             !ReadSales(GB::s_todayReorder.get(), wxDateTime::Today()))
        return;
    ShowDraft(parent, GB::s_todayReorder, "Today sales re-order", OrdersDlg::StockDraft);
}

void OpenDateReorder(wxWindow* parent)
{
    if (!GB::s_dateReorder || (AskReload(parent) && Replaceable(parent, GB::s_dateReorder)))
    {
        const wxDateTime day = ChooseDay(parent);
        if (!day.IsValid())
            return;
        auto draft = std::make_unique<OrdersData>(true);
        if (!ReadSales(draft.get(), day))
            return;
        GB::s_dateReorder = std::move(draft);
    }
    ShowDraft(parent, GB::s_dateReorder, "Sales re-order", OrdersDlg::StockDraft);
}

void OpenParameters(wxWindow* parent, int commandId)
{
    if (commandId == ID_MF_PARAM_AUTHORS)
        return ShowModalDialog<AuthorsDlg>(parent, wxID_ANY, "Authors");
    if (commandId == ID_MF_PARAM_PLACES)
        return ShowModalDialog<PlacesDlg>(parent, wxID_ANY, "Places");
    for (const ParamTable& table : kParamTables)
    {
        if (table.commandId == commandId)
            return ShowModalDialog<ParamDlg>(parent, wxID_ANY, table.title, table.table, table.minSize);
    }
}

void PageSetup(wxWindow* parent, int commandId)
{
    wxPrintData* printData = nullptr;
    wxPageSetupDialogData* pageSetup = nullptr;
    switch (commandId)
    {
    case ID_MF_PAGE_SETUP:
        printData = GB::s_printData.get();
        pageSetup = GB::s_pageSetupData.get();
        break;
    case ID_MF_LABEL_PAGE_SETUP:
        printData = GB::s_labelPrintData.get();
        pageSetup = GB::s_labelPageSetupData.get();
        break;
    case ID_MF_TRANS_PAGE_SETUP:
        printData = GB::s_transPrintData.get();
        pageSetup = GB::s_transPageSetupData.get();
        break;
    default:
        return;
    }
    if (!printData || !pageSetup)
        return;
    pageSetup->SetPrintData(*printData);
    wxPageSetupDialog dialog(parent, pageSetup);
    dialog.ShowModal();
    // Kept whichever way the dialog ended.
    *printData = dialog.GetPageSetupDialogData().GetPrintData();
    *pageSetup = dialog.GetPageSetupDialogData();
}

void PrintSetup()
{
    wxLogError("To be fixed!");
}

void CheckIntegrity(wxWindow* parent)
{
    if (wxMessageBox("It is strongly recommended to make a backup before doing this operation\n"
                     "Do you want to continue anyway?",
                     MessageCaption(), wxYES_NO | wxICON_EXCLAMATION, parent) != wxYES)
        return;
    wxProgressDialog progress("Integrity checking ...", "Integrity checking ...", 3, parent,
                              wxPD_APP_MODAL | wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME);
    progress.Update(0, "Checking orders status and contacts flags");
    progress.Update(1, wxEmptyString);
    const IntegrityResult result = OrderStore::RecomputeOrderStatuses();
    const wxString report = OrderStore::IntegrityReport(result);
    progress.Update(2, report);
    if (result.outcome == UnitOutcome::Stored && result.failed == 0)
        wxLogMessage(report);
    else
        wxLogWarning(report);
}

void Bind(wxWindow* frame)
{
    const auto on = [frame](int id, void (*command)(wxWindow*)) {
        frame->Bind(wxEVT_MENU, [frame, command](wxCommandEvent&) { command(frame); }, id);
    };
    on(ID_MF_CLIENT_ORDER, OpenClientOrder);
    on(ID_MF_STOCK_ORDER, OpenStockOrder);
    on(ID_MF_TODAY_REORDER, OpenTodayReorder);
    on(ID_MF_DATE_REORDER, OpenDateReorder);
    on(ID_MF_DB_INTEGRITY, CheckIntegrity);
    frame->Bind(wxEVT_MENU, [frame](wxCommandEvent& event) { OpenParameters(frame, event.GetId()); },
                ID_MF_PARAM_ADDRESS_TYPES_CLT, ID_MF_PARAM_PLACES);
    for (int id : {ID_MF_PAGE_SETUP, ID_MF_LABEL_PAGE_SETUP, ID_MF_TRANS_PAGE_SETUP})
        frame->Bind(wxEVT_MENU, [frame](wxCommandEvent& event) { PageSetup(frame, event.GetId()); }, id);
    for (int id : {ID_MF_PRINT_SETUP, ID_MF_LABEL_PRINT_SETUP, ID_MF_TRANS_PRINT_SETUP, ID_MF_INVOICE_PAGE_SETUP,
                   ID_MF_INVOICE_PRINT_SETUP})
        frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { PrintSetup(); }, id);
}
} // namespace OrderCommands
