#include "common/ZAVListCtrl.h"

#include "app/GB.h"
#include "app/NotebookPanel.h"
#include "common/ColSelectDlg.h"
#include "common/FormLayout.h"
#include "common/ReadStatus.h"
#include "till/ListPrintout.h"
#include "till/PrintRoute.h"

#include <wx/clipbrd.h>
#include <wx/cmndata.h>
#include <wx/confbase.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/settings.h>

#include <algorithm>
#include <vector>

namespace
{
enum
{
    ID_COPY = 5032,
    ID_COL_COPY = 9000,
    ID_COLS_COPY = 9001,
    ID_PRINT = 9002,
    ID_COL_SORT = 9014,
    ID_POPUP_LAST = 9015,
};
}

wxIMPLEMENT_DYNAMIC_CLASS(ZAVListCtrl, wxListCtrl);

wxBEGIN_EVENT_TABLE(ZAVListCtrl, wxListCtrl)
    EVT_SIZE(ZAVListCtrl::OnSize)
    EVT_RIGHT_DOWN(ZAVListCtrl::OnRightDown)
    EVT_RIGHT_UP(ZAVListCtrl::OnRightUp)
    EVT_MENU(ID_COPY, ZAVListCtrl::OnCopy)
    EVT_MENU(ID_COL_SORT, ZAVListCtrl::OnColSort)
    EVT_MENU(ID_COL_COPY, ZAVListCtrl::OnColCopy)
    EVT_MENU(ID_COLS_COPY, ZAVListCtrl::OnColsCopy)
    EVT_MENU(ID_PRINT, ZAVListCtrl::OnPrint)
    EVT_UPDATE_UI_RANGE(ID_COL_COPY, ID_POPUP_LAST, ZAVListCtrl::OnUpdateUI)
wxEND_EVENT_TABLE()

ZAVListCtrl::ZAVListCtrl() = default;

ZAVListCtrl::ZAVListCtrl(wxWindow* parent, wxWindowID id, const wxString& part, const wxPoint& pos,
                         const wxSize& size, long /*style*/)
    : wxListCtrl(parent, id, pos, size, wxLC_REPORT | wxLC_VIRTUAL, wxDefaultValidator, "listCtrl"), m_part(part)
{
    m_formMinWidth = GetMinSize().x;
    BuildPopupMenu();
}

ZAVListCtrl::~ZAVListCtrl()
{
    SaveConfig();
}

void ZAVListCtrl::BuildPopupMenu()
{
    m_popupMenu = std::make_unique<wxMenu>();
    m_popupMenu->Append(ID_COL_SORT, "Sort current column", "Sort data according to the column");
    m_popupMenu->AppendSeparator();
    m_popupMenu->Append(ID_COPY, "Copy", "Copy selection to clipboard");
    m_popupMenu->Append(ID_COL_COPY, "Copy current column", "Copy a column selection to clipboard");
    m_popupMenu->Append(ID_COLS_COPY, "Copy columns (selection)",
                        "Copy a selection of columns to clipboard");
    m_popupMenu->AppendSeparator();
    m_popupMenu->Append(ID_PRINT, "Print", "Print selection");
}

wxString ZAVListCtrl::Part() const
{
    // Only a list made by class name has none given.
    return m_part.empty() ? wxString(GetClassInfo()->GetClassName()) : m_part;
}

void ZAVListCtrl::NoteRead() const
{
    ReadStatus::NoteFor(this, Part(), m_read);
}

void ZAVListCtrl::TellRowsUnread() const
{
    wxString part = Part();
    if (!part.empty())
        part[0] = wxToupper(part[0]);
    wxLogWarning(_("%s could not be read"), part);
}

bool ZAVListCtrl::RefuseUnread(const wxString& refusal) const
{
    if (m_read)
        return false;
    ReadStatus::Refuse(refusal, Part());
    return true;
}

bool ZAVListCtrl::CanDelete()
{
    return GetSelectedItemCount() > 0;
}

void ZAVListCtrl::DeleteRow()
{
    // The rows shown were read before the last load failed: they may be gone, or others
    // stored in their place.
    if (!RefuseUnread(_("Nothing was deleted")))
        DeleteSelected();
}

void ZAVListCtrl::DeleteSelected()
{
}

bool ZAVListCtrl::CanOrder()
{
    return false;
}

void ZAVListCtrl::Order(bool /*stock*/)
{
}

bool ZAVListCtrl::CanCopy()
{
    return GetItemCount() > 0;
}

void ZAVListCtrl::Sort(int /*column*/)
{
}

void ZAVListCtrl::ProcessList(ZAVFunctor* functor, void* /*data*/)
{
    if (GetSelectedItemCount() > 0)
    {
        long row = -1;
        while ((row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1)
            functor->Call(row);
        return;
    }
    const long count = GetItemCount();
    for (long row = 0; row < count; ++row)
        functor->Call(row);
}

// ---- columns ----

void ZAVListCtrl::AllocColumns(int count)
{
    if (m_columns || count <= 0)
        return;
    m_columns = std::make_unique<ZAVColHeader[]>(count);
    m_colAllocated = count;
}

void ZAVListCtrl::AddColumn(int fieldId, const wxString& label, int width, ZAVSortFunc sortFunc,
                            bool printable, bool rightAlign, bool clip, ColumnHolds holds)
{
    if (m_colUsed >= m_colAllocated)
        return;
    ZAVColHeader& column = m_columns[m_colUsed];
    column.fieldId = fieldId;
    column.label = label;
    column.width = width;
    column.sortFunc = sortFunc;
    column.copy = printable;
    column.print = printable;
    column.printable = printable && width >= 0;
    column.rightAlign = rightAlign;
    column.clip = clip;
    column.holds = holds;
    switch (holds)
    {
    case ColumnHolds::Title: column.atLeast = kTitleShownAtLeast; break;
    case ColumnHolds::Name: column.atLeast = kNameShownAtLeast; break;
    case ColumnHolds::Isbn: column.longest = kLongestIsbn; break;
    case ColumnHolds::Date: column.longest = kLongestDate; break;
    case ColumnHolds::Number: column.longest = kLongestNumber; break;
    case ColumnHolds::Amount: column.longest = kLongestAmount; break;
    case ColumnHolds::Code: column.longest = kLongestCode; break;
    case ColumnHolds::Postcode: column.longest = kLongestPostcode; break;
    case ColumnHolds::Text: break;
    }
    InsertColumn(m_colUsed, label, wxLIST_FORMAT_LEFT, -1);
    ++m_colUsed;
    AskRoomForUsualValues();
}

ColumnHolds ZAVListCtrl::GetColumnHolds(int column) const
{
    if (column < 0 || column >= m_colUsed)
        return ColumnHolds::Text;
    return m_columns[column].holds;
}

ZAVSortFunc ZAVListCtrl::GetColSort(int column) const
{
    if (column < 0 || column >= m_colUsed)
        return nullptr;
    return m_columns[column].sortFunc;
}

void ZAVListCtrl::SetColumnLongest(int column, const wxString& text)
{
    SetColumnSample(column, &ZAVColHeader::longest, text);
}

void ZAVListCtrl::SetColumnUsual(int column, const wxString& text)
{
    SetColumnSample(column, &ZAVColHeader::usual, text);
}

void ZAVListCtrl::SetColumnSample(int column, wxString ZAVColHeader::*sample, const wxString& text)
{
    if (column < 0 || column >= m_colUsed)
        return;
    m_columns[column].*sample = text;
    AskRoomForUsualValues();
    ResizeColumns();
}

void ZAVListCtrl::AskRoomForUsualValues()
{
    bool usual = false;
    bool atLeast = false;
    for (int i = 0; i < m_colUsed; ++i)
    {
        usual = usual || !m_columns[i].usual.empty();
        atLeast = atLeast || !m_columns[i].atLeast.empty();
    }
    if (!atLeast && !(usual && m_asksRoom))
        return;
    int need = WidthFor(LeastWidths(m_asksRoom));
    // A column given a shorter longest value than its kind's (a quantity of three digits)
    // gives back what the list asked for it; a minimum set by the form stays.
    if (GetMinSize().x != m_askedWidth)
        need = std::max(need, GetMinSize().x);
    else
        need = std::max(need, m_formMinWidth);
    if (GetMinSize().x != need)
        SetMinSize(wxSize(need, GetMinSize().y));
    m_askedWidth = need;
}

void ZAVListCtrl::TakeWhatTheFormLeaves()
{
    m_asksRoom = false;
    SetMinSize(wxSize(std::max(m_formMinWidth, WidthFor(LeastWidths(false))), GetMinSize().y));
    m_askedWidth = GetMinSize().x;
}

int ZAVListCtrl::WidthForUsualValues() const
{
    return WidthFor(LeastWidths(true));
}

int ZAVListCtrl::WidthFor(const std::vector<int>& columns) const
{
    // Room for the columns, the list's borders and its scroll bar.
    int need = 2 * GetWindowBorderSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    for (int width : columns)
        need += width;
    return need;
}

int ZAVListCtrl::ColumnWidthFor(const wxString& text) const
{
    // The rows leave a few pixels of margin on each side of a cell's text, and shorten with
    // "..." a text that does not fit within them.
    constexpr int kCellMargins = 16;
    // The same headers and codes are measured again after every load and every resize, and a
    // measure asks the toolkit to lay the text out: each is kept for as long as the font.
    constexpr size_t kMeasuresKept = 256;
    const wxFont font = GetFont();
    if (!(font == m_measuredFont) || m_measured.size() >= kMeasuresKept)
    {
        m_measured.clear();
        m_measuredFont = font;
    }
    const auto known = m_measured.find(text);
    if (known != m_measured.end())
        return known->second;
    const int width = GetTextExtent(text).x + kCellMargins;
    m_measured.emplace(text, width);
    return width;
}

std::vector<int> ZAVListCtrl::LeastWidths(bool usual) const
{
    std::vector<int> least(static_cast<size_t>(m_colUsed), 0);
    for (size_t i = 0; i < least.size(); ++i)
    {
        const ZAVColHeader& column = m_columns[i];
        least[i] = ColumnWidthFor(column.label);
        if (!column.longest.empty())
            least[i] = std::max(least[i], ColumnWidthFor(column.longest));
        // The rows end a cut text with "...".
        if (!column.atLeast.empty())
            least[i] = std::max(least[i], ColumnWidthFor(column.atLeast + "..."));
        if (usual && !column.usual.empty())
            least[i] = std::max(least[i], ColumnWidthFor(column.usual));
        if (column.width < 0)
            least[i] = std::max(least[i], -column.width);
    }
    return least;
}

void ZAVListCtrl::ResizeColumns()
{
    // Every header shows whole. A fixed column keeps its pixels; a column of codes or numbers
    // (one with a longest usual value, or aligned right) takes what its header and that value
    // need; the text columns share what is left, by their percents. A window short of room
    // for a text column's usual value (the list asked for it) shortens that text rather than
    // hide the columns after it. Columns whose headers alone need more than the list has make
    // it scroll sideways rather than cut a header.
    const size_t count = static_cast<size_t>(m_colUsed);
    const std::vector<int> least = LeastWidths(false);
    std::vector<int> widths(least);
    std::vector<bool> sharing(count, false);
    for (size_t i = 0; i < count; ++i)
        sharing[i] = m_columns[i].width >= 0 && !m_columns[i].ShownWhole();
    // A list of numbers and dates alone (a supplier's purchase orders) widens them to fill it.
    if (std::find(sharing.begin(), sharing.end(), true) == sharing.end())
        for (size_t i = 0; i < count; ++i)
            sharing[i] = m_columns[i].width >= 0;
    // A code longer than its column's usual one takes what the text columns have beyond their
    // least, as far as that goes.
    int spare = GetClientSize().x;
    for (int width : least)
        spare -= width;
    for (size_t i = 0; i < count && i < m_rowsNeed.size(); ++i)
    {
        const int more = std::min(std::max(0, spare), m_rowsNeed[i] - widths[i]);
        if (!sharing[i] && more > 0)
        {
            widths[i] += more;
            spare -= more;
        }
    }
    int left = GetClientSize().x;
    for (size_t i = 0; i < count; ++i)
        if (!sharing[i])
            left -= widths[i];
    // A text column whose share would cut its header takes its header, and the others share
    // what remains.
    for (bool pinned = true; pinned;)
    {
        pinned = false;
        double shares = 0;
        for (size_t i = 0; i < count; ++i)
            if (sharing[i])
                shares += m_columns[i].width;
        for (size_t i = 0; i < count; ++i)
        {
            if (!sharing[i])
                continue;
            widths[i] = shares > 0 ? static_cast<int>(std::max(0, left) * (m_columns[i].width / shares)) : 0;
            if (widths[i] < least[i])
            {
                widths[i] = least[i];
                left -= least[i];
                sharing[i] = false;
                pinned = true;
            }
        }
    }
    // A column given its width again would still lay the list out and paint it again.
    for (size_t i = 0; i < count; ++i)
        if (GetColumnWidth(static_cast<long>(i)) != widths[i])
            SetColumnWidth(static_cast<long>(i), widths[i]);
}

void ZAVListCtrl::FitCodesToRows()
{
    // A shop's list may hold thousands of rows: only the longest few codes of a column are
    // measured, as a code's width follows its length closely.
    constexpr size_t kMeasured = 32;
    const long rows = GetItemCount();
    m_rowsNeed.assign(static_cast<size_t>(m_colUsed), 0);
    for (int i = 0; i < m_colUsed; ++i)
    {
        if (m_columns[i].holds != ColumnHolds::Code && m_columns[i].holds != ColumnHolds::Postcode)
            continue;
        std::vector<std::pair<size_t, long>> lengths;
        lengths.reserve(static_cast<size_t>(rows));
        for (long row = 0; row < rows; ++row)
            lengths.emplace_back(ItemTextLength(row, i), row);
        const size_t measured = std::min(kMeasured, lengths.size());
        std::partial_sort(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(measured), lengths.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t n = 0; n < measured; ++n)
            m_rowsNeed[static_cast<size_t>(i)] =
                std::max(m_rowsNeed[static_cast<size_t>(i)], ColumnWidthFor(OnGetItemText(lengths[n].second, i)));
    }
    ResizeColumns();
}

int ZAVListCtrl::ColumnAt(int x) const
{
    const int count = GetColumnCount();
    int right = 0;
    for (int i = 0; i < count; ++i)
    {
        right += GetColumnWidth(i);
        if (right > x)
            return i;
    }
    return count;
}

// ---- configuration ----

namespace
{
// Changes to "/Lists/<sub-path>" for the life of the object, then back to the root.
class ListsGroup
{
public:
    ListsGroup(wxConfigBase* config, const wxString& subPath) : m_config(config)
    {
        m_config->SetPath("/Lists");
        if (!subPath.empty())
            m_config->SetPath(subPath);
    }
    ~ListsGroup() { m_config->SetPath("/"); }

private:
    wxConfigBase* m_config;
};

wxString ConfigKey(const wxString& label)
{
    wxString key = label;
    key.Replace("/", "");
    return key;
}
} // namespace

void ZAVListCtrl::LoadConfig()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    ListsGroup group(config, m_configPath);
    for (int i = 0; i < m_colUsed; ++i)
    {
        const wxString key = ConfigKey(m_columns[i].label);
        if (!key.empty())
            m_columns[i].copy = config->ReadLong(key, 1) != 0;
    }
}

void ZAVListCtrl::SaveConfig()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || m_colUsed == 0)
        return;
    ListsGroup group(config, m_configPath);
    for (int i = 0; i < m_colUsed; ++i)
    {
        const wxString key = ConfigKey(m_columns[i].label);
        if (!key.empty())
            config->Write(key, m_columns[i].copy ? 1L : 0L);
    }
}

// ---- copying ----

void ZAVListCtrl::Copy(int mode)
{
    if (!wxTheClipboard->Open())
    {
        wxLogWarning("Impossible to access clipboard for writing");
        return;
    }
    wxTheClipboard->Clear();
    m_clipboardText.clear();

    ZAVTempFunctor<ZAVListCtrl>::Method step = &ZAVListCtrl::AddColToClipboard;
    if (mode == -1)
        step = &ZAVListCtrl::AddToClipboard;
    else if (mode == -2)
        step = &ZAVListCtrl::AddColsToClipboard;
    ZAVTempFunctor<ZAVListCtrl> functor(this, step);
    ProcessList(&functor, nullptr);

    wxTheClipboard->SetData(new wxTextDataObject(m_clipboardText));
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
}

void ZAVListCtrl::AddCells(int row, bool ZAVColHeader::*flag)
{
    for (int i = 0; i < m_colUsed; ++i)
        if (m_columns[i].*flag)
            m_clipboardText << OnGetItemText(row, i) << "\t";
    m_clipboardText << "\r\n";
}

void ZAVListCtrl::AddToClipboard(int row)
{
    AddCells(row, &ZAVColHeader::printable);
}

void ZAVListCtrl::AddColsToClipboard(int row)
{
    AddCells(row, &ZAVColHeader::copy);
}

void ZAVListCtrl::AddColToClipboard(int row)
{
    if (m_colClicked < 0 || m_colClicked >= m_colUsed)
        return;
    const wxString text = OnGetItemText(row, m_colClicked);
    if (text.empty())
        return;
    if (!m_clipboardText.empty())
        m_clipboardText << "\r\n";
    m_clipboardText << text;
}

// ---- printing ----

void ZAVListCtrl::InitPrintValue()
{
    double sum = 0;
    for (int i = 0; i < m_colUsed; ++i)
    {
        m_columns[i].print = m_columns[i].printable;
        if (m_columns[i].printable)
            sum += GetColumnWidth(i);
    }
    for (int i = 0; i < m_colUsed; ++i)
    {
        if (!m_columns[i].printable)
            continue;
        // Columns all shrunk to nothing on screen get no share of the paper either.
        m_columns[i].printPercent =
            sum > 0 ? static_cast<int>(GetColumnWidth(i) / sum * 100) : 0;
    }
    m_printRowMask = GetSelectedItemCount() > 0 ? wxLIST_STATE_SELECTED : 0;
}

int ZAVListCtrl::GetProceedCount() const
{
    const int selected = GetSelectedItemCount();
    return selected > 0 ? selected : GetItemCount();
}

long ZAVListCtrl::GetNext(long previous) const
{
    return GetNextItem(previous, wxLIST_NEXT_ALL, m_printRowMask);
}

int ZAVListCtrl::GetColProceedCount() const
{
    int count = 0;
    for (int i = 0; i < m_colUsed; ++i)
        if (m_columns[i].print)
            ++count;
    return count;
}

int ZAVListCtrl::PrintedColumn(int n) const
{
    for (int i = 0; i < m_colUsed; ++i)
        if (m_columns[i].print && n-- == 0)
            return i;
    return -1;
}

void ZAVListCtrl::GetColHeader(int n, wxString* label, int* percent) const
{
    const int column = PrintedColumn(n);
    if (column < 0)
        return;
    *label = m_columns[column].label;
    *percent = m_columns[column].printPercent;
}

void ZAVListCtrl::GetColValue(int row, int n, wxString* text, int* percent, bool* rightAlign,
                              bool* clip) const
{
    const int column = PrintedColumn(n);
    if (column < 0)
        return;
    *text = OnGetItemText(row, column);
    *percent = m_columns[column].printPercent;
    *rightAlign = m_columns[column].rightAlign;
    *clip = m_columns[column].clip;
}

void ZAVListCtrl::GetColNeeds(int n, wxString* longest, wxString* atLeast, int* share) const
{
    const int column = PrintedColumn(n);
    if (column < 0)
        return;
    const ZAVColHeader& header = m_columns[column];
    // A number aligned right with nothing longer declared still shows whole: its heading
    // is then what the printout measures.
    *longest = header.ShownWhole() && header.longest.empty() ? wxString(kLongestNumber) : header.longest;
    *atLeast = header.atLeast;
    *share = header.width;
}

ColumnHolds ZAVListCtrl::GetColHolds(int n) const
{
    const int column = PrintedColumn(n);
    return column < 0 ? ColumnHolds::Text : m_columns[column].holds;
}

bool ZAVListCtrl::Print()
{
    if (!GB::s_printData || RefuseUnread(_("Nothing was printed")))
        return false;
    wxPrintDialogData dialogData(*GB::s_printData);
    wxPrinter printer(&dialogData);
    ListPrintout printout("list", this);
    if (PrintRoute::Print(printer, this, &printout, true))
    {
        *GB::s_printData = printer.GetPrintDialogData().GetPrintData();
        return true;
    }
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxLogError("Printing failed");
    return false;
}

bool ZAVListCtrl::PrintPreview()
{
    if (!GB::s_printData || RefuseUnread(_("Nothing was previewed")))
        return false;
    wxPrintDialogData dialogData(*GB::s_printData);
    auto preview = std::make_unique<wxPrintPreview>(new ListPrintout("list", this),
                                                    new ListPrintout("list", this), &dialogData);
    if (!preview->IsOk())
    {
        wxLogError("An error occured during preview preparation");
        return false;
    }
    // The frame owns the preview from here on; it keeps the other windows disabled while it
    // is open, so the list outlives the printouts that read it.
    wxPreviewFrame* frame = new wxPreviewFrame(preview.release(), nullptr, "Print preview",
                                               wxDefaultPosition, wxDefaultSize,
                                               wxDEFAULT_FRAME_STYLE, "frame");
    frame->Initialize();
    // The toolkit sizes the frame for a whole page, taller than a laptop's screen: it opens
    // as tall as the screen lets it, whole on it, and shows the page smaller.
    FormLayout::FitOnScreen(frame);
    frame->CentreOnScreen(wxBOTH);
    // Escape closes it from wherever the keyboard is: its buttons and zoom box take the keys
    // before the frame would see them.
    frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            frame->Close();
        else
            event.Skip();
    });
    FormLayout::ShowInPlace(frame);
    // Opened from a menu, it would stay behind the window the menu belonged to under a window
    // manager that keeps the focus where the user last clicked: Escape is for the preview.
    frame->Raise();
    return true;
}

// ---- events ----

void ZAVListCtrl::OnSize(wxSizeEvent& event)
{
    ResizeColumns();
    event.Skip();
}

void ZAVListCtrl::OnRightDown(wxMouseEvent& /*event*/)
{
    // Consumed, so that a right click does not change the selection the menu acts on.
}

void ZAVListCtrl::OnRightUp(wxMouseEvent& event)
{
    m_colClicked = ColumnAt(event.GetX() + GetScrollPos(wxHORIZONTAL));
    if (m_popupMenu)
        PopupMenu(m_popupMenu.get());
    event.Skip();
}

void ZAVListCtrl::OnCopy(wxCommandEvent& /*event*/)
{
    Copy(-1);
}

void ZAVListCtrl::OnColSort(wxCommandEvent& /*event*/)
{
    Sort(m_colClicked);
}

void ZAVListCtrl::OnColCopy(wxCommandEvent& /*event*/)
{
    Copy(m_colClicked);
}

void ZAVListCtrl::OnColsCopy(wxCommandEvent& /*event*/)
{
    if (m_columns)
    {
        ColSelectDlg dialog(this, wxID_ANY, "Select columns", m_columns.get(), m_colUsed);
        dialog.CentreOnParent();
        dialog.ShowModal();
    }
    Copy(-2);
}

void ZAVListCtrl::OnPrint(wxCommandEvent& /*event*/)
{
    Print();
}

void ZAVListCtrl::OnUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(GetItemCount() > 0);
}

void ZAVListCtrl::ShowCountOnPage()
{
    if (NotebookPanel* page = dynamic_cast<NotebookPanel*>(GetParent()))
        page->SetResultCount(IsRead() ? GetItemCount() : -1);
}
