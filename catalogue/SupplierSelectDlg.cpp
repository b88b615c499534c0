#include "catalogue/SupplierSelectDlg.h"

#include "catalogue/SuppliersPanel.h"

#include <wx/sizer.h>

SupplierSelectDlg::SupplierSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    m_panel = new SuppliersPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    m_panel->SetPanelType(1);
    m_panel->Layout();
    sizer->Add(m_panel, 0, 0, 0);
    SetSizer(sizer);
    sizer->Layout();
    sizer->Fit(this);
    Centre(wxBOTH);
}

int SupplierSelectDlg::GetChosenId() const
{
    return m_panel->GetChosenId();
}
