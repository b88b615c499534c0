#include "tools/bench/Comparison.h"

#include <gtest/gtest.h>

#include <vector>

TEST(BenchComparison, TheRatioIsTheShownMediansAndALineThePairsDoNotBearOutIsUnsteady)
{
    struct Case
    {
        const char* name;
        std::vector<double> first, second;
        int decimals;
        Comparison expected;
    };
    const Case cases[] = {
        // A quiet machine: the medians and the pairs agree.
        {"both sides alike", {20.1, 19.8, 20.4, 20.0, 19.9}, {19.9, 19.9, 20.2, 20.0, 20.1}, 1,
         {5, 20.0, 20.0, 1.00, 1.00, 0.99, 1.01, true}},
        // The load rose between the spells: every pair reads 1.00, but the first side's median
        // comes from the busy spell and the second's from the quiet one.
        {"medians from different spells", {10, 10, 14, 14, 14}, {10, 10, 10, 14, 14}, 1,
         {5, 14.0, 10.0, 1.40, 1.00, 1.00, 1.00, false}},
        // The other way: the medians agree while the pairs read 1.40.
        {"pairs above the medians' ratio", {14, 14, 14, 20, 20}, {10, 10, 14, 14, 14}, 1,
         {5, 14.0, 14.0, 1.00, 1.40, 1.40, 1.43, false}},
        // What a reader divides: 2.8 / 0.6, not 2.84 / 0.64.
        {"rounded as printed", {2.84, 2.84, 2.84}, {0.64, 0.64, 0.64}, 1,
         {3, 2.8, 0.6, 4.67, 4.44, 4.44, 4.44, false}},
        {"more decimals printed", {2.84, 2.84, 2.84}, {0.64, 0.64, 0.64}, 2,
         {3, 2.84, 0.64, 4.44, 4.44, 4.44, 4.44, true}},
        // A side that failed or was not seen (-1) takes its pair out of both medians.
        {"a failed time", {4, -1, 4}, {2, 9, 3}, 1, {2, 4.0, 2.5, 1.60, 1.67, 1.33, 2.00, true}},
        {"no pair", {-1}, {5}, 1, {0, 0, 0, 0, 0, 0, 0, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Comparison got = Compare(c.first, c.second, c.decimals);
        const Comparison& want = c.expected;
        EXPECT_EQ(want.pairs, got.pairs);
        EXPECT_DOUBLE_EQ(want.first, got.first);
        EXPECT_DOUBLE_EQ(want.second, got.second);
        EXPECT_DOUBLE_EQ(want.ratio, got.ratio);
        EXPECT_DOUBLE_EQ(want.pairsMedian, got.pairsMedian);
        EXPECT_DOUBLE_EQ(want.lower, got.lower);
        EXPECT_DOUBLE_EQ(want.upper, got.upper);
        EXPECT_EQ(want.steady, got.steady);
    }
}
