#include "catalogue/BookDetailsFrame.h"

#include "catalogue/BooksForms.h"
#include "catalogue/BooksIds.h"
#include "common/FormLayout.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace
{
const char* const kFramesPath = "/Frames";
const char* const kMaximizedKey = "Books";

wxString AppName()
{
    return wxTheApp ? wxTheApp->GetAppName() : wxString();
}
} // namespace

wxBEGIN_EVENT_TABLE(BookDetailsFrame, wxFrame)
    EVT_CLOSE(BookDetailsFrame::OnClose)
    EVT_MENU(BooksIds::MenuClose, BookDetailsFrame::OnMenuClose)
    EVT_MENU_RANGE(BooksIds::MenuPrintLabel, BooksIds::MenuDeliveriesHistory, BookDetailsFrame::OnMenu)
wxEND_EVENT_TABLE()

BookDetailsFrame::BookDetailsFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long)
    : wxFrame(parent, id, title, pos, size,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER, "frame")
{
    // Like a dialog's, the editor's commands stop here and never reach the opener.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    SetMenuBar(BookFrameMenuBar());

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    m_panel = new BookDetailsPanel(this, wxID_ANY);
    sizer->Add(m_panel, 1, wxEXPAND, 0);
    SetSizer(sizer);
    m_panel->Layout();
    sizer->Fit(this);
    Centre(wxBOTH);
    FormLayout::FitOnScreen(this, m_panel);

    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        config->SetPath(kFramesPath);
        if (config->ReadLong(kMaximizedKey, 0) == 1)
            Maximize(true);
        config->SetPath("/");
    }
}

void BookDetailsFrame::OnClose(wxCloseEvent& event)
{
    const bool save = m_panel->IsModified() &&
                      wxMessageBox(_("Save changes?"), AppName(), wxYES_NO | wxICON_QUESTION, this) == wxYES;
    // What was typed stays on screen when it was not stored (the log has said why), and a
    // try the server may have stored is left only with the user's word.
    const bool stay = save ? !m_panel->SaveValues() : !m_panel->MayLeave(event.CanVeto());
    if (stay && event.CanVeto())
    {
        event.Veto();
        return;
    }
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        config->SetPath(kFramesPath);
        config->Write(kMaximizedKey, IsMaximized() ? 1L : 0L);
        config->SetPath("/");
    }
    Destroy();
}

void BookDetailsFrame::OnMenuClose(wxCommandEvent&)
{
    Close();
}

void BookDetailsFrame::OnMenu(wxCommandEvent& event)
{
    // Locally: an entry the panel does not handle must not climb back up to this frame.
    m_panel->GetEventHandler()->ProcessEventLocally(event);
}
