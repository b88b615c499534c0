#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

class ZAVRow;

// Gives the memory that a list's rows freed back to the system once the event being handled
// is over, when the rows that replace them have taken what they need of it. Without it the
// freed blocks, lying among others, stay with the process: it would keep the size of the
// biggest list it ever held, and of every list held at once.
void GiveBackFreedMemory();

// From how many rows a list's rows are worth giving back.
constexpr std::size_t kRowsWorthGivingBack = 1000;

// Ordering of two rows for list sorting: negative, 0 or positive as the first row sorts
// before, with or after the second. It receives pointers to the stored row pointers.
typedef int (*ZAVSortFunc)(ZAVRow** first, ZAVRow** second);

// Owning array of rows of one type: adding by reference stores a heap copy, adding by
// pointer takes the row over, removing and clearing destroy, copying copies every row.
template <class T>
class ZAVRowArray
{
public:
    ZAVRowArray() = default;
    ZAVRowArray(const ZAVRowArray& other) { CopyFrom(other); }
    ZAVRowArray(ZAVRowArray&&) = default;
    ZAVRowArray& operator=(const ZAVRowArray& other)
    {
        if (this != &other)
        {
            m_rows.clear();
            CopyFrom(other);
        }
        return *this;
    }
    ZAVRowArray& operator=(ZAVRowArray&&) = default;

    void Add(const T& row, std::size_t copies = 1)
    {
        for (std::size_t i = 0; i < copies; ++i)
            Add(std::make_unique<T>(row));
    }
    // A row not made by NewRow lets a spare go, so that the rows and the spares together are
    // never more than the rows let go, whoever fills the array.
    void Add(std::unique_ptr<T> row)
    {
        if (m_madeByNewRow > 0)
            --m_madeByNewRow;
        else if (!m_spares.empty())
            m_spares.pop_back();
        m_rows.push_back(std::move(row));
    }
    // A row to fill and Add: one that TakeAsSpares kept, made as new (every field as a new row
    // has it) but with the room its texts had, or else a new one.
    std::unique_ptr<T> NewRow()
    {
        ++m_madeByNewRow;
        if (m_spares.empty())
            return std::make_unique<T>();
        std::unique_ptr<T> row = std::move(m_spares.back());
        m_spares.pop_back();
        *row = T();
        return row;
    }
    // Takes the other array's rows over as spares for NewRow, leaving it empty: a list read
    // again then makes its rows in those of the last reading, where their texts fit, instead
    // of freeing one row and allocating the next.
    void TakeAsSpares(ZAVRowArray& other)
    {
        // Last first, so that NewRow hands them out in their order: a list read again gets
        // each row's texts back where they were, and they fit.
        m_spares.reserve(m_spares.size() + other.m_rows.size());
        for (auto row = other.m_rows.rbegin(); row != other.m_rows.rend(); ++row)
            m_spares.push_back(std::move(*row));
        other.m_rows.clear();
    }
    // Lets the spares NewRow did not use go.
    void DropSpares()
    {
        const bool many = m_spares.size() >= kRowsWorthGivingBack;
        m_spares.clear();
        m_spares.shrink_to_fit();
        m_madeByNewRow = 0;
        if (many)
            GiveBackFreedMemory();
    }
    // Takes the row over; it must have been made with new.
    void Add(T* row) { Add(std::unique_ptr<T>(row)); }
    void Insert(const T& row, std::size_t index)
    {
        m_rows.insert(m_rows.begin() + index, std::make_unique<T>(row));
    }

    void RemoveAt(std::size_t index, std::size_t count = 1)
    {
        m_rows.erase(m_rows.begin() + index, m_rows.begin() + index + count);
    }
    // Hands the row over to the caller without destroying it.
    std::unique_ptr<T> Detach(std::size_t index)
    {
        std::unique_ptr<T> row = std::move(m_rows[index]);
        m_rows.erase(m_rows.begin() + index);
        return row;
    }
    void Clear()
    {
        const bool many = m_rows.size() + m_spares.size() >= kRowsWorthGivingBack;
        m_rows.clear();
        m_spares.clear();
        m_madeByNewRow = 0;
        if (many)
        {
            m_rows.shrink_to_fit();
            m_spares.shrink_to_fit();
            GiveBackFreedMemory();
        }
    }
    void Empty() { Clear(); }

    std::size_t GetCount() const { return m_rows.size(); }
    // The rows kept for NewRow.
    std::size_t SpareCount() const { return m_spares.size(); }
    std::size_t Count() const { return m_rows.size(); }
    bool IsEmpty() const { return m_rows.empty(); }

    T& Item(std::size_t index) { return *m_rows[index]; }
    const T& Item(std::size_t index) const { return *m_rows[index]; }
    T& operator[](std::size_t index) { return *m_rows[index]; }
    const T& operator[](std::size_t index) const { return *m_rows[index]; }
    T& Last() { return *m_rows.back(); }

    // Stable, so that rows the ordering finds equal keep their order.
    void Sort(ZAVSortFunc compare)
    {
        if (!compare)
            return;
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [compare](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                             ZAVRow* first = a.get();
                             ZAVRow* second = b.get();
                             return compare(&first, &second) < 0;
                         });
    }

    typename std::vector<std::unique_ptr<T>>::const_iterator begin() const { return m_rows.begin(); }
    typename std::vector<std::unique_ptr<T>>::const_iterator end() const { return m_rows.end(); }

private:
    void CopyFrom(const ZAVRowArray& other)
    {
        m_rows.reserve(other.m_rows.size());
        for (const std::unique_ptr<T>& row : other.m_rows)
            m_rows.push_back(std::make_unique<T>(*row));
    }

    std::vector<std::unique_ptr<T>> m_rows;
    std::vector<std::unique_ptr<T>> m_spares;
    // Rows NewRow handed out that were not added yet.
    std::size_t m_madeByNewRow = 0;
};

// What a list's reload does with the rows it showed once the server has answered: rows of one
// type become the fresh rows' spares; rows kept otherwise (in shared blocks) are let go.
template <class T>
void LetGoInto(ZAVRowArray<T>& shown, ZAVRowArray<T>& fresh)
{
    fresh.TakeAsSpares(shown);
}
template <class Rows>
void LetGoInto(Rows& shown, Rows&)
{
    shown.Clear();
}
template <class T>
void DropSpares(ZAVRowArray<T>& rows)
{
    rows.DropSpares();
}
template <class Rows>
void DropSpares(Rows&)
{
}
