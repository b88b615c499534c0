#include "catalogue/BookSelectDlg.h"

#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksPanel.h"
#include "catalogue/ContactPageTools.h"

#include <wx/sizer.h>

BookSelectDlg::BookSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    m_panel = new BooksPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxNO_BORDER);
    m_panel->SetPanelType(1);
    m_panel->Layout();
    sizer->Add(m_panel, 0, 0, 0);
    SetSizer(sizer);
    sizer->Fit(this);
    Centre(wxBOTH);
}

ReadValue<wxString> BookSelectDlg::GetChosen() const
{
    if (!m_panel->GetChosenIsbn().empty())
        return m_panel->GetChosenIsbn();
    return ContactPageTools::NoneChosen(m_panel->GetList());
}
