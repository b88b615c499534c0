#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <initializer_list>
#include <utility>

class wxFlexGridSizer;
class wxSizer;
class wxWindow;

// A picker followed by small bitmap buttons, each an id and an image index of
// CommonsBitmaps (0 the "+" that opens the table's editor, 1 the see-note sheet).
wxSizer* WithBitmapButtons(wxWindow* parent, wxWindow* field,
                           std::initializer_list<std::pair<wxWindowID, unsigned long>> buttons);

// A grid row of a right-aligned label (labelId where the form fixes one) and such a picker.
void AddPickerRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* field,
                  std::initializer_list<std::pair<wxWindowID, unsigned long>> buttons,
                  wxWindowID labelId = wxID_STATIC);
