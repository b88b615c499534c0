#pragma once

class wxWindow;

// The main window's commands that belong to orders: the four drafts, the value-table editors,
// the page setups and the check of the orders' statuses. Each takes the window that parents
// its dialogs.
namespace OrderCommands
{
void OpenClientOrder(wxWindow* parent);
void OpenStockOrder(wxWindow* parent);
void OpenTodayReorder(wxWindow* parent);
void OpenDateReorder(wxWindow* parent);
// The editor of the Parameters menu item with that command id; other ids do nothing.
void OpenParameters(wxWindow* parent, int commandId);
// The page setup of the print-setting group of that command id.
void PageSetup(wxWindow* parent, int commandId);
// The print setups that have no dialog yet.
void PrintSetup();
void CheckIntegrity(wxWindow* parent);

// Binds every command above to the frame's menu and tool ids.
void Bind(wxWindow* frame);
} // namespace OrderCommands
