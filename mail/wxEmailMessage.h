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

// An outgoing e-mail that writes itself as the text an SMTP client sends after DATA: CR LF lines,
// texts in ISO-8859-1 when they fit and UTF-8 otherwise, blind copies only in the envelope.
//
// Addresses are kept as the user wrote them ("Name <address>" or a bare address); the header
// shows them with their names, the envelope takes only the address. A header value with a line
// break, or an address that is not one, makes the message refuse to be written or sent.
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
    // Made when the message is first written and kept by its copies, so that a message sent
    // again to those who missed it is known as the same message.
    const std::string& GetMessageId() const;

    // False with a message for the user when a header value holds a line break or NUL (it could
    // smuggle headers or commands), an address is malformed (named in the message) or an
    // attachment cannot be read.
    bool CheckSendable(wxString& problem) const;
    // The same without the attachments: what Encode itself refuses.
    bool CheckHeaders(wxString& problem) const;

    // Writes the whole message text, ended by the "." line. The time gives the Date header and
    // the boundary. False, with nothing written, when CheckHeaders fails; false when the stream
    // fails or an attachment cannot be read, with the end line left out, so that the server never
    // takes a truncated message for a whole one.
    bool Encode(wxOutputStream& out) const { return Encode(out, std::time(nullptr)); }
    bool Encode(wxOutputStream& out, std::time_t now) const;

    // The same text in pieces, so that a sender holds one attachment at a time: piece 0 is the
    // head with the body, then one piece per attachment, then the end. The caller checks the
    // headers first and passes the same time for every piece.
    size_t GetPieceCount() const { return m_parts.size() + 2; }
    bool EncodePiece(size_t index, std::time_t now, std::string& piece) const;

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
    mutable std::string m_messageId;
};

using ArrayOfEmails = std::vector<std::unique_ptr<wxEmailMessage>>;
