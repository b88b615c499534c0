#ifndef ZAV_DATA_MONEY_H
#define ZAV_DATA_MONEY_H

#include <cstdint>
#include <string>

// A rate in percent with two decimals, as the rate columns hold it (DECIMAL(5,2)): 2.40, 7.60.
// Held as whole hundredths so that two rates typed or read alike compare equal.
class Rate
{
public:
    constexpr Rate() = default;
    static constexpr Rate FromHundredths(int32_t hundredths) { return Rate(hundredths); }
    static constexpr Rate FromPercent(int32_t percent) { return Rate(percent * 100); }

    constexpr int32_t Hundredths() const { return m_hundredths; }
    constexpr bool IsZero() const { return m_hundredths == 0; }

    // Exact decimal text as the server sends it ("2.40", "-1.5", "7"); false for anything
    // else, including more than two decimals that are not zeros.
    static bool FromText(const std::string& text, Rate* rate);
    // The same, but further decimals round half away from zero (a computed column).
    static bool FromTextRounded(const std::string& text, Rate* rate);
    // "2.40": two decimals always, for the database and for display.
    std::string ToText() const;

    friend constexpr bool operator==(Rate a, Rate b) { return a.m_hundredths == b.m_hundredths; }
    friend constexpr bool operator!=(Rate a, Rate b) { return a.m_hundredths != b.m_hundredths; }
    friend constexpr bool operator<(Rate a, Rate b) { return a.m_hundredths < b.m_hundredths; }
    friend constexpr bool operator>(Rate a, Rate b) { return a.m_hundredths > b.m_hundredths; }
    friend constexpr bool operator<=(Rate a, Rate b) { return a.m_hundredths <= b.m_hundredths; }
    friend constexpr bool operator>=(Rate a, Rate b) { return a.m_hundredths >= b.m_hundredths; }

private:
    constexpr explicit Rate(int32_t hundredths) : m_hundredths(hundredths) {}
    int32_t m_hundredths = 0;
};

// An amount of Swiss francs held exactly, in whole ten-thousandths of a franc, so that a VAT
// part such as 2.4576 is kept as it is. Every rounding is half away from zero and is done once,
// on the exact value, at the step asked for.
//
// The range (about ±922 trillion francs) lies far beyond what any money column can store; an
// operation whose result would leave it stops at its end instead of wrapping around, and the
// database then refuses the value as out of its column's range.
class Money
{
public:
    static constexpr int64_t kUnitsPerFranc = 10000;

    // The steps an amount can be rounded to.
    enum class Step : int64_t
    {
        Unit = 1,         // 0.0001, the finest the type holds
        Cent = 100,       // 0.01
        FiveCents = 500,  // 0.05, the till's step
    };

    constexpr Money() = default;
    static constexpr Money FromUnits(int64_t units) { return Money(units); }
    static Money FromCents(int64_t cents);
    static Money FromFrancs(int64_t francs);

    constexpr int64_t Units() const { return m_units; }
    constexpr bool IsZero() const { return m_units == 0; }
    constexpr bool IsNegative() const { return m_units < 0; }
    // Whole cents, half away from zero.
    int64_t Cents() const;

    // Exact decimal text as the server sends it ("24.45", "-3.5", "12", "2.4576"); false for
    // anything else, including more than four decimals that are not zeros.
    static bool FromText(const std::string& text, Money* money);
    // The same, but further decimals round half away from zero (a computed column).
    static bool FromTextRounded(const std::string& text, Money* money);
    // The exact value for SQL and storage: at least two decimals, more only when the amount
    // has them ("24.45", "-3.00", "2.4576").
    std::string ToText() const;
    // The amount as the "%.2f" format shows it, rounded to the cent half away from zero
    // ("24.45", "-0.05"; never "-0.00").
    std::string Format2() const;

    Money Rounded(Step step) const;
    Money Round05() const { return Rounded(Step::FiveCents); }
    Money RoundCent() const { return Rounded(Step::Cent); }

    // this × quantity, exact.
    Money Times(int64_t quantity) const;
    // this × numerator / denominator, rounded once at the step. The denominator must not be 0.
    Money MulDiv(int64_t numerator, int64_t denominator, Step step = Step::Unit) const;
    // What is left after taking `percent` percent off: this × (100 - percent) / 100.
    Money LessPercent(int64_t percent, Step step = Step::Unit) const;
    // `rate` percent of this: this × rate / 100.
    Money PercentOf(Rate rate, Step step = Step::Unit) const;
    // The VAT contained in this VAT-included amount at `rate`: this × rate / (100 + rate).
    Money VatPart(Rate rate, Step step = Step::Unit) const;

    Money operator-() const;
    Money& operator+=(Money other);
    Money& operator-=(Money other);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }

    friend constexpr bool operator==(Money a, Money b) { return a.m_units == b.m_units; }
    friend constexpr bool operator!=(Money a, Money b) { return a.m_units != b.m_units; }
    friend constexpr bool operator<(Money a, Money b) { return a.m_units < b.m_units; }
    friend constexpr bool operator>(Money a, Money b) { return a.m_units > b.m_units; }
    friend constexpr bool operator<=(Money a, Money b) { return a.m_units <= b.m_units; }
    friend constexpr bool operator>=(Money a, Money b) { return a.m_units >= b.m_units; }

private:
    constexpr explicit Money(int64_t units) : m_units(units) {}
    int64_t m_units = 0;
};

// A sum of amounts, each taken times a ratio of whole numbers, kept exactly until it is
// rounded once at the end: a total made of row values that carry more decimals than Money
// (a row less its VAT share and less a discount) rounds as the exact sum does.
class ExactSum
{
public:
    // Adds amount × numerator / denominator. The denominator must divide 10^8 (percent, rate
    // and products of them do).
    void Add(Money amount, int64_t numerator = 1, int64_t denominator = 1);
    Money Rounded(Money::Step step) const;
    bool IsZero() const { return m_fine == 0; }

private:
    __int128 m_fine = 0; // in ten-thousandths of a franc times 10^8
};

#endif
