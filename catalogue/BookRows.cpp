#include "catalogue/BookRow.h"

#include "data/DbValue.h"

#include <algorithm>
#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(BookRow, ZAVRow);

namespace
{
// The pool grows by chunks, so that a growing list never copies the texts it holds.
constexpr std::size_t kChunkBits = 20;
constexpr std::size_t kChunkSize = std::size_t(1) << kChunkBits;
// No column of a book is longer; a longer text would be cut.
constexpr std::size_t kTextMax = 1023;
// Up to this many bindings, a book's is found by comparing it with each: cheaper than making
// a key for the map, which a million books would make a million times.
constexpr std::size_t kFewBindings = 32;

std::size_t Cut(std::size_t length)
{
    return std::min(length, kTextMax);
}

char* Put(char* at, const char* bytes, std::size_t length)
{
    std::memcpy(at, bytes, length);
    at[length] = '\0';
    return at + length + 1;
}

const BookRows::Ref& RefOf(ZAVRow** row)
{
    return *static_cast<const BookRows::Ref*>(*row);
}
} // namespace

void BookRows::Clear()
{
    if (m_rows.size() >= kRowsWorthGivingBack)
        GiveBackFreedMemory();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_chunks.clear();
    m_used = 0;
    m_bindings.clear();
    m_bindingIndex.clear();
}

char* BookRows::Reserve(std::size_t size, std::uint32_t* offset)
{
    if (m_chunks.empty() || m_used + size > kChunkSize)
    {
        // Left unfilled: every byte handed out is written before it is read.
        m_chunks.push_back(std::unique_ptr<char[]>(new char[kChunkSize]));
        m_used = 0;
    }
    *offset = static_cast<std::uint32_t>(((m_chunks.size() - 1) << kChunkBits) + m_used);
    char* at = m_chunks.back().get() + m_used;
    m_used += size;
    return at;
}

std::uint16_t BookRows::BindingIndex(const char* bytes, std::size_t length)
{
    length = Cut(length);
    if (m_bindings.size() <= kFewBindings)
    {
        for (std::size_t i = 0; i < m_bindings.size(); ++i)
            if (m_bindings[i].size() == length && std::memcmp(m_bindings[i].data(), bytes, length) == 0)
                return static_cast<std::uint16_t>(i);
    }
    std::string binding(bytes, length);
    if (m_bindings.size() > kFewBindings)
    {
        auto found = m_bindingIndex.find(binding);
        if (found != m_bindingIndex.end())
            return found->second;
    }
    if (m_bindings.size() >= 0xFFFF)
        return 0;
    const std::uint16_t index = static_cast<std::uint16_t>(m_bindings.size());
    m_bindings.push_back(binding);
    m_bindingIndex.emplace(std::move(binding), index);
    return index;
}

void BookRows::AddBytes(const char* isbn, std::size_t isbnLength, const char* title, std::size_t titleLength,
                        const char* lastName, std::size_t lastNameLength, const char* firstName,
                        std::size_t firstNameLength, const char* level, std::size_t levelLength,
                        const char* binding, std::size_t bindingLength, Money price, int stock)
{
    isbnLength = Cut(isbnLength);
    titleLength = Cut(titleLength);
    lastNameLength = Cut(lastNameLength);
    firstNameLength = Cut(firstNameLength);
    levelLength = Cut(levelLength);
    // The author is shown "Last, First", or the last name alone.
    const std::size_t authorLength = lastNameLength + (firstNameLength > 0 ? 2 + firstNameLength : 0);

    Packed row;
    char* at = Reserve(isbnLength + titleLength + authorLength + levelLength + 4, &row.texts);
    at = Put(at, isbn, isbnLength);
    at = Put(at, title, titleLength);
    std::memcpy(at, lastName, lastNameLength);
    if (firstNameLength > 0)
    {
        std::memcpy(at + lastNameLength, ", ", 2);
        std::memcpy(at + lastNameLength + 2, firstName, firstNameLength);
    }
    at[authorLength] = '\0';
    at += authorLength + 1;
    Put(at, level, levelLength);
    row.binding = BindingIndex(binding, bindingLength);
    row.stock = static_cast<std::uint16_t>(std::clamp(stock, 0, 0xFFFF));
    row.price = price.Units();
    m_rows.push_back(row);
}

void BookRows::Add(const BookRow& book)
{
    const std::string isbn = ToDbText(book.isbn), title = ToDbText(book.title),
                      author = ToDbText(book.author), level = ToDbText(book.level),
                      binding = ToDbText(book.binding);
    AddBytes(isbn.data(), isbn.size(), title.data(), title.size(), author.data(), author.size(), "", 0,
             level.data(), level.size(), binding.data(), binding.size(), book.price, book.stock);
}

const char* BookRows::Bytes(const Packed& row, Field field) const
{
    if (field == Binding)
        return row.binding < m_bindings.size() ? m_bindings[row.binding].c_str() : "";
    const char* text = m_chunks[row.texts >> kChunkBits].get() + (row.texts & (kChunkSize - 1));
    for (int skip = 0; skip < field; ++skip)
        text += std::strlen(text) + 1;
    return text;
}

wxString BookRows::Text(std::size_t index, Field field) const
{
    const char* bytes = Bytes(m_rows[index], field);
    return FromDbText(bytes, std::strlen(bytes));
}

BookRow BookRows::operator[](std::size_t index) const
{
    BookRow book;
    book.isbn = Text(index, Isbn);
    book.title = Text(index, Title);
    book.author = Text(index, Author);
    book.level = Text(index, Level);
    book.binding = Text(index, Binding);
    book.price = Price(index);
    book.stock = Stock(index);
    return book;
}

void BookRows::Sort(int (*compare)(ZAVRow** first, ZAVRow** second))
{
    if (!compare)
        return;
    // Sorting the packed rows themselves needs their positions only while comparing.
    std::vector<std::uint32_t> order(m_rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(order.begin(), order.end(), [this, compare](std::uint32_t a, std::uint32_t b) {
        Ref first(*this, a), second(*this, b);
        ZAVRow* pa = &first;
        ZAVRow* pb = &second;
        return compare(&pa, &pb) < 0;
    });
    std::vector<Packed> sorted;
    sorted.reserve(m_rows.size());
    for (std::uint32_t i : order)
        sorted.push_back(m_rows[i]);
    m_rows.swap(sorted);
}

int BookRows::CompareText(ZAVRow** first, ZAVRow** second, Field field)
{
    const Ref& a = RefOf(first);
    const Ref& b = RefOf(second);
    const char* ta = a.rows->Bytes(a.rows->m_rows[a.index], field);
    const char* tb = b.rows->Bytes(b.rows->m_rows[b.index], field);
    // Empty texts after all others, otherwise byte by byte.
    if (*ta == '\0' || *tb == '\0')
        return (*ta == '\0') - (*tb == '\0');
    return std::strcmp(ta, tb);
}

int BookRows::ComparePrice(ZAVRow** first, ZAVRow** second)
{
    const Money a = RefOf(first).rows->Price(RefOf(first).index);
    const Money b = RefOf(second).rows->Price(RefOf(second).index);
    return a < b ? -1 : (b < a ? 1 : 0);
}

int BookRows::CompareStock(ZAVRow** first, ZAVRow** second)
{
    const int a = RefOf(first).rows->Stock(RefOf(first).index);
    const int b = RefOf(second).rows->Stock(RefOf(second).index);
    return a < b ? -1 : (b < a ? 1 : 0);
}
