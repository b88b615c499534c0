#pragma once

#include "common/ZAVRow.h"
#include "data/Money.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One book found by the books page's search.
class BookRow : public ZAVRow
{
public:
    BookRow() = default;

    wxString isbn;
    wxString title;
    wxString author; // the list author: "Last, First", or only the last name
    wxString level;
    wxString binding;
    Money price;
    int stock = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(BookRow);
};

// The books a search found, held compactly: the whole catalogue of a large shop must fit in
// memory beside the program. Each book keeps its texts as the connection's UTF-8 bytes,
// one after the other in a shared pool, and the few bindings once; a book costs about its
// text bytes plus sixteen. Texts become the program's strings only when a cell is shown.
class BookRows
{
public:
    enum Field
    {
        Isbn,
        Title,
        Author,
        Level,
        Binding
    };

    // What a sort callback receives for a row: a reference into the rows, made for each
    // comparison without copying the book.
    class Ref : public ZAVRow
    {
    public:
        Ref(const BookRows& rows, std::size_t index) : rows(&rows), index(index) {}
        const BookRows* rows;
        std::size_t index;
    };

    void Clear();
    std::size_t GetCount() const { return m_rows.size(); }
    bool IsEmpty() const { return m_rows.empty(); }

    void Add(const BookRow& row);
    // A book as the server sent it: UTF-8 bytes and their lengths.
    void AddBytes(const char* isbn, std::size_t isbnLength, const char* title, std::size_t titleLength,
                  const char* lastName, std::size_t lastNameLength, const char* firstName,
                  std::size_t firstNameLength, const char* level, std::size_t levelLength,
                  const char* binding, std::size_t bindingLength, Money price, int stock);

    // A copy of the book with its texts converted.
    BookRow operator[](std::size_t index) const;
    wxString Text(std::size_t index, Field field) const;
    Money Price(std::size_t index) const { return Money::FromUnits(m_rows[index].price); }
    int Stock(std::size_t index) const { return m_rows[index].stock; }

    // Stable sort with a list's sort callback, called with Ref rows.
    void Sort(int (*compare)(ZAVRow** first, ZAVRow** second));

    // Orderings for the sort callbacks: ascending, texts byte-wise with empty texts last.
    static int CompareText(ZAVRow** first, ZAVRow** second, Field field);
    static int ComparePrice(ZAVRow** first, ZAVRow** second);
    static int CompareStock(ZAVRow** first, ZAVRow** second);

private:
    struct Packed
    {
        std::uint32_t texts;   // where "isbn\0title\0author\0level\0" starts in the pool
        std::uint16_t binding; // index in m_bindings
        std::uint16_t stock;
        std::int64_t price; // Money's units
    };

    // The NUL-terminated bytes of a field.
    const char* Bytes(const Packed& row, Field field) const;
    char* Reserve(std::size_t size, std::uint32_t* offset);
    std::uint16_t BindingIndex(const char* bytes, std::size_t length);

    std::vector<Packed> m_rows;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::size_t m_used = 0; // bytes used in the last chunk
    std::vector<std::string> m_bindings;
    std::unordered_map<std::string, std::uint16_t> m_bindingIndex;
};

using ArrayOfBookRows = BookRows;
