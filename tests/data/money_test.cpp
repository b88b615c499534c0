#include "data/Money.h"
#include "data/TypedNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
Money M(const char* text)
{
    Money money;
    EXPECT_TRUE(Money::FromText(text, &money)) << text;
    return money;
}

Rate R(const char* text)
{
    Rate rate;
    EXPECT_TRUE(Rate::FromText(text, &rate)) << text;
    return rate;
}
} // namespace

// Amounts that lie exactly half-way between two steps go away from zero, both ways; the ones
// just inside stay. Float arithmetic gets many of these wrong (1.025 is held below itself).
TEST(Money, RoundsHalfWayAwayFromZero)
{
    struct Case
    {
        const char* amount;
        const char* to05;
        const char* toCent;
    } const cases[] = {
        {"1.025", "1.05", "1.03"},     {"-1.025", "-1.05", "-1.03"},
        {"1.075", "1.10", "1.08"},     {"-1.075", "-1.10", "-1.08"},
        {"2.675", "2.70", "2.68"},     {"0.125", "0.15", "0.13"},
        {"1.0249", "1.00", "1.02"},    {"-1.0249", "-1.00", "-1.02"},
        {"0.005", "0.00", "0.01"},     {"-0.005", "0.00", "-0.01"},
        {"0.0249", "0.00", "0.02"},    {"-0.0249", "0.00", "-0.02"},
        {"32.4032", "32.40", "32.40"}, {"99.9424", "99.95", "99.94"},
        {"33.21", "33.20", "33.21"},   {"1000000.025", "1000000.05", "1000000.03"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(M(c.amount).Round05(), M(c.to05));
        EXPECT_EQ(M(c.amount).RoundCent(), M(c.toCent));
        EXPECT_EQ(M(c.amount).Format2(), M(c.toCent).Format2());
    }
    // A negative amount that rounds to nothing shows no sign.
    EXPECT_EQ(M("-0.004").Format2(), "0.00");
    EXPECT_EQ(M("-0.02").Round05().Format2(), "0.00");
}

// Row formulas: quantity × price, then less the discount, rounded once to 0.05.
TEST(Money, RowArithmeticIsExact)
{
    struct Case
    {
        const char* price;
        int quantity;
        int discount;
        const char* total;
    } const cases[] = {
        {"12.30", 3, 10, "33.20"},  // 33.21
        {"33.00", 1, 15, "28.05"},  // 28.05 exactly
        {"20.50", 1, 5, "19.50"},   // 19.475, half-way
        {"-20.50", 1, 5, "-19.50"}, // a return
        {"0.05", 3, 50, "0.10"},    // 0.075, half-way
        {"10.25", 1, 0, "10.25"},
        {"1.15", 7, 0, "8.05"},
        {"99.99", 1, 100, "0.00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.price) + " x " + std::to_string(c.quantity));
        EXPECT_EQ(M(c.price).Times(c.quantity).LessPercent(c.discount, Money::Step::FiveCents),
                  M(c.total));
    }
}

TEST(Money, VatParts)
{
    struct Case
    {
        const char* gross;
        const char* rate;
        const char* part;  // to the cent
        const char* exact; // to 0.0001
    } const cases[] = {
        {"33.20", "2.40", "0.78", "0.7781"},  {"10.00", "7.60", "0.71", "0.7063"},
        {"107.60", "7.60", "7.60", "7.6000"}, {"102.40", "2.40", "2.40", "2.4000"},
        {"108.10", "8.10", "8.10", "8.1000"}, {"-33.20", "2.40", "-0.78", "-0.7781"},
        {"0.00", "7.70", "0.00", "0.0000"},   {"50.00", "0.00", "0.00", "0.0000"},
        {"2.13", "0.50", "0.01", "0.0106"}, // 0.010597…
        {"0.01", "100.00", "0.01", "0.0050"},   {"-0.01", "100.00", "-0.01", "-0.0050"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.gross) + " at " + c.rate);
        EXPECT_EQ(M(c.gross).VatPart(R(c.rate), Money::Step::Cent), M(c.part));
        EXPECT_EQ(M(c.gross).VatPart(R(c.rate)), M(c.exact));
    }
    // The share an exemption takes off is the rate on the amount as a base.
    EXPECT_EQ(M("102.40").PercentOf(R("2.40")), M("2.4576"));
}

TEST(Money, ExactSumRoundsOnceAtTheEnd)
{
    // Row values that carry more decimals than an amount holds: rounding the first to four
    // places (0.0250) would already push the sum up to the next step.
    ExactSum sum;
    sum.Add(M("0.05"), 4999, 10000); // 0.024995
    sum.Add(M("0.05"), 1, 100000);   // 0.0000005
    EXPECT_EQ(sum.Rounded(Money::Step::FiveCents), M("0.00"));
    sum.Add(M("0.0001"), 1, 20); // brings it to 0.0250005
    EXPECT_EQ(sum.Rounded(Money::Step::FiveCents), M("0.05"));

    ExactSum exempt;
    exempt.Add(M("102.40"), 10000 - 240, 10000);
    EXPECT_EQ(exempt.Rounded(Money::Step::Unit), M("99.9424"));
    EXPECT_EQ(exempt.Rounded(Money::Step::FiveCents), M("99.95"));
}

TEST(Money, TextRoundTrip)
{
    struct Case
    {
        const char* in;
        const char* text;
    } const cases[] = {
        {"24.45", "24.45"}, {"-3", "-3.00"},    {"2.4576", "2.4576"}, {"0.5", "0.50"},
        {"12.30", "12.30"}, {"-0.0001", "-0.0001"}, {"99999999.99", "99999999.99"},
        {"1.23450", "1.2345"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(M(c.in).ToText(), c.text);
        EXPECT_EQ(M(M(c.in).ToText().c_str()), M(c.in));
    }
    Money money;
    for (const char* bad : {"", "-", ".", "1.23456", "1e3", "nan", "1,5", " 1", "1.2.3"})
        EXPECT_FALSE(Money::FromText(bad, &money)) << bad;

    EXPECT_EQ(R("2.4"), R("2.40"));
    EXPECT_EQ(R("2.4").ToText(), "2.40");
    EXPECT_EQ(R("7.6").ToText(), "7.60");
    Rate rate;
    EXPECT_FALSE(Rate::FromText("2.405", &rate));
}

// Every kind of field the program has, fed what the staff type at a counter.
TEST(TypedNumber, ReadsOrRefusesWhatIsTyped)
{
    const MoneyLimits price = MoneyLimits::Column(10, 2);
    const MoneyLimits signedAmount = MoneyLimits::Column(12, 2, true);
    MoneyLimits optional = MoneyLimits::Column(10, 2);
    optional.emptyIsZero = true;
    enum Kind
    {
        Price,
        Signed,
        Optional,
        VatRate,
        Quantity,
        Percent
    };
    struct Case
    {
        Kind kind;
        const char* typed;
        const char* value;  // expected value as text, or nullptr for a refusal
        const char* reason; // expected reason of a refusal
    } const cases[] = {
        {Price, "30,00", "30.00", nullptr},
        {Price, "30.00", "30.00", nullptr},
        {Price, "  24,5 ", "24.50", nullptr},
        {Price, ",5", "0.50", nullptr},
        {Price, "7.", "7.00", nullptr},
        {Price, "12.500", "12.50", nullptr},
        {Price, "99999999.99", "99999999.99", nullptr},
        {Price, "100000000", nullptr, "must be between 0.00 and 99999999.99"},
        {Price, "99999999999999999999999", nullptr, "must be between 0.00 and 99999999.99"},
        {Price, "24.455", nullptr, "at most 2 decimals"},
        {Price, "-1", nullptr, "must not be negative"},
        {Price, "abc12,5x", nullptr, "not a number"},
        {Price, "1e39", nullptr, "not a number"},
        {Price, "inf", nullptr, "not a number"},
        {Price, "nan", nullptr, "not a number"},
        {Price, "1,234.5", nullptr, "not a number"},
        {Price, "1 000", nullptr, "not a number"},
        {Price, "12%", nullptr, "not a number"},
        {Price, ".", nullptr, "not a number"},
        {Price, "-", nullptr, "not a number"},
        {Price, "", nullptr, "nothing typed"},
        {Price, "   ", nullptr, "nothing typed"},
        {Signed, "-2,95", "-2.95", nullptr},
        {Signed, "+3", "3.00", nullptr},
        {Signed, "-10000000000", nullptr, "must be between -9999999999.99 and 9999999999.99"},
        {Optional, "", "0.00", nullptr},
        {Optional, "x", nullptr, "not a number"},
        {VatRate, "2,4", "2.40", nullptr},
        {VatRate, "7.60", "7.60", nullptr},
        {VatRate, "100", "100.00", nullptr},
        {VatRate, "100.01", nullptr, "must be between 0.00 and 100.00"},
        {VatRate, "2.405", nullptr, "at most 2 decimals"},
        {VatRate, "abc", nullptr, "not a number"},
        {VatRate, "-1", nullptr, "must be between 0.00 and 100.00"},
        {Quantity, "3", "3", nullptr},
        {Quantity, " 65535 ", "65535", nullptr},
        {Quantity, "3,0", "3", nullptr},
        {Quantity, "70000", nullptr, "must be between 0 and 65535"},
        {Quantity, "3.5", nullptr, "must be a whole number"},
        {Quantity, "zz3", nullptr, "not a number"},
        {Quantity, "-1", nullptr, "must be between 0 and 65535"},
        {Percent, "10", "10", nullptr},
        {Percent, "10%", nullptr, "not a number"},
        {Percent, "1o", nullptr, "not a number"},
        {Percent, "101", nullptr, "must be between 0 and 100"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        wxString reason;
        bool ok = false;
        std::string got;
        switch (c.kind)
        {
        case Price:
        case Signed:
        case Optional:
        {
            Money money = Money::FromFrancs(-42);
            ok = ReadTypedMoney(wxString::FromUTF8(c.typed),
                                c.kind == Price ? price : c.kind == Signed ? signedAmount : optional,
                                &money, &reason);
            got = ok ? money.ToText() : "";
            if (!ok)
            {
                EXPECT_EQ(money, Money::FromFrancs(-42)) << "a refusal leaves the value alone";
            }
            break;
        }
        case VatRate:
        {
            Rate rate;
            ok = ReadTypedRate(wxString::FromUTF8(c.typed), RateLimits(), &rate, &reason);
            got = ok ? rate.ToText() : "";
            break;
        }
        case Quantity:
        case Percent:
        {
            int64_t whole = 0;
            ok = ReadTypedWhole(wxString::FromUTF8(c.typed),
                                c.kind == Quantity ? WholeLimits::SmallCount()
                                                   : WholeLimits::Percent(),
                                &whole, &reason);
            got = ok ? std::to_string(whole) : "";
            break;
        }
        }
        if (c.value)
        {
            EXPECT_TRUE(ok) << reason;
            EXPECT_EQ(got, c.value);
        }
        else
        {
            EXPECT_FALSE(ok) << got;
            EXPECT_EQ(reason, c.reason);
        }
    }
}
