#include "common/AddressLabel.h"

#include "app/GB.h"
#include "deliveries/CheckInRow.h"
#include "till/LabelPrintout.h"
#include "till/PrintRoute.h"

#include <wx/cmndata.h>
#include <wx/log.h>
#include <wx/print.h>

namespace AddressLabel
{
std::unique_ptr<wxPrinter> NewPrinter()
{
    if (!GB::s_labelPrintData)
        return nullptr;
    GB::s_labelPrintData->SetNoCopies(1);
    wxPrintDialogData data(*GB::s_labelPrintData);
    return std::make_unique<wxPrinter>(&data);
}

bool Print(wxWindow* parent, wxPrinter& printer, const CheckInRow& record, bool showDialog)
{
    LabelPrintout printout("label");
    printout.SetData(&record, 2);
    if (PrintRoute::Print(printer, parent, &printout, showDialog))
    {
        if (GB::s_labelPrintData)
            *GB::s_labelPrintData = printer.GetPrintDialogData().GetPrintData();
        return true;
    }
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxLogError("Printing failed");
    return false;
}
} // namespace AddressLabel
