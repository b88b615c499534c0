#include "common/FieldInput.h"

#include <wx/log.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
const char kFitKey[] = "zav-fit-chars";

size_t FitData(gpointer object)
{
    return GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(object), kFitKey));
}

// How much of `text` (`bytes` long, or NUL-ended when negative) goes in beside `held`
// characters: its first characters that fit, in bytes; -1 when all of it fits.
gint FittingBytes(const gchar* text, gint bytes, size_t held, size_t maxChars)
{
    const glong chars = g_utf8_strlen(text, bytes);
    if (held + static_cast<size_t>(chars) <= maxChars)
        return -1;
    const glong room = held >= maxChars ? 0 : static_cast<glong>(maxChars - held);
    return static_cast<gint>(g_utf8_offset_to_pointer(text, room) - text);
}

void OnEntryInsert(GtkEditable* editable, const gchar* text, gint bytes, gint* position, gpointer)
{
    const size_t held = static_cast<size_t>(gtk_entry_get_text_length(GTK_ENTRY(editable)));
    const gint fitting = FittingBytes(text, bytes, held, FitData(editable));
    if (fitting < 0)
        return;
    g_signal_stop_emission_by_name(editable, "insert-text");
    gtk_widget_error_bell(GTK_WIDGET(editable));
    if (fitting == 0)
        return;
    g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(OnEntryInsert), nullptr);
    gtk_editable_insert_text(editable, text, fitting, position);
    g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(OnEntryInsert), nullptr);
}

void OnBufferInsert(GtkTextBuffer* buffer, GtkTextIter* location, const gchar* text, gint bytes, gpointer view)
{
    const size_t held = static_cast<size_t>(gtk_text_buffer_get_char_count(buffer));
    const gint fitting = FittingBytes(text, bytes, held, FitData(buffer));
    if (fitting < 0)
        return;
    g_signal_stop_emission_by_name(buffer, "insert-text");
    gtk_widget_error_bell(GTK_WIDGET(view));
    if (fitting == 0)
        return;
    g_signal_handlers_block_by_func(buffer, reinterpret_cast<gpointer>(OnBufferInsert), view);
    gtk_text_buffer_insert(buffer, location, text, fitting);
    g_signal_handlers_unblock_by_func(buffer, reinterpret_cast<gpointer>(OnBufferInsert), view);
}

// The GTK object that holds the field's text: an entry (a one-line field or a combo box's),
// or a text view's buffer.
GObject* TextHolder(wxWindow* field, GtkWidget** view)
{
    GtkWidget* widget = field != nullptr ? field->GetHandle() : nullptr;
    if (widget != nullptr && !GTK_IS_ENTRY(widget) && GTK_IS_BIN(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    if (widget == nullptr)
        return nullptr;
    if (GTK_IS_ENTRY(widget))
    {
        *view = widget;
        return G_OBJECT(widget);
    }
    if (GTK_IS_TEXT_VIEW(widget))
    {
        *view = widget;
        return G_OBJECT(gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget)));
    }
    return nullptr;
}

wxString FieldText(wxWindow* field)
{
    const wxTextEntry* entry = dynamic_cast<wxTextEntry*>(field);
    return entry != nullptr ? entry->GetValue() : wxString();
}
} // namespace

namespace FieldInput
{
void Fit(wxWindow* field, size_t maxChars)
{
    GtkWidget* view = nullptr;
    GObject* holder = TextHolder(field, &view);
    // A box that only offers its choices holds no typed text.
    if (holder == nullptr || maxChars == 0)
        return;
    const bool fitted = FitData(holder) != 0;
    g_object_set_data(holder, kFitKey, GSIZE_TO_POINTER(maxChars));
    if (fitted)
        return;
    // Before the default handler, which inserts the text.
    if (GTK_IS_ENTRY(holder))
        g_signal_connect(holder, "insert-text", G_CALLBACK(OnEntryInsert), nullptr);
    else
        g_signal_connect(holder, "insert-text", G_CALLBACK(OnBufferInsert), view);
    // What the field held before it was fitted.
    wxTextEntry* entry = dynamic_cast<wxTextEntry*>(field);
    if (entry != nullptr && entry->GetValue().length() > maxChars)
        entry->ChangeValue(entry->GetValue().Left(maxChars));
}

size_t FitOf(wxWindow* field)
{
    GtkWidget* view = nullptr;
    GObject* holder = TextHolder(field, &view);
    return holder != nullptr ? FitData(holder) : 0;
}

bool Refuse(wxWindow* field, const wxString& label, const wxString& reason)
{
    wxLogWarning("%s: %s", label, reason);
    if (field != nullptr)
        field->SetFocus();
    return false;
}

bool Text(const wxString& text, wxWindow* field, const wxString& label, size_t maxChars)
{
    if (text.length() <= maxChars)
        return true;
    return Refuse(field, label,
                  wxString::Format("at most %zu characters fit, %zu were typed", maxChars,
                                   text.length()));
}

bool Text(wxWindow* field, const wxString& label, size_t maxChars, wxString* value)
{
    const wxString text = FieldText(field);
    if (!Text(text, field, label, maxChars))
        return false;
    *value = text;
    return true;
}

bool ReadMoney(wxWindow* field, const wxString& label, const MoneyLimits& limits, Money* value)
{
    wxString reason;
    if (!ReadTypedMoney(FieldText(field), limits, value, &reason))
        return Refuse(field, label, reason);
    return true;
}

bool ReadRate(wxWindow* field, const wxString& label, const RateLimits& limits, Rate* value)
{
    wxString reason;
    if (!ReadTypedRate(FieldText(field), limits, value, &reason))
        return Refuse(field, label, reason);
    return true;
}

bool ReadWhole(wxWindow* field, const wxString& label, const WholeLimits& limits, int* value)
{
    wxString reason;
    if (!ReadTypedWhole(FieldText(field), limits, value, &reason))
        return Refuse(field, label, reason);
    return true;
}

} // namespace FieldInput
