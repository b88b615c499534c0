#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class wxControl;
class wxDialog;
class wxFlexGridSizer;
class wxListCtrl;
class wxStaticBitmap;
class wxSizer;
class wxTextCtrl;
class wxTopLevelWindow;
class wxStaticText;
class wxWindow;
class wxPoint;

// The pieces every form function repeats: label + field rows, the OK/Cancel row and the
// closing fit (the "+" buttons beside pickers are in PickerButtons.h). A form function
// builds its controls with these and ends with Finish (its two flags: fit the parent, set
// the sizer).
namespace FormLayout
{
constexpr int kBorder = 5;
constexpr wxWindowID kOkId = 5100;     // the toolkit's OK
constexpr wxWindowID kCancelId = 5101; // the toolkit's Cancel
// A supplier's name as long as the shop's suppliers usually have.
constexpr const char* kLongestSupplier = "Alpen Edition, Buchvertrieb Unterengadin";

// A two-column grid whose field column grows.
wxFlexGridSizer* NewGrid(int columns = 2);
// A right-aligned label (with its own id where the form fixes one) and its field, which
// grows to the column's width.
void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* field,
            wxWindowID labelId = wxID_STATIC);
// OK (5100) and, when its label is not empty, Cancel (5101), centred.
wxSizer* OkCancelRow(wxWindow* parent, const wxString& okLabel = "OK",
                     const wxString& cancelLabel = "Cancel");
// A one-line text field with room for textWidth pixels of text. The widths in the forms
// were chosen for thin frames; GTK's entry padding alone would fill a narrow field.
wxTextCtrl* TextField(wxWindow* parent, wxWindowID id, int textWidth);
// Raises the control's minimum size to what its current content needs, never below the size
// the form gave it: a fixed minimum otherwise clips a text or list filled later. The caller
// lays out again.
void GrowToContent(wxWindow* control);
// Shows `text` in the label on lines at most `width` pixels wide, broken between words (a
// word wider than that on a line of its own), so that a long name is read whole without
// widening its window. (The toolkit's own wrapping leaves the rest of a line after such a
// word unbroken.)
void WrapWords(wxStaticText* label, const wxString& text, int width);
// Raises the control's minimum width to what this text needs to show whole in it.
void RoomForText(wxControl* control, const wxString& text);
// Sets the sizer on the parent when asked and fits the parent to it when asked; a dialog or
// frame fitted so is also given room for its title.
wxSizer* Finish(wxWindow* parent, wxSizer* top, bool callFit, bool setSizer);
// Widens a window whose title would not fit in its title bar: the window manager cuts it
// ("Ch… pe").
void RoomForTitle(wxTopLevelWindow* window);
// Keeps a fitted top-level window on the screen it opens on: never larger than the screen's
// work area and never partly outside it. What no longer fits scrolls inside `scrolled` (a
// scrolled window that fills the window), which may then be smaller than its content.
void FitOnScreen(wxTopLevelWindow* window, wxWindow* scrolled = nullptr);
// Keeps a file dialog of the toolkit within the screen's work area, as FitOnScreen keeps the
// program's own windows: GTK opens it at the size it last had or its content asks, whatever the
// screen. Before it is shown.
void FitFileDialogOnScreen(wxDialog* dialog);
// Opens a window whose lists cut their usual values (a long title, a supplier's name) wider,
// as far as the screen allows; their columns then share the room. FitOnScreen does this.
void OpenWideForLists(wxTopLevelWindow* window);
// Makes every part of a scrolled page reachable: its scroll bar always shows and takes a drag,
// and the wheel over a list or a note with nothing more to scroll scrolls the page (FitOnScreen
// does this for the content it is given).
void ScrollablePage(wxWindow* page);
// Shows a frame where its opener put it (centred, most often). A window manager places a new
// frame by its own rule, at the screen's top-left corner here, as GTK maps the window before
// moving it: the frame is moved back once the manager has placed it.
void ShowInPlace(wxTopLevelWindow* window);
// The same, for a window whose place was taken before it was hidden a while.
void ShowAt(wxTopLevelWindow* window, const wxPoint& wanted);
// Runs a dialog modally where its opener put it (centred on its parent, most often): the
// window manager places a modal dialog by its own rule as it does a new frame.
int ShowModalInPlace(wxDialog* dialog);
// A list heading's lamp shows its colour while the list has rows and shows greyed over an
// empty list, so that a red lamp always means something waits.
void LampFollowsRows(wxStaticBitmap* lamp, wxListCtrl* list);
} // namespace FormLayout
