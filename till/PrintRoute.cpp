#include "till/PrintRoute.h"

#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/prntbase.h>

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtkunixprint.h>
#endif

namespace PrintRoute
{
namespace
{
#ifdef __WXGTK__
gboolean AddPrinter(GtkPrinter* printer, gpointer data)
{
    // "Print to File" and its like are no printers: a job sent to them without the dialog
    // has no file to go to.
    if (gtk_printer_is_virtual(printer))
        return FALSE;
    Printers* printers = static_cast<Printers*>(data);
    const wxString name = wxString::FromUTF8(gtk_printer_get_name(printer));
    printers->names.push_back(name);
    if (gtk_printer_is_default(printer))
        printers->defaultName = name;
    return FALSE;
}
#endif

// The PostScript printer writes a job asked to go to a file itself; the native one sends every
// job to a printer.
bool WritesFile(const wxPrintData& data)
{
    return data.GetPrintMode() == wxPRINT_MODE_FILE &&
           dynamic_cast<wxNativePrintFactory*>(wxPrintFactory::GetFactory()) != nullptr;
}
} // namespace

Printers Find()
{
    Printers printers;
#ifdef __WXGTK__
    // Waits until every print backend has listed its printers; without a print system that
    // is at once.
    gtk_enumerate_printers(AddPrinter, &printers, nullptr, TRUE);
#endif
    return printers;
}

bool NeedsDialog(bool dialogAsked, const wxString& chosen, bool writesFile, const Printers& printers)
{
    if (dialogAsked)
        return true;
    if (writesFile)
        return false;
    if (chosen.empty())
        return printers.defaultName.empty();
    return std::find(printers.names.begin(), printers.names.end(), chosen) == printers.names.end();
}

bool Print(wxPrinter& printer, wxWindow* parent, wxPrintout* printout, bool dialogAsked)
{
    const wxPrintData& data = printer.GetPrintDialogData().GetPrintData();
    const bool dialog = dialogAsked || NeedsDialog(false, data.GetPrinterName(), WritesFile(data), Find());
    return printer.Print(parent, printout, dialog);
}
} // namespace PrintRoute
