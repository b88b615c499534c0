#include "deliveries/CheckInBookDlg.h"

#include "catalogue/BookDetailsFrame.h"
#include "common/FormLayout.h"
#include "common/Questions.h"
#include "deliveries/DeliveriesIds.h"

#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(CheckInBookDlg, wxDialog)
    EVT_BUTTON(wxID_OK, CheckInBookDlg::OnSave)
    EVT_BUTTON(wxID_CANCEL, CheckInBookDlg::OnCancel)
    EVT_CLOSE(CheckInBookDlg::OnClose)
wxEND_EVENT_TABLE()

CheckInBookDlg::CheckInBookDlg(wxWindow* parent, const wxString& title, const wxString& isbn, bool newBook)
    : wxDialog(parent, ID_BOOK_EDITOR_CHECKIN, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_panel = new BookDetailsPanel(this, wxID_ANY);
    top->Add(m_panel, 1, wxEXPAND);
    top->Add(FormLayout::OkCancelRow(this, "Save", "Close"), 0, wxALIGN_CENTER_HORIZONTAL);
    FormLayout::Finish(this, top, true, true);
    FormLayout::FitOnScreen(this, m_panel);
    if (newBook)
        m_panel->SetIsbn(isbn);
    else
        m_panel->LoadValues(isbn);
}

bool CheckInBookDlg::ReadyToClose()
{
    // A failed save keeps what was typed on screen; the log has said why. A try the server
    // may have stored is left only with the user's word.
    if (m_panel->IsModified() && AskSave(this))
        return m_panel->SaveValues();
    return m_panel->MayLeave();
}

void CheckInBookDlg::OnSave(wxCommandEvent&)
{
    if (m_panel->SaveValues())
        EndModal(wxID_OK);
}

void CheckInBookDlg::OnCancel(wxCommandEvent&)
{
    if (ReadyToClose())
        EndModal(wxID_CANCEL);
}

void CheckInBookDlg::OnClose(wxCloseEvent& event)
{
    if (!ReadyToClose() && event.CanVeto())
    {
        event.Veto();
        return;
    }
    EndModal(wxID_CANCEL);
}

void ShowCheckInBookEditor(wxWindow* parent, const wxString& isbn, bool newBook)
{
    const wxString title = wxString::Format(newBook ? "New book (%s)" : "Book %s", isbn);
    CheckInBookDlg editor(parent, title, isbn, newBook);
    if (!editor.GetPanel()->IsRead())
    {
        TellUnread(title);
        return;
    }
    editor.Centre(wxBOTH);
    editor.ShowModal();
}
