#pragma once

#include "common/ZAVColHeader.h"
#include "common/ZAVFunctor.h"
#include "common/ZAVRow.h"
#include "data/ReadOutcome.h"
#include "data/ReleaseOnAnswer.h"

#include <wx/font.h>
#include <wx/listctrl.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class wxMenu;

// Base of every list: a virtual report list over rows that the derived list owns. The
// derived list adds its columns in its constructor and formats cells in OnGetItemText; the
// base gives sorting, copying, column choices kept under "/Lists" and printing.
//
// A derived constructor sets its configuration sub-path, calls AllocColumns, appends its
// own popup entries (ids 9003 to 9015), calls AddColumn per column and then LoadConfig(),
// ResizeColumns() and SetItemCount(0).
//
// Every list is named by what it shows, as the user knows it ("the claims"): each load notes
// itself under that name in the read status of the window the list is in, so that no window
// has to remember to, and what acts on its rows (Print, DeleteRow) refuses while its last load
// failed.
class ZAVListCtrl : public wxListCtrl
{
public:
    // Only for creation by class name: no columns and no popup menu.
    ZAVListCtrl();
    // The style is always report + virtual, whatever is passed. `part` is what the list shows,
    // as the user reads it named ("the claims").
    ZAVListCtrl(wxWindow* parent, wxWindowID id, const wxString& part, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    ~ZAVListCtrl() override;

    // What the list shows, as the user knows it; its reads are noted under this name.
    wxString Part() const;
    // True, with the user told "<refusal>: the claims could not be read", when the list's last
    // load failed: what it shows may be gone, or be nothing of what is stored.
    bool RefuseUnread(const wxString& refusal) const;

    virtual bool CanDelete();
    // Deletes the selected rows, unless the list could not be read (RefuseUnread).
    void DeleteRow();
    virtual bool CanOrder();
    virtual void Order(bool stock);
    virtual bool CanCopy();
    // -1 copies the printable columns, -2 the columns chosen for copying, any other value
    // the last right-clicked column; the selected rows, or every row when none is selected.
    virtual void Copy(int mode);
    virtual void Sort(int column);
    // Calls the functor for each selected row, or for every row when none is selected.
    virtual void ProcessList(ZAVFunctor* functor, void* data = nullptr);

    void AllocColumns(int count);
    // `holds` says what the cells hold: it sizes the column on screen and on paper, whatever
    // the heading reads.
    void AddColumn(int fieldId, const wxString& label, int width, ZAVSortFunc sortFunc = nullptr,
                   bool printable = true, bool rightAlign = false, bool clip = true,
                   ColumnHolds holds = ColumnHolds::Text);
    ColumnHolds GetColumnHolds(int column) const;
    ZAVSortFunc GetColSort(int column) const;
    int GetColUsed() const { return m_colUsed; }
    int GetColAllocated() const { return m_colAllocated; }
    void ResizeColumns();
    // The longest value a column of codes or numbers usually shows (a 13-digit ISBN, a total
    // of 99999.99): the column takes what that text and its header need, and the text columns
    // share what is left.
    void SetColumnLongest(int column, const wxString& text);
    static constexpr const char* kLongestIsbn = "9791090636071";
    static constexpr const char* kLongestAmount = "99999.99";
    static constexpr const char* kLongestDate = "28-08-2026";
    static constexpr const char* kLongestNumber = "99999";
    static constexpr const char* kLongestPostcode = "SW1A 1AA";
    // A code's usual length: an account or an invoice number.
    static constexpr const char* kLongestCode = "SEDL-2026-000417";
    static constexpr const char* kLongestEmail = "commandes@editions-exemple.ch";
    // The longest value a text column usually shows: the list asks its window for the room
    // every column needs so, and what the window gives goes to the text columns.
    void SetColumnUsual(int column, const wxString& text);
    static constexpr const char* kLongestTitle = "Le Tour du monde en quatre-vingts jours";
    static constexpr const char* kLongestClient = "Marie-Christine Dubois-Rochat";
    // A title shows at least its first 25 characters, a client's or supplier's name its first
    // 15, whatever the window leaves: a column of titles or names never gets less than these.
    static constexpr const char* kTitleShownAtLeast = "Les Chroniques du Haut-Va";
    static constexpr const char* kNameShownAtLeast = "Diffusion Roman";
    // On paper a name keeps about its first 8 characters (the start of the longest client
    // name) where the line is short of room, as long as a code beside it can still go on over
    // more lines.
    static constexpr const char* kNamePrintedAtLeast = "Marie-Ch";
    // For a list that shares its window's width with a form (an editor's lists): it takes what
    // the form leaves and asks for no room for its usual values, which would widen the window
    // past the screen and make the whole form scroll sideways; the window may still open wider
    // for them (WidthForUsualValues).
    void TakeWhatTheFormLeaves();
    // The width the list needs to show every column's usual value whole.
    int WidthForUsualValues() const;
    // The width a column needs to show this text whole.
    int ColumnWidthFor(const wxString& text) const;

    void LoadConfig();
    void SaveConfig();

    // The text the last copy assembled.
    const wxString& GetClipboardText() const { return m_clipboardText; }
    // Index of the column at x (control coordinates); the column count right of every column.
    int ColumnAt(int x) const;

    // What a list printout pulls, after one call to InitPrintValue.
    void InitPrintValue();
    int GetProceedCount() const;
    long GetNext(long previous) const;
    int GetColProceedCount() const;
    void GetColHeader(int n, wxString* label, int* percent) const;
    void GetColValue(int row, int n, wxString* text, int* percent, bool* rightAlign,
                     bool* clip) const;
    // What the n-th printed column needs on paper. A column of codes, numbers or dates shows
    // every value whole: *longest is the longest value it usually holds. A text column shares
    // the room left by the percent the list declared for it (*share; its width on screen is
    // what a screen left it): *longest is empty, and *atLeast is the start of a title or a name
    // that shows before a cut (empty for other texts).
    void GetColNeeds(int n, wxString* longest, wxString* atLeast, int* share) const;
    // What the n-th printed column holds, as its list declared it.
    ColumnHolds GetColHolds(int n) const;

    // Print with the print dialog on the default print settings; true when printed.
    bool Print();
    bool PrintPreview();

protected:
    // Sub-path below "/Lists" with a trailing "/", such as "Clients/".
    void SetConfigPath(const wxString& subPath) { m_configPath = subPath; }
    const wxString& GetConfigPath() const { return m_configPath; }
    wxMenu* GetPopupMenu() { return m_popupMenu.get(); }
    const ZAVColHeader& GetColumn(int column) const { return m_columns[column]; }

    // Puts the derived list's rows in the given order (none leaves them as they are) and
    // shows them again.
    template <class Rows>
    void ShowSorted(Rows& rows, ZAVSortFunc sort)
    {
        rows.Sort(sort);
        SetItemCount(static_cast<long>(rows.GetCount()));
        Refresh();
    }

    // Reads the rows again through `load` (which fills the array it is given, and answers
    // whether it read them, as a ReadOutcome or a truth value): rows that could not be read leave those shown before, so that a
    // list never looks emptied by a server that did not answer. IsRead tells the outcome, and
    // the window's read status holds it under the list's Part. Every load of a list that
    // reads stored rows goes through here.
    // A list of kRowsWorthGivingBack rows or more lets them go as soon as the server answers
    // its statement with rows, before it reads them (rows of one type are made again into the
    // fresh ones, NewRow), and gives back the memory the fresh rows did not take: a shop's
    // whole catalogue is never held twice. A connection lost while those rows arrive then
    // leaves the list empty rather than showing the old rows.
    template <class Rows, class Load>
    bool Reload(Rows& rows, Load load)
    {
        Rows fresh;
        {
            std::function<void()> release;
            if (rows.GetCount() >= kRowsWorthGivingBack)
                release = [this, &rows, &fresh] {
                    // Nothing may paint a row that is gone.
                    SetItemCount(0);
                    LetGoInto(rows, fresh);
                };
            ReleaseOnAnswer onAnswer(std::move(release));
            m_lastLoad = OutcomeOf(load(&fresh));
            m_read = !m_lastLoad.IsUnread();
        }
        DropSpares(fresh);
        if (m_read)
            rows = std::move(fresh);
        NoteRead();
        return m_read;
    }

    // Tells the user that the list's rows could not be read ("The clients could not be read"):
    // for a list whose load the user asked for, which no window tells for it.
    void TellRowsUnread() const;

    // A list read whole is read, however short; "not found" is an empty list read.
    static ReadOutcome OutcomeOf(bool read) { return read ? ReadOutcome::Read() : ReadOutcome::Unread(); }
    static ReadOutcome OutcomeOf(const ReadOutcome& outcome) { return outcome.Pass(); }

    // What DeleteRow does once the list is known read.
    virtual void DeleteSelected();

public:
    // The list's last reload read its rows (Reload).
    bool IsRead() const { return m_read; }
    // What the last reload answered (Read before the first).
    ReadOutcome LastLoad() const { return m_lastLoad.Pass(); }

protected:
    // Measures the codes the rows hold (an e-mail address, an account number), after a load: a
    // column of codes is never cut while a text column has more than its least, however long a
    // code is beside the usual one.
    void FitCodesToRows();
    // How long a cell's text is, to pick the longest codes of a column for FitCodesToRows:
    // only their order counts. A list whose rows keep their texts as stored bytes answers
    // without making the text of every row.
    virtual size_t ItemTextLength(long row, long column) const { return OnGetItemText(row, column).length(); }

    // The row count as the status text of the main-window page that holds the list, if any:
    // called after every load, so that the page's "N° of results" follows its reloads. After a
    // load that could not be read the count is not known: the rows shown may no longer be.
    void ShowCountOnPage();

    // Column under the pointer at the last right-button release.
    int m_colClicked = 0;

private:
    // Notes the last load in the read status of the window the list is in.
    void NoteRead() const;
    void BuildPopupMenu();
    // Raises the list's minimum width to what its columns need once a text column has a usual
    // value, so that the window lays the list out wide enough.
    void AskRoomForUsualValues();
    void SetColumnSample(int column, wxString ZAVColHeader::*sample, const wxString& text);
    // The list's width for columns of these widths.
    int WidthFor(const std::vector<int>& columns) const;
    // The least width of each column: its header and its longest value, and with `usual` a
    // text column's usual value.
    std::vector<int> LeastWidths(bool usual) const;
    // The column that is the n-th of those marked for printing, or -1.
    int PrintedColumn(int n) const;

    void AddToClipboard(int row);
    void AddColsToClipboard(int row);
    void AddColToClipboard(int row);
    void AddCells(int row, bool ZAVColHeader::*flag);

    void OnSize(wxSizeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnColSort(wxCommandEvent& event);
    void OnColCopy(wxCommandEvent& event);
    void OnColsCopy(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    std::unique_ptr<ZAVColHeader[]> m_columns;
    std::unique_ptr<wxMenu> m_popupMenu;
    wxString m_clipboardText;
    wxString m_configPath;
    int m_colUsed = 0;
    bool m_asksRoom = true;
    // The least width its form gave the list.
    int m_formMinWidth = -1;
    // The least width the list last asked for its columns.
    int m_askedWidth = -1;
    int m_colAllocated = 0;
    // What each column's widest value among the rows needs (FitCodesToRows), 0 when unmeasured.
    std::vector<int> m_rowsNeed;
    // The widths ColumnWidthFor measured, with the font they were measured in.
    mutable std::map<wxString, int> m_measured;
    mutable wxFont m_measuredFont;
    int m_printRowMask = 0;
    wxString m_part;
    bool m_read = true;
    ReadOutcome m_lastLoad = ReadOutcome::Read();

    wxDECLARE_DYNAMIC_CLASS(ZAVListCtrl);
    wxDECLARE_EVENT_TABLE();
};
