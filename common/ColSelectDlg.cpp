#include "common/ColSelectDlg.h"

#include "common/FormLayout.h"
#include "common/ZAVColHeader.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

wxBEGIN_EVENT_TABLE(ColSelectDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, ColSelectDlg::OnOk)
wxEND_EVENT_TABLE()

ColSelectDlg::ColSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                           ZAVColHeader* columns, int count, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* box = new wxStaticBoxSizer(wxVERTICAL, this, "Columns");
    for (int i = 0; i < count; ++i)
    {
        wxCheckBox* check = new wxCheckBox(box->GetStaticBox(), wxID_ANY, columns[i].label,
                                           wxDefaultPosition, wxDefaultSize, 0,
                                           wxGenericValidator(&columns[i].copy));
        box->Add(check, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    }
    box->Add(6, 6);
    top->Add(box, 0, wxEXPAND | wxALL, FormLayout::kBorder);
    AddOkButton(top);
}

ColSelectDlg::ColSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                           int* selection, const wxString* labels, int count, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxArrayString choices;
    for (int i = 0; i < count; ++i)
        choices.Add(labels[i]);
    top->Add(new wxRadioBox(this, wxID_ANY, "Column", wxDefaultPosition, wxDefaultSize, choices, 1,
                            wxRA_SPECIFY_COLS, wxGenericValidator(selection)),
             0, wxEXPAND | wxALL, FormLayout::kBorder);
    AddOkButton(top);
}

void ColSelectDlg::AddOkButton(wxSizer* top)
{
    top->Add(110, 1);
    top->Add(FormLayout::OkCancelRow(this, "OK", wxString()), 0, wxALIGN_CENTER);
    FormLayout::Finish(this, top, true, true);
}

void ColSelectDlg::OnOk(wxCommandEvent& event)
{
    // The toolkit's own OK handling validates, transfers the ticks and ends the dialog.
    event.Skip();
}
