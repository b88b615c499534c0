#include "catalogue/SuppliersListCtrl.h"

#include "app/ZAVApp.h"
#include "catalogue/ContactSearch.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "common/FormLayout.h"
#include "common/Questions.h"

int SuppliersListCtrl::m_flagsSort = 0;

namespace
{
const ContactRow& Row(ZAVRow** row)
{
    return *static_cast<const ContactRow*>(*row);
}
} // namespace

wxBEGIN_EVENT_TABLE(SuppliersListCtrl, ContactsListCtrl)
    EVT_LIST_ITEM_ACTIVATED(ContactsIds::SupplierList, SuppliersListCtrl::OnActivate)
wxEND_EVENT_TABLE()

SuppliersListCtrl::SuppliersListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : ContactsListCtrl(parent, id, _("the suppliers"), pos, size, style)
{
    SetConfigPath("Suppliers/");
    AllocColumns(7);
    AddColumn(0, _("Status"), -45, SortSupplierStatus, false);
    AddColumn(1, wxString::FromUTF8("Supplier n\u00b0"), 10, SortSupplierno, true, false, true, ColumnHolds::Number);
    AddColumn(4, _("Company"), 30, SortCompany, true, false, true, ColumnHolds::Name);
    AddColumn(7, wxString::FromUTF8("Account n\u00b0"), 12, SortAccount, true, false, true, ColumnHolds::Code);
    AddColumn(8, _("Country"), 12, SortCountry);
    AddColumn(9, _("Phone"), 15, SortPhone);
    AddColumn(6, _("E-mail"), 30, SortEmail, true, false, true, ColumnHolds::Code);
    SetColumnLongest(5, "+41 21 555 10 20");
    SetColumnLongest(6, kLongestEmail);
    SetColumnUsual(2, FormLayout::kLongestSupplier);
    ShowColumns();
}

ReadOutcome SuppliersListCtrl::GetValues()
{
    return LoadRows(ContactSearch::LoadSuppliers);
}

void SuppliersListCtrl::OpenRow(int index)
{
    if (wxWindow::FindWindowById(ContactsIds::SupplierEditorWindow) != nullptr)
        return;
    if (index < 0 || index >= static_cast<int>(m_rows.GetCount()))
        return;
    const int id = m_rows[static_cast<size_t>(index)].id;
    const wxString title = wxString::Format(wxString::FromUTF8("Supplier n\u00b0 %04d"), id);
    SupplierDetailsFrame* frame = new SupplierDetailsFrame(this, ContactsIds::SupplierEditorWindow, title);
    if (!frame->GetPanel()->LoadValues(id))
    {
        frame->Destroy();
        TellUnread(title);
        return;
    }
    FormLayout::ShowInPlace(frame);
}

void SuppliersListCtrl::Sort(int column)
{
    if (column < 0 || column >= GetColUsed())
        return;
    if (GetColumn(column).fieldId == 0)
        m_flagsSort = m_flagsSort == 0 ? 1 : 0;
    m_currentSort = GetColSort(column);
    ShowSorted(m_rows, m_currentSort);
}

void SuppliersListCtrl::OnActivate(wxListEvent& event)
{
    OpenRow(static_cast<int>(event.GetIndex()));
}

int SuppliersListCtrl::SortSupplierStatus(ZAVRow** first, ZAVRow** second)
{
    return ContactSearch::CompareStatus(Row(first).flags, Row(second).flags, m_flagsSort == 0 ? 2 : 4);
}

int SuppliersListCtrl::SortSupplierno(ZAVRow** first, ZAVRow** second)
{
    return ZAVApp::SortInt(Row(first).id, Row(second).id);
}

int SuppliersListCtrl::SortCompany(ZAVRow** first, ZAVRow** second)
{
    return ContactRow::CompareText(Row(first), Row(second), ContactRow::Company);
}

int SuppliersListCtrl::SortAccount(ZAVRow** first, ZAVRow** second)
{
    return ContactRow::CompareText(Row(first), Row(second), ContactRow::Account);
}

int SuppliersListCtrl::SortCountry(ZAVRow** first, ZAVRow** second)
{
    return ContactRow::CompareText(Row(first), Row(second), ContactRow::Country);
}

int SuppliersListCtrl::SortPhone(ZAVRow** first, ZAVRow** second)
{
    return ContactRow::CompareText(Row(first), Row(second), ContactRow::Phone);
}

int SuppliersListCtrl::SortEmail(ZAVRow** first, ZAVRow** second)
{
    return ContactRow::CompareText(Row(first), Row(second), ContactRow::Email);
}
