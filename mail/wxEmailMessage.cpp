#include "mail/wxEmailMessage.h"

#include "mail/MailText.h"

#include <wx/stream.h>
#include <wx/translation.h>

#include <string>

namespace
{
std::string Boundary(std::time_t now)
{
    char stamp[128];
    std::tm local{};
    localtime_r(&now, &local);
    if (std::strftime(stamp, sizeof stamp, "%H%m%M%C%d%S%s%w%W", &local) == 0)
        stamp[0] = '\0';
    return std::string("---_") + stamp + "-boundary-" + stamp + "_---";
}

std::string AddressLine(const char* name, const wxArrayString& addresses)
{
    std::string line = name;
    for (size_t i = 0; i < addresses.size(); ++i)
        line += (i ? "," : "") + MailText::EncodeAddress(addresses[i]);
    return line + "\r\n";
}

// Line breaks become CR LF and a line starting with "." gets a second one, so that no line of
// the body can end the DATA phase.
std::string BodyText(const wxString& body)
{
    const std::string bytes = MailText::ToLatin1(body);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 40 + 4);
    bool lineStart = true;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        if (lineStart && c == '.')
            out += '.';
        if (c == '\n')
        {
            out += "\r\n";
            lineStart = true;
            continue;
        }
        out += c;
        lineStart = false;
    }
    return out;
}

bool WriteAll(wxOutputStream& out, const std::string& text)
{
    return out.Write(text.data(), text.size()).LastWrite() == text.size();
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

bool wxEmailMessage::CheckSendable(wxString& problem) const
{
    if (MailText::HasLineBreakOrNul(m_from))
    {
        problem = _("The sender address holds a line break.");
        return false;
    }
    if (MailText::HasLineBreakOrNul(m_subject))
    {
        problem = _("The subject holds a line break.");
        return false;
    }
    for (const wxArrayString* list : {&m_recipients, &m_to, &m_cc, &m_bcc})
    {
        for (const wxString& address : *list)
        {
            if (MailText::HasLineBreakOrNul(address))
            {
                problem = _("A recipient address holds a line break.");
                return false;
            }
        }
    }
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

bool wxEmailMessage::Encode(wxOutputStream& out, std::time_t now) const
{
    const std::string boundary = Boundary(now);
    const std::string separator = "\r\n--" + boundary + "\r\n";

    std::string head = "From: " + MailText::EncodeAddress(m_from) + "\r\n";
    if (!m_to.empty())
        head += AddressLine("To: ", m_to);
    if (!m_cc.empty())
        head += AddressLine("Cc: ", m_cc);
    head += "Subject: " + MailText::EncodeHeaderText(m_subject) + "\r\n";
    head += "MIME-Version: 1.0\r\n";
    if (!m_parts.empty())
    {
        head += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
        head += "\r\n\r\nThis is a multi-part message in MIME format\r\n\r\n";
        head += separator;
    }
    head += "Content-Type: text/plain; charset=iso-8859-1\r\n";
    head += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    head += BodyText(m_body) + "\r\n";
    if (!WriteAll(out, head))
        return false;

    for (const wxMimePart& part : m_parts)
        if (!WriteAll(out, separator) || !part.Encode(out))
            return false;

    if (m_parts.empty())
        return WriteAll(out, "\r\n.\r\n");
    return WriteAll(out, "\r\n--" + boundary + "--\r\n.\r\n");
}
