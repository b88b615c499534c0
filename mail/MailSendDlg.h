#pragma once

#include "mail/MailBatches.h"

#include <wx/dialog.h>

class MailFrame;
class wxAnimationCtrl;
class wxButton;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

// Sends the composer's mail in batches and shows the progress; the composer reads IsSent after
// the modal run.
class MailSendDlg : public wxDialog
{
public:
    explicit MailSendDlg(MailFrame& frame);
    MailSendDlg(wxWindow* parent, const MailFields& fields);
    ~MailSendDlg() override;

    // Checks the mail and starts every session. False, after telling the user why, when the mail
    // cannot be sent as it stands: then nothing has gone out.
    bool Start();
    bool IsSent() const { return m_sent; }

    wxStaticText* GetTxTo() const;
    wxStaticText* GetTxSent() const;
    wxStaticText* GetTxSplit() const;
    wxPanel* GetAnimPanel() const;
    wxStaticText* GetTxStatus() const;
    // "sent / to send", counted in messages.
    wxStaticText* GetTxMessages() const;
    wxButton* GetCancel() const;
    wxButton* GetRetry() const;
    // Every failure's line, by recipient, under the heading of what became of the message.
    wxTextCtrl* GetFailureList() const;
    const MailBatches& GetBatches() const { return m_batches; }

private:
    void OnRetry(wxCommandEvent& event);
    // While sessions run, the first press stops those whose message has not gone out whole;
    // once nothing runs, it ends the dialog.
    void OnCancel(wxCommandEvent& event);
    void ShowProgress();
    // Moves the window back onto its screen's free area where it grew past its edge.
    void KeepOnScreen();

    MailBatches m_batches;
    bool m_sent = false;
    bool m_cancelling = false;
    wxAnimationCtrl* m_animation = nullptr;
    wxTextCtrl* m_failures = nullptr;

    wxDECLARE_EVENT_TABLE();
};
