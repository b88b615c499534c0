#pragma once

class wxWindow;

// The main window's till commands. They own the life of the pending cart and of the last
// completed one, both kept in GB between dialogs.
namespace TillCommands
{
// The pending cart in the till, created on first use. A completed sale becomes the last
// cart; a cart deleted without a sale is dropped and leaves the last cart as it was.
void OpenTransaction(wxWindow* parent);
// Prints the last completed cart again, as an invoice when it has an invoice number, else as
// a till receipt; nothing without a last cart.
void ReprintTransaction(wxWindow* parent);
// The day's sales totals.
void ShowSales(wxWindow* parent);

// Binds the commands above to the frame's menu and tool ids.
void Bind(wxWindow* frame);
} // namespace TillCommands
