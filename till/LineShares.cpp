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
        // Too little for every floor: the room by the percents alone.
        long floors = 0;
        for (size_t i = 0; i < count; ++i)
            if (sharing[i])
                floors += floor[i];
        if (floors > total)
        {
            for (size_t i = 0; i < count; ++i)
                if (sharing[i])
                    widths[i] = static_cast<int>(shares > 0 ? total * percents[i] / shares : total / sharers);
            return;
        }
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
        const ColumnNeed& c = columns[i];
        widths[i] = least[i] = std::max(0, c.least);
        // A code of usual length stands on one line before the texts have their least.
        if (c.fit == CellFit::Code)
            widths[i] = least[i] = std::max(least[i], std::min(c.usual, std::max(c.wanted, least[i])));
        percents[i] = std::max(0, c.percent);
        anyText = anyText || c.fit == CellFit::Text;
    }
    long room = static_cast<long>(std::max(0, line)) - Sum(widths);
    if (room < 0)
    {
        // In turn, as far as the line needs, each column concerned gives up its room above a
        // mark, in proportion to it: the texts down to their one-word values, then down to
        // their headings, the names only down to their readable start; then the codes down to
        // their least line; then the names down to their headings; then the codes down to
        // their headings.
        const auto mark = [&](size_t i, int turn) {
            const ColumnNeed& c = columns[i];
            const int floor = std::max(0, c.floor);
            const int heading = std::min(floor, std::max(0, c.heading));
            const int readable = std::max(0, c.readable);
            const bool text = c.fit == CellFit::Text;
            const bool code = c.fit == CellFit::Code;
            switch (turn)
            {
            case 0: return text ? std::max(floor, readable) : -1;
            case 1: return text ? std::max(heading, readable) : -1;
            case 2: return code ? std::max(0, c.least) : -1;
            case 3: return text ? heading : -1;
            default: return code ? floor : -1;
            }
        };
        const auto above = [&](size_t i, int turn) {
            const int to = mark(i, turn);
            return to < 0 ? 0 : widths[i] - std::min(widths[i], to);
        };
        for (int turn = 0; turn < 5 && room < 0; ++turn)
        {
            long spare = 0;
            for (size_t i = 0; i < count; ++i)
                spare += above(i, turn);
            if (spare == 0)
                continue;
            const long given = std::min(spare, -room);
            long left = given;
            for (size_t i = 0; i < count && left > 0; ++i)
            {
                const int over = above(i, turn);
                // Rounded up, so that the line is met; the last ones may give less.
                const long part = std::min<long>({left, over, (static_cast<long>(over) * given + spare - 1) / spare});
                widths[i] -= static_cast<int>(part);
                left -= part;
            }
            room += given - left;
        }
        if (room >= 0)
            return widths;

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

    // The codes' room up to their widest value, as far as the texts keep their least: the
    // codes that want least more are served first, so that one very long address does not
    // leave a short account number on two lines; those that cannot be served share the rest
    // alike.
    std::vector<size_t> codes;
    for (size_t i = 0; i < count; ++i)
        if (columns[i].fit == CellFit::Code)
            codes.push_back(i);
    const auto more = [&](size_t i) { return std::max(0, columns[i].wanted - least[i]); };
    std::stable_sort(codes.begin(), codes.end(), [&](size_t a, size_t b) { return more(a) < more(b); });
    for (size_t served = 0; served < codes.size(); ++served)
    {
        const long alike = room / static_cast<long>(codes.size() - served);
        const long given = std::min<long>(more(codes[served]), alike);
        widths[codes[served]] += static_cast<int>(given);
        room -= given;
    }
    for (size_t i = 0; i < count; ++i)
        if (columns[i].fit == CellFit::Code)
            least[i] = widths[i];

    // The texts take what is left; with no text, every column takes its part of it.
    std::vector<bool> sharing(count, false);
    for (size_t i = 0; i < count; ++i)
        sharing[i] = !anyText || columns[i].fit == CellFit::Text;
    if (anyText)
    {
        for (size_t i = 0; i < count; ++i)
            if (sharing[i])
            {
                room += widths[i];
                widths[i] = 0;
            }
        // Short texts (a level, a binding, a country) whole first, so that a title alone
        // gives up its end.
        for (bool served = true; served;)
        {
            served = false;
            long shares = 0;
            for (size_t i = 0; i < count; ++i)
                if (sharing[i])
                    shares += percents[i];
            for (size_t i = 0; i < count && shares > 0; ++i)
            {
                const int want = columns[i].wanted;
                if (sharing[i] && want > 0 && want <= room * percents[i] / shares)
                {
                    widths[i] = want;
                    room -= want;
                    sharing[i] = false;
                    served = true;
                    break;
                }
            }
        }
    }
    if (anyText && std::find(sharing.begin(), sharing.end(), true) == sharing.end())
    {
        // Every text whole: what is left widens them by their percents, to fill the line.
        long shares = 0;
        long texts = 0;
        for (size_t i = 0; i < count; ++i)
            if (columns[i].fit == CellFit::Text)
            {
                shares += percents[i];
                ++texts;
            }
        for (size_t i = 0; i < count; ++i)
            if (columns[i].fit == CellFit::Text)
                widths[i] += static_cast<int>(shares > 0 ? room * percents[i] / shares : room / texts);
        return widths;
    }
    Spread(widths, sharing, percents, least, room);
    return widths;
}

bool ShortOfRoom(const std::vector<ColumnNeed>& columns, int line)
{
    long needed = 0;
    for (const ColumnNeed& c : columns)
        switch (c.fit)
        {
        case CellFit::Whole: needed += std::max(0, c.least); break;
        case CellFit::Code: needed += std::max(c.least, std::min(c.usual, std::max(c.wanted, c.least))); break;
        case CellFit::Text: needed += std::max(0, c.floor); break;
        }
    return needed > line;
}
