#include "tests/support/PrintToFile.h"

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/module.h>
#include <wx/print.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <gtk/gtkunixprint.h>

#include <memory>

namespace zavtest
{
namespace
{
gboolean AnswerPrintDialog(gpointer data)
{
    const auto* chosen = static_cast<const GtkPrintDialogAnswer::Paper*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
    {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (!GTK_IS_PRINT_UNIX_DIALOG(window) || !gtk_widget_get_visible(window))
            continue;
        if (!chosen->name.empty())
        {
            // As its page setup tab sets it: the paper with the margins GTK gives that paper.
            GtkPageSetup* setup = gtk_page_setup_new();
            GtkPaperSize* paper = gtk_paper_size_new(chosen->name.c_str());
            gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
            gtk_page_setup_set_orientation(setup, chosen->landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                                    : GTK_PAGE_ORIENTATION_PORTRAIT);
            gtk_print_unix_dialog_set_page_setup(GTK_PRINT_UNIX_DIALOG(window), setup);
            gtk_paper_size_free(paper);
            g_object_unref(setup);
        }
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
    }
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
}
} // namespace

void PrintToPdf(wxPrintData& data, const wxString& path)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    if (!native)
        return;
    // The toolkit hands the print data's printer to GTK's settings before it prints.
    data.SetPrinterName("Print to File");
    GtkPrintSettings* settings = native->GetPrintConfig();
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI,
                           ("file://" + wxFileName(path).GetFullPath()).utf8_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
}

GtkPrintDialogAnswer::GtkPrintDialogAnswer() : m_timer(g_timeout_add(50, AnswerPrintDialog, &m_paper))
{
}

GtkPrintDialogAnswer::GtkPrintDialogAnswer(const Paper& paper)
    : m_paper(paper), m_timer(g_timeout_add(50, AnswerPrintDialog, &m_paper))
{
}

GtkPrintDialogAnswer::~GtkPrintDialogAnswer()
{
    g_source_remove(m_timer);
}

PostScriptPrinting::PostScriptPrinting()
{
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
}

PostScriptPrinting::~PostScriptPrinting()
{
    // GTK's factory is private to the toolkit; its module makes one, as at start-up.
    wxClassInfo* gtkModule = wxClassInfo::FindClass("wxGtkPrintModule");
    std::unique_ptr<wxObject> module(gtkModule ? gtkModule->CreateObject() : nullptr);
    if (auto* printing = dynamic_cast<wxModule*>(module.get()))
        printing->Init();
}

int PdfPages(const wxString& path)
{
    const wxStopWatch clock;
    while (clock.Time() < 15000)
    {
        if (wxFileName::FileExists(path))
        {
            wxArrayString output;
            wxArrayString errors;
            if (wxExecute("pdfinfo \"" + path + "\"", output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE) == 0)
                for (const wxString& line : output)
                {
                    long pages = 0;
                    if (line.StartsWith("Pages:") && line.Mid(6).Trim(false).ToLong(&pages))
                        return static_cast<int>(pages);
                }
        }
        // GTK writes the file from its main loop after the print call has returned.
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    return 0;
}

wxString PdfText(const wxString& path)
{
    if (PdfPages(path) == 0)
        return wxString();
    // Through a file, so that the text is read as UTF-8 whatever the test's locale.
    const wxString textPath = path + ".txt";
    wxArrayString output;
    wxArrayString errors;
    if (wxExecute("pdftotext -enc UTF-8 -layout \"" + path + "\" \"" + textPath + "\"", output,
                  errors, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return wxString();
    wxFFile file(textPath, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return wxString();
    return text;
}

namespace
{
double Attribute(const wxString& tag, const wxString& name)
{
    const wxString start = name + "=\"";
    const size_t at = tag.find(start);
    double value = 0;
    if (at != wxString::npos)
        tag.Mid(at + start.length()).BeforeFirst('"').ToCDouble(&value);
    return value;
}

wxString Unescaped(wxString text)
{
    text.Replace("&lt;", "<");
    text.Replace("&gt;", ">");
    text.Replace("&quot;", "\"");
    text.Replace("&apos;", "'");
    text.Replace("&amp;", "&");
    return text;
}
} // namespace

std::vector<PdfWord> PdfWords(const wxString& path, double* pageWidth, double* pageHeight)
{
    std::vector<PdfWord> words;
    *pageWidth = 0;
    if (pageHeight)
        *pageHeight = 0;
    if (PdfPages(path) == 0)
        return words;
    const wxString htmlPath = path + ".html";
    wxArrayString output;
    wxArrayString errors;
    if (wxExecute("pdftotext -enc UTF-8 -bbox \"" + path + "\" \"" + htmlPath + "\"", output, errors,
                  wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return words;
    wxFFile file(htmlPath, "rb");
    wxString html;
    if (!file.IsOpened() || !file.ReadAll(&html, wxConvUTF8))
        return words;
    int page = 0;
    for (size_t at = html.find('<'); at != wxString::npos; at = html.find('<', at + 1))
    {
        const size_t end = html.find('>', at);
        if (end == wxString::npos)
            break;
        const wxString tag = html.Mid(at, end - at + 1);
        if (tag.StartsWith("<page "))
        {
            ++page;
            if (page == 1)
            {
                *pageWidth = Attribute(tag, "width");
                if (pageHeight)
                    *pageHeight = Attribute(tag, "height");
            }
        }
        else if (tag.StartsWith("<word "))
        {
            PdfWord word;
            word.page = page;
            word.xMin = Attribute(tag, "xMin");
            word.yMin = Attribute(tag, "yMin");
            word.xMax = Attribute(tag, "xMax");
            word.yMax = Attribute(tag, "yMax");
            const size_t close = html.find("</word>", end);
            word.text = Unescaped(html.Mid(end + 1, close - end - 1));
            words.push_back(word);
        }
    }
    return words;
}

int PostScriptPages(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvISO8859_1))
        return 0;
    int pages = 0;
    for (size_t at = text.find("\n%%Page:"); at != wxString::npos; at = text.find("\n%%Page:", at + 1))
        ++pages;
    return pages;
}
} // namespace zavtest
