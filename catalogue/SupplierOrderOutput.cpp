// Sending the supplier editor's selected pending lines as one purchase order, and opening the
// supplier's website.
#include "app/GB.h"
#include "app/NotebookPanel.h"
#include "app/ZAVApp.h"
#include "catalogue/ContactPageTools.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/PurchaseOrder.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/UnplacedFiles.h"
#include "mail/MailFrame.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersListCtrl.h"
#include "till/FaxOrderPrintout.h"
#include "till/PrintRoute.h"

#include <wx/clipbrd.h>
#include <wx/cmndata.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

using namespace ContactPageTools;

namespace
{
enum OrderMethod
{
    Fax = 0,
    Mail = 1,
    Csv = 2
};
} // namespace

struct SupplierDetailsPanel::OrderSend
{
    int supplierId = 0;
    int orderId = 0;
    int method = Fax;
    // Copies: the pending list reloads meanwhile.
    std::vector<OrderItemRow> lines;
    std::vector<wxArrayString> fields;
    PurchaseOrder::Delivery deliver;
    PurchaseOrder::Withdrawal withdraw;
    // What the user reads of it while it is held ("Purchase order n° 0012 of 12:04").
    HeldTries::Try tried;
};

namespace
{
// The pending lines selected in the list, by id.
std::vector<int> SelectedLineIds(OrderItemsListCtrl* pending)
{
    std::vector<int> ids;
    if (!pending || !pending->GetRows())
        return ids;
    ArrayOfOrderItemRows& rows = *pending->GetRows();
    for (long i = pending->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = pending->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (i < static_cast<long>(rows.GetCount()))
            ids.push_back(rows[static_cast<size_t>(i)].id);
    return ids;
}
} // namespace

void SupplierDetailsPanel::OnSendOrderPending(wxCommandEvent&)
{
    // An order the server did not confirm is looked for, and stored when it was not, before
    // anything else is sent: whatever the selection is now.
    if (m_unconfirmedSend)
    {
        // Other lines are never sent under the held order's key, nor left unsaid: the held
        // order is settled first, and the new selection is sent afterwards.
        std::vector<int> held;
        for (const OrderItemRow& line : m_unconfirmedSend->lines)
            held.push_back(line.id);
        std::vector<int> selected = SelectedLineIds(GetLcPenditems());
        std::sort(held.begin(), held.end());
        std::sort(selected.begin(), selected.end());
        if (!selected.empty() && selected != held)
            wxLogWarning(L"%s, sent before, is not confirmed by the server yet: it is looked for first, and sent "
                         L"again only if it was not stored.\nThe lines selected now were not sent: send them once "
                         L"it is settled.",
                         wxString::Format(L"Purchase order n\u00b0 %04d", m_unconfirmedSend->orderId));
        FinishSend(m_unconfirmedSend);
        return;
    }
    OrderItemsListCtrl* pending = GetLcPenditems();
    // Lines shown from before a read that failed may have been sent or changed meanwhile.
    if (!pending || !pending->GetRows() || pending->RefuseUnread(_("No purchase order was sent")) ||
        pending->GetSelectedItemCount() == 0)
        return;
    ArrayOfOrderItemRows& rows = *pending->GetRows();
    auto send = std::make_shared<OrderSend>();
    send->supplierId = m_contactId;
    for (long i = pending->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = pending->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    {
        if (i < static_cast<long>(rows.GetCount()))
        {
            send->lines.push_back(rows[static_cast<size_t>(i)]);
            send->fields.push_back(PurchaseOrder::LineFields(send->lines.back()));
        }
    }
    std::vector<OrderItemRow*> lines;
    for (OrderItemRow& line : send->lines)
        lines.push_back(&line);
    // The user is asked everything before the order's unit of work opens; a line another
    // station sent meanwhile is caught here before anything is printed, and again, for
    // good, when the lines are linked.
    if (lines.empty() || !PurchaseOrder::ReserveId(m_contactId, &send->orderId))
        return;
    if (!PurchaseOrder::StillPending(m_contactId, lines) ||
        !OutputOrder(send->fields, send->orderId, &send->deliver, &send->withdraw))
    {
        wxLogWarning("Order process failed or has been aborted");
        return;
    }
    const wxComboBox* methods = GetCbOrderMeth();
    send->method = methods ? methods->GetSelection() : Fax;
    send->tried = PurchaseOrder::SendTried(send->orderId);
    FinishSend(send);
}

void SupplierDetailsPanel::FinishSend(std::shared_ptr<OrderSend> send)
{
    // A held send asks the server first: while it cannot tell, the order stays held as it was
    // tried, its file and record kept, and nothing is said to be unstored.
    if (send == m_unconfirmedSend && !ServerCanTell(m_sendKey, "purchase order"))
        return;
    std::vector<OrderItemRow*> lines;
    for (OrderItemRow& line : send->lines)
        lines.push_back(&line);
    const UnitOutcome outcome = PurchaseOrder::Send(m_sendKey, send->tried, send->supplierId, send->orderId, lines,
                                                    send->deliver, send->withdraw);
    m_unconfirmedSend = outcome == UnitOutcome::Unknown ? send : nullptr;
    if (outcome == UnitOutcome::Unknown)
        return;
    if (outcome == UnitOutcome::NotStored)
    {
        if (send->method == Fax)
            wxLogWarning(L"Purchase order n\u00b0 %04d was printed but not stored\nIt must not be sent",
                         send->orderId);
        return;
    }
    m_sendKey.Renew();
    // The composer waits for the user on its own, after the order is stored.
    if (send->method == Mail)
        OpenMail(PurchaseOrder::OrderText(send->fields));
    if (OrderItemsListCtrl* pending = GetLcPenditems())
        pending->GetValues();
    if (OrdersListCtrl* orders = GetLcOrders())
    {
        orders->contactId = send->supplierId;
        orders->GetValues();
    }
    TellDataChanged(this);
}

bool SupplierDetailsPanel::OutputOrder(const std::vector<wxArrayString>& lines, int orderId,
                                       PurchaseOrder::Delivery* deliver, PurchaseOrder::Withdrawal* withdraw)
{
    const wxComboBox* methods = GetCbOrderMeth();
    const int method = methods ? methods->GetSelection() : Fax;
    const wxString text = PurchaseOrder::OrderText(lines);
    *deliver = [] { return true; };
    if (!PurchaseOrder::WriteFile(ZAVApp::ResourcesDir() + "order.log", text))
        return false;
    if (!wxTheClipboard->Open())
    {
        wxLogWarning("Impossible to access clipboard for writing");
        return false;
    }
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
    switch (method)
    {
    case Fax:
        return PrintFax(lines, orderId);
    case Csv:
    {
        wxString path;
        if (!ChooseCsvFile(orderId, &path))
            return false;
        // Written now, so that a file that cannot be written stops the order; in place only
        // once the order is stored.
        const UnplacedFiles::SendLabel label{TextOf(this, ContactsIds::SCompany), wxDateTime::Today(),
                                             static_cast<int>(lines.size())};
        auto file = std::make_shared<UnplacedFiles::PendingFile>(
            path, m_contactId, orderId, ZAVApp::UnplacedFilesDir(), m_sendKey,
            UnplacedFiles::ShopOf(GB::s_host, GB::s_port, GB::s_database), label);
        if (!file->Write(text))
            return false;
        *deliver = [file] { return file->Place(); };
        *withdraw = [file] { file->Withdraw(); };
        return true;
    }
    default:
        return true; // by mail, or no method: the log and the clipboard are the order
    }
}

bool SupplierDetailsPanel::PrintFax(const std::vector<wxArrayString>& lines, int orderId)
{
    wxPrintDialogData dialogData;
    if (GB::s_printData)
        dialogData.SetPrintData(*GB::s_printData);
    wxPrinter printer(&dialogData);
    FaxOrderPrintout printout("fax order");
    printout.SetListHeader(&m_faxColumns);
    printout.SetData(&lines, orderId, TextOf(this, ContactsIds::SCompany), GetLcPhones());
    if (!PrintRoute::Print(printer, this, &printout, true))
    {
        // A cancelled print dialog cancels the order, as a cancelled CSV dialog does.
        if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
            wxLogError("Printing failed");
        return false;
    }
    if (GB::s_printData)
        *GB::s_printData = printer.GetPrintDialogData().GetPrintData();
    return true;
}

bool SupplierDetailsPanel::OpenMail(const wxString& text)
{
    MailFrame* frame = new MailFrame(this, wxID_ANY, _("Send email"), wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);
    frame->Centre(wxBOTH);
    frame->SetTemplate(ZAVApp::ResourcesDir() + ".orderST.txt", false);
    frame->SetTo(TextOf(this, ContactsIds::SEmail), false);
    frame->InsertText(text);
    FormLayout::ShowInPlace(frame);
    return true;
}

bool SupplierDetailsPanel::ChooseCsvFile(int orderId, wxString* path)
{
    wxFileDialog dialog(this, wxEmptyString, wxEmptyString,
                        PurchaseOrder::CsvFileName(m_contactId, orderId, wxDateTime::Today()),
                        "CSV Files (*.csv)|*.csv", wxFD_SAVE, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Directory and name rather than GetPath, which the GTK port leaves empty when the path
    // was set by the program instead of picked in the dialog.
    *path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    return true;
}

void SupplierDetailsPanel::OnWebsite(wxCommandEvent&)
{
    const wxString website = TextOf(this, ContactsIds::SWebsite);
    if (website.empty())
        return;
    const wxString path = ZAVApp::ResourcesDir() + "website.htm";
    if (!PurchaseOrder::WriteFile(path, PurchaseOrder::WebsitePage(website)))
        return;
    std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension("html"));
    if (!type)
        return;
    wxString mimeType;
    type->GetMimeType(&mimeType);
    wxString command;
    if (type->GetOpenCommand(&command, wxFileType::MessageParameters(path, mimeType)) && !command.empty())
        wxExecute(command, wxEXEC_ASYNC);
}

bool SupplierDetailsPanel::LeaveHeldWork(wxWindow* parent)
{
    if (!m_unconfirmedSend)
        return true;
    // Its file waits, with its record, for the next start to put it in place or remove it.
    if (!HeldTries::MayLeave(parent, m_sendKey, m_unconfirmedSend->tried, parent != nullptr))
        return false;
    m_unconfirmedSend.reset();
    m_sendKey.Renew();
    return true;
}
