#include "mail/MailTemplate.h"

#include "mail/MailText.h"

#include <wx/file.h>
#include <wx/filename.h>

namespace
{
// Files are written in UTF-8; one that is not valid UTF-8 comes from before and holds
// ISO-8859-1.
wxString DecodeFile(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty())
        return utf8;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

// Lines end at LF, CR LF or CR; a line end at the very end makes no further empty line.
bool ReadLines(const wxString& path, wxArrayString& lines)
{
    lines.clear();
    if (!wxFileName::FileExists(path))
        return false;
    wxFile file;
    if (!file.Open(path))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    std::string bytes(size_t(length), '\0');
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != ssize_t(bytes.size()))
        return false;
    const wxString text = DecodeFile(bytes);
    wxString line;
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        if (c != '\r' && c != '\n')
        {
            line += c;
            continue;
        }
        if (c == '\r' && it + 1 != text.end() && *(it + 1) == '\n')
            ++it;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty())
        lines.push_back(line);
    return true;
}

bool WriteLines(const wxString& path, const wxArrayString& lines)
{
    std::string bytes;
    for (const wxString& line : lines)
    {
        // By length: a NUL in a line would end it as a C string.
        const wxScopedCharBuffer utf8 = line.utf8_str();
        bytes.append(utf8.data(), utf8.length());
        bytes += "\r\n";
    }
    wxTempFile file;
    if (!file.Open(path))
        return false;
    if (!bytes.empty() && !file.Write(bytes.data(), bytes.size()))
        return false;
    return file.Commit();
}

wxString Record(const wxArrayString& lines, size_t index)
{
    return index < lines.size() ? lines[index] : wxString();
}
} // namespace

bool MailTemplate::Load(const wxString& path, size_t* lineCount)
{
    wxArrayString lines;
    if (!ReadLines(path, lines))
        return false;
    if (lineCount)
        *lineCount = lines.size();
    *this = MailTemplate();
    from = Record(lines, 0);
    to = Record(lines, 1);
    cc = Record(lines, 2);
    bcc = Record(lines, 3);
    attachments = Record(lines, 4);
    subject = Record(lines, 5);
    for (size_t i = 6; i < lines.size(); ++i)
        body += (i > 6 ? "\n" : "") + lines[i];
    return true;
}

bool MailTemplate::Save(const wxString& path) const
{
    wxArrayString lines;
    for (const wxString* record : {&from, &to, &cc, &bcc, &attachments, &subject})
        lines.push_back(*record);
    // One line of the file per body line, so that loading gives back the very same body.
    if (!body.empty())
    {
        for (wxString line : wxSplit(body, '\n', '\0'))
        {
            if (line.EndsWith("\r"))
                line.RemoveLast();
            lines.push_back(line);
        }
    }
    return WriteLines(path, lines);
}

const wxUniChar MailTemplate::NulMark(0x2400);

std::vector<size_t> MailTemplate::LinesWithNul() const
{
    std::vector<size_t> found;
    size_t line = 1;
    for (const wxString* record : {&from, &to, &cc, &bcc, &attachments, &subject})
    {
        if (record->find(wxUniChar(0)) != wxString::npos)
            found.push_back(line);
        ++line;
    }
    if (body.empty())
        return found;
    for (const wxString& bodyLine : wxSplit(body, '\n', '\0'))
    {
        if (bodyLine.find(wxUniChar(0)) != wxString::npos)
            found.push_back(line);
        ++line;
    }
    return found;
}

void MailTemplate::MarkNuls()
{
    for (wxString* record : {&from, &to, &cc, &bcc, &attachments, &subject, &body})
        record->Replace(wxString(wxUniChar(0)), wxString(NulMark));
}

std::vector<MailAttachment> ParseMailAttachments(const wxString& record)
{
    std::vector<MailAttachment> attachments;
    wxArrayString pieces = wxSplit(record, ';', '\0');
    // "a;b;" splits into "a", "b" and an empty last piece that is no piece at all.
    if (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    for (size_t i = 0; i < pieces.size(); i += 2)
        attachments.push_back({pieces[i], i + 1 < pieces.size() ? pieces[i + 1] : wxString()});
    return attachments;
}

wxString FormatMailAttachments(const std::vector<MailAttachment>& attachments)
{
    wxString record;
    for (const MailAttachment& attachment : attachments)
        record += attachment.label + ";" + attachment.path + ";";
    return record;
}

wxString MailTemplateIndex::IndexPath(const wxString& folder, bool supplier)
{
    return folder + (supplier ? "mailST" : "mailCT");
}

wxString MailTemplateIndex::TemplatePath(const wxString& folder, const wxString& name, bool supplier)
{
    return folder + name + (supplier ? supplierSuffix : clientSuffix);
}

wxArrayString MailTemplateIndex::ReadNames(const wxString& indexPath)
{
    wxArrayString lines;
    wxArrayString names;
    ReadLines(indexPath, lines);
    // The index is a file anyone can edit: a line that is no plain name (a path such as
    // "../..") would reach rename and delete, so it is left out like a typed one is refused.
    for (const wxString& line : lines)
        if (IsValidName(line))
            names.push_back(line);
    return names;
}

bool MailTemplateIndex::IsValidName(const wxString& name)
{
    if (name.empty() || name[0] == '.')
        return false;
    for (wxUniChar c : name)
        if (c == '/' || c == '\\' || c.GetValue() < 0x20 || c.GetValue() == 0x7F)
            return false;
    return true;
}

bool MailTemplateIndex::IndexOfTemplate(const wxString& templatePath, wxString& indexPath, wxString& name)
{
    const wxFileName file(templatePath);
    const wxString fullName = file.GetFullName();
    if (fullName == orderTemplate || fullName == claimTemplate)
        return false;
    const bool supplier = fullName.EndsWith(supplierSuffix);
    if (!supplier && !fullName.EndsWith(clientSuffix))
        return false;
    name = fullName.Left(fullName.length() - wxStrlen(clientSuffix));
    indexPath = IndexPath(file.GetPathWithSep(), supplier);
    return true;
}

bool MailTemplateIndex::AddName(const wxString& indexPath, const wxString& name)
{
    wxArrayString lines;
    ReadLines(indexPath, lines);
    // A template saved again after its file went missing must not be listed twice.
    if (lines.Index(name) != wxNOT_FOUND)
        return true;
    lines.push_back(name);
    return WriteLines(indexPath, lines);
}

bool MailTemplateIndex::RemoveName(const wxString& indexPath, const wxString& name)
{
    wxArrayString lines;
    if (!ReadLines(indexPath, lines) || lines.empty())
        return false;
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i] == name)
            lines.RemoveAt(i);
    return WriteLines(indexPath, lines);
}

bool MailTemplateIndex::RenameName(const wxString& indexPath, const wxString& oldName, const wxString& newName)
{
    wxArrayString lines;
    if (!ReadLines(indexPath, lines) || lines.empty())
        return false;
    for (wxString& line : lines)
        if (line == oldName)
            line = newName;
    return WriteLines(indexPath, lines);
}
