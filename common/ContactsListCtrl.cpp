#include "common/ContactsListCtrl.h"

#include "app/GB.h"
#include "common/AddressLabel.h"
#include "common/ContactRules.h"
#include "common/FormLayout.h"
#include "data/ZAVTables.h"
#include "deliveries/CheckInRow.h"
#include "mail/MailFrame.h"

#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <cstring>

namespace
{
constexpr int ID_PRINT_ADDR = 9003;
constexpr int ID_SEND_MAIL = 9015;
} // namespace

wxBEGIN_EVENT_TABLE(ContactsListCtrl, ZAVListCtrl)
    EVT_LIST_COL_CLICK(wxID_ANY, ContactsListCtrl::OnColClick)
    EVT_MENU(ID_SEND_MAIL, ContactsListCtrl::OnSendMail)
    EVT_MENU(ID_PRINT_ADDR, ContactsListCtrl::OnPrintAddr)
wxEND_EVENT_TABLE()

ContactsListCtrl::ContactsListCtrl(wxWindow* parent, wxWindowID id, const wxString& part, const wxPoint& pos,
                                   const wxSize& size, long style)
    : ZAVListCtrl(parent, id, part, pos, size, style)
{
    wxMenu* popup = GetPopupMenu();
    popup->AppendSeparator();
    popup->Append(ID_SEND_MAIL, _("Send email"), _("Send email to selected contacts"));
    popup->Append(ID_PRINT_ADDR, _("Print address label"), _("Print a address label of the selected contacts"));
}

// Out of line: the label run's members are only forward-declared in the header.
ContactsListCtrl::~ContactsListCtrl() = default;

void ContactsListCtrl::SetSearchValues(const wxString& condition, const wxString& order)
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

void ContactsListCtrl::ShowColumns()
{
    LoadConfig();
    ResizeColumns();
    SetItemCount(0);
    if (GB::s_listsImageList)
        SetImageList(GB::s_listsImageList.get(), wxIMAGE_LIST_SMALL);
}

bool ContactsListCtrl::LoadRows(RowsLoader load)
{
    bool connected = false;
    {
        wxBusyCursor busy;
        connected = Reload(m_rows, [&](ArrayOfContactRows* fresh) { return load(m_condition, m_order, fresh); });
        m_rows.Sort(m_currentSort);
        SetItemCount(static_cast<long>(m_rows.GetCount()));
        FitCodesToRows();
    }
    Refresh();
    if (connected && m_rows.IsEmpty())
        wxLogMessage("No record found in the database");
    return connected;
}

void ContactsListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}

void ContactsListCtrl::DeleteSelected()
{
    wxMessageBox(_("Sorry, not yet... come back later!"), _("Message"), wxOK, this);
}

int ContactsListCtrl::GetId(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.GetCount()))
        return -1;
    return m_rows[static_cast<size_t>(row)].id;
}

namespace
{
// The row's field a column of contacts shows; false for the client or supplier n°, which
// is no stored text.
bool FieldOf(int fieldId, ContactRow::Field* field)
{
    switch (fieldId)
    {
    case 2: *field = ContactRow::LastName; return true;
    case 3: *field = ContactRow::FirstName; return true;
    case 4: *field = ContactRow::Company; return true;
    case 5: *field = ContactRow::Postcode; return true;
    case 6: *field = ContactRow::Email; return true;
    case 7: *field = ContactRow::Account; return true;
    case 8: *field = ContactRow::Country; return true;
    case 9: *field = ContactRow::Phone; return true;
    default: return false;
    }
}
} // namespace

wxString ContactsListCtrl::OnGetItemText(long row, long column) const
{
    if (row < 0 || row >= static_cast<long>(m_rows.GetCount()) || column < 0 || column >= GetColUsed())
        return wxEmptyString;
    const ContactRow& contact = m_rows[static_cast<size_t>(row)];
    const int fieldId = GetColumn(static_cast<int>(column)).fieldId;
    ContactRow::Field field;
    if (FieldOf(fieldId, &field))
        return contact.Text(field);
    return fieldId == 1 ? wxString::Format("%04d", contact.id) : wxString();
}

size_t ContactsListCtrl::ItemTextLength(long row, long column) const
{
    ContactRow::Field field;
    if (row < 0 || row >= static_cast<long>(m_rows.GetCount()) || column < 0 || column >= GetColUsed() ||
        !FieldOf(GetColumn(static_cast<int>(column)).fieldId, &field))
        return ZAVListCtrl::ItemTextLength(row, column);
    return std::strlen(m_rows[static_cast<size_t>(row)].Bytes(field));
}

int ContactsListCtrl::OnGetItemImage(long row) const
{
    if (row < 0 || row >= static_cast<long>(m_rows.GetCount()))
        return -1;
    return ContactRules::StatusImage(m_rows[static_cast<size_t>(row)].flags);
}

const wxString& ContactsListCtrl::BuildMailingList()
{
    m_mailingList.clear();
    ZAVTempFunctor<ContactsListCtrl> addMail(this, &ContactsListCtrl::AddMail);
    ProcessList(&addMail);
    return m_mailingList;
}

void ContactsListCtrl::AddMail(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.GetCount()))
        return;
    const ContactRow& contact = m_rows[static_cast<size_t>(row)];
    ContactRules::AddToMailing(&m_mailingList, contact.Text(ContactRow::Email), contact.noPublicity,
                               GB::s_mailIncludeNoPub);
}

void ContactsListCtrl::OnSendMail(wxCommandEvent&)
{
    // A mailing to the contacts of a search that could not be read would reach others.
    if (RefuseUnread(_("No mailing was written")))
        return;
    // The composer opens even with nobody to send to; the addresses go in the blind copy.
    MailFrame* composer = new MailFrame(this, wxID_ANY, _("Send mailing"));
    composer->CentreOnScreen();
    composer->SetTemplate(wxEmptyString, false);
    composer->SetTo(BuildMailingList(), true);
    FormLayout::ShowInPlace(composer);
}

void ContactsListCtrl::OnPrintAddr(wxCommandEvent&)
{
    if (RefuseUnread(_("No label was printed")))
        return;
    m_printer = AddressLabel::NewPrinter();
    if (!m_printer)
        return;
    // One connection serves every label of the run.
    m_tables = std::make_unique<ZAVTables>();
    m_firstLabel = true;
    ZAVTempFunctor<ContactsListCtrl> printAddr(this, &ContactsListCtrl::PrintAddr);
    ProcessList(&printAddr);
    m_tables.reset();
    m_printer.reset();
}

void ContactsListCtrl::PrintAddr(int row)
{
    if (!m_printer || !m_tables || row < 0 || row >= static_cast<int>(m_rows.GetCount()))
        return;
    const ContactRow& contact = m_rows[static_cast<size_t>(row)];
    CheckInRow record;
    record.clientId = contact.id;
    record.clientName = ContactRules::LabelName(contact.Text(ContactRow::FirstName), contact.Text(ContactRow::LastName),
                                                contact.Text(ContactRow::Company));
    const wxString title = contact.Text(ContactRow::Title);
    if (!title.empty())
        record.clientTitle = title;
    // A label is never printed without the address that could not be read.
    const ReadOutcome address = record.LoadAddrData(0, false, m_tables.get());
    if (address.IsUnread())
    {
        wxLogWarning(_("No label was printed for %s: the address could not be read"), record.clientName);
        return;
    }
    // Once a label printed, the rest of the run goes without the dialog on the settings chosen.
    if (AddressLabel::Print(this, *m_printer, record, m_firstLabel))
        m_firstLabel = false;
}
