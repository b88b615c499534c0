#include "app/GB.h"
#include "common/AddressSelectDlg.h"
#include "common/FormLayout.h"
#include "common/ReadStatus.h"
#include "common/Questions.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/DeliveriesForms.h"
#include "deliveries/DeliveriesIds.h"
#include "orders/OrdersDlg.h"
#include "till/LabelPrintout.h"
#include "till/PrintRoute.h"

#include <wx/intl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(CheckIn5Page, CheckInPage)
    EVT_RADIOBOX(ID_CI5_LABEL, CheckIn5Page::OnLabelType)
    EVT_BUTTON(ID_CI5_ORDER, CheckIn5Page::OnOrderDetail)
    EVT_BUTTON(ID_CI5_CHOOSE_ADDRESS, CheckIn5Page::OnChooseAddress)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, CheckIn5Page::OnWizardPageChanging)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, CheckIn5Page::OnWizardPageChanged)
wxEND_EVENT_TABLE()

CheckIn5Page::CheckIn5Page(wxWizard* parent, ZAVTables* tables) : CheckInPage(parent, tables)
{
    CheckIn5PanelFunc(this, false, true, &m_blocks);
    GetSizer()->Fit(this);
}

wxStaticText* CheckIn5Page::GetTxCoref() const { return static_cast<wxStaticText*>(FindWindow(ID_CI5_COREF)); }
wxStaticText* CheckIn5Page::GetTxClient() const { return static_cast<wxStaticText*>(FindWindow(ID_CI5_CLIENT)); }
wxStaticText* CheckIn5Page::GetTxTreatment() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_CI5_TREATMENT));
}
wxRadioBox* CheckIn5Page::GetRbLabel() const { return static_cast<wxRadioBox*>(FindWindow(ID_CI5_LABEL)); }
wxStaticText* CheckIn5Page::GetTxAddress() const { return static_cast<wxStaticText*>(FindWindow(ID_CI5_ADDRESS)); }
wxTextCtrl* CheckIn5Page::GetTcStreet(int line) const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_CI5_STREET1 + line));
}
wxTextCtrl* CheckIn5Page::GetTcQty() const { return static_cast<wxTextCtrl*>(FindWindow(ID_CI5_QTY)); }
wxCheckBox* CheckIn5Page::GetChDialog() const { return static_cast<wxCheckBox*>(FindWindow(ID_CI5_DIALOG)); }

wxWizardPage* CheckIn5Page::GetPrev() const
{
    return nullptr;
}

wxWizardPage* CheckIn5Page::GetNext() const
{
    if (!m_coPage)
        return nullptr;
    if (m_ordered && m_coPage->GetLineIndex() < static_cast<int>(m_coPage->GetAttributedLines().GetCount()))
        return m_twin;
    if (m_ordered && !m_coPage->isLastPO())
        return m_coPage;
    return nullptr;
}

int CheckIn5Page::LineIndex() const
{
    if (!m_coPage)
        return -1;
    const int index = m_coPage->GetLineIndex() - 1;
    return index < static_cast<int>(m_coPage->GetAttributedLines().GetCount()) ? index : -1;
}

void CheckIn5Page::LoadValues(bool ordered, int count)
{
    if (!ordered)
    {
        m_ordered = false;
        GetTcQty()->ChangeValue(wxString::Format("%d", count));
        ShowBlock(m_blocks.first, true);
        ShowBlock(m_blocks.second, false);
        ShowBlock(m_blocks.third, false);
        return;
    }
    const int index = LineIndex();
    if (index < 0)
        return;
    m_ordered = true;
    const CheckInRow& line = m_coPage->GetAttributedLines()[index];
    m_stockLabel = line.coId == 0;
    GetRbLabel()->SetSelection(0);
    m_addressLabel = false;
    ShowBlock(m_blocks.first, m_stockLabel);
    ShowBlock(m_blocks.second, !m_stockLabel);
    ShowBlock(m_blocks.third, false);
    GetTcQty()->ChangeValue(wxString::Format("%d", line.qty));
    if (!m_stockLabel)
    {
        // The printed label names the client whole, and so does the page: on more lines within
        // the order's column rather than cut at its width.
        FormLayout::WrapWords(GetTxClient(), line.clientName, kCheckIn5ValueWidth);
        FormLayout::GrowToContent(GetTxClient());
        Layout();
        GetTxCoref()->SetLabel(wxString::Format("%04d", line.coId));
        GetTxTreatment()->SetLabel(line.treatment);
        m_coId = line.coId;
        m_clientId = line.clientId;
        m_shipAddrId = line.shipAddrId;
        m_billAddrId = line.billAddrId;
    }
}

ReadOutcome CheckIn5Page::LoadClientAddr(int addressId, bool defaultOnly)
{
    if (m_clientId == 0)
        return ReadOutcome::NotFound();
    // The label's address is read outside the run's transaction.
    CheckInRow address;
    address.clientId = m_clientId;
    const ReadOutcome read = address.LoadAddrData(addressId, defaultOnly);
    if (read.IsUnread())
    {
        wxLogWarning(_("The client's address could not be read: %s"), read.Why());
        return read.Pass();
    }
    // A client without an address leaves the fields to be typed.
    const wxString lines[] = {address.street1,  address.street2, address.street3,
                              address.postcode, address.place,   address.country};
    for (int i = 0; i < 6; ++i)
        GetTcStreet(i)->ChangeValue(lines[i]);
    return read.Pass();
}

void CheckIn5Page::OnLabelType(wxCommandEvent&)
{
    m_addressLabel = GetRbLabel()->GetSelection() == 1;
    ShowBlock(m_blocks.third, m_addressLabel);
    if (!m_addressLabel)
        return;
    // What another address left in the fields is not this one's.
    for (int i = 0; i < 6; ++i)
        GetTcStreet(i)->ChangeValue(wxString());
    m_addressAsked = m_shipAddrId != 0 ? m_shipAddrId : m_billAddrId;
    m_addressRead = !LoadClientAddr(m_addressAsked, true).IsUnread();
    if (!m_addressRead)
        GetTxAddress()->SetLabel(_("Address not read"));
    else if (m_shipAddrId != 0)
        GetTxAddress()->SetLabel("Order's shipping address");
    else if (m_billAddrId != 0)
        GetTxAddress()->SetLabel("Order's billing address");
    else
        GetTxAddress()->SetLabel("Client's default address");
}

void CheckIn5Page::OnChooseAddress(wxCommandEvent&)
{
    if (m_clientId == 0)
        return;
    AddressSelectDlg picker(this, wxID_ANY, "Select an address", m_clientId, true);
    picker.Centre(wxBOTH);
    picker.ShowModal();
    if (picker.GetAddressId() == 0)
        return;
    // The address shown before stays until the chosen one was read.
    if (LoadClientAddr(picker.GetAddressId(), true).IsUnread())
        return;
    m_addressAsked = picker.GetAddressId();
    m_addressRead = true;
    GetTxAddress()->SetLabel("Address selected");
}

void CheckIn5Page::OnOrderDetail(wxCommandEvent&)
{
    if (m_coId == 0)
        return;
    OrdersDlg order(this, wxID_ANY, wxString::Format("Client order %04d", m_coId), nullptr, m_coId, 0, true);
    order.Centre(wxBOTH);
    order.ShowModal();
}

CheckInRow CheckIn5Page::LabelRecord() const
{
    const int index = LineIndex();
    CheckInRow record = m_ordered && index >= 0 ? m_coPage->GetAttributedLines()[index] : CheckInRow();
    record.isbn = m_book.isbn;
    record.price = m_book.price;
    record.category = m_book.category;
    record.displayCategory = m_book.displayCategory;
    record.supplierId = m_book.supplierId;
    record.date = m_date;
    wxString* lines[] = {&record.street1,  &record.street2, &record.street3,
                         &record.postcode, &record.place,   &record.country};
    for (int i = 0; i < 6; ++i)
        *lines[i] = GetTcStreet(i)->GetValue();
    return record;
}

int CheckIn5Page::LabelKind() const
{
    return CheckInStore::LabelKind(m_stockLabel, m_addressLabel);
}

bool CheckIn5Page::PrintPendingLabels()
{
    wxPrintData& settings = *GB::s_labelPrintData;
    const std::vector<CheckInPlan::Label>& labels = m_plan->Labels();
    while (m_plan->PrintedLabels() < labels.size())
    {
        const CheckInPlan::Label& label = labels[m_plan->PrintedLabels()];
        settings.SetNoCopies(label.copies);
        wxPrintDialogData dialogData(settings);
        wxPrinter printer(&dialogData);
        LabelPrintout printout("label");
        printout.SetData(&label.record, label.kind);
        if (!PrintRoute::Print(printer, this, &printout, label.dialog))
        {
            if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
                wxLogError("Printing failed");
            return false;
        }
        // The choices made in the print dialog stay for the following labels.
        settings = printer.GetPrintDialogData().GetPrintData();
        m_plan->MarkPrinted();
    }
    return true;
}

bool CheckIn5Page::Finish()
{
    switch (StoreRun(this, *m_plan))
    {
    case FinishEnd::Stored:
        break;
    case FinishEnd::GoBack:
        // Gone back, the plan forgot its labels; else this page's label is decided again.
        if (ReturnToRefusedStep())
            return false;
        [[fallthrough]];
    case FinishEnd::Stay:
        m_plan->DropLastLabel();
        return false;
    }
    // Stored: the run ends whatever the printer does, so that no way out of the wizard reads
    // as if the check-in were undone.
    while (!PrintPendingLabels())
    {
        // The printer's own error comes first.
        wxLog::FlushActive();
        const size_t count = m_plan->Labels().size();
        const size_t printed = m_plan->PrintedLabels();
        const wxString notPrinted =
            printed == 0 ? wxString("The check-in is stored; its labels were not printed.")
                         : wxString::Format("The check-in is stored; the labels of %zu of its %zu lines were not printed.",
                                            count - printed, count);
        if (wxMessageBox(notPrinted + "\nPrint them again?", MessageCaption(), wxYES_NO | wxICON_EXCLAMATION, this) !=
            wxYES)
            break;
    }
    return true;
}

void CheckIn5Page::OnWizardPageChanging(wxWizardEvent& event)
{
    if (RefusedBack(event))
        return;
    if (!m_coPage || !m_plan || !GB::s_labelPrintData || (m_ordered && LineIndex() < 0))
    {
        event.Veto();
        return;
    }
    // Labels below one print nothing and would leave the line without a label.
    const int copies = CheckInStore::TypedCount(GetTcQty()->GetValue());
    if (copies < 1)
    {
        wxLogWarning("Quantity must be at least 1");
        event.Veto();
        return;
    }
    // An address label whose address could not be read is read again, or not decided on:
    // nothing is stored or printed with a label that lacks it.
    if (!m_stockLabel && m_addressLabel && !m_addressRead)
    {
        const ReadOutcome read = LoadClientAddr(m_addressAsked, true);
        if (read.IsUnread())
        {
            ReadStatus::Refuse(_("The label was not decided on"), _("the client's address"));
            event.Veto();
            return;
        }
        m_addressRead = true;
    }
    wxWizardPage* next = GetNext();
    m_plan->AddLabel({LabelRecord(), LabelKind(), copies, GetChDialog()->GetValue()});
    // The last label page is the run's last decision.
    if (!next && !Finish())
    {
        event.Veto();
        return;
    }
    m_coPage->NextLine();
    if (m_twin)
    {
        m_twin->SetBook(m_book);
        if (next == m_twin)
            m_twin->LoadValues(true, 1);
    }
}

void CheckIn5Page::OnWizardPageChanged(wxWizardEvent&)
{
}
