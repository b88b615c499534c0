#pragma once

// One table for every window that saves a row it read, run against what another station does
// to that row between the window's read and its save: it changes another field (both changes
// stay), it changes the field the user changed (nothing is written, the user is told, the
// window shows the other station's value and keeps what was typed elsewhere, and the next save
// writes what the window shows), or it deletes the row (told, nothing written, what was typed
// kept in the open window).
//
// Each window gives its row: how to open the window on it, how to type into two of its fields
// and read what they show, how to save (answering its own questions), and the SQL another
// station runs. The fields are named by their columns, as the statements name them.

#include <functional>
#include <map>
#include <string>
#include <vector>

class wxTextCtrl;
class wxWindow;

namespace zavtest
{
// A window opened on the row, as the test drives it.
struct SavingWindow
{
    // Types `value` into the field stored in `column`.
    std::function<void(const std::string& column, const std::string& value)> type;
    // What the field stored in `column` shows.
    std::function<std::string(const std::string& column)> shown;
    // Saves as the user does (OK, Save ...), answering the questions a save asks.
    std::function<void()> save;
    // Whether the window is still open after a save.
    std::function<bool()> open;
    // Closes it whatever it holds (a held try left, changes dropped).
    std::function<void()> close;
};

// A window whose fields are text fields, found by the columns they are stored in: its `type`
// and `shown`; the caller gives how it saves, whether it is open and how it closes.
SavingWindow TextFields(std::map<std::string, std::function<wxTextCtrl*()>> fields);

struct TwoStationSave
{
    const char* window;
    // Puts the row back as the test starts from (each scenario starts from it).
    std::string reset;
    // The row's two fields, by their columns as a SELECT of the row names them, and the
    // condition naming the row.
    std::string table;
    std::string where;
    std::string mine;   // the field the user changes in every scenario
    std::string theirs; // the field another station changes in "another field"
    // What the user types in `mine` (and in `theirs`, where another station changed `mine`),
    // and what the other station stores in `mine` and `theirs`: texts, as the window shows
    // them and the row holds them.
    std::string typed;
    std::string typedTheirs;
    std::string otherMine;
    std::string otherTheirs;
    // What another station runs to delete the row (its dependent rows first, as the program's
    // own delete does).
    std::string remove;
    std::function<SavingWindow(wxWindow* parent)> openWindow;
};

// Runs every case of `saves` through the three scenarios, each from its reset row and a window
// opened afresh; a failure names the window and the scenario.
void RunTwoStationSaves(wxWindow* parent, const std::vector<TwoStationSave>& saves);
} // namespace zavtest
