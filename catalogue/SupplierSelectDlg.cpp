#include "catalogue/SupplierSelectDlg.h"

#include "catalogue/ContactPageTools.h"
#include "catalogue/SuppliersListCtrl.h"
#include "catalogue/SuppliersPanel.h"

SupplierSelectDlg::SupplierSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    m_panel = new SuppliersPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    m_panel->SetPanelType(1);
    ContactPageTools::HostPickerPage(this, m_panel);
}

ReadValue<int> SupplierSelectDlg::GetChosen() const
{
    if (m_panel->GetChosenId() != 0)
        return m_panel->GetChosenId();
    return ContactPageTools::NoneChosen(m_panel->GetList());
}
