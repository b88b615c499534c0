#include "mail/MailFrame.h"

#include <wx/config.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace
{
const char* const g_framesKey = "/Frames/Mails";

// The window holds nothing but the form.
MailComposerPanel* HostForm(wxWindow* window)
{
    MailComposerPanel* panel = new MailComposerPanel(window);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    window->SetSizerAndFit(sizer);
    return panel;
}
} // namespace

wxBEGIN_EVENT_TABLE(MailFrame, wxFrame)
    EVT_BUTTON(wxID_OK, MailFrame::OnOk)
    EVT_BUTTON(wxID_CANCEL, MailFrame::OnCancel)
    EVT_CLOSE(MailFrame::OnClose)
    EVT_SIZE(MailFrame::OnSize)
wxEND_EVENT_TABLE()

MailFrame::MailFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_panel = HostForm(this);
    if (wxConfigBase::Get()->ReadLong(g_framesKey, 0) == 1)
        Maximize();
}

void MailFrame::OnOk(wxCommandEvent&)
{
    if (!m_panel->Submit())
        return;
    wxConfigBase::Get()->Write(g_framesKey, IsMaximized() ? 1L : 0L);
    Destroy();
}

void MailFrame::OnCancel(wxCommandEvent&)
{
    Destroy();
}

void MailFrame::OnClose(wxCloseEvent&)
{
    Destroy();
}

void MailFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

wxBEGIN_EVENT_TABLE(MailDlg, wxDialog)
    EVT_BUTTON(wxID_OK, MailDlg::OnOk)
wxEND_EVENT_TABLE()

MailDlg::MailDlg(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)
{
    m_panel = HostForm(this);
}

void MailDlg::OnOk(wxCommandEvent&)
{
    // Cancel and the close box end the dialog through the toolkit's own handling.
    if (m_panel->Submit())
        EndModal(wxID_OK);
}
