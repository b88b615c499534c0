#include "common/PickerButtons.h"

#include "common/CommonsBitmaps.h"
#include "common/FormLayout.h"

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxSizer* WithBitmapButtons(wxWindow* parent, wxWindow* field,
                           std::initializer_list<std::pair<wxWindowID, unsigned long>> buttons)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL);
    for (const auto& [id, image] : buttons)
        row->Add(new wxBitmapButton(parent, id, CommonsBitmaps(image)), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT, FormLayout::kBorder);
    return row;
}

void AddPickerRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* field,
                  std::initializer_list<std::pair<wxWindowID, unsigned long>> buttons,
                  wxWindowID labelId)
{
    grid->Add(new wxStaticText(parent, labelId, label), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    grid->Add(WithBitmapButtons(parent, field, buttons), 0, wxEXPAND | wxALL, FormLayout::kBorder);
}
