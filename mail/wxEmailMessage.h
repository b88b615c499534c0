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
    // smuggle headers or commands), an address is malformed (named in the message), an
    // attachment's name holds a line break or NUL (named in the message) or an attachment cannot
    // be read.
    bool CheckSendable(wxString& problem) const;
    // The same without reading the attachments: what Encode itself refuses.
    bool CheckHeaders(wxString& problem) const;
    // Whether the body goes out as 8-bit bytes where the server takes them, so that the sender
    // must declare it.
    bool HasEightBitBody() const;

    // Writes the whole message text, ended by the "." line. The time gives the Date header and
    // the boundary. Without eightBit the body is 7-bit: quoted-printable when it holds anything
    // beyond ASCII. False, with nothing written, when CheckHeaders fails; false when the stream
    // fails or an attachment cannot be read, with the end line left out, so that the server never
    // takes a truncated message for a whole one.
    bool Encode(wxOutputStream& out) const { return Encode(out, std::time(nullptr)); }
    bool Encode(wxOutputStream& out, std::time_t now, bool eightBit = true) const;

    // The same text in pieces of bounded size, so that a sender holds one slice of an attachment
    // at a time and keeps its window answering between pieces: the head with the body, then each
    // attachment in slices, then the end. The caller checks the headers first.
    class Writer
    {
    public:
        Writer(const wxEmailMessage& message, std::time_t now, bool eightBit);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        // Replaces the piece with the next one; false when an attachment cannot be read.
        bool Next(std::string& piece);
        // Whether the end line has been given out.
        bool IsDone() const { return m_done; }

    private:
        const wxEmailMessage& m_message;
        const std::time_t m_now;
        const bool m_eightBit;
        const std::string m_boundary;
        bool m_headDone = false;
        size_t m_part = 0;
        std::unique_ptr<wxMimePart::Writer> m_partWriter;
        bool m_done = false;
    };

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
