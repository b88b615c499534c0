#include "tools/bench/Comparison.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
double Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The lower and the upper quartile of sorted values: (n - 1) / 4 values lie below the one and
// as many above the other.
std::pair<double, double> Quartiles(const std::vector<double>& sorted)
{
    const size_t quarter = (sorted.size() - 1) / 4;
    return {sorted[quarter], sorted[sorted.size() - 1 - quarter]};
}
} // namespace

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Comparison Compare(const std::vector<double>& first, const std::vector<double>& second, int decimals)
{
    std::vector<double> a, b, ratios;
    for (size_t i = 0; i < first.size() && i < second.size(); ++i)
        if (first[i] > 0 && second[i] > 0)
        {
            a.push_back(first[i]);
            b.push_back(second[i]);
            ratios.push_back(first[i] / second[i]);
        }
    Comparison c;
    c.pairs = static_cast<int>(ratios.size());
    if (ratios.empty())
        return c;
    c.first = Rounded(Median(a), decimals);
    c.second = Rounded(Median(b), decimals);
    std::sort(ratios.begin(), ratios.end());
    c.pairsMedian = Rounded(Median(ratios), 2);
    const auto [lower, upper] = Quartiles(ratios);
    c.lower = Rounded(lower, 2);
    c.upper = Rounded(upper, 2);
    if (c.second > 0)
    {
        c.ratio = Rounded(c.first / c.second, 2);
        c.steady = c.lower <= c.ratio && c.ratio <= c.upper;
    }
    return c;
}
