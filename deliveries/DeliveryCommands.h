#pragma once

class wxWindow;

// The main window's deliveries commands.
namespace DeliveryCommands
{
// New delivery: the delivery dialog on a new delivery, modal over the parent.
void NewDelivery(wxWindow* parent);
} // namespace DeliveryCommands
