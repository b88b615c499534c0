#pragma once

class wxSizer;
class wxWindow;

// The sizers of the blocks a check-in page shows and hides.
struct CheckInBlocks
{
    wxSizer* child = nullptr;
    wxSizer* first = nullptr;  // unordered block, stock block, quantity row, description row
    wxSizer* second = nullptr; // treatment block, client-order block
    wxSizer* third = nullptr;  // address block
};

// Layout functions of the deliveries forms: each builds its controls on the parent, sets
// the sizer on it when asked and fits the parent when asked. The check-in pages also get
// the sizers of their blocks.
wxSizer* CheckIn1PanelFunc(wxWindow* parent, bool callFit, bool setSizer, CheckInBlocks* blocks);
wxSizer* CheckIn2PanelFunc(wxWindow* parent, bool callFit, bool setSizer, CheckInBlocks* blocks);
wxSizer* CheckIn3PanelFunc(wxWindow* parent, bool callFit, bool setSizer, CheckInBlocks* blocks);
wxSizer* CheckIn4PanelFunc(wxWindow* parent, bool callFit, bool setSizer);
wxSizer* CheckIn4RowPanelFunc(wxWindow* parent, bool callFit, bool setSizer);
wxSizer* CheckIn4RowPanel2Func(wxWindow* parent, bool callFit, bool setSizer);
// The width of the label page's order values; a client's name goes on more lines within it.
constexpr int kCheckIn5ValueWidth = 200;
wxSizer* CheckIn5PanelFunc(wxWindow* parent, bool callFit, bool setSizer, CheckInBlocks* blocks);
wxSizer* DeliveriesDlgFunc(wxWindow* parent, bool callFit, bool setSizer);
wxSizer* DeliveriesPanelFunc(wxWindow* parent, bool callFit, bool setSizer);
