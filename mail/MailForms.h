#pragma once

#include <wx/bitmap.h>
#include <wx/defs.h>

class wxSizer;
class wxWindow;

// Control ids of the mail forms.
enum
{
    ID_MAIL_FROM = 16001,
    ID_MAIL_TO,
    ID_MAIL_CC,
    ID_MAIL_BCC,
    ID_MAIL_SUBJECT,
    ID_MAIL_ADD_ATTACH,
    ID_MAIL_DEL_ATTACH,
    ID_MAIL_ATTACHMENTS,
    ID_MAIL_LINE,
    ID_MAIL_TEXT,
    ID_MAIL_ALTERNATIVE,
    ID_MAIL_BROWSE_HTML,
    ID_MAIL_HTML,
    ID_MAIL_ADD_IMAGE,
    ID_MAIL_DEL_IMAGE,
    ID_MAIL_IMAGES,
    ID_TEMPLATE_ADD,
    ID_TEMPLATE_DELETE,
    ID_TEMPLATE_LIST,
    ID_SEND_TO,
    ID_SEND_SENT,
    ID_SEND_SPLIT,
    ID_SEND_ANIMATION,
    ID_SEND_STATUS,
    ID_SEND_MESSAGES
};

// The composer. The alternative part's sizer is handed back so that the window can show and
// hide it.
wxSizer* MailDlgFunc(wxWindow* parent, bool callFit, bool setSizer, wxSizer** alternativeSizer);
wxSizer* MailSendDlgFunc(wxWindow* parent, bool callFit, bool setSizer);
wxSizer* MailTemplateSelectDlgFunc(wxWindow* parent, bool callFit, bool setSizer);

// 0: the alternative button (shown state), 1: delete, 2: add, 3: the alternative button (hidden
// state); any other index gives an empty bitmap.
wxBitmap EmailBitmaps(size_t index);
