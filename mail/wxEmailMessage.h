#pragma once

#include "mail/wxMimePart.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <ctime>
#include <memory>
#include <vector>

class wxOutputStream;
class wxEmailMessage;

// Walks every envelope recipient of a message: extra recipients, then To, Cc and Bcc.
class wxRecipientsIterator
{
public:
    explicit wxRecipientsIterator(const wxEmailMessage& message) : m_message(message) {}

    bool HasNext() const;
    // An empty text once every recipient has been returned.
    wxString GetNext();

private:
    const wxEmailMessage& m_message;
    size_t m_recipient = 0;
    size_t m_to = 0;
    size_t m_cc = 0;
    size_t m_bcc = 0;
    size_t m_envelope = 0;
};

// An outgoing e-mail that writes itself as the text an SMTP client sends after DATA:
// ISO-8859-1, CR LF lines, blind copies only in the envelope.
class wxEmailMessage
{
public:
    wxEmailMessage(const wxString& subject, const wxString& body, const wxString& from);

    void AddRecipient(const wxString& address) { m_recipients.push_back(address); }
    void AddTo(const wxString& address) { m_to.push_back(address); }
    void AddCc(const wxString& address) { m_cc.push_back(address); }
    void AddBcc(const wxString& address) { m_bcc.push_back(address); }
    void AddFile(const wxFileName& fileName);
    // Limits the envelope to these addresses while the header stays as it is: a message sent
    // again only to those who did not get it.
    void SetEnvelope(const wxArrayString& addresses);

    const wxString& GetFrom() const { return m_from; }
    const wxString& GetSubject() const { return m_subject; }
    const wxArrayString& GetBcc() const { return m_bcc; }
    const wxArrayMimePart& GetParts() const { return m_parts; }
    wxRecipientsIterator GetRecipientsIterator() const { return wxRecipientsIterator(*this); }

    // False with a message for the user when a header value holds a line break or NUL (it could
    // smuggle commands into the dialogue) or an attachment cannot be read.
    bool CheckSendable(wxString& problem) const;

    // Writes the whole message text, ended by the "." line. The time only makes the boundary.
    // False when the stream fails or an attachment cannot be read; the end line is then left out,
    // so the server never takes a truncated message for a whole one.
    bool Encode(wxOutputStream& out) const { return Encode(out, std::time(nullptr)); }
    bool Encode(wxOutputStream& out, std::time_t now) const;

private:
    friend class wxRecipientsIterator;

    wxString m_subject;
    wxString m_body;
    wxString m_from;
    wxArrayString m_recipients;
    wxArrayString m_to;
    wxArrayString m_cc;
    wxArrayString m_bcc;
    wxArrayMimePart m_parts;
    wxArrayString m_envelope;
    bool m_hasEnvelope = false;
};

using ArrayOfEmails = std::vector<std::unique_ptr<wxEmailMessage>>;
