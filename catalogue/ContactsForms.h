#pragma once

class wxMenuBar;
class wxSizer;
class wxWindow;

// The forms of the clients and suppliers pages, the client-type dialog and the two contact
// editors; each takes its parent and the two flags (fit the parent, set the sizer).
wxSizer* ClientsPanelFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* SuppliersPanelFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* ClientTypeFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* ClientDetailsPanelFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* SupplierDetailsPanelFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

wxMenuBar* ClientFrameMenuBar();
wxMenuBar* SupplierFrameMenuBar();
