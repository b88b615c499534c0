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
            m_rows.push_back(std::make_unique<T>(row));
    }
    void Add(std::unique_ptr<T> row) { m_rows.push_back(std::move(row)); }
    // Takes the row over; it must have been made with new.
    void Add(T* row) { m_rows.emplace_back(row); }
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
        const bool many = m_rows.size() >= kRowsWorthGivingBack;
        m_rows.clear();
        if (many)
        {
            m_rows.shrink_to_fit();
            GiveBackFreedMemory();
        }
    }
    void Empty() { Clear(); }

    std::size_t GetCount() const { return m_rows.size(); }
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
};
