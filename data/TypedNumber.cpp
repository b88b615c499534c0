#include "data/TypedNumber.h"

#include <string>

namespace
{
bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x202F;
}

enum class Shape
{
    Ok,
    Empty,
    NotANumber,
    TooManyDecimals
};

// Brings what was typed to the plain form "[-]digits[.digits]", with at most `places`
// decimals (further decimals are allowed when they are zeros, and dropped).
Shape Normalise(const wxString& typed, int places, std::string* plain)
{
    size_t begin = 0;
    size_t end = typed.length();
    while (begin < end && IsBlank(typed[begin]))
        ++begin;
    while (end > begin && IsBlank(typed[end - 1]))
        --end;
    if (begin == end)
        return Shape::Empty;

    std::string out;
    size_t i = begin;
    if (typed[i] == '-' || typed[i] == '+')
    {
        if (typed[i] == '-')
            out += '-';
        ++i;
    }
    int digits = 0;
    int decimals = 0;
    bool mark = false;
    bool extraDecimals = false;
    for (; i < end; ++i)
    {
        const wxUniChar c = typed[i];
        if (c >= '0' && c <= '9')
        {
            if (!mark)
            {
                ++digits;
                out += static_cast<char>(c);
            }
            else if (decimals < places)
            {
                ++decimals;
                out += static_cast<char>(c);
            }
            else if (c != '0')
                extraDecimals = true;
        }
        else if ((c == '.' || c == ',') && !mark)
        {
            mark = true;
            out += '.';
        }
        else
            return Shape::NotANumber;
    }
    if (digits == 0 && decimals == 0 && !extraDecimals)
        return Shape::NotANumber;
    if (extraDecimals)
        return Shape::TooManyDecimals;
    if (digits == 0)
        out.insert(out[0] == '-' ? 1 : 0, "0");
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    *plain = out;
    return Shape::Ok;
}

wxString ShapeReason(Shape shape, int places)
{
    switch (shape)
    {
    case Shape::Empty:
        return "nothing typed";
    case Shape::TooManyDecimals:
        if (places == 0)
            return "must be a whole number";
        return wxString::Format("at most %d decimals", places);
    default:
        return "not a number";
    }
}

wxString RangeReason(const std::string& min, const std::string& max)
{
    return wxString::Format("must be between %s and %s", min, max);
}

std::string MoneyText(Money value, int places)
{
    return places <= 2 ? value.Format2() : value.ToText();
}

int64_t PowerOfTen(int exponent)
{
    int64_t value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}
} // namespace

MoneyLimits MoneyLimits::Column(int precision, int places, bool allowNegative)
{
    MoneyLimits limits;
    limits.places = places;
    // The largest value is 10^(precision - places) less one step of the last decimal.
    const int64_t stepUnits = PowerOfTen(4 - places);
    limits.max = Money::FromFrancs(PowerOfTen(precision - places)) - Money::FromUnits(stepUnits);
    limits.min = allowNegative ? -limits.max : Money();
    return limits;
}

WholeLimits WholeLimits::Percent()
{
    return WholeLimits{0, 100, false};
}

WholeLimits WholeLimits::SmallCount()
{
    return WholeLimits{0, 65535, false};
}

bool ReadTypedMoney(const wxString& text, const MoneyLimits& limits, Money* value,
                    wxString* reason)
{
    std::string plain;
    const Shape shape = Normalise(text, limits.places, &plain);
    Money read;
    if (shape == Shape::Empty && limits.emptyIsZero)
        read = Money();
    else if (shape != Shape::Ok)
    {
        if (reason)
            *reason = ShapeReason(shape, limits.places);
        return false;
    }
    else if (!Money::FromText(plain, &read))
    {
        if (reason)
            *reason = RangeReason(MoneyText(limits.min, limits.places),
                                  MoneyText(limits.max, limits.places));
        return false;
    }
    if (read < limits.min || read > limits.max)
    {
        if (reason)
        {
            if (read.IsNegative() && limits.min.IsZero())
                *reason = "must not be negative";
            else
                *reason = RangeReason(MoneyText(limits.min, limits.places),
                                      MoneyText(limits.max, limits.places));
        }
        return false;
    }
    *value = read;
    return true;
}

bool ReadTypedRate(const wxString& text, const RateLimits& limits, Rate* value, wxString* reason)
{
    std::string plain;
    const Shape shape = Normalise(text, 2, &plain);
    Rate read;
    if (shape == Shape::Empty && limits.emptyIsZero)
        read = Rate();
    else if (shape != Shape::Ok)
    {
        if (reason)
            *reason = ShapeReason(shape, 2);
        return false;
    }
    else if (!Rate::FromText(plain, &read))
    {
        if (reason)
            *reason = RangeReason(limits.min.ToText(), limits.max.ToText());
        return false;
    }
    if (read < limits.min || read > limits.max)
    {
        if (reason)
            *reason = RangeReason(limits.min.ToText(), limits.max.ToText());
        return false;
    }
    *value = read;
    return true;
}

bool ReadTypedWhole(const wxString& text, const WholeLimits& limits, int64_t* value,
                    wxString* reason)
{
    std::string plain;
    const Shape shape = Normalise(text, 0, &plain);
    int64_t read = 0;
    if (shape == Shape::Empty && limits.emptyIsZero)
        read = 0;
    else if (shape != Shape::Ok)
    {
        if (reason)
            *reason = ShapeReason(shape, 0);
        return false;
    }
    else
    {
        // A whole number of francs parses exactly as money; its range is far beyond int64's
        // use here, and a longer text is out of any field's range anyway.
        Money asMoney;
        if (!Money::FromText(plain, &asMoney))
        {
            if (reason)
                *reason = RangeReason(std::to_string(limits.min), std::to_string(limits.max));
            return false;
        }
        read = asMoney.Units() / Money::kUnitsPerFranc;
    }
    if (read < limits.min || read > limits.max)
    {
        if (reason)
            *reason = RangeReason(std::to_string(limits.min), std::to_string(limits.max));
        return false;
    }
    *value = read;
    return true;
}

bool ReadTypedWhole(const wxString& text, const WholeLimits& limits, int* value,
                    wxString* reason)
{
    int64_t read = 0;
    if (!ReadTypedWhole(text, limits, &read, reason))
        return false;
    *value = static_cast<int>(read);
    return true;
}
