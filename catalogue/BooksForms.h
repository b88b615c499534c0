#pragma once

#include <cstddef>

class wxBitmap;
class wxMenuBar;
class wxSizer;
class wxWindow;

// Forms of the books page and the book editor; controls are found again by their ids
// (catalogue/BooksIds.h).
wxSizer* BooksPanelFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* BookDetailsPanelFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxMenuBar* BookFrameMenuBar();

// The editor's small button images: 0 the "+" of value pickers, 1 a "-", 2 add an author.
wxBitmap BooksBitmaps(size_t index);
// The three bullets before the editor's list headings.
wxBitmap BooksBitmapsFunc(size_t index);
