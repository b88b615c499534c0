#include "till/LineShares.h"

#include <algorithm>
#include <numeric>

namespace
{
// Spreads `room` over the columns marked in `sharing`, by their percents (alike when none
// has any), on top of `widths`; a column whose part would leave it below `floor` keeps
// that and leaves the rest to the others.
void Spread(std::vector<int>& widths, std::vector<bool> sharing, const std::vector<int>& percents,
            const std::vector<int>& floor, long room)
{
    const size_t count = widths.size();
    for (bool pinned = true; pinned;)
    {
        pinned = false;
        long shares = 0;
        long sharers = 0;
        long total = room;
        for (size_t i = 0; i < count; ++i)
            if (sharing[i])
            {
                shares += percents[i];
                ++sharers;
                total += widths[i];
            }
        if (sharers == 0)
            return;
        std::vector<int> part(count, 0);
        for (size_t i = 0; i < count && !pinned; ++i)
        {
            if (!sharing[i])
                continue;
            part[i] = static_cast<int>(shares > 0 ? total * percents[i] / shares : total / sharers);
            if (part[i] < floor[i])
            {
                room -= floor[i] - widths[i];
                widths[i] = floor[i];
                sharing[i] = false;
                pinned = true;
            }
        }
        if (!pinned)
            for (size_t i = 0; i < count; ++i)
                if (sharing[i])
                    widths[i] = part[i];
    }
}

long Sum(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0L);
}
} // namespace

std::vector<int> ShareLine(const std::vector<ColumnNeed>& columns, int line)
{
    const size_t count = columns.size();
    std::vector<int> widths(count, 0);
    std::vector<int> percents(count, 0);
    std::vector<int> least(count, 0);
    bool anyText = false;
    for (size_t i = 0; i < count; ++i)
    {
        widths[i] = least[i] = std::max(0, columns[i].least);
        percents[i] = std::max(0, columns[i].percent);
        anyText = anyText || columns[i].fit == CellFit::Text;
    }
    long room = static_cast<long>(std::max(0, line)) - Sum(widths);
    if (room < 0)
    {
        // Codes and texts give up their room first; the whole columns only when they alone
        // are wider than the line.
        std::vector<int> narrowed = widths;
        const long flexible = [&] {
            long sum = 0;
            for (size_t i = 0; i < count; ++i)
                if (columns[i].fit != CellFit::Whole)
                    sum += widths[i];
            return sum;
        }();
        const long keep = std::max(0L, flexible + room);
        for (size_t i = 0; i < count; ++i)
            if (columns[i].fit != CellFit::Whole)
                narrowed[i] = flexible > 0 ? static_cast<int>(widths[i] * keep / flexible) : 0;
        const long total = Sum(narrowed);
        if (total > line)
            for (int& width : narrowed)
                width = total > 0 ? static_cast<int>(static_cast<long>(width) * std::max(0, line) / total) : 0;
        return narrowed;
    }

    // The codes' room up to their widest value, as far as the texts keep their least.
    long codesWant = 0;
    for (size_t i = 0; i < count; ++i)
        if (columns[i].fit == CellFit::Code)
            codesWant += std::max(0, columns[i].wanted - least[i]);
    for (size_t i = 0; i < count; ++i)
        if (columns[i].fit == CellFit::Code)
        {
            const long more = std::max(0, columns[i].wanted - least[i]);
            const long given = codesWant <= room ? more : (codesWant > 0 ? more * room / codesWant : 0);
            widths[i] += static_cast<int>(given);
        }
    room -= std::min(codesWant, room);
    for (size_t i = 0; i < count; ++i)
        if (columns[i].fit == CellFit::Code)
            least[i] = widths[i];

    // The texts take what is left; with no text, every column takes its part of it.
    std::vector<bool> sharing(count, false);
    for (size_t i = 0; i < count; ++i)
        sharing[i] = !anyText || columns[i].fit == CellFit::Text;
    if (anyText)
        for (size_t i = 0; i < count; ++i)
            if (sharing[i])
            {
                room += widths[i];
                widths[i] = 0;
            }
    Spread(widths, sharing, percents, least, room);
    return widths;
}
