#include "app/Isbn.h"

namespace
{
bool AllDigits(const wxString& text)
{
    for (const wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

int Digit(const wxUniChar c)
{
    return static_cast<int>(c.GetValue()) - '0';
}

const char kCheckLength[] = "Invalid ISBN\nCheck length";
const char kCheckCharacters[] = "Invalid ISBN\nOnly digits, and X as the last of ten, are allowed";
const char kCheckDigit[] = "Invalid ISBN\nThe check digit is wrong: check the number";
const char kNotABook[] = "Invalid ISBN\nThis EAN is not a book's (978 or 979)";

wxString Refuse(const char* reason, wxString* problem)
{
    if (problem != nullptr)
        *problem = reason;
    return wxString();
}
} // namespace

namespace Isbn
{
bool IsValidIsbn10(const wxString& text)
{
    if (text.length() != 10 || !AllDigits(text.Left(9)))
        return false;
    const wxUniChar last = text[9];
    if (last != 'X' && (last < '0' || last > '9'))
        return false;
    int sum = 0;
    for (size_t i = 0; i < 9; ++i)
        sum += static_cast<int>(10 - i) * Digit(text[i]);
    sum += last == 'X' ? 10 : Digit(last);
    return sum % 11 == 0;
}

bool IsValidEan13(const wxString& text)
{
    if (text.length() != 13 || !AllDigits(text))
        return false;
    int sum = 0;
    for (size_t i = 0; i < 13; ++i)
        sum += (i % 2 == 0 ? 1 : 3) * Digit(text[i]);
    return sum % 10 == 0;
}

wxString WithIsbn10Check(const wxString& nineDigits)
{
    int sum = 0;
    for (size_t i = 0; i < 9 && i < nineDigits.length(); ++i)
        sum += static_cast<int>(10 - i) * Digit(nineDigits[i]);
    const int check = (11 - sum % 11) % 11;
    return nineDigits + (check == 10 ? wxString("X") : wxString::Format("%d", check));
}

wxString FromEan13(const wxString& ean, wxString* problem)
{
    if (ean.length() != 13)
        return Refuse(kCheckLength, problem);
    if (!AllDigits(ean))
        return Refuse(kCheckCharacters, problem);
    if (!IsValidEan13(ean))
        return Refuse(kCheckDigit, problem);
    if (ean.StartsWith("978"))
        return WithIsbn10Check(ean.Mid(3, 9));
    if (ean.StartsWith("979"))
        return ean;
    return Refuse(kNotABook, problem);
}

wxString FromCode(const wxString& code, wxString* problem)
{
    if (code.length() == 13)
        return FromEan13(code, problem);
    if (code.length() != 10)
        return Refuse(kCheckLength, problem);
    wxString isbn = code;
    if (isbn[9] == 'x')
        isbn[9] = 'X';
    if (!AllDigits(isbn.Left(9)) || !(isbn[9] == 'X' || AllDigits(isbn.Right(1))))
        return Refuse(kCheckCharacters, problem);
    if (!IsValidIsbn10(isbn))
        return Refuse(kCheckDigit, problem);
    return isbn;
}

bool IsWholeCode(const wxString& text)
{
    return text.length() == 13 || (text.length() == 10 && !text.StartsWith("979"));
}
} // namespace Isbn
