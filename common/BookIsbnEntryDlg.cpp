#include "common/BookIsbnEntryDlg.h"

#include "common/FormLayout.h"
#include "common/IsbnEntry.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace
{
constexpr wxWindowID ID_ISBN = 12033;

void WarnInvalid(const wxString& problem)
{
    wxLogWarning("%s", problem);
}
} // namespace

wxSizer* BookIsbnEntryFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxTextCtrl(parent, ID_ISBN, wxEmptyString, wxDefaultPosition, wxSize(80, -1),
                            wxTE_PROCESS_ENTER, wxDefaultValidator, "text"),
             0, wxEXPAND | wxALL, FormLayout::kBorder);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(BookIsbnEntryDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, BookIsbnEntryDlg::OnOk)
    EVT_BUTTON(FormLayout::kCancelId, BookIsbnEntryDlg::OnCancel)
    EVT_TEXT_ENTER(ID_ISBN, BookIsbnEntryDlg::OnEnter)
wxEND_EVENT_TABLE()

BookIsbnEntryDlg::BookIsbnEntryDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    BookIsbnEntryFunc(this, true, true);
    wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST, &m_isbn);
    validator.SetCharIncludes(IsbnEntry::AllowedChars());
    GetTcIsbn()->SetValidator(validator);
}

wxTextCtrl* BookIsbnEntryDlg::GetTcIsbn() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_ISBN));
}

void BookIsbnEntryDlg::OnOk(wxCommandEvent&)
{
    // A character outside the list is reported by the validator's own message.
    if (!Validate() || !TransferDataFromWindow())
        return;
    wxString problem;
    const wxString isbn = IsbnEntry::Accept(m_isbn, &problem);
    if (isbn.empty())
    {
        m_isbn.clear();
        WarnInvalid(problem);
        return;
    }
    m_isbn = isbn;
    EndDialog(wxID_OK);
}

void BookIsbnEntryDlg::OnCancel(wxCommandEvent& event)
{
    event.Skip();
}

void BookIsbnEntryDlg::OnEnter(wxCommandEvent&)
{
    wxString problem;
    const wxString isbn = IsbnEntry::Accept(GetTcIsbn()->GetValue(), &problem);
    if (isbn.empty())
    {
        WarnInvalid(problem);
        return;
    }
    m_isbn = isbn;
    EndDialog(wxID_OK);
}
