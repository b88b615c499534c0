#include "mail/wxMimePart.h"

#include "mail/MailText.h"
#include "mail/wxBase64.h"

#include <wx/file.h>
#include <wx/stream.h>

#include <algorithm>

namespace
{
struct MimeTypeMapping
{
    const char* extension;
    const char* type;
    const char* subtype;
};

const MimeTypeMapping g_mimeTypeMappings[] = {
    {"txt", "text", "plain"},       {"htm", "text", "html"},       {"html", "text", "html"},
    {"gif", "image", "gif"},        {"png", "image", "png"},       {"jpg", "image", "jpeg"},
    {"jpeg", "image", "jpeg"},      {"pdf", "application", "pdf"}, {"doc", "application", "msword"},
};

const size_t g_sliceLength = 1024;
} // namespace

wxMimePart::wxMimePart(const std::string& content, bool plain, const wxString& type, const wxString& subtype,
                       const wxString& fileName)
    : m_fileName(fileName), m_content(content), m_fromFile(false), m_plain(plain), m_type(type),
      m_subtype(subtype)
{
}

wxMimePart::wxMimePart(const wxFileName& fileName, bool plain, const wxString& type, const wxString& subtype)
    : m_fileName(fileName), m_fromFile(true), m_plain(plain), m_type(type), m_subtype(subtype)
{
    if (!m_type.empty() && !m_subtype.empty())
        return;
    m_type = "application";
    m_subtype = "octet-stream";
    const wxString extension = m_fileName.GetExt().Lower();
    for (const MimeTypeMapping& mapping : g_mimeTypeMappings)
    {
        if (extension == mapping.extension)
        {
            m_type = mapping.type;
            m_subtype = mapping.subtype;
            break;
        }
    }
}

bool wxMimePart::IsReadable() const
{
    if (!m_fromFile)
        return true;
    const wxString path = m_fileName.GetFullPath();
    return wxFileName::FileExists(path) && wxFile::Access(path, wxFile::read);
}

bool wxMimePart::ReadBytes(std::string& bytes) const
{
    if (!m_fromFile)
    {
        bytes = m_content;
        return true;
    }
    if (!IsReadable())
        return false;
    wxFile file;
    if (!file.Open(m_fileName.GetFullPath()))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(size_t(length));
    return length == 0 || file.Read(&bytes[0], size_t(length)) == ssize_t(length);
}

bool wxMimePart::EncodeText(std::string& text) const
{
    std::string bytes;
    if (!ReadBytes(bytes))
        return false;
    text = "Content-Type: " + MailText::ToLatin1(m_type + "/" + m_subtype);
    if (!m_plain)
    {
        // Names beyond ASCII, or with quotes and control characters, take the parameter encoding
        // made for them: strict readers do not decode an encoded word inside quotes.
        const wxString name = m_fileName.GetFullName();
        text += MailText::EncodeParameter("name", name);
        text += "\r\nContent-Disposition: attachment" + MailText::EncodeParameter("filename", name);
    }
    text += "\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    text += wxBase64::Encode(bytes.data(), bytes.size());
    text += "\r\n";
    return true;
}

bool wxMimePart::Encode(wxOutputStream& out) const
{
    std::string text;
    if (!EncodeText(text))
        return false;
    for (size_t i = 0; i < text.size(); i += g_sliceLength)
    {
        const size_t length = std::min(g_sliceLength, text.size() - i);
        if (out.Write(text.data() + i, length).LastWrite() != length)
            return false;
    }
    return true;
}
