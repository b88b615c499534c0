#include "mail/wxEmailMessage.h"

#include "mail/MailAddress.h"
#include "mail/MailText.h"

#include <wx/stream.h>
#include <wx/translation.h>

#include <string>

namespace
{
// The longest line the mail rules let a message carry, without its CR LF.
const size_t g_lineLimit = 998;
// Address headers are folded after a comma once a line would pass this length.
const size_t g_foldLength = 78;

std::string Boundary(std::time_t now)
{
    char stamp[128];
    std::tm local{};
    localtime_r(&now, &local);
    if (std::strftime(stamp, sizeof stamp, "%H%m%M%C%d%S%s%w%W", &local) == 0)
        stamp[0] = '\0';
    return std::string("---_") + stamp + "-boundary-" + stamp + "_---";
}

std::string Mailbox(const wxString& text)
{
    MailAddress mailbox;
    MailAddress::Parse(text, mailbox);
    return MailText::EncodeMailbox(mailbox);
}

std::string AddressLine(const char* name, const wxArrayString& addresses)
{
    std::string line = name;
    for (size_t i = 0; i < addresses.size(); ++i)
    {
        const std::string mailbox = Mailbox(addresses[i]);
        if (i > 0)
        {
            line += ",";
            const size_t lastBreak = line.rfind("\r\n");
            const size_t current = line.size() - (lastBreak == std::string::npos ? 0 : lastBreak + 2);
            if (current + mailbox.size() > g_foldLength)
                line += "\r\n ";
        }
        line += mailbox;
    }
    return line + "\r\n";
}

// The body's lines, whatever line ends they came with: CR LF, a lone LF or a lone CR each end
// one line, so no bare CR or LF can reach the wire.
std::vector<wxString> BodyLines(const wxString& body)
{
    std::vector<wxString> lines(1);
    for (size_t i = 0; i < body.length(); ++i)
    {
        const wxUniChar c = body[i];
        if (c == '\r' || c == '\n')
        {
            if (c == '\r' && i + 1 < body.length() && body[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        }
        else
            lines.back() += c;
    }
    return lines;
}

struct EncodedBody
{
    std::string charset;
    std::string transferEncoding;
    std::string text; // CR LF between lines, dot-stuffed
    bool eightBit = false; // the text holds bytes beyond ASCII
};

bool HasHighBytes(const std::string& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// 8-bit as long as the server takes 8-bit bytes and every line keeps within the line limit,
// quoted-printable otherwise. A line starting with "." gets a second one (the transparency rule
// of SMTP) once encoded, so that no line of the body can end the DATA phase.
EncodedBody EncodeBody(const wxString& body, bool eightBitAllowed)
{
    EncodedBody encoded;
    encoded.charset = MailText::Charset(body);
    std::vector<std::string> lines;
    bool quoted = false;
    bool high = false;
    for (const wxString& line : BodyLines(body))
    {
        // One charset for the whole body: a line that fits Latin-1 is still written in UTF-8
        // when another line needs it.
        lines.push_back(MailText::Encode(line, encoded.charset.c_str()));
        const std::string& bytes = lines.back();
        const size_t stuffed = bytes.size() + (!bytes.empty() && bytes[0] == '.' ? 1 : 0);
        quoted = quoted || stuffed > g_lineLimit || bytes.find('\0') != std::string::npos;
        high = high || HasHighBytes(bytes);
    }
    quoted = quoted || (high && !eightBitAllowed);
    encoded.eightBit = high && !quoted;
    // A body of plain ASCII is labelled 7-bit only for a server that takes nothing else.
    encoded.transferEncoding = quoted ? "quoted-printable" : eightBitAllowed ? "8bit" : "7bit";
    if (quoted)
    {
        std::vector<std::string> qp;
        for (const std::string& line : lines)
            for (std::string& piece : MailText::QuotedPrintable(line))
                qp.push_back(std::move(piece));
        lines.swap(qp);
    }
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            encoded.text += "\r\n";
        if (!lines[i].empty() && lines[i][0] == '.')
            encoded.text += '.';
        encoded.text += lines[i];
    }
    return encoded;
}

bool WriteAll(wxOutputStream& out, const std::string& text)
{
    return out.Write(text.data(), text.size()).LastWrite() == text.size();
}

// Why an address cannot be sent; empty when it can.
wxString AddressProblem(const wxString& address, bool sender)
{
    if (MailText::HasLineBreakOrNul(address))
        return sender ? _("The sender address holds a line break.") : _("A recipient address holds a line break.");
    if (sender && address.empty())
        return _("There is no sender address.");
    MailAddress mailbox;
    if (MailAddress::Parse(address, mailbox))
        return wxString();
    return wxString::Format(sender ? _("The sender address \"%s\" is not valid.") : _("The address \"%s\" is not valid."),
                            address);
}
} // namespace

bool wxRecipientsIterator::HasNext() const
{
    if (m_message.m_hasEnvelope)
        return m_envelope < m_message.m_envelope.size();
    return m_recipient < m_message.m_recipients.size() || m_to < m_message.m_to.size() ||
           m_cc < m_message.m_cc.size() || m_bcc < m_message.m_bcc.size();
}

wxString wxRecipientsIterator::GetNext()
{
    if (m_message.m_hasEnvelope)
        return m_envelope < m_message.m_envelope.size() ? m_message.m_envelope[m_envelope++] : wxString();
    if (m_recipient < m_message.m_recipients.size())
        return m_message.m_recipients[m_recipient++];
    if (m_to < m_message.m_to.size())
        return m_message.m_to[m_to++];
    if (m_cc < m_message.m_cc.size())
        return m_message.m_cc[m_cc++];
    if (m_bcc < m_message.m_bcc.size())
        return m_message.m_bcc[m_bcc++];
    return wxString();
}

wxEmailMessage::wxEmailMessage(const wxString& subject, const wxString& body, const wxString& from)
    : m_subject(subject), m_body(body), m_from(from)
{
}

void wxEmailMessage::AddFile(const wxFileName& fileName)
{
    m_parts.emplace_back(fileName, false);
}

void wxEmailMessage::SetEnvelope(const wxArrayString& addresses)
{
    m_envelope = addresses;
    m_hasEnvelope = true;
}

const std::string& wxEmailMessage::GetMessageId() const
{
    if (m_messageId.empty())
    {
        MailAddress sender;
        MailAddress::Parse(m_from, sender);
        m_messageId = MailText::NewMessageId(sender.address.AfterLast('@'));
    }
    return m_messageId;
}

bool wxEmailMessage::CheckHeaders(wxString& problem) const
{
    if (MailText::HasLineBreakOrNul(m_subject))
    {
        problem = _("The subject holds a line break.");
        return false;
    }
    problem = AddressProblem(m_from, true);
    if (!problem.empty())
        return false;
    for (const wxArrayString* list : {&m_recipients, &m_to, &m_cc, &m_bcc, &m_envelope})
    {
        for (const wxString& address : *list)
        {
            problem = AddressProblem(address, false);
            if (!problem.empty())
                return false;
        }
    }
    for (const wxMimePart& part : m_parts)
    {
        // Sent safely encoded, such a name would still show a reader a broken name, and a NUL
        // cuts the path the file is read from.
        const wxString name = part.GetFileName().GetFullName();
        if (MailText::HasLineBreakOrNul(name))
        {
            // Shown as escapes, so that the message itself keeps to its lines.
            wxString shown;
            for (wxUniChar c : name)
                shown += c == '\r'   ? wxString("\\r")
                         : c == '\n' ? wxString("\\n")
                         : c == '\0' ? wxString("\\0")
                                     : wxString(c);
            problem = wxString::Format(_("The name of the attachment \"%s\" holds a line break or a NUL character."),
                                       shown);
            return false;
        }
    }
    return true;
}

bool wxEmailMessage::CheckSendable(wxString& problem) const
{
    if (!CheckHeaders(problem))
        return false;
    for (const wxMimePart& part : m_parts)
    {
        if (!part.IsReadable())
        {
            problem = wxString::Format(_("The attachment \"%s\" can't be read."), part.GetFileName().GetFullPath());
            return false;
        }
    }
    return true;
}

bool wxEmailMessage::HasEightBitBody() const
{
    return EncodeBody(m_body, true).eightBit;
}

wxEmailMessage::Writer::Writer(const wxEmailMessage& message, std::time_t now, bool eightBit)
    : m_message(message), m_now(now), m_eightBit(eightBit), m_boundary(Boundary(now))
{
}

wxEmailMessage::Writer::~Writer() = default;

bool wxEmailMessage::Writer::Next(std::string& piece)
{
    piece.clear();
    if (m_done)
        return true;
    const wxArrayMimePart& parts = m_message.m_parts;
    const std::string separator = "\r\n--" + m_boundary + "\r\n";
    if (!m_headDone)
    {
        m_headDone = true;
        piece = "From: " + Mailbox(m_message.m_from) + "\r\n";
        if (!m_message.m_to.empty())
            piece += AddressLine("To: ", m_message.m_to);
        if (!m_message.m_cc.empty())
            piece += AddressLine("Cc: ", m_message.m_cc);
        piece += "Subject: " + MailText::EncodeHeaderText(m_message.m_subject) + "\r\n";
        piece += "Date: " + MailText::DateHeader(m_now) + "\r\n";
        piece += "Message-ID: " + m_message.GetMessageId() + "\r\n";
        piece += "MIME-Version: 1.0\r\n";
        if (!parts.empty())
        {
            piece += "Content-Type: multipart/mixed; boundary=\"" + m_boundary + "\"\r\n";
            piece += "\r\n\r\nThis is a multi-part message in MIME format\r\n\r\n";
            piece += separator;
        }
        const EncodedBody body = EncodeBody(m_message.m_body, m_eightBit);
        piece += "Content-Type: text/plain; charset=" + body.charset + "\r\n";
        piece += "Content-Transfer-Encoding: " + body.transferEncoding + "\r\n\r\n";
        piece += body.text + "\r\n";
        return true;
    }
    if (!m_partWriter && m_part < parts.size())
    {
        piece = separator;
        m_partWriter.reset(new wxMimePart::Writer(parts[m_part]));
    }
    if (m_partWriter)
    {
        if (!m_partWriter->Next(piece))
            return false;
        if (m_partWriter->IsDone())
        {
            m_partWriter.reset();
            ++m_part;
        }
        return true;
    }
    piece = parts.empty() ? "\r\n.\r\n" : "\r\n--" + m_boundary + "--\r\n.\r\n";
    m_done = true;
    return true;
}

bool wxEmailMessage::Encode(wxOutputStream& out, std::time_t now, bool eightBit) const
{
    wxString problem;
    if (!CheckHeaders(problem))
        return false;
    Writer writer(*this, now, eightBit);
    std::string piece;
    while (!writer.IsDone())
        if (!writer.Next(piece) || !WriteAll(out, piece))
            return false;
    return true;
}
