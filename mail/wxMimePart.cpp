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
// The bytes of an attachment are read and encoded this many at a time: whole base64 lines of
// 54 bytes each, few enough to encode in a small part of a turn of the event loop.
const size_t g_readSlice = 54 * 256;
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

std::string wxMimePart::HeadText() const
{
    std::string text = "Content-Type: " + MailText::ToLatin1(m_type + "/" + m_subtype);
    if (!m_plain)
    {
        // Names beyond ASCII, or with quotes and control characters, take the parameter encoding
        // made for them: strict readers do not decode an encoded word inside quotes.
        const wxString name = m_fileName.GetFullName();
        text += MailText::EncodeParameter("name", name);
        text += "\r\nContent-Disposition: attachment" + MailText::EncodeParameter("filename", name);
    }
    return text + "\r\nContent-Transfer-Encoding: base64\r\n\r\n";
}

bool wxMimePart::Encode(wxOutputStream& out) const
{
    Writer writer(*this);
    std::string text;
    while (!writer.IsDone())
    {
        text.clear();
        if (!writer.Next(text))
            return false;
        for (size_t i = 0; i < text.size(); i += g_sliceLength)
        {
            const size_t length = std::min(g_sliceLength, text.size() - i);
            if (out.Write(text.data() + i, length).LastWrite() != length)
                return false;
        }
    }
    return true;
}

wxMimePart::Writer::Writer(const wxMimePart& part) : m_part(part)
{
}

wxMimePart::Writer::~Writer() = default;

bool wxMimePart::Writer::Read(std::string& bytes)
{
    if (!m_part.m_fromFile)
    {
        bytes = m_part.m_content.substr(std::min(m_offset, m_part.m_content.size()), g_readSlice);
        m_offset += bytes.size();
        return true;
    }
    bytes.resize(g_readSlice);
    size_t got = 0;
    // A read may stop short of what was asked without being at the end.
    while (got < bytes.size())
    {
        const ssize_t count = m_file->Read(&bytes[got], bytes.size() - got);
        if (count == wxInvalidOffset)
            return false;
        if (count == 0)
            break;
        got += size_t(count);
    }
    bytes.resize(got);
    return true;
}

bool wxMimePart::Writer::Next(std::string& text)
{
    if (m_done)
        return true;
    if (!m_started)
    {
        if (m_part.m_fromFile)
        {
            m_file.reset(new wxFile);
            if (!m_part.IsReadable() || !m_file->Open(m_part.m_fileName.GetFullPath()))
                return false;
        }
        m_started = true;
        text += m_part.HeadText();
    }
    std::string bytes;
    if (!Read(bytes))
        return false;
    // Every slice but the last fills whole base64 lines, so the slices' texts joined are the
    // text of the whole.
    text += wxBase64::Encode(bytes.data(), bytes.size());
    if (bytes.size() < g_readSlice)
    {
        text += "\r\n";
        m_done = true;
        m_file.reset();
    }
    return true;
}
