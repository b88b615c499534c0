#include "data/Money.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace
{
using Wide = __int128;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = -kMax; // symmetric, so that negating never overflows
constexpr Wide kFinePerUnit = 100000000; // ExactSum's extra places

int64_t Clamp(Wide value)
{
    if (value > kMax)
        return kMax;
    if (value < kMin)
        return kMin;
    return static_cast<int64_t>(value);
}

// numerator / denominator in whole multiples of `step`, half away from zero; the result is
// counted in steps.
Wide DivideRounded(Wide numerator, Wide denominator, Wide step)
{
    if (denominator < 0)
    {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    const Wide divisor = denominator * step;
    const Wide steps = (2 * magnitude + divisor) / (2 * divisor);
    return negative ? -steps : steps;
}

int64_t RoundUnits(Wide numerator, Wide denominator, Money::Step step)
{
    const Wide stepUnits = static_cast<Wide>(step);
    return Clamp(DivideRounded(numerator, denominator, stepUnits) * stepUnits);
}

// Parses [sign] digits [. digits] exactly into whole 1/10^places. Extra decimals are allowed
// only when they are zeros, unless `round` asks them to be rounded half away from zero.
bool ParseDecimal(const std::string& text, int places, Wide limit, Wide* value, bool round = false)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    Wide whole = 0;
    int digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    {
        whole = whole * 10 + (text[i++] - '0');
        if (whole > limit)
            return false;
        ++digits;
    }
    Wide fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        {
            if (fractionDigits < places)
                fraction = fraction * 10 + (text[i] - '0');
            else if (round)
                roundUp = roundUp || (fractionDigits == places && text[i] >= '5');
            else if (text[i] != '0')
                return false;
            ++fractionDigits;
            ++i;
        }
    }
    if (i != text.size() || digits + fractionDigits == 0)
        return false;
    for (int d = std::min(fractionDigits, places); d < places; ++d)
        fraction *= 10;
    Wide scale = 1;
    for (int d = 0; d < places; ++d)
        scale *= 10;
    const Wide magnitude = whole * scale + fraction + (roundUp ? 1 : 0);
    *value = negative ? -magnitude : magnitude;
    return true;
}

// Whole 1/10^places as text with at least `minPlaces` decimals.
std::string DecimalText(Wide value, int places, int minPlaces)
{
    const bool negative = value < 0;
    Wide magnitude = negative ? -value : value;
    std::string digits;
    do
    {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    while (static_cast<int>(digits.size()) <= places)
        digits.insert(digits.begin(), '0');
    std::string whole = digits.substr(0, digits.size() - places);
    std::string fraction = digits.substr(digits.size() - places);
    while (static_cast<int>(fraction.size()) > minPlaces && fraction.back() == '0')
        fraction.pop_back();
    std::string text = negative && value != 0 ? "-" : "";
    text += whole;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}
} // namespace

bool Rate::FromText(const std::string& text, Rate* rate)
{
    Wide value = 0;
    if (!ParseDecimal(text, 2, 100000000, &value) || value > std::numeric_limits<int32_t>::max()
        || value < -std::numeric_limits<int32_t>::max())
        return false;
    *rate = Rate(static_cast<int32_t>(value));
    return true;
}

bool Rate::FromTextRounded(const std::string& text, Rate* rate)
{
    Wide value = 0;
    if (!ParseDecimal(text, 2, 100000000, &value, true) || value > std::numeric_limits<int32_t>::max()
        || value < -std::numeric_limits<int32_t>::max())
        return false;
    *rate = Rate(static_cast<int32_t>(value));
    return true;
}

std::string Rate::ToText() const
{
    return DecimalText(m_hundredths, 2, 2);
}

Money Money::FromCents(int64_t cents)
{
    return Money(Clamp(static_cast<Wide>(cents) * 100));
}

Money Money::FromFrancs(int64_t francs)
{
    return Money(Clamp(static_cast<Wide>(francs) * kUnitsPerFranc));
}

int64_t Money::Cents() const
{
    return static_cast<int64_t>(DivideRounded(m_units, 1, 100));
}

bool Money::FromText(const std::string& text, Money* money)
{
    Wide value = 0;
    if (!ParseDecimal(text, 4, static_cast<Wide>(kMax) / kUnitsPerFranc, &value)
        || value > kMax || value < kMin)
        return false;
    *money = Money(static_cast<int64_t>(value));
    return true;
}

bool Money::FromTextRounded(const std::string& text, Money* money)
{
    Wide value = 0;
    if (!ParseDecimal(text, 4, static_cast<Wide>(kMax) / kUnitsPerFranc, &value, true)
        || value > kMax || value < kMin)
        return false;
    *money = Money(static_cast<int64_t>(value));
    return true;
}

std::string Money::ToText() const
{
    return DecimalText(m_units, 4, 2);
}

std::string Money::Format2() const
{
    return DecimalText(DivideRounded(m_units, 1, 100), 2, 2);
}

Money Money::Rounded(Step step) const
{
    return Money(RoundUnits(m_units, 1, step));
}

Money Money::Times(int64_t quantity) const
{
    return Money(Clamp(static_cast<Wide>(m_units) * quantity));
}

Money Money::MulDiv(int64_t numerator, int64_t denominator, Step step) const
{
    if (denominator == 0)
        return Money();
    return Money(RoundUnits(static_cast<Wide>(m_units) * numerator, denominator, step));
}

Money Money::LessPercent(int64_t percent, Step step) const
{
    return MulDiv(100 - percent, 100, step);
}

Money Money::PercentOf(Rate rate, Step step) const
{
    return MulDiv(rate.Hundredths(), 10000, step);
}

Money Money::VatPart(Rate rate, Step step) const
{
    return MulDiv(rate.Hundredths(), 10000 + static_cast<int64_t>(rate.Hundredths()), step);
}

Money Money::operator-() const
{
    return Money(-m_units);
}

Money& Money::operator+=(Money other)
{
    m_units = Clamp(static_cast<Wide>(m_units) + other.m_units);
    return *this;
}

Money& Money::operator-=(Money other)
{
    m_units = Clamp(static_cast<Wide>(m_units) - other.m_units);
    return *this;
}

void ExactSum::Add(Money amount, int64_t numerator, int64_t denominator)
{
    if (denominator == 0 || kFinePerUnit % denominator != 0)
        std::abort(); // a ratio the sum cannot hold exactly is a fault of the caller
    m_fine += static_cast<Wide>(amount.Units()) * numerator * (kFinePerUnit / denominator);
}

Money ExactSum::Rounded(Money::Step step) const
{
    return Money::FromUnits(RoundUnits(m_fine, kFinePerUnit, step));
}
