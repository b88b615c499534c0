#pragma once

#include <wx/filename.h>
#include <wx/string.h>

#include <string>
#include <vector>

class wxOutputStream;

// One attachment of an outgoing message, written base64-encoded.
class wxMimePart
{
public:
    // A part made from memory; the file name only names the part in its header.
    wxMimePart(const std::string& content, bool plain, const wxString& type, const wxString& subtype,
               const wxString& fileName);
    // A part made from a file, read only when the message is written. An empty type or subtype
    // is looked up from the file's extension.
    wxMimePart(const wxFileName& fileName, bool plain, const wxString& type = wxString(),
               const wxString& subtype = wxString());

    const wxFileName& GetFileName() const { return m_fileName; }
    const wxString& GetType() const { return m_type; }
    const wxString& GetSubtype() const { return m_subtype; }
    bool IsFromFile() const { return m_fromFile; }
    // Whether a part made from a file can be read now.
    bool IsReadable() const;

    // False, with nothing written, when the part's file cannot be read.
    bool Encode(wxOutputStream& out) const;
    // The part's text: its header lines, an empty line and the base64 lines.
    bool EncodeText(std::string& text) const;

private:
    bool ReadBytes(std::string& bytes) const;

    wxFileName m_fileName;
    std::string m_content;
    bool m_fromFile;
    bool m_plain;
    wxString m_type;
    wxString m_subtype;
};

using wxArrayMimePart = std::vector<wxMimePart>;
