#include "mail/MailAddress.h"

namespace
{
const size_t g_maxLocalPart = 64;
const size_t g_maxAddress = 254;

bool IsAtext(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    if (v >= 128)
        return false;
    if ((v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9'))
        return true;
    return v != 0 && wxString("!#$%&'*+-/=?^_`{|}~").Find(wxUniChar(v)) != wxNOT_FOUND;
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t';
}

// Printable ASCII: what may stand inside quotes, comments and domain literals.
bool IsVisible(wxUniChar c)
{
    return c.GetValue() >= 33 && c.GetValue() <= 126;
}

class Scanner
{
public:
    explicit Scanner(const wxString& text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.length(); }
    wxUniChar Peek() const { return AtEnd() ? wxUniChar(0) : m_text[m_pos]; }
    size_t Pos() const { return m_pos; }
    wxString Slice(size_t from) const { return m_text.Mid(from, m_pos - from); }

    bool Take(wxUniChar c)
    {
        if (AtEnd() || Peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    // Blanks and comments; false for a comment that is never closed or holds a control character.
    bool SkipBlanksAndComments()
    {
        for (;;)
        {
            while (!AtEnd() && IsBlank(Peek()))
                ++m_pos;
            if (Peek() != '(')
                return true;
            if (!SkipComment())
                return false;
        }
    }

    // A run of characters that may form an unquoted word of a display name: the mail rules' atom
    // characters, the dot that people write in "J. Smith", and letters beyond ASCII.
    bool NameWord(wxString& word)
    {
        const size_t from = m_pos;
        while (!AtEnd() && (IsAtext(Peek()) || Peek() == '.' || Peek().GetValue() >= 160))
            ++m_pos;
        word = Slice(from);
        return !word.empty();
    }

    // A quoted string; the word is its content without quotes and escapes.
    bool Quoted(wxString& word)
    {
        if (!Take('"'))
            return false;
        word.clear();
        while (!AtEnd())
        {
            wxUniChar c = Peek();
            ++m_pos;
            if (c == '"')
                return true;
            if (c == '\\')
            {
                if (AtEnd())
                    return false;
                c = Peek();
                ++m_pos;
            }
            if (c.GetValue() < 32 && !IsBlank(c))
                return false;
            if (c.GetValue() == 127)
                return false;
            word += c;
        }
        return false;
    }

    // local-part "@" domain, without blanks or comments inside.
    bool AddrSpec(wxString& address)
    {
        const size_t from = m_pos;
        if (Peek() == '"')
        {
            wxString ignored;
            if (!Quoted(ignored))
                return false;
            for (wxUniChar c : Slice(from))
                if (c.GetValue() >= 128)
                    return false;
        }
        else if (!DotAtom())
            return false;
        const size_t localLength = m_pos - from;
        if (!Take('@'))
            return false;
        if (Peek() == '[')
        {
            ++m_pos;
            while (!AtEnd() && IsVisible(Peek()) && Peek() != '[' && Peek() != ']' && Peek() != '\\')
                ++m_pos;
            if (!Take(']'))
                return false;
        }
        else if (!DotAtom())
            return false;
        address = Slice(from);
        return localLength <= g_maxLocalPart && address.length() <= g_maxAddress;
    }

private:
    bool SkipComment()
    {
        int depth = 0;
        while (!AtEnd())
        {
            const wxUniChar c = Peek();
            ++m_pos;
            if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0)
                return true;
            else if (c == '\\')
            {
                if (AtEnd())
                    return false;
                ++m_pos;
            }
            else if (c.GetValue() < 32 && !IsBlank(c))
                return false;
        }
        return false;
    }

    // Atoms joined by single dots: no dot first, last or twice in a row.
    bool DotAtom()
    {
        for (;;)
        {
            const size_t from = m_pos;
            while (!AtEnd() && IsAtext(Peek()))
                ++m_pos;
            if (m_pos == from)
                return false;
            if (!Take('.'))
                return true;
        }
    }

    const wxString& m_text;
    size_t m_pos = 0;
};

// The display name before "<": words and quoted strings, joined by single blanks.
bool DisplayName(Scanner& scanner, wxString& name)
{
    name.clear();
    for (;;)
    {
        if (!scanner.SkipBlanksAndComments())
            return false;
        if (scanner.AtEnd() || scanner.Peek() == '<')
            return true;
        wxString word;
        if (scanner.Peek() == '"' ? !scanner.Quoted(word) : !scanner.NameWord(word))
            return false;
        if (!name.empty())
            name += ' ';
        name += word;
    }
}
} // namespace

bool MailAddress::Parse(const wxString& text, MailAddress& mailbox)
{
    // "name <address>" first, then the bare address.
    const auto nameAddr = [&text](MailAddress& parsed) {
        Scanner scanner(text);
        return DisplayName(scanner, parsed.name) && scanner.Take('<') && scanner.AddrSpec(parsed.address) &&
               scanner.Take('>') && scanner.SkipBlanksAndComments() && scanner.AtEnd();
    };
    const auto addrSpec = [&text](MailAddress& parsed) {
        Scanner scanner(text);
        parsed.name.clear();
        return scanner.SkipBlanksAndComments() && scanner.AddrSpec(parsed.address) &&
               scanner.SkipBlanksAndComments() && scanner.AtEnd();
    };
    MailAddress parsed;
    if (!nameAddr(parsed) && !addrSpec(parsed))
        return false;
    mailbox = parsed;
    return true;
}

wxArrayString MailAddress::Split(const wxString& field)
{
    wxArrayString pieces;
    wxString piece;
    bool quoted = false, escaped = false, angle = false;
    int comment = 0;
    const auto flush = [&] {
        piece.Trim(true).Trim(false);
        if (!piece.empty())
            pieces.push_back(piece);
        piece.clear();
    };
    for (wxUniChar c : field)
    {
        if (escaped)
            escaped = false;
        else if (c == '\\' && (quoted || comment > 0))
            escaped = true;
        else if (quoted)
            quoted = c != '"';
        else if (comment > 0)
            comment += c == '(' ? 1 : c == ')' ? -1 : 0;
        else if (c == '"')
            quoted = true;
        else if (c == '(')
            comment = 1;
        else if (c == '<')
            angle = true;
        else if (c == '>')
            angle = false;
        else if ((c == ',' || c == ';') && !angle)
        {
            flush();
            continue;
        }
        piece += c;
    }
    flush();
    return pieces;
}
