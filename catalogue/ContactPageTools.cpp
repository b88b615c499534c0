#include "catalogue/ContactPageTools.h"

#include "app/NotebookPanel.h"
#include "common/ZAVListCtrl.h"

#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace ContactPageTools
{
wxString TextOf(const wxWindow* window, wxWindowID id)
{
    const wxTextEntry* entry = dynamic_cast<const wxTextEntry*>(window->FindWindow(id));
    return entry ? entry->GetValue() : wxString();
}

void ShowText(wxWindow* window, wxWindowID id, const wxString& text)
{
    if (wxTextEntry* entry = dynamic_cast<wxTextEntry*>(window->FindWindow(id)))
        entry->ChangeValue(text);
}

void DestroyChild(wxWindow* window, wxWindowID id)
{
    if (wxWindow* child = window->FindWindow(id))
        child->Destroy();
}

void ShowResultCount(NotebookPanel* page, wxStatusBar* statusBar, int count)
{
    page->m_statusText = count < 0 ? wxString::FromUTF8("N\u00b0 of results: ") + _("not known")
                                   : wxString::Format(wxString::FromUTF8("N\u00b0 of results: %d"), count);
    if (statusBar)
        statusBar->SetStatusText(page->m_statusText, 1);
}

ReadOutcome NoneChosen(const ZAVListCtrl* list)
{
    if (list == nullptr || list->IsRead())
        return ReadOutcome::NotFound();
    return list->LastLoad();
}

void CloseHost(wxWindow* page)
{
    if (wxWindow* host = page->GetParent())
        host->Close(false);
}
void HostPickerPage(wxDialog* dialog, wxWindow* page)
{
    page->Layout();
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 0, 0, 0);
    dialog->SetSizer(sizer);
    sizer->Layout();
    sizer->Fit(dialog);
    dialog->Centre(wxBOTH);
}
} // namespace ContactPageTools
