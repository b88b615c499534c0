#include "app/MainCommands.h"

#include <wx/translation.h>

const char* const kUnlockRefusedMessage = "This password is not valid\nUnable to unlock";

bool IsRuledCommand(int id)
{
    return (id >= ID_MF_FIRST && id <= ID_MF_LAST) || id == wxID_PRINT || id == wxID_PREVIEW ||
           id == wxID_CUT || id == wxID_COPY || id == wxID_PASTE;
}

CommandState EvaluateCommand(int id, const CommandContext& c)
{
    CommandState state;
    if (id == ID_MF_LOCK)
        state.checked = c.locked;
    else if (id != ID_MF_QUIT && id != ID_MF_ABOUT)
        state.enabled = !c.locked;
    if (c.locked && id != ID_MF_LOCK)
        return state;

    if (id == ID_MF_REPRINT_TRANSACTION)
        state.enabled = c.hasLastTransaction;
    // Greyed rather than doing nothing without a word, wherever the focus is.
    if (id == wxID_PRINT || id == wxID_PREVIEW)
    {
        state.enabled = c.listToPrintHasRows;
        return state;
    }

    // With nothing focused the focus-dependent commands keep their enabled state: they then
    // simply do nothing when chosen.
    if (c.focus == FocusKind::None)
        return state;

    const bool text = c.focus == FocusKind::Text;
    const bool list = c.focus == FocusKind::List;
    switch (id)
    {
    case wxID_CUT:
        state.enabled = text && c.textCanCut;
        break;
    case wxID_COPY:
        state.enabled = (text && c.textCanCopy) || (list && c.listCanCopy);
        break;
    case wxID_PASTE:
        state.enabled = text && c.textCanPaste;
        break;
    case ID_MF_DELETE:
        state.enabled = list && c.listCanDelete;
        break;
    case ID_MF_ADD_TO_STOCK_ORDER:
    case ID_MF_ADD_TO_CLIENT_ORDER:
        state.enabled = list && c.listCanOrder;
        break;
    case ID_MF_STOCK_ORDER:
        state.enabled = c.hasStockOrder;
        break;
    case ID_MF_CLIENT_ORDER:
        state.enabled = c.hasClientOrder;
        break;
    case ID_MF_NEW:
        if (c.pageIsDataPage)
            state.enabled = c.pageCanNew;
        break;
    case ID_MF_RELOAD:
        if (c.pageIsDataPage)
            state.enabled = c.pageCanReload;
        break;
    default:
        break;
    }
    return state;
}

CloseQuestion ChooseCloseQuestion(const PendingWork& p)
{
    // What may be stored is never forgotten: the next start looks for it.
    if (p.heldTry)
        return {"A sale, an order or a save that may have been stored is held: the server has not told "
                "yet.\n"
                "It is looked for at the next start, and you will read what became of it.\n"
                "Do you want to quit anyway?",
                wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION};
    // A re-order by date is cheap to rebuild, so it alone does not warn.
    if (p.clientOrder || p.stockOrder || p.todayReorder)
        return {"Not proceeded orders will be lost\nDo you want to quit anyway?", wxYES_NO | wxICON_EXCLAMATION};
    if (p.transaction)
        return {"Not proceeded transactions will be lost\nDo you want to quit anyway?",
                wxYES_NO | wxICON_EXCLAMATION};
    return {_("Quit Quillmere Tallydesk ?"), wxYES_NO | wxICON_QUESTION};
}

int LoginFocusField(bool lockMode, const wxString& host, const wxString& database, const wxString& user)
{
    if (lockMode)
        return 3;
    if (host.empty())
        return 0;
    if (database.empty())
        return 1;
    if (user.empty())
        return 2;
    return 3;
}
