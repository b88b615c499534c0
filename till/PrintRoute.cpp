#include "till/PrintRoute.h"

#include "till/ZAVPrintout.h"

#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#ifdef __WXGTK__
#include <gtk/gtkunixprint.h>
#endif

namespace PrintRoute
{
#ifdef __WXGTK__
GtkWidget* DialogWidget(GtkWidget* widget, const char* name)
{
    if (GTK_IS_BUILDABLE(widget))
    {
        const char* own = gtk_buildable_get_name(GTK_BUILDABLE(widget));
        if (own && g_strcmp0(own, name) == 0)
            return widget;
    }
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = DialogWidget(GTK_WIDGET(child->data), name);
    g_list_free(children);
    return found;
}
#endif

namespace
{
#ifdef __WXGTK__
// How long the till waits for the print backends to name their printers: a network print
// server that does not answer would otherwise hold it without limit.
const guint kLookupMillis = 2000;

// One look-up's findings. GTK may still report after the wait has given up, so an abandoned
// look-up is freed by GTK's last call rather than by the waiter.
struct Lookup
{
    Printers printers;
    bool finished = false;
    bool abandoned = false;
};

gboolean AddPrinter(GtkPrinter* printer, gpointer data)
{
    Lookup* lookup = static_cast<Lookup*>(data);
    if (lookup->abandoned)
        return TRUE;
    // "Print to File" and its like are no printers: a job sent to them without the dialog
    // has no file to go to.
    if (gtk_printer_is_virtual(printer))
        return FALSE;
    const wxString name = wxString::FromUTF8(gtk_printer_get_name(printer));
    lookup->printers.names.push_back(name);
    if (gtk_printer_is_default(printer))
        lookup->printers.defaultName = name;
    return FALSE;
}

void LookupDone(gpointer data)
{
    Lookup* lookup = static_cast<Lookup*>(data);
    if (lookup->abandoned)
        std::unique_ptr<Lookup> owned(lookup);
    else
        lookup->finished = true;
}

gboolean TimeUp(gpointer data)
{
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
}
#endif

#ifdef __WXGTK__
// Runs as a dialog answers, before its own handlers: a print dialog's Print finds its Collate
// box ticked when GTK reads the settings from it. Cancel is left alone, and so is a dialog
// whose box has another name (another GTK): its choice stands, ticked as it opened.
gboolean TickCollate(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 2 || !G_VALUE_HOLDS_OBJECT(&values[0]))
        return TRUE;
    GObject* dialog = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!GTK_IS_PRINT_UNIX_DIALOG(dialog) || g_value_get_int(&values[1]) != GTK_RESPONSE_OK)
        return TRUE;
    if (GtkWidget* collate = DialogWidget(GTK_WIDGET(dialog), "collate_check"))
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(collate), TRUE);
    return TRUE;
}

// While it lives, copies come out collated whatever the user chose in the print dialog.
class CollatedCopies
{
public:
    CollatedCopies() : m_class(g_type_class_ref(GTK_TYPE_DIALOG)), m_signal(g_signal_lookup("response", GTK_TYPE_DIALOG))
    {
        if (m_signal != 0)
            m_hook = g_signal_add_emission_hook(m_signal, 0, TickCollate, nullptr, nullptr);
    }
    ~CollatedCopies()
    {
        if (m_hook != 0)
            g_signal_remove_emission_hook(m_signal, m_hook);
        g_type_class_unref(m_class);
    }
    CollatedCopies(const CollatedCopies&) = delete;
    CollatedCopies& operator=(const CollatedCopies&) = delete;

private:
    gpointer m_class;
    guint m_signal;
    gulong m_hook = 0;
};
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
    auto lookup = std::make_unique<Lookup>();
    gtk_enumerate_printers(AddPrinter, lookup.get(), LookupDone, FALSE);
    bool timeUp = false;
    const guint timer = g_timeout_add(kLookupMillis, TimeUp, &timeUp);
    while (!lookup->finished && !timeUp)
        g_main_context_iteration(nullptr, TRUE);
    if (!timeUp)
        g_source_remove(timer);
    if (!lookup->finished)
    {
        // A backend that has not answered by now is taken as no printer known.
        lookup.release()->abandoned = true;
        return printers;
    }
    printers = std::move(lookup->printers);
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
    wxPrintData& data = printer.GetPrintDialogData().GetPrintData();
    // GTK prints the copies of a document page by page unless told otherwise: each copy comes
    // whole, unless the user unticks Collate in the dialog.
    data.SetCollate(true);
    const bool dialog = dialogAsked || NeedsDialog(false, data.GetPrinterName(), WritesFile(data), Find());
#ifdef __WXGTK__
    const auto* own = dynamic_cast<const ZAVPrintout*>(printout);
    std::optional<CollatedCopies> collated;
    if (dialog && own && own->CollatesCopies())
        collated.emplace();
#endif
    if (!printer.Print(parent, printout, dialog))
        return false;
    KeepPaper(data, *printout);
    return true;
}

void KeepPaper(wxPrintData& data, const wxPrintout& printout)
{
    if (data.GetPaperId() != wxPAPER_NONE)
        return;
    int width = 0;
    int height = 0;
    printout.GetPageSizeMM(&width, &height);
    if (width <= 0 || height <= 0)
        return;
    // The data keep the paper as it stands before it is turned across.
    if (data.GetOrientation() == wxLANDSCAPE)
        std::swap(width, height);
    data.SetPaperSize(wxSize(width, height));
}
} // namespace PrintRoute
