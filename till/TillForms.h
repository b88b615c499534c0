#pragma once

class wxSizer;
class wxWindow;

// Layouts of the till's forms; controls are found afterwards by their ids (till/TillIds.h).
wxSizer* TransactionsDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* TransactionBooksDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* TransactionInvoiceDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* SalesDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
