#pragma once

#include "data/Money.h"

#include <cstdlib>
#include <ostream>

// Exact amounts and rates written as numbers in tests: 12.30_fr, 2.40_pct. The literal's own
// characters are read, never a floating-point value.
inline Money operator""_fr(const char* text)
{
    Money money;
    if (!Money::FromText(text, &money))
        std::abort();
    return money;
}

inline Rate operator""_pct(const char* text)
{
    Rate rate;
    if (!Rate::FromText(text, &rate))
        std::abort();
    return rate;
}

// Lets gtest print amounts and rates in failure messages.
inline void PrintTo(const Money& money, std::ostream* out) { *out << money.ToText(); }
inline void PrintTo(const Rate& rate, std::ostream* out) { *out << rate.ToText(); }
