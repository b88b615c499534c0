#pragma once

#include <vector>

// Two sides of a bench line timed in pairs: the i-th time of each side was taken beside the
// other's (one right after the other, each first in turn), so that a busy spell of the machine
// falls on both. A pair in which either side has no time (zero or less: it failed or was not
// seen) is left out of everything.
//
// A line shows each side's median and is judged by their ratio, worked out from the medians as
// printed, so that a reader dividing the two figures on the line gets the ratio beside them.
// The pairs' own ratios stand beside it: when the machine's load moved during the line, the two
// medians may come from different spells and their ratio from neither, which the pairs show;
// such a line is told as unsteady, never judged by whichever figure looks better.
struct Comparison
{
    int pairs = 0;
    // Each side's median, rounded to the decimals printed.
    double first = 0, second = 0;
    // first / second, of the rounded medians, itself rounded to the two decimals printed; 0
    // when there is no ratio (no pair, or a second median of 0).
    double ratio = 0;
    // The median of the pairs' own ratios, and their quartiles (half the pairs lie between
    // them), rounded as printed.
    double pairsMedian = 0, lower = 0, upper = 0;
    // The ratio lies within the pairs' quartiles, as printed. When it does not, the two medians
    // disagree with the pairs: the line is not to be judged.
    bool steady = false;
};

// `first` and `second` hold the two sides' times, pair by pair; the medians are printed with
// `decimals` decimals.
Comparison Compare(const std::vector<double>& first, const std::vector<double>& second, int decimals);

// The middle value of `values` (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);
