#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// One mailbox as people write it: "Librairie Zoé <shop@example.ch>", "\"Müller, Hans\" <h@x.ch>",
// "<h@x.ch>" or the bare "h@x.ch". The envelope of a message carries only the address; the
// header carries the display name too.
struct MailAddress
{
    wxString name;    // the display name, without quotes; may be empty
    wxString address; // local-part@domain, ASCII, as written (a quoted local part keeps its quotes)

    // Parses one mailbox; comments in parentheses are allowed and dropped. False for anything else,
    // also for an address with characters outside ASCII (the client cannot send those) or with a
    // line break.
    static bool Parse(const wxString& text, MailAddress& mailbox);
    // Splits a field of several mailboxes on "," or ";" outside quotes, comments and angle
    // brackets; blanks around each piece are trimmed and empty pieces skipped. The pieces are not
    // judged: Parse does that.
    static wxArrayString Split(const wxString& field);
};
