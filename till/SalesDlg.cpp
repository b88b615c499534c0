#include "till/SalesDlg.h"

#include "app/GB.h"
#include "app/NumberText.h"
#include "app/ZAVCalendarCtrl.h"
#include "common/FormLayout.h"
#include "till/DaySales.h"
#include "till/PrintRoute.h"
#include "till/SalesPrintout.h"
#include "till/TillForms.h"
#include "till/TillIds.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(SalesDlg, wxDialog)
    EVT_CALENDAR_SEL_CHANGED(ID_SALES_CALENDAR, SalesDlg::OnDateChange)
    EVT_BUTTON(ID_SALES_PRINT, SalesDlg::OnPrint)
wxEND_EVENT_TABLE()

SalesDlg::SalesDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SalesDlgFunc(this, true, true);
    calendar = GetFrCalendar();
    LoadValues(calendar->GetDate());
    GetTxTotal()->SetForegroundColour(wxColour(255, 128, 0));
}

ZAVCalendarCtrl* SalesDlg::GetFrCalendar() const
{
    return static_cast<ZAVCalendarCtrl*>(FindWindow(ID_SALES_CALENDAR));
}
wxStaticText* SalesDlg::GetTxCash() const { return static_cast<wxStaticText*>(FindWindow(ID_SALES_CASH)); }
wxStaticText* SalesDlg::GetTxCc() const { return static_cast<wxStaticText*>(FindWindow(ID_SALES_CC)); }
wxStaticText* SalesDlg::GetTxDc() const { return static_cast<wxStaticText*>(FindWindow(ID_SALES_DC)); }
wxStaticText* SalesDlg::GetTxOther() const { return static_cast<wxStaticText*>(FindWindow(ID_SALES_OTHER)); }
wxStaticText* SalesDlg::GetTxTotal() const { return static_cast<wxStaticText*>(FindWindow(ID_SALES_TOTAL)); }
wxListBox* SalesDlg::GetLbVat() const { return static_cast<wxListBox*>(FindWindow(ID_SALES_VAT)); }

namespace
{
wxString TotalsPart()
{
    return _("the day's totals");
}

wxString VatPart()
{
    return _("the VAT lines");
}
} // namespace

bool SalesDlg::LoadValues(const wxDateTime& day)
{
    if (!calendar)
        return false;
    DaySales sales;
    // What could not be read shows "not known", figure by figure, and is told below.
    (void)LoadDaySales(day, &sales);
    // A figure that was not read is not known: never a 0.00 that a user would take for the
    // day's takings.
    const wxString notKnown = _("not known");
    wxStaticText* byType[] = {GetTxCash(), GetTxCc(), GetTxDc(), GetTxOther()};
    for (int type = 1; type <= 4; ++type)
        byType[type - 1]->SetLabel(sales.totalsRead ? sales.byType[type].Format2() : notKnown);
    GetTxTotal()->SetLabel(sales.totalsRead ? sales.total.Format2() : notKnown);
    m_readStatus.Note(TotalsPart(), sales.totalsRead);
    if (sales.vatRead)
        GetLbVat()->Set(sales.vatLines);
    else
        GetLbVat()->Set(wxArrayString(1, &notKnown));
    m_readStatus.Note(VatPart(), sales.vatRead);
    m_readStatus.TellUnread(GetTitle());
    FormLayout::GrowToContent(GetLbVat());
    GetSizer()->SetSizeHints(this);
    return IsRead();
}

void SalesDlg::OnDateChange(wxCalendarEvent& event)
{
    LoadValues(event.GetDate());
}

void SalesDlg::OnPrint(wxCommandEvent&)
{
    // What is printed is read again first when any of it was not: a day printed without its
    // takings or its VAT would be taken for the day's account.
    if (!IsRead() && calendar && !LoadValues(calendar->GetDate()))
    {
        ReadStatus::Refuse(_("The day's sales were not printed"), m_readStatus.Unread());
        return;
    }
    wxPrintDialogData dialogData(GB::s_printData ? *GB::s_printData : wxPrintData());
    wxPrinter printer(&dialogData);
    SalesPrintout printout("sales");
    printout.SetData(this);
    if (PrintRoute::Print(printer, this, &printout, true))
    {
        if (GB::s_printData)
            *GB::s_printData = printer.GetPrintDialogData().GetPrintData();
    }
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
    {
        wxLogError("Printing failed");
    }
}
