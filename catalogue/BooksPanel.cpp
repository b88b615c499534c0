#include "catalogue/BooksPanel.h"

#include "app/Isbn.h"
#include "app/ZAVApp.h"
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BookSearch.h"
#include "catalogue/BooksForms.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "common/BookIsbnEntryDlg.h"
#include "common/FormLayout.h"
#include "common/ValuesCtrls.h"
#include "data/ReadOutcome.h"
#include "data/ZAVTables.h"

#include <wx/log.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(BooksPanel, NotebookPanel);

wxBEGIN_EVENT_TABLE(BooksPanel, NotebookPanel)
    EVT_BUTTON(BooksIds::Search, BooksPanel::OnSearch)
    EVT_TEXT_ENTER(wxID_ANY, BooksPanel::OnSearch)
    EVT_BUTTON(BooksIds::Reset, BooksPanel::OnReset)
    EVT_BUTTON(BooksIds::New, BooksPanel::OnAdd)
    EVT_BUTTON(BooksIds::Delete, BooksPanel::OnDelete)
    EVT_BUTTON(FormLayout::kOkId, BooksPanel::OnOk)
    EVT_BUTTON(BooksIds::Order, BooksPanel::OnOrder)
    EVT_TEXT(BooksIds::Isbn, BooksPanel::OnText)
wxEND_EVENT_TABLE()

namespace
{
const wxWindowID kChoices[] = {BooksIds::Category, BooksIds::Binding, BooksIds::DisplayCategory};
const wxWindowID kTexts[] = {BooksIds::Isbn, BooksIds::Title, BooksIds::Author, BooksIds::Keyword,
                             BooksIds::Level};

// The selected entry's value without the default mark, else what was typed.
wxString ChoiceValue(const wxWindow* page, wxWindowID id)
{
    const ValuesComboBox* choice = dynamic_cast<ValuesComboBox*>(page->FindWindow(id));
    if (choice == nullptr)
        return wxString();
    const int selection = choice->GetSelection();
    return selection != wxNOT_FOUND ? choice->GetItemValue(selection) : choice->GetValue();
}

wxString TextValue(const wxWindow* page, wxWindowID id)
{
    const wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(page->FindWindow(id));
    return text != nullptr ? text->GetValue() : wxString();
}

void DestroyButton(wxWindow* page, wxWindowID id)
{
    if (wxWindow* button = page->FindWindow(id))
        button->Destroy();
}
} // namespace

BooksPanel::BooksPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : NotebookPanel(parent, id, pos, size, style)
{
    BooksPanelFunc(this, true, true);
    m_list = dynamic_cast<BooksListCtrl*>(FindWindow(BooksIds::List));
    const int tables[] = {1, 7, 6};
    for (size_t i = 0; i < WXSIZEOF(kChoices); ++i)
        if (ValuesComboBox* choice = dynamic_cast<ValuesComboBox*>(FindWindow(kChoices[i])))
            choice->SetTableNumber(tables[i]);
}

void BooksPanel::SetPanelType(int mode)
{
    m_mode = mode;
    if (mode == 0)
    {
        DestroyButton(this, FormLayout::kOkId);
        DestroyButton(this, BooksIds::Delete);
        DestroyButton(this, BooksIds::Order);
        DestroyButton(this, BooksIds::New);
    }
    else if (mode == 1)
    {
        DestroyButton(this, BooksIds::Delete);
        DestroyButton(this, BooksIds::Order);
    }
    Layout();
}

void BooksPanel::LoadValues()
{
    for (wxWindowID id : kChoices)
    {
        ValuesComboBox* choice = dynamic_cast<ValuesComboBox*>(FindWindow(id));
        if (choice == nullptr)
            return;
        choice->GetComboValues(0);
        choice->SetSelection(wxNOT_FOUND);
        // The default entry's text would otherwise stay in the field and be searched as typed.
        choice->ChangeValue(wxEmptyString);
    }
}

bool BooksPanel::CanNew()
{
    return true;
}

void BooksPanel::NewValue()
{
    if (wxWindow::FindWindowById(BooksIds::BooksEditorWindow) != nullptr)
        return;
    BookIsbnEntryDlg entry(this, wxID_ANY, _("Enter ISBN"));
    entry.Centre(wxBOTH);
    if (entry.ShowModal() != FormLayout::kOkId)
        return;
    const wxString isbn = entry.GetIsbn();

    {
        // The check's connection goes back before the editor reads its pickers on another.
        ZAVTables tables;
        // Without a connection every ISBN would look taken. A server that did not answer was
        // named by the lending: the same reason is given, not another.
        if (tables.GetDb() == nullptr)
        {
            wxLogWarning(_("Book %s was not created: %s"), isbn, ReadOutcome::UnreadOn(nullptr).Why());
            return;
        }
        const ReadOutcome stored = tables.FindValue("books", "books.ISBN", isbn);
        if (stored.IsUnread())
        {
            // Not checked is not "already stored": the user may try again once it answers.
            wxLogWarning(_("Book %s was not created: whether it is already stored could not be checked"), isbn);
            return;
        }
        if (stored.IsRead())
        {
            wxLogWarning("Record already exists in database");
            return;
        }
    }
    BookDetailsFrame* frame = new BookDetailsFrame(this, BooksIds::BooksEditorWindow,
                                                   wxString::Format(_("New book (%s)"), isbn));
    frame->GetPanel()->SetIsbn(isbn);
    FormLayout::ShowInPlace(frame);
}

BookCriteria BooksPanel::ReadCriteria() const
{
    BookCriteria criteria;
    criteria.isbn = TextValue(this, BooksIds::Isbn);
    criteria.title = TextValue(this, BooksIds::Title);
    criteria.author = TextValue(this, BooksIds::Author);
    criteria.level = TextValue(this, BooksIds::Level);
    criteria.keyword = TextValue(this, BooksIds::Keyword);
    criteria.category = ChoiceValue(this, BooksIds::Category);
    criteria.binding = ChoiceValue(this, BooksIds::Binding);
    criteria.displayCategory = ChoiceValue(this, BooksIds::DisplayCategory);
    return criteria;
}

void BooksPanel::OnSearch(wxCommandEvent&)
{
    if (m_list == nullptr)
        return;
    const BookCriteria criteria = ReadCriteria();
    wxString isbn, problem;
    if (!BookSearch::SearchedIsbn(criteria.isbn, &isbn, &problem))
    {
        wxLogWarning("%s", problem);
        if (wxWindow* field = FindWindow(BooksIds::Isbn))
            field->SetFocus();
        return;
    }
    m_list->SetSearchValues(BookSearch::Condition(criteria), wxString());
    const ReadOutcome read = m_list->GetValues();
    m_statusText = !read.IsUnread() ? wxString::Format(wxString(L"N\u00b0 of results: %d"), m_list->GetItemCount())
                        : wxString(L"N\u00b0 of results: ") + _("not known");
    if (m_statusBar != nullptr)
        m_statusBar->SetStatusText(m_statusText, 1);
    m_list->SetFocus();
}

void BooksPanel::OnReset(wxCommandEvent&)
{
    for (wxWindowID id : kTexts)
        if (wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(FindWindow(id)))
            text->Clear();
    LoadValues();
}

void BooksPanel::OnAdd(wxCommandEvent&)
{
    NewValue();
}

void BooksPanel::OnDelete(wxCommandEvent&)
{
    if (m_list != nullptr)
        m_list->DeleteRow();
}

void BooksPanel::OnOk(wxCommandEvent& event)
{
    if (m_list == nullptr)
        return;
    const long first = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (first == -1)
        return;
    m_chosenIsbn = m_list->GetISBN(static_cast<int>(first));
    event.Skip();
}

void BooksPanel::OnOrder(wxCommandEvent&)
{
}

void BooksPanel::OnText(wxCommandEvent& event)
{
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    const wxString text = event.GetString();
    // A scanner sends thirteen digits; a hand-typed ISBN with hyphens is checked on Search.
    if (field == nullptr || text.length() != 13 ||
        text.find_first_not_of("0123456789") != wxString::npos)
    {
        event.Skip();
        return;
    }
    wxString problem;
    const wxString isbn = Isbn::FromEan13(text, &problem);
    if (isbn.empty())
    {
        // The misread code stays in the field to be corrected; Search refuses it meanwhile.
        wxLogWarning("%s", problem);
        return;
    }
    if (isbn != text)
        field->ChangeValue(isbn);
}
