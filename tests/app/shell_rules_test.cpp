// The main window's rules, free of windows: command enabling, the close question, unlocking,
// the login's first field and the arguments of a second start.
#include "app/AppIPC.h"
#include "app/MainCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Setup = std::function<void(CommandContext&)>;

struct EnablingCase
{
    const char* what;
    int id;
    Setup setup;
    bool enabled;
    bool checked;
};

void Locked(CommandContext& c)
{
    c.locked = true;
}

void FocusText(CommandContext& c)
{
    c.focus = FocusKind::Text;
}

void FocusList(CommandContext& c)
{
    c.focus = FocusKind::List;
}

TEST(CommandEnabling, FollowsLockFocusPendingWorkAndShownPage)
{
    const EnablingCase cases[] = {
        // While locked only Lock (checked), Quit and About stay usable, whatever else holds.
        {"locked: lock checked", ID_MF_LOCK, Locked, true, true},
        {"locked: quit", ID_MF_QUIT, Locked, true, false},
        {"locked: about", ID_MF_ABOUT, Locked, true, false},
        {"locked: copy in a copyable text", wxID_COPY,
         [](CommandContext& c) { c.locked = true; c.focus = FocusKind::Text; c.textCanCopy = true; }, false, false},
        {"locked: print", wxID_PRINT, [](CommandContext& c) { c.locked = true; c.listToPrintHasRows = true; }, false,
         false},
        {"locked: preview", wxID_PREVIEW, [](CommandContext& c) { c.locked = true; c.listToPrintHasRows = true; },
         false, false},
        {"locked: reprint with a last cart", ID_MF_REPRINT_TRANSACTION,
         [](CommandContext& c) { c.locked = true; c.hasLastTransaction = true; }, false, false},
        {"locked: options", ID_MF_OPTIONS, Locked, false, false},
        {"unlocked: lock unchecked", ID_MF_LOCK, [](CommandContext&) {}, true, false},

        // Reprint needs a completed sale, focus or not.
        {"reprint without last cart", ID_MF_REPRINT_TRANSACTION, [](CommandContext&) {}, false, false},
        {"reprint with last cart", ID_MF_REPRINT_TRANSACTION, [](CommandContext& c) { c.hasLastTransaction = true; },
         true, false},

        // Nothing focused: the focus rules are not judged at all.
        {"no focus: cut", wxID_CUT, [](CommandContext&) {}, true, false},
        {"no focus: delete", ID_MF_DELETE, [](CommandContext&) {}, true, false},
        {"no focus: stock order without draft", ID_MF_STOCK_ORDER, [](CommandContext&) {}, true, false},
        {"no focus: new on a page that cannot", ID_MF_NEW,
         [](CommandContext& c) { c.pageIsDataPage = true; }, true, false},

        // A text control has the focus.
        {"text: cut when it can", wxID_CUT, [](CommandContext& c) { FocusText(c); c.textCanCut = true; }, true, false},
        {"text: cut when it cannot", wxID_CUT, FocusText, false, false},
        {"text: paste when it can", wxID_PASTE, [](CommandContext& c) { FocusText(c); c.textCanPaste = true; }, true,
         false},
        {"text: copy when it cannot", wxID_COPY, FocusText, false, false},
        // Print and preview act on a list with rows, the focused one or the shown page's, and
        // are greyed otherwise, focus or not.
        {"print: the page's list while a text has the focus", wxID_PRINT,
         [](CommandContext& c) { FocusText(c); c.listToPrintHasRows = true; }, true, false},
        {"preview: the page's list with nothing focused", wxID_PREVIEW,
         [](CommandContext& c) { c.listToPrintHasRows = true; }, true, false},
        {"preview: nothing focused, no list to print", wxID_PREVIEW, [](CommandContext&) {}, false, false},
        {"print: an empty list focused", wxID_PRINT, FocusList, false, false},
        {"text: delete", ID_MF_DELETE, FocusText, false, false},

        // A list has the focus.
        {"list: copy with rows", wxID_COPY, [](CommandContext& c) { FocusList(c); c.listCanCopy = true; }, true, false},
        {"list: copy when empty", wxID_COPY, FocusList, false, false},
        {"list: cut", wxID_CUT, [](CommandContext& c) { FocusList(c); c.listCanCopy = true; }, false, false},
        {"list: paste", wxID_PASTE, FocusList, false, false},
        {"list: print", wxID_PRINT, [](CommandContext& c) { FocusList(c); c.listToPrintHasRows = true; }, true, false},
        {"list: delete when it can", ID_MF_DELETE, [](CommandContext& c) { FocusList(c); c.listCanDelete = true; },
         true, false},
        {"list: delete when it cannot", ID_MF_DELETE, FocusList, false, false},
        {"list: add to stock order", ID_MF_ADD_TO_STOCK_ORDER,
         [](CommandContext& c) { FocusList(c); c.listCanOrder = true; }, true, false},
        {"list: add to client order refused", ID_MF_ADD_TO_CLIENT_ORDER, FocusList, false, false},

        // Drafts matter only while something has the focus.
        {"focus: stock order without draft", ID_MF_STOCK_ORDER, FocusList, false, false},
        {"focus: stock order with draft", ID_MF_STOCK_ORDER, [](CommandContext& c) { FocusList(c); c.hasStockOrder = true; },
         true, false},
        {"focus: client order with only a stock draft", ID_MF_CLIENT_ORDER,
         [](CommandContext& c) { FocusList(c); c.hasStockOrder = true; }, false, false},
        {"focus: client order with draft", ID_MF_CLIENT_ORDER,
         [](CommandContext& c) { FocusText(c); c.hasClientOrder = true; }, true, false},

        // The shown page decides New and Reload.
        {"page: new allowed", ID_MF_NEW,
         [](CommandContext& c) { FocusList(c); c.pageIsDataPage = true; c.pageCanNew = true; }, true, false},
        {"page: new refused", ID_MF_NEW, [](CommandContext& c) { FocusList(c); c.pageIsDataPage = true; }, false, false},
        {"page: reload allowed", ID_MF_RELOAD,
         [](CommandContext& c) { FocusText(c); c.pageIsDataPage = true; c.pageCanReload = true; }, true, false},
        {"page: reload refused", ID_MF_RELOAD, [](CommandContext& c) { FocusText(c); c.pageIsDataPage = true; }, false,
         false},
        {"no data page: reload keeps enabled", ID_MF_RELOAD, FocusText, true, false},

        // Commands without a rule of their own.
        {"other focus: options", ID_MF_OPTIONS, [](CommandContext& c) { c.focus = FocusKind::Other; }, true, false},
        {"other focus: copy", wxID_COPY, [](CommandContext& c) { c.focus = FocusKind::Other; }, false, false},
    };
    for (const EnablingCase& test : cases)
    {
        CommandContext context;
        test.setup(context);
        const CommandState state = EvaluateCommand(test.id, context);
        EXPECT_EQ(test.enabled, state.enabled) << test.what;
        EXPECT_EQ(test.checked, state.checked) << test.what;
    }
}

TEST(CommandEnabling, CoversTheWindowsCommandRangeAndStandardIds)
{
    for (int id : {10263, 10290, 10315, int(wxID_PRINT), int(wxID_PREVIEW), int(wxID_CUT), int(wxID_COPY),
                   int(wxID_PASTE)})
        EXPECT_TRUE(IsRuledCommand(id)) << id;
    for (int id : {10262, 10316, int(wxID_OK), int(wxID_ABOUT)})
        EXPECT_FALSE(IsRuledCommand(id)) << id;
}

TEST(CloseQuestion, AsksExactlyOneQuestionByPriority)
{
    const wxString orders = "Not proceeded orders will be lost\nDo you want to quit anyway?";
    const wxString till = "Not proceeded transactions will be lost\nDo you want to quit anyway?";
    const wxString plain = "Quit Quillmere Tallydesk ?";
    const wxString held = "A sale, an order or a save that may have been stored is held: the server has not told "
                          "yet.\n"
                          "It is looked for at the next start, and you will read what became of it.\n"
                          "Do you want to quit anyway?";
    const struct
    {
        const char* what;
        PendingWork pending;
        wxString message;
        long icon;
    } cases[] = {
        {"nothing pending", {}, plain, wxICON_QUESTION},
        {"client order", {true, false, false, false, false}, orders, wxICON_EXCLAMATION},
        {"stock order", {false, true, false, false, false}, orders, wxICON_EXCLAMATION},
        {"today's re-order", {false, false, true, false, false}, orders, wxICON_EXCLAMATION},
        {"only a re-order by date", {false, false, false, true, false}, plain, wxICON_QUESTION},
        {"till cart", {false, false, false, false, true}, till, wxICON_EXCLAMATION},
        {"client order and till cart", {true, false, false, false, true}, orders, wxICON_EXCLAMATION},
        {"re-order by date and till cart", {false, false, false, true, true}, till, wxICON_EXCLAMATION},
        {"held till cart", {false, false, false, false, true, true}, held, wxNO_DEFAULT | wxICON_EXCLAMATION},
        {"held draft and till cart", {true, false, false, false, true, true}, held, wxNO_DEFAULT | wxICON_EXCLAMATION},
    };
    for (const auto& test : cases)
    {
        const CloseQuestion question = ChooseCloseQuestion(test.pending);
        EXPECT_EQ(test.message, question.message) << test.what;
        EXPECT_EQ(wxYES_NO | test.icon, question.style) << test.what;
    }
}

TEST(LoginFocus, FirstEmptyConnectionFieldElsePassword)
{
    const struct
    {
        bool lock;
        const char* host;
        const char* database;
        const char* user;
        int field;
    } cases[] = {
        {false, "", "", "", 0},       {false, "", "shop", "staff", 0}, {false, "db", "", "", 1},
        {false, "db", "shop", "", 2}, {false, "db", "shop", "staff", 3}, {true, "", "", "", 3},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.field, LoginFocusField(test.lock, test.host, test.database, test.user))
            << test.host << "/" << test.database << "/" << test.user;
}

TEST(IpcArguments, SplitAtNulsUntilAnEmptyTextOrTheEnd)
{
    using Args = std::vector<std::string>;
    const struct
    {
        std::string data;
        Args arguments;
    } cases[] = {
        {std::string("zav\0order.zav\0\0ignored\0", 24), Args{"zav", "order.zav"}},
        {std::string("zav\0order.zav", 13), Args{"zav", "order.zav"}},
        {std::string("\0zav\0", 5), Args{}},
        {std::string(), Args{}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.arguments, SplitIpcArguments(test.data.data(), test.data.size()));
}
} // namespace
