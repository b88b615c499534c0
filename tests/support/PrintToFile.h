#pragma once

// Printing to files with nobody at the keyboard, through either of the toolkit's two routes:
// GTK's own printing (its print dialog answered from a timer) or the PostScript printer.

#include <wx/string.h>

#include <string>
#include <vector>

class wxPrintData;

namespace zavtest
{
// Print data for GTK's own printing that sends the job to "Print to File", a PDF at `path`.
// Made while GTK's print factory is the toolkit's one.
void PrintToPdf(wxPrintData& data, const wxString& path);

// While it lives, every GTK print dialog that shows is answered with Print; or with a paper
// chosen first in its Page Setup tab's lists, as a shop chooses its labels' paper there. A
// second dialog that opens inside the Print (GTK asking whether to replace the file, say) is
// a failure of the test that names it, and ends the test program at once rather than wait for
// a person (tests/support/FailFast.h); a test that expects that failure goes on to its end, the
// second dialog closed with Cancel and the print dialog cancelled.
class GtkPrintDialogAnswer
{
public:
    struct Paper
    {
        std::string name; // GTK's name for it, "iso_a8"; empty: the paper the print data has
        bool landscape = false;
    };
    GtkPrintDialogAnswer();
    explicit GtkPrintDialogAnswer(const Paper& paper);
    ~GtkPrintDialogAnswer();
    GtkPrintDialogAnswer(const GtkPrintDialogAnswer&) = delete;
    GtkPrintDialogAnswer& operator=(const GtkPrintDialogAnswer&) = delete;

    // True when a dialog was cancelled because its lists never offered the paper.
    bool PaperMissed() const { return m_state.paperMissed; }
    // The dialog's Collate box is unticked before Print, as a person may untick it.
    void UntickCollate() { m_state.untickCollate = true; }

    struct State
    {
        Paper paper;
        int ticks = 0;
        bool paperMissed = false;
        bool untickCollate = false;
        // While Print is being answered; a dialog opened meanwhile was closed.
        bool answering = false;
        bool nestedClosed = false;
    };

private:
    State m_state;
    unsigned m_timer = 0;
    unsigned m_nestedTimer = 0;
};

// While it lives, the toolkit prints through its PostScript printer; afterwards GTK's own
// printing is back, as the program has it.
class PostScriptPrinting
{
public:
    PostScriptPrinting();
    ~PostScriptPrinting();
    PostScriptPrinting(const PostScriptPrinting&) = delete;
    PostScriptPrinting& operator=(const PostScriptPrinting&) = delete;
};

// The pages of a PDF as `pdfinfo` reads them, waiting (a bounded time) for GTK to finish
// writing it; 0 when no complete PDF comes.
int PdfPages(const wxString& path);
// The text of a PDF as `pdftotext -layout` reads it, each printed line a line; empty when no
// complete PDF comes.
wxString PdfText(const wxString& path);
// A word of a PDF page as `pdftotext -bbox` places it, in points from the page's top left.
struct PdfWord
{
    int page = 0;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    wxString text;
};
// Every word of a PDF, page after page; *pageWidth (and *pageHeight) receive the first page's
// width (and height) in points.
std::vector<PdfWord> PdfWords(const wxString& path, double* pageWidth, double* pageHeight = nullptr);

// The pages of a PostScript file: its page comments.
int PostScriptPages(const wxString& path);
} // namespace zavtest
