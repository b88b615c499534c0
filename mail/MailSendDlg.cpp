#include "mail/MailSendDlg.h"

#include "app/GB.h"
#include "app/NumberText.h"
#include "app/ZAVApp.h"
#include "mail/MailForms.h"
#include "mail/MailFrame.h"

#include <wx/animate.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
const wxWindowID ID_SEND_RETRY = ID_SEND_MESSAGES + 1;

MailServer ConfiguredServer()
{
    MailServer server;
    server.host = GB::s_mailSmtp;
    const long port = LeadingLong(GB::s_mailPortStr);
    server.port = port > 0 && port < 65536 ? static_cast<unsigned short>(port) : 25;
    return server;
}
// A server's words may hold a run of characters with no space in it, which wrapping would leave
// whole, however wide: such a run is broken every so many characters.
wxString WithBreaks(const wxString& text)
{
    const size_t longest = 60;
    wxString broken;
    size_t run = 0;
    for (const wxUniChar c : text)
    {
        if (c == ' ' || c == '\n')
            run = 0;
        else if (++run > longest)
        {
            broken += '\n';
            run = 1;
        }
        broken += c;
    }
    return broken;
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
    // Offered only once every session has ended with something left to send.
    wxButton* retry = new wxButton(this, ID_SEND_RETRY, "Retry");
    GetCancel()->GetContainingSizer()->Add(retry, 0, wxALIGN_CENTER | wxALL, 5);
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
    GetRetry()->Hide();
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
    const wxArrayString failures = m_batches.GetFailures();
    if (failures.empty())
        return;
    // Each address's line names the server's words: wrapped at a width that stays on a small
    // screen, every line of it is shown.
    wxStaticText* status = GetTxStatus();
    status->SetLabel(WithBreaks("Not sent to:\n" + wxJoin(failures, '\n')));
    status->Wrap(FromDIP(460));
    status->SetMinSize(status->GetBestSize());
    GetRetry()->Show();
    GetSizer()->SetSizeHints(this);
    Layout();
}
