#pragma once

#include <wx/filename.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class wxFile;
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

    // False when the part's file cannot be read; nothing is written when it cannot be opened.
    bool Encode(wxOutputStream& out) const;

    // The part's text a slice at a time: its header lines, an empty line, then the base64 lines
    // of one slice of its bytes after another, each read from the file only when it is asked
    // for. A large attachment is thus never held whole, neither its bytes nor its text.
    class Writer
    {
    public:
        explicit Writer(const wxMimePart& part);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        // Appends the next slice to the text; false when the part's file cannot be read.
        bool Next(std::string& text);
        bool IsDone() const { return m_done; }

    private:
        bool Read(std::string& bytes);

        const wxMimePart& m_part;
        std::unique_ptr<wxFile> m_file;
        size_t m_offset = 0; // into the content of a part made from memory
        bool m_started = false;
        bool m_done = false;
    };

private:
    std::string HeadText() const;

    wxFileName m_fileName;
    std::string m_content;
    bool m_fromFile;
    bool m_plain;
    wxString m_type;
    wxString m_subtype;
};

using wxArrayMimePart = std::vector<wxMimePart>;
