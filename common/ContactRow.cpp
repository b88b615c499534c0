#include "common/ContactRow.h"

#include "data/DbValue.h"

#include <cstring>
#include <string>

wxIMPLEMENT_DYNAMIC_CLASS(ContactRow, ZAVRow);

namespace
{
// The size of a block of texts, its NULs included.
std::size_t BlockSize(const char* texts)
{
    const char* at = texts;
    for (int field = 0; field < ContactRow::FieldCount; ++field)
        at += std::strlen(at) + 1;
    return static_cast<std::size_t>(at - texts);
}
} // namespace

ContactRow::ContactRow(const ContactRow& other)
    : ZAVRow(other), flags(other.flags), id(other.id), contactType(other.contactType), noPublicity(other.noPublicity)
{
    if (other.m_texts)
    {
        const std::size_t size = BlockSize(other.m_texts.get());
        m_texts = std::make_unique<char[]>(size);
        std::memcpy(m_texts.get(), other.m_texts.get(), size);
    }
}

ContactRow& ContactRow::operator=(const ContactRow& other)
{
    if (this != &other)
    {
        ContactRow copy(other);
        ZAVRow::operator=(other);
        flags = copy.flags;
        id = copy.id;
        contactType = copy.contactType;
        noPublicity = copy.noPublicity;
        m_texts = std::move(copy.m_texts);
    }
    return *this;
}

ContactRow::~ContactRow() = default;

const char* ContactRow::Bytes(Field field) const
{
    if (!m_texts || field < 0 || field >= FieldCount)
        return "";
    const char* text = m_texts.get();
    for (int skip = 0; skip < field; ++skip)
        text += std::strlen(text) + 1;
    return text;
}

wxString ContactRow::Text(Field field) const
{
    const char* bytes = Bytes(field);
    return *bytes == '\0' ? wxString() : FromDbText(bytes, std::strlen(bytes));
}

void ContactRow::SetBytes(const char* const bytes[FieldCount], const std::size_t lengths[FieldCount])
{
    std::size_t size = 0;
    for (int field = 0; field < FieldCount; ++field)
        size += (bytes[field] != nullptr ? lengths[field] : 0) + 1;
    if (size == FieldCount)
    {
        m_texts.reset();
        return;
    }
    auto texts = std::make_unique<char[]>(size);
    char* at = texts.get();
    for (int field = 0; field < FieldCount; ++field)
    {
        const std::size_t length = bytes[field] != nullptr ? lengths[field] : 0;
        if (length > 0)
            std::memcpy(at, bytes[field], length);
        at[length] = '\0';
        at += length + 1;
    }
    m_texts = std::move(texts);
}

void ContactRow::SetText(Field field, const wxString& text)
{
    if (field < 0 || field >= FieldCount)
        return;
    std::string values[FieldCount];
    const char* bytes[FieldCount];
    std::size_t lengths[FieldCount];
    for (int f = 0; f < FieldCount; ++f)
    {
        values[f] = f == field ? ToDbText(text) : std::string(Bytes(static_cast<Field>(f)));
        bytes[f] = values[f].data();
        lengths[f] = values[f].size();
    }
    SetBytes(bytes, lengths);
}

int ContactRow::CompareText(const ContactRow& first, const ContactRow& second, Field field)
{
    const char* a = first.Bytes(field);
    const char* b = second.Bytes(field);
    if (*a == '\0' || *b == '\0')
        return (*a == '\0') - (*b == '\0');
    // UTF-8 bytes sort as their characters' codes do.
    const int order = std::strcmp(a, b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
