#pragma once

#include <wx/datetime.h>

class ZAVTables;
class wxWindow;

// The delivery a check-in run works for.
struct CheckInDelivery
{
    int deliveryId = 0;
    int supplierId = 0;
    wxDateTime date;
};

// Runs the check-in wizard modally over `parent`, every page reading and writing through
// `tables`; true when it finished. Committing or rolling back is the caller's.
bool RunCheckInWizard(wxWindow* parent, ZAVTables& tables, const CheckInDelivery& delivery, bool claim);
