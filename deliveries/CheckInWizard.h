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

// Runs the check-in wizard modally over `parent`, every page reading through `tables`; true
// when it finished, which stored what the pages decided in one unit of work of its own and
// then printed the run's labels. Nothing is written or printed before: no lock is held while
// a page waits for the user, and Cancel stores nothing. *mayBeStored (when given) tells a run
// left after a Finish the server did not confirm.
bool RunCheckInWizard(wxWindow* parent, ZAVTables& tables, const CheckInDelivery& delivery, bool claim,
                      bool* mayBeStored = nullptr);
