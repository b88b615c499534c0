#include "catalogue/BooksListCtrl.h"

#include "app/GB.h"
#include "app/ZAVApp.h"
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BookSearch.h"
#include "catalogue/BooksIds.h"
#include "common/FormLayout.h"
#include "common/Questions.h"
#include "orders/OrdersData.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <vector>

wxBEGIN_EVENT_TABLE(BooksListCtrl, ZAVListCtrl)
    EVT_LIST_ITEM_ACTIVATED(BooksIds::List, BooksListCtrl::OnActivate)
    EVT_LIST_COL_CLICK(wxID_ANY, BooksListCtrl::OnColClick)
wxEND_EVENT_TABLE()

BooksListCtrl::BooksListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : ZAVListCtrl(parent, id, _("the books"), pos, size, style)
{
    SetConfigPath("Books/");
    AllocColumns(7);
    AddColumn(0, _("ISBN"), 10, SortIsbn, true, false, true, ColumnHolds::Isbn);
    AddColumn(1, _("Title"), 25, SortTitle, true, false, true, ColumnHolds::Title);
    AddColumn(2, _("Author"), 15, SortAuthor, true, false, true, ColumnHolds::Name);
    AddColumn(3, _("Level"), 15, SortLevel, true, false, true);
    AddColumn(4, _("Binding"), 15, SortBinding, true, false, true);
    AddColumn(5, _("Price"), 10, SortPrice, true, true, false, ColumnHolds::Amount);
    AddColumn(6, _("Stock"), 8, SortStock, true, true, true, ColumnHolds::Number);
    LoadConfig();
    ResizeColumns();
    SetItemCount(0);
}

void BooksListCtrl::SetSearchValues(const wxString& condition, const wxString& order)
{
    // The rows shown answer the search before: under other criteria they would be taken for
    // this search's answer, should it not be read.
    if (condition != m_condition || order != m_order)
    {
        m_rows.Clear();
        SetItemCount(0);
        Refresh();
    }
    m_condition = condition;
    m_order = order;
}

ReadOutcome BooksListCtrl::GetValues()
{
    {
        wxBusyCursor busy;
        Reload(m_rows, [this](ArrayOfBookRows* fresh) { return BookSearch::Load(m_condition, m_order, fresh); });
        m_rows.Sort(m_currentSort);
        SetItemCount(static_cast<long>(m_rows.GetCount()));
    }
    Refresh();
    if (!IsRead())
        TellRowsUnread();
    else if (m_rows.IsEmpty())
        wxLogMessage("No record found in the database");
    return LastLoad();
}

wxString BooksListCtrl::GetISBN(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_rows.GetCount()))
        return wxString();
    return m_rows.Text(static_cast<size_t>(index), BookRows::Isbn);
}

wxString BooksListCtrl::OnGetItemText(long row, long column) const
{
    if (row < 0 || row >= static_cast<long>(m_rows.GetCount()) || column < 0 || column >= GetColUsed())
        return wxString();
    const size_t index = static_cast<size_t>(row);
    switch (GetColumn(static_cast<int>(column)).fieldId)
    {
    case 0: return m_rows.Text(index, BookRows::Isbn);
    case 1: return m_rows.Text(index, BookRows::Title);
    case 2: return m_rows.Text(index, BookRows::Author);
    case 3: return m_rows.Text(index, BookRows::Level);
    case 4: return m_rows.Text(index, BookRows::Binding);
    case 5: return wxString(m_rows.Price(index).Format2());
    case 6: return wxString::Format("%d", m_rows.Stock(index));
    default: return wxString();
    }
}

int BooksListCtrl::OnGetItemImage(long) const
{
    return -1;
}

void BooksListCtrl::DeleteSelected()
{
    wxMessageBox(_("Sorry, not yet... come back later!"), _("Message"), wxOK, this);
}

bool BooksListCtrl::CanOrder()
{
    return GetSelectedItemCount() > 0;
}

void BooksListCtrl::Order(bool stock)
{
    const int selected = GetSelectedItemCount();
    if (selected == 0)
        return;
    // The books are read before the draft is touched: one that could not be read adds nothing
    // (the reading has said why), and the user is told only what was added.
    std::vector<OrderItemRow> lines;
    {
        wxBusyCursor busy;
        for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
             row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        {
            OrderItemRow line;
            if (line.LoadBookData(GetISBN(static_cast<int>(row)), nullptr).IsRead())
                lines.push_back(line);
        }
    }
    if (lines.empty())
    {
        wxLogWarning(_("No book was added to the order"));
        return;
    }
    std::unique_ptr<OrdersData>& draft = stock ? GB::s_stockOrder : GB::s_clientOrder;
    if (!draft)
        draft = std::make_unique<OrdersData>(stock);
    for (const OrderItemRow& line : lines)
        draft->lines.Add(line);
    if (lines.size() == static_cast<size_t>(selected))
        wxLogMessage("Book%s added to order", selected >= 2 ? "s" : "");
    else
        wxLogWarning(_("Added to the order: %d of the %d books selected"), static_cast<int>(lines.size()), selected);
}

void BooksListCtrl::Sort(int column)
{
    if (column < 0 || column >= GetColUsed())
        return;
    m_currentSort = GetColSort(column);
    ShowSorted(m_rows, m_currentSort);
}

void BooksListCtrl::OnActivate(wxListEvent& event)
{
    if (wxWindow::FindWindowById(BooksIds::BooksEditorWindow) != nullptr)
        return;
    const long index = event.GetIndex();
    if (index < 0 || index >= static_cast<long>(m_rows.GetCount()))
        return;
    const wxString isbn = m_rows.Text(static_cast<size_t>(index), BookRows::Isbn);
    const wxString title = wxString::Format(_("Book %s"), isbn);
    BookDetailsFrame* frame = new BookDetailsFrame(this, BooksIds::BooksEditorWindow, title);
    if (!frame->GetPanel()->LoadValues(isbn))
    {
        frame->Destroy();
        TellUnread(title);
        return;
    }
    FormLayout::ShowInPlace(frame);
}

void BooksListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}

int BooksListCtrl::SortIsbn(ZAVRow** first, ZAVRow** second)
{
    return BookRows::CompareText(first, second, BookRows::Isbn);
}

int BooksListCtrl::SortTitle(ZAVRow** first, ZAVRow** second)
{
    return BookRows::CompareText(first, second, BookRows::Title);
}

int BooksListCtrl::SortAuthor(ZAVRow** first, ZAVRow** second)
{
    return BookRows::CompareText(first, second, BookRows::Author);
}

int BooksListCtrl::SortLevel(ZAVRow** first, ZAVRow** second)
{
    return BookRows::CompareText(first, second, BookRows::Level);
}

int BooksListCtrl::SortBinding(ZAVRow** first, ZAVRow** second)
{
    return BookRows::CompareText(first, second, BookRows::Binding);
}

int BooksListCtrl::SortPrice(ZAVRow** first, ZAVRow** second)
{
    return BookRows::ComparePrice(first, second);
}

int BooksListCtrl::SortStock(ZAVRow** first, ZAVRow** second)
{
    return BookRows::CompareStock(first, second);
}
