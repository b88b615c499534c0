#pragma once

#include "common/ZAVRow.h"

#include <wx/string.h>

#include <cstddef>
#include <memory>

// One client or supplier of a contacts list: its number and status, and the texts the list
// shows (its cells, the note told when a client is chosen, the title on a label), kept as the
// connection's UTF-8 bytes in one block of its own, so that a list of all of a shop's clients
// costs little more than their texts. A list fills only the texts it shows.
class ContactRow : public ZAVRow
{
public:
    enum Field
    {
        Title,
        LastName,
        FirstName,
        Company,
        Postcode,
        Email,
        Note,
        Account,
        Country,
        Phone,
        FieldCount
    };

    ContactRow() = default;
    ContactRow(const ContactRow& other);
    ContactRow& operator=(const ContactRow& other);
    ~ContactRow() override;

    int flags = 0; // status bits 2, 4 and 8, set by the list that fills the row
    int id = 0;
    int contactType = 0;
    bool noPublicity = false;

    wxString Text(Field field) const;
    // The NUL-terminated UTF-8 bytes of a text.
    const char* Bytes(Field field) const;
    void SetText(Field field, const wxString& text);
    // Every text at once, as the server sent them: `bytes[f]` and `lengths[f]` for each Field f,
    // a null `bytes[f]` for an empty text.
    void SetBytes(const char* const bytes[FieldCount], const std::size_t lengths[FieldCount]);

    // The order of two rows by a text, as the lists sort: empty texts after all others, the
    // others by their characters' codes.
    static int CompareText(const ContactRow& first, const ContactRow& second, Field field);

private:
    // The texts in the order of Field, each ended by a NUL; null while all are empty.
    std::unique_ptr<char[]> m_texts;

    wxDECLARE_DYNAMIC_CLASS(ContactRow);
};

using ArrayOfContactRows = ZAVRowArray<ContactRow>;
