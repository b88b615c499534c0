#pragma once

#include <wx/defs.h>

class wxSizer;
class wxWindow;

// The forms of the research editor, the researches page and the history dialog. Each takes
// the parent and the two flags: fit the parent, set the sizer.
wxSizer* ResearchFrameFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* ResearchesPanelFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
// Places the list that the caller created with the id 10235 before calling.
wxSizer* DisplayListDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
