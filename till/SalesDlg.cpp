#include "till/SalesDlg.h"

#include "app/GB.h"
#include "app/NumberText.h"
#include "app/ZAVCalendarCtrl.h"
#include "common/FormLayout.h"
#include "till/DaySales.h"
#include "till/SalesPrintout.h"
#include "till/TillForms.h"
#include "till/TillIds.h"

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

void SalesDlg::LoadValues(const wxDateTime& day)
{
    if (!calendar)
        return;
    DaySales sales;
    // A failed query leaves what was read before it; the log says why.
    LoadDaySales(day, &sales);
    wxStaticText* byType[] = {GetTxCash(), GetTxCc(), GetTxDc(), GetTxOther()};
    for (int type = 1; type <= 4; ++type)
        byType[type - 1]->SetLabel(sales.byType[type].Format2());
    GetTxTotal()->SetLabel(sales.total.Format2());
    GetLbVat()->Set(sales.vatLines);
    FormLayout::GrowToContent(GetLbVat());
    GetSizer()->SetSizeHints(this);
}

void SalesDlg::OnDateChange(wxCalendarEvent& event)
{
    LoadValues(event.GetDate());
}

void SalesDlg::OnPrint(wxCommandEvent&)
{
    wxPrintDialogData dialogData(GB::s_printData ? *GB::s_printData : wxPrintData());
    wxPrinter printer(&dialogData);
    SalesPrintout printout("sales");
    printout.SetData(this);
    if (printer.Print(this, &printout, true))
    {
        if (GB::s_printData)
            *GB::s_printData = printer.GetPrintDialogData().GetPrintData();
    }
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
    {
        wxLogError("Printing failed");
    }
}
