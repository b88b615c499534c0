#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// One e-mail template file: seven records, one a line (From, To, Cc, Bcc, the attachments as
// "label;path;" pairs, Subject), then the body. Files are written in UTF-8 with CR LF lines;
// older files in ISO-8859-1 read as well. Every character read is written back, a NUL included.
struct MailTemplate
{
    wxString from;
    wxString to;
    wxString cc;
    wxString bcc;
    wxString attachments;
    wxString subject;
    wxString body; // lines separated by LF

    // False when the file is missing or cannot be read. An empty file gives an empty template;
    // lineCount, when given, receives the number of lines the file held.
    bool Load(const wxString& path, size_t* lineCount = nullptr);
    // Writes a temporary file beside the template and renames it over the old one, so that a
    // failed save leaves the old template whole.
    bool Save(const wxString& path) const;

    // The lines of the file, counted from 1, that hold a NUL character. No text field can show
    // one (GTK's drop the rest of the text), so an editor shows each as NulMark after telling
    // the user where they were.
    std::vector<size_t> LinesWithNul() const;
    void MarkNuls();
    static const wxUniChar NulMark; // U+2400, the symbol for NUL
};

// One attachment record of a template.
struct MailAttachment
{
    wxString label;
    wxString path;
};
std::vector<MailAttachment> ParseMailAttachments(const wxString& record);
wxString FormatMailAttachments(const std::vector<MailAttachment>& attachments);

// The template index files ("mailCT", "mailST"): one template name a line.
namespace MailTemplateIndex
{
const char* const clientSuffix = "CT.txt";
const char* const supplierSuffix = "ST.txt";
const char* const orderTemplate = ".orderST.txt";
const char* const claimTemplate = ".claimST.txt";

wxString IndexPath(const wxString& folder, bool supplier);
wxString TemplatePath(const wxString& folder, const wxString& name, bool supplier);
// The names listed, blank lines and lines that are no valid name left out; empty when the
// index is missing.
wxArrayString ReadNames(const wxString& indexPath);
// A name must stay a plain file name in the resources folder: not empty, no path separator,
// no leading dot, no control character.
bool IsValidName(const wxString& name);
// The index of a template file ("...CT.txt" gives ".../mailCT"), and its template name; false
// for the two supplier specials, which are not listed.
bool IndexOfTemplate(const wxString& templatePath, wxString& indexPath, wxString& name);
// Each rewrites the index whole (CR LF lines) through a temporary file.
bool AddName(const wxString& indexPath, const wxString& name);
bool RemoveName(const wxString& indexPath, const wxString& name);
bool RenameName(const wxString& indexPath, const wxString& oldName, const wxString& newName);
} // namespace MailTemplateIndex
