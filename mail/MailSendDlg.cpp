#include "mail/MailSendDlg.h"

#include "app/GB.h"
#include "app/NumberText.h"
#include "app/ZAVApp.h"
#include "mail/MailForms.h"
#include "mail/MailFrame.h"

#include <wx/animate.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
const wxWindowID ID_SEND_RETRY = ID_SEND_MESSAGES + 1;
const wxWindowID ID_SEND_FAILURES = ID_SEND_MESSAGES + 2;

MailServer ConfiguredServer()
{
    MailServer server;
    server.host = GB::s_mailSmtp;
    const long port = LeadingLong(GB::s_mailPortStr);
    server.port = port > 0 && port < 65536 ? static_cast<unsigned short>(port) : 25;
    return server;
}
} // namespace

wxBEGIN_EVENT_TABLE(MailSendDlg, wxDialog)
    EVT_BUTTON(ID_SEND_RETRY, MailSendDlg::OnRetry)
    EVT_BUTTON(wxID_CANCEL, MailSendDlg::OnCancel)
wxEND_EVENT_TABLE()

MailSendDlg::MailSendDlg(MailFrame& frame) : MailSendDlg(&frame, frame.GetFields())
{
}

MailSendDlg::MailSendDlg(wxWindow* parent, const MailFields& fields)
    : wxDialog(parent, wxID_ANY, "Sending email", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_batches(fields, int(LeadingLong(GB::s_mailSplitStr)))
{
    wxBusyCursor busy;
    MailSendDlgFunc(this, true, true);
    // Every failure has its line, however many recipients failed: the list scrolls, and the
    // window keeps its buttons on a small screen.
    m_failures = new wxTextCtrl(this, ID_SEND_FAILURES, wxString(), wxDefaultPosition,
                                wxSize(FromDIP(460), GetCharHeight() * 12), wxTE_MULTILINE | wxTE_READONLY);
    wxSizer* main = GetSizer();
    main->Insert(size_t(main->GetItemCount() - 1), m_failures, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_failures->Hide();
    // Offered only once every session has ended with something left to send.
    wxButton* retry = new wxButton(this, ID_SEND_RETRY, "Retry");
    wxButton* cancel = GetCancel();
    main->Detach(cancel);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(retry, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER);
    retry->Hide();

    GetAnimPanel()->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_animation = new wxAnimationCtrl(GetAnimPanel(), wxID_ANY, wxNullAnimation, wxPoint(0, 0), wxSize(40, 34),
                                      wxNO_BORDER, "animationctrl");
    const wxString gif = ZAVApp::ResourcesDir() + "email.gif";
    if (wxFileExists(gif))
        m_animation->LoadFile(gif);

    m_batches.SetOnChange([this] { ShowProgress(); });
    GetTxTo()->SetLabel(wxString::Format("%d", m_batches.GetExpectedCount()));
    GetTxSplit()->SetLabel(wxString::Format("%d", int(m_batches.GetMessageCount()) - 1));
    GetTxStatus()->SetLabel("Sending data ...");
    ShowProgress();
    GetSizer()->SetSizeHints(this);
    CentreOnScreen();
}

#define ZAV_CONTROL(type, name, id)                                                                                   \
    type* MailSendDlg::name() const { return static_cast<type*>(FindWindow(id)); }
ZAV_CONTROL(wxStaticText, GetTxTo, ID_SEND_TO)
ZAV_CONTROL(wxStaticText, GetTxSent, ID_SEND_SENT)
ZAV_CONTROL(wxStaticText, GetTxSplit, ID_SEND_SPLIT)
ZAV_CONTROL(wxPanel, GetAnimPanel, ID_SEND_ANIMATION)
ZAV_CONTROL(wxStaticText, GetTxStatus, ID_SEND_STATUS)
ZAV_CONTROL(wxStaticText, GetTxMessages, ID_SEND_MESSAGES)
ZAV_CONTROL(wxButton, GetCancel, wxID_CANCEL)
ZAV_CONTROL(wxButton, GetRetry, ID_SEND_RETRY)
ZAV_CONTROL(wxTextCtrl, GetFailureList, ID_SEND_FAILURES)
#undef ZAV_CONTROL

// Ending the sessions as the batches go may report a change; by then the dialog's windows are
// being torn down and must not be shown.
MailSendDlg::~MailSendDlg()
{
    m_batches.SetOnChange(nullptr);
}

bool MailSendDlg::Start()
{
    wxString problem;
    if (!m_batches.Check(problem))
    {
        wxMessageBox(problem + "\nNothing has been sent.", wxTheApp->GetAppDisplayName(),
                     wxOK | wxICON_EXCLAMATION, GetParent());
        return false;
    }
    m_batches.Start(ConfiguredServer());
    return true;
}

void MailSendDlg::OnCancel(wxCommandEvent&)
{
    if (!m_batches.IsRunning())
    {
        EndModal(wxID_CANCEL);
        return;
    }
    if (m_cancelling)
        return;
    m_cancelling = true;
    GetTxStatus()->SetLabel("Cancelling ...");
    m_batches.Cancel();
}

void MailSendDlg::OnRetry(wxCommandEvent&)
{
    m_cancelling = false;
    GetTxStatus()->SetLabel("Sending data ...");
    GetCancel()->SetLabel("Cancel");
    GetRetry()->Hide();
    m_failures->Hide();
    GetSizer()->SetSizeHints(this);
    m_batches.Retry();
}

void MailSendDlg::ShowProgress()
{
    GetTxSent()->SetLabel(wxString::Format("%d", m_batches.GetAcceptedCount()));
    GetTxMessages()->SetLabel(
        wxString::Format("%d / %d", int(m_batches.GetSentMessageCount()), int(m_batches.GetMessageCount())));
    if (m_batches.IsRunning())
        return;
    m_cancelling = false;
    if (m_batches.IsSent())
    {
        if (m_sent)
            return;
        m_sent = true;
        GetCancel()->SetLabel("Close");
        GetTxStatus()->SetLabel("Email sent successfully");
        if (m_animation->GetAnimation().IsOk())
            m_animation->Play();
        return;
    }
    const wxArrayString notSent = m_batches.GetNotSent();
    const wxArrayString unsure = m_batches.GetUnsure();
    if (notSent.empty() && unsure.empty())
        return;
    // Without the server's verdict nothing is known to be sent.
    GetTxStatus()->SetLabel(notSent.empty() ? "Email may have been delivered, but was not confirmed for everyone:"
                                            : "Email not sent to everyone:");
    wxString lines;
    if (!notSent.empty())
        lines = "Not sent to:\n" + wxJoin(notSent, '\n', '\0');
    if (!unsure.empty())
        lines += (lines.empty() ? "" : "\n") +
                 wxString("May have been delivered to (Retry does not send it again):\n") + wxJoin(unsure, '\n', '\0');
    m_failures->ChangeValue(lines);
    m_failures->ShowPosition(0);
    m_failures->Show();
    GetRetry()->Show(m_batches.CanRetry());
    // With nothing left to send again, the window only has news to give.
    GetCancel()->SetLabel(m_batches.CanRetry() ? "Cancel" : "Close");
    GetSizer()->SetSizeHints(this);
    Layout();
    KeepOnScreen();
}

void MailSendDlg::KeepOnScreen()
{
    const int index = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    wxRect rect = GetScreenRect();
    if (area.Contains(rect))
        return;
    rect.x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
    rect.y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
    Move(rect.GetPosition());
}
