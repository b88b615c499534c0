#ifndef ZAV_APP_ZAVLOGGUI_H
#define ZAV_APP_ZAVLOGGUI_H

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/log.h>
#include <wx/string.h>

// The program's log window: what was logged since the last box is shown in one box, every
// message in full and in order. The toolkit's own box shows only the last message (the
// warning of the operation that failed) and hides the server's reason, logged just before,
// behind a button.
class ZAVLogGui : public wxLogGui
{
protected:
    void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt& severities,
                                   const wxArrayLong& times, const wxString& title, int style) override;
};

// The whole text of one box: the messages in order, each on lines of its own.
wxString JoinLogMessages(const wxArrayString& messages);

#endif
