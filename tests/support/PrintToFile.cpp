#include "tests/support/PrintToFile.h"

#include "till/PrintRoute.h"

#include <gtest/gtest.h>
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

#include <cstring>
#include <memory>

namespace zavtest
{
namespace
{
using PrintRoute::DialogWidget;

// The row of the dialog's paper list that holds the paper, or -1 while the list (filled once
// the printer has told its papers) does not hold it yet.
int PaperRow(GtkComboBox* papers, const std::string& name)
{
    GtkTreeModel* model = gtk_combo_box_get_model(papers);
    GtkTreeIter row;
    int index = 0;
    for (gboolean more = model && gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row), ++index)
    {
        GObject* setup = nullptr;
        gtk_tree_model_get(model, &row, 0, &setup, -1);
        const bool match = setup && GTK_IS_PAGE_SETUP(setup) &&
                           name == gtk_paper_size_get_name(gtk_page_setup_get_paper_size(GTK_PAGE_SETUP(setup)));
        if (setup)
            g_object_unref(setup);
        if (match)
            return index;
    }
    return -1;
}

// Chooses the paper as a person does in the Page Setup tab: its size from the "Paper size"
// list and its orientation from the "Orientation" list. The list's paper carries the margins
// the printer gives it (wider at its foot on "Print to File"), which a page setup made apart
// does not. True once the dialog's page setup is the one asked for.
bool ChoosePaper(GtkWidget* dialog, const GtkPrintDialogAnswer::Paper& chosen)
{
    GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(GTK_PRINT_UNIX_DIALOG(dialog));
    const GtkPageOrientation orientation =
        chosen.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT;
    if (setup && chosen.name == gtk_paper_size_get_name(gtk_page_setup_get_paper_size(setup)) &&
        gtk_page_setup_get_orientation(setup) == orientation)
        return true;
    GtkWidget* papers = DialogWidget(dialog, "paper_size_combo");
    GtkWidget* orientations = DialogWidget(dialog, "orientation_combo");
    if (!papers || !orientations)
        return false;
    const int row = PaperRow(GTK_COMBO_BOX(papers), chosen.name);
    if (row < 0)
        return false;
    gtk_combo_box_set_active(GTK_COMBO_BOX(papers), row);
    // Its rows: portrait, landscape, reverse portrait, reverse landscape.
    gtk_combo_box_set_active(GTK_COMBO_BOX(orientations), chosen.landscape ? 1 : 0);
    return false;
}

// The words a dialog shows: its message, or else its title.
wxString DialogWords(GtkWidget* dialog)
{
    gchar* text = nullptr;
    gchar* secondary = nullptr;
    if (GTK_IS_MESSAGE_DIALOG(dialog))
        g_object_get(dialog, "text", &text, "secondary-text", &secondary, nullptr);
    const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
    wxString words = wxString::FromUTF8(text ? text : title ? title : "");
    if (secondary)
        words += " " + wxString::FromUTF8(secondary);
    g_free(text);
    g_free(secondary);
    return words;
}

// Runs in the main loop that a dialog opened inside the print dialog's Print runs, where the
// answering timer, still in its own call, cannot run again.
gboolean CloseNestedDialogs(gpointer data)
{
    auto* answer = static_cast<GtkPrintDialogAnswer::State*>(data);
    if (!answer->answering)
        return G_SOURCE_CONTINUE;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
    {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (!GTK_IS_DIALOG(window) || GTK_IS_PRINT_UNIX_DIALOG(window) || !gtk_widget_get_visible(window))
            continue;
        GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(window));
        if (!parent || !GTK_IS_PRINT_UNIX_DIALOG(parent))
            continue;
        ADD_FAILURE() << "The print dialog's Print opened a second dialog, closed with Cancel: \""
                      << DialogWords(window) << "\"";
        answer->nestedClosed = true;
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
    }
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
}

gboolean AnswerPrintDialog(gpointer data)
{
    auto* answer = static_cast<GtkPrintDialogAnswer::State*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
    {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (!GTK_IS_PRINT_UNIX_DIALOG(window) || !gtk_widget_get_visible(window))
            continue;
        if (answer->nestedClosed)
        {
            // Print was refused by the dialog closed inside it: the print is given up.
            answer->nestedClosed = false;
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
            continue;
        }
        if (!answer->paper.name.empty() && !ChoosePaper(window, answer->paper))
        {
            // Asked again at the next tick, until the paper is taken or the wait is over.
            if (++answer->ticks < 200)
                continue;
            answer->paperMissed = true;
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
            continue;
        }
        answer->ticks = 0;
        if (answer->untickCollate)
            if (GtkWidget* collate = DialogWidget(window, "collate_check"))
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(collate), FALSE);
        answer->answering = true;
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
        answer->answering = false;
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

GtkPrintDialogAnswer::GtkPrintDialogAnswer()
    : m_timer(g_timeout_add(50, AnswerPrintDialog, &m_state)),
      m_nestedTimer(g_timeout_add(50, CloseNestedDialogs, &m_state))
{
}

GtkPrintDialogAnswer::GtkPrintDialogAnswer(const Paper& paper)
    : m_state{paper},
      m_timer(g_timeout_add(50, AnswerPrintDialog, &m_state)),
      m_nestedTimer(g_timeout_add(50, CloseNestedDialogs, &m_state))
{
}

GtkPrintDialogAnswer::~GtkPrintDialogAnswer()
{
    g_source_remove(m_timer);
    g_source_remove(m_nestedTimer);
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
