#include "till/TillCommands.h"

#include "app/GB.h"
#include "app/MainCommands.h"
#include "till/SalesDlg.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"

namespace TillCommands
{
void OpenTransaction(wxWindow* parent)
{
    if (!GB::s_transaction)
        GB::s_transaction = std::make_unique<TransactionsData>();
    int result = wxID_OK;
    bool completed = false;
    {
        TransactionsDlg dialog(parent, wxID_ANY, "Transaction", GB::s_transaction.get());
        dialog.Centre(wxBOTH);
        result = dialog.ShowModal();
        completed = dialog.IsCompleted();
    }
    if (result != wxID_CANCEL)
        return;
    if (completed)
        GB::s_lastTransaction = std::move(GB::s_transaction);
    else
        GB::s_transaction.reset();
}

void ReprintTransaction(wxWindow* parent)
{
    if (!GB::s_lastTransaction)
        return;
    // Never shown: the dialog only lends its controls and printouts to the stored cart.
    TransactionsDlg dialog(parent, wxID_ANY, "Transaction", GB::s_lastTransaction.get());
    dialog.InitDialog();
    if (GB::s_lastTransaction->invoiceNumber != 0)
        dialog.PrintInvoice();
    else
        dialog.PrintTill();
}

void ShowSales(wxWindow* parent)
{
    SalesDlg dialog(parent, wxID_ANY, "Sales value by day");
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
}

void Bind(wxWindow* frame)
{
    frame->Bind(wxEVT_MENU, [frame](wxCommandEvent&) { OpenTransaction(frame); }, ID_MF_TRANSACTION);
    frame->Bind(wxEVT_MENU, [frame](wxCommandEvent&) { ReprintTransaction(frame); }, ID_MF_REPRINT_TRANSACTION);
    frame->Bind(wxEVT_MENU, [frame](wxCommandEvent&) { ShowSales(frame); }, ID_MF_SALES);
}
} // namespace TillCommands
