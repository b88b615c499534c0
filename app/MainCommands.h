#ifndef ZAV_APP_MAINCOMMANDS_H
#define ZAV_APP_MAINCOMMANDS_H

// The main window's command table as data: the command ids, the rule that enables each
// command from the window's state, the question asked on closing.
// Kept free of windows so the rules can be checked case by case.

#include <wx/defs.h>
#include <wx/string.h>

// Command ids of the main window. Print, preview, cut, copy and paste use the toolkit's own.
enum MainCommandId
{
    ID_MF_FIRST = 10263,
    ID_MF_LOCK = 10264,
    ID_MF_PAGE_SETUP = 10266,
    ID_MF_PRINT_SETUP = 10267,
    ID_MF_QUIT = 10268,
    ID_MF_NEW = 10270,
    ID_MF_DELETE = 10271,
    ID_MF_RELOAD = 10272,
    ID_MF_NEW_RESEARCH = 10274,
    ID_MF_ADD_TO_STOCK_ORDER = 10275,
    ID_MF_ADD_TO_CLIENT_ORDER = 10276,
    ID_MF_STOCK_ORDER = 10277,
    ID_MF_CLIENT_ORDER = 10278,
    ID_MF_TODAY_REORDER = 10279,
    ID_MF_DATE_REORDER = 10280,
    ID_MF_WEB_ORDER = 10281,
    ID_MF_NEW_DELIVERY = 10283,
    ID_MF_LABEL_PAGE_SETUP = 10284,
    ID_MF_LABEL_PRINT_SETUP = 10285,
    ID_MF_TRANSACTION = 10287,
    ID_MF_TRANS_PAGE_SETUP = 10288,
    ID_MF_TRANS_PRINT_SETUP = 10289,
    ID_MF_INVOICE_PAGE_SETUP = 10290,
    ID_MF_INVOICE_PRINT_SETUP = 10291,
    ID_MF_SALES = 10292,
    ID_MF_REPRINT_TRANSACTION = 10293,
    ID_MF_PARAM_CLIENTS = 10295,
    ID_MF_PARAM_ADDRESS_TYPES_CLT = 10296,
    ID_MF_PARAM_PHONE_TYPES_CLT = 10297,
    ID_MF_PARAM_ORDER_TREATMENT_CLT = 10298,
    ID_MF_PARAM_SUPPLIERS = 10299,
    ID_MF_PARAM_ADDRESS_TYPES_SUP = 10300,
    ID_MF_PARAM_PHONE_TYPES_SUP = 10301,
    ID_MF_PARAM_PAYMENT_METHOD_SUP = 10302,
    ID_MF_PARAM_CATEGORIES = 10303,
    ID_MF_PARAM_DISPLAY_CATEGORIES = 10304,
    ID_MF_PARAM_BINDINGS = 10305,
    ID_MF_PARAM_PUBLISHERS = 10306,
    ID_MF_PARAM_VAT_RATES = 10307,
    ID_MF_PARAM_AUTHOR_TYPES = 10308,
    ID_MF_PARAM_AUTHORS = 10309,
    ID_MF_PARAM_COUNTRIES = 10310,
    ID_MF_PARAM_PLACES = 10311,
    ID_MF_DB_INTEGRITY = 10313,
    ID_MF_OPTIONS = 10314,
    ID_MF_ABOUT = 10315,
    ID_MF_LAST = 10315,

    ID_MF_TREEBOOK = 5000
};

// What the window with the keyboard focus is, as far as the commands care.
enum class FocusKind
{
    None,  // no window has the focus
    Text,  // a text control
    List,  // one of the program's lists
    Other
};

// Everything the enabling of one command depends on.
struct CommandContext
{
    bool locked = false;
    bool hasLastTransaction = false;
    bool hasStockOrder = false;
    bool hasClientOrder = false;

    FocusKind focus = FocusKind::None;
    // Of the focused text control.
    bool textCanCut = false;
    bool textCanCopy = false;
    bool textCanPaste = false;
    // Of the focused list.
    bool listCanCopy = false;
    bool listCanDelete = false;
    bool listCanOrder = false;

    // The list Print and Print preview act on (the focused list, else the shown page's) has
    // rows to print.
    bool listToPrintHasRows = false;

    // Of the shown page, when it is one of the database pages.
    bool pageIsDataPage = false;
    bool pageCanNew = false;
    bool pageCanReload = false;
};

struct CommandState
{
    bool enabled = true;
    bool checked = false; // meaningful for Lock only
};

// True for the ids whose items the main window keeps enabled through its rules.
bool IsRuledCommand(int id);
CommandState EvaluateCommand(int id, const CommandContext& context);

// Work that would be lost by quitting now.
struct PendingWork
{
    bool clientOrder = false;
    bool stockOrder = false;
    bool todayReorder = false;
    bool dateReorder = false;
    bool transaction = false;
    // A kept cart or draft holds a try the server did not confirm.
    bool heldTry = false;
};

// The one question asked when the main window closes.
struct CloseQuestion
{
    wxString message;
    long style = 0; // buttons and icon of the message box
};
CloseQuestion ChooseCloseQuestion(const PendingWork& pending);

// Told when the server refuses the password typed to unlock the display.
extern const char* const kUnlockRefusedMessage;

// The login field that gets the keyboard focus: 0 host, 1 database, 2 user, 3 password.
int LoginFocusField(bool lockMode, const wxString& host, const wxString& database, const wxString& user);

#endif
