#pragma once

#include <wx/string.h>

#include <vector>

class wxPrintData;
class wxPrinter;
class wxPrintout;
class wxWindow;
#ifdef __WXGTK__
typedef struct _GtkWidget GtkWidget;
#endif

// Where a document goes when its caller prints without the print dialog: straight to a printer
// only when one is there to take it. Otherwise the print dialog opens, where the user can
// choose another printer or "Print to File": a print system without the printer asked for
// keeps the program waiting for one that never answers.
namespace PrintRoute
{
// The printers the print system offers ("Print to File" is not one).
struct Printers
{
    std::vector<wxString> names;
    wxString defaultName; // empty when no printer is the default
};

// The printers the print backends name within a couple of seconds; none when a backend has
// not answered by then, and none without a print system.
Printers Find();

// Whether the print dialog must show: when asked for, or when no printer would take the job:
// the printer chosen (empty: the default one) is not among `printers`. A job that the toolkit
// writes to a file itself (`writesFile`) needs no printer.
bool NeedsDialog(bool dialogAsked, const wxString& chosen, bool writesFile, const Printers& printers);

// Prints `printout` through `printer`, showing the print dialog when asked or when no printer
// would take the job; the result and wxPrinter::GetLastError are the printer's. Copies come
// out collated, whatever the settings carried: unless the user unticks Collate in the dialog,
// and even then for a printout that collates its copies (a label's). Once printed, the
// printer's data hold the paper as KeepPaper leaves it.
bool Print(wxPrinter& printer, wxWindow* parent, wxPrintout* printout, bool dialogAsked);

// GTK's printing hands a paper the toolkit has no name for (a label's, A8) back to the print
// data in tenths of a millimetre, where the data keep millimetres: the next document printed
// with them, on a paper ten times as large, was laid out past the real paper's edges. Such a
// paper becomes the one `printout` was just printed on, upright in millimetres.
void KeepPaper(wxPrintData& data, const wxPrintout& printout);

#ifdef __WXGTK__
// The widget of a GTK dialog (`widget` or one inside it) that the dialog's template names
// `name`; null when there is none.
GtkWidget* DialogWidget(GtkWidget* widget, const char* name);
#endif
} // namespace PrintRoute
