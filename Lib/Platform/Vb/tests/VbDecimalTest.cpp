/*
 * Checks Decimal against the results of the VB run-time: parsing and printing text, taking
 * doubles, exact addition, subtraction, multiplication and division, comparison, the rounding
 * functions and conversion from variants. Each check builds values through dec and compares their
 * printed text, so parsing and printing take part in every check. Errors are caught by
 * errorNumberOf and compared by number.
 */
#include "Platform/Vb/VbDecimal.h"

#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"
#include "TestSupport/VbErrorNumber.h"

#include <gtest/gtest.h>


namespace {

using Vb::Decimal;

// Dereferences the parsed value unchecked, so it is used only with texts that parse; texts
// expected to fail go to fromString directly so has_value can be tested.
Decimal dec(const char* text) { return *Decimal::fromString(QString::fromLatin1(text)); }

// The largest Decimal, the 96-bit mantissa at scale 0: one more fails to parse, and adding 1
// overflows.
const char* const MaxValue = "79228162514264337593543950335";

// Parsing accepts surrounding blanks, thousands separators, exponents and a &H prefix, and
// printing drops trailing zeros and the sign of zero. Places past the 28th are rounded half to
// even, so 0.5e-28 goes to 0 and 1.5e-28 goes to 2e-28. A text of 30 significant digits keeps 29.
TEST(DecimalTest, ReadsAndWritesText) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"0", "0"},
               {"-0", "0"},
               {"1.50", "1.5"},
               {" -1,234.5 ", "-1234.5"},
               {"1e3", "1000"},
               {"1.5E-3", "0.0015"},
               {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
               {"0.00000000000000000000000000005", "0"},
               {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
               {MaxValue, MaxValue},
               {"-79228162514264337593543950335", "-79228162514264337593543950335"},
               {"7.9228162514264337593543950335", "7.9228162514264337593543950335"},
               {"1.23456789012345678901234567891", "1.2345678901234567890123456789"},
               {"&H10", "16"}};
  for (const auto& c : cases) EXPECT_EQ(dec(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
  // One past the largest value, a power of ten above it and a non-number all give no value rather
  // than an error.
  EXPECT_FALSE(Decimal::fromString(QStringLiteral("79228162514264337593543950336")).has_value());
  EXPECT_FALSE(Decimal::fromString(QStringLiteral("1e29")).has_value());
  EXPECT_FALSE(Decimal::fromString(QStringLiteral("abc")).has_value());
}

TEST(DecimalTest, TakesDoublesThroughFifteenDigits) {
  EXPECT_EQ(Decimal::fromDouble(0.1).toString(), QStringLiteral("0.1"));
  EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(), QStringLiteral("0.3"));
  EXPECT_EQ(Decimal::fromDouble(-2.675).toString(), QStringLiteral("-2.675"));
  EXPECT_EQ(Decimal::fromDouble(1e20).toString(), QStringLiteral("100000000000000000000"));
  EXPECT_DOUBLE_EQ(dec("1234.5678").toDouble(), 1234.5678);
  EXPECT_EQ(errorNumberOf([] { Decimal::fromDouble(1e30); }), Vb::ErrOverflow);
}

TEST(DecimalTest, AddsAndSubtractsExactly) {
  EXPECT_EQ((dec("0.1") + dec("0.2")).toString(), QStringLiteral("0.3"));
  EXPECT_EQ((dec("1") - dec("0.0001")).toString(), QStringLiteral("0.9999"));
  EXPECT_EQ((dec("-5.5") + dec("2.25")).toString(), QStringLiteral("-3.25"));
  EXPECT_EQ((dec("2.25") - dec("5.5")).toString(), QStringLiteral("-3.25"));
  EXPECT_EQ((dec("1.5") - dec("1.5")).toString(), QStringLiteral("0"));
  // Places that no longer fit are rounded half to even.
  EXPECT_EQ((dec("79228162514264337593543950330") + dec("0.5")).toString(),
            QStringLiteral("79228162514264337593543950330"));
  // The exact sum ...331.5 needs 30 digits, so its last place goes: the half rounds to the even
  // 332, while ...330.5 stays at 330.
  EXPECT_EQ((dec("79228162514264337593543950331") + dec("0.5")).toString(),
            QStringLiteral("79228162514264337593543950332"));
  EXPECT_EQ(errorNumberOf([] { dec(MaxValue) + Decimal(1); }), Vb::ErrOverflow);
}

// Sums at the 96-bit edge and across scales, as exact results (worked out by hand) or rounded when they do not fit.
TEST(DecimalTest, AddsAtTheEdgeOfTheMantissaAndAcrossScales) {
  // A sum that fits keeps its scale, and one whose mantissa would pass 2^96 − 1 loses places from
  // the right. 033.4 + 0.1 gives 033.5, the largest mantissa at scale 1. But 033.5 + 0.1 would
  // need 033.6, so it drops to scale 0 and rounds to 034. Two int64 minimums sum past 64 bits yet
  // stay inside 96.
  const struct {
    const char* a;
    const char* b;
    const char* sum;
  } cases[] = {{"79228162514264337593543950334", "1", MaxValue},
               {"-79228162514264337593543950334", "-1", "-79228162514264337593543950335"},
               {MaxValue, "-79228162514264337593543950335", "0"},
               {"-0", "0", "0"},
               {"-1.5", "1.5", "0"},
               {"-1.5", "1.25", "-0.25"},
               {"1.25", "-1.5", "-0.25"},
               {"7922816251426433759354395033.4", "0.1", "7922816251426433759354395033.5"},
               {"7922816251426433759354395033.5", "0.1", "7922816251426433759354395034"},
               {"7922816251426433759354395033.5", "0.0000000001", "7922816251426433759354395033.5"},
               {"7922816251426433759354395033", "0.000000001", "7922816251426433759354395033"},
               {"792281625142643375935439503", "0.000000001", "792281625142643375935439503"},
               {"1", "0.000000001", "1.000000001"},
               {"1", "0.0000000001", "1.0000000001"},
               {"-9223372036854775808", "-9223372036854775808", "-18446744073709551616"},
               {"0.0000000000000000000000000001", "-0.0000000000000000000000000002", "-0.0000000000000000000000000001"}};
  for (const auto& c : cases) {
    EXPECT_EQ((dec(c.a) + dec(c.b)).toString(), QString::fromLatin1(c.sum)) << c.a << " + " << c.b;
  }
  // Overflow holds on the negative side as well as the positive.
  EXPECT_EQ(errorNumberOf([] { dec("-79228162514264337593543950335") - Decimal(1); }), Vb::ErrOverflow);
}

// Products keep at most 28 places, so 1e-16 squared (1e-32) becomes 0. A quotient keeps as many
// places as 29 digits allow: 1/3 gets 28 threes, 2/3 rounds its last place up to 7, and 1e20/3 has
// 20 integer digits and so only 9 places. Division by zero raises its own error, not Overflow.
TEST(DecimalTest, MultipliesAndDivides) {
  EXPECT_EQ((dec("1.5") * dec("-2.5")).toString(), QStringLiteral("-3.75"));
  EXPECT_EQ((dec("0.0000000000000001") * dec("0.0000000000000001")).toString(), QStringLiteral("0"));
  EXPECT_EQ((dec("1.21") * Decimal(10)).toString(), QStringLiteral("12.1"));
  EXPECT_EQ((Decimal(1) / Decimal(3)).toString(), QStringLiteral("0.3333333333333333333333333333"));
  EXPECT_EQ((Decimal(2) / Decimal(3)).toString(), QStringLiteral("0.6666666666666666666666666667"));
  EXPECT_EQ((Decimal(1) / Decimal(4)).toString(), QStringLiteral("0.25"));
  EXPECT_EQ((dec("100000000000000000000") / Decimal(3)).toString(),
            QStringLiteral("33333333333333333333.333333333"));
  EXPECT_EQ((Decimal(10) / dec("0.001")).toString(), QStringLiteral("10000"));
  EXPECT_EQ((Decimal(-7) / Decimal(2)).toString(), QStringLiteral("-3.5"));
  EXPECT_EQ(errorNumberOf([] { Decimal(1) / Decimal(0); }), Vb::ErrDivisionByZero);
  EXPECT_EQ(errorNumberOf([] { dec(MaxValue) * Decimal(2); }), Vb::ErrOverflow);
  EXPECT_EQ(errorNumberOf([] { dec(MaxValue) / dec("0.5"); }), Vb::ErrOverflow);
}

// Equality ignores scale and the sign of zero, so 1.50 equals 1.5 and -0 equals 0.
TEST(DecimalTest, Compares) {
  EXPECT_TRUE(dec("1.50") == dec("1.5"));
  EXPECT_TRUE(dec("-0") == Decimal(0));
  EXPECT_TRUE(dec("-2") < dec("-1.5"));
  EXPECT_TRUE(dec("0.0000000000000000000000000001") > Decimal(0));
  EXPECT_TRUE(dec(MaxValue) > dec("79228162514264337593543950334"));
  EXPECT_TRUE(dec("-1") < Decimal(0));
}

// floor goes toward minus infinity and fix toward zero. round is half to even at the given places,
// so 2.5 and -2.5 give 2 and -2, -0.5 gives 0, and 1.25 gives 1.2. roundHalfAway takes 1.25 to
// 1.3. A zero result prints without a sign.
TEST(DecimalTest, RoundsTheWaysOfVb) {
  const struct {
    const char* value;
    const char* floor;
    const char* fix;
    const char* round0;
    const char* round1;
    const char* away1;
  } cases[] = {{"1.55", "1", "1", "2", "1.6", "1.6"},     {"-1.55", "-2", "-1", "-2", "-1.6", "-1.6"},
               {"2.5", "2", "2", "2", "2.5", "2.5"},      {"-2.5", "-3", "-2", "-2", "-2.5", "-2.5"},
               {"1.25", "1", "1", "1", "1.2", "1.3"},     {"-1.25", "-2", "-1", "-1", "-1.2", "-1.3"},
               {"3", "3", "3", "3", "3", "3"},            {"-0.5", "-1", "0", "0", "-0.5", "-0.5"}};
  for (const auto& c : cases) {
    const Decimal v = dec(c.value);
    EXPECT_EQ(v.floor().toString(), QString::fromLatin1(c.floor)) << c.value;
    EXPECT_EQ(v.fix().toString(), QString::fromLatin1(c.fix)) << c.value;
    EXPECT_EQ(v.round().toString(), QString::fromLatin1(c.round0)) << c.value;
    EXPECT_EQ(v.round(1).toString(), QString::fromLatin1(c.round1)) << c.value;
    EXPECT_EQ(v.roundHalfAway(1).toString(), QString::fromLatin1(c.away1)) << c.value;
  }
}

TEST(DecimalTest, RoundsUpByTheFirstDroppedDigitInExactArithmetic) {
  // The report's round-up: Int(v x B + 0.999999) / B in decimal, B = 10.
  const auto roundUp = [](const Decimal& v) { return ((v * Decimal(10) + dec("0.999999")).floor() / Decimal(10)); };
  // 1.21 × 10 = 12.1, plus 0.999999 gives 13.099999, whose floor 13 over 10 is 1.3. For 1.2 the
  // sum is 12.999999 with floor 12, so 1.2 stays. 0.1 × 3 arrives through fromDouble as exactly
  // 0.3 and likewise stays.
  EXPECT_EQ(roundUp(dec("1.21")).toString(), QStringLiteral("1.3"));
  EXPECT_EQ(roundUp(dec("1.2")).toString(), QStringLiteral("1.2"));
  EXPECT_EQ(roundUp(Decimal::fromDouble(0.1 * 3)).toString(), QStringLiteral("0.3"));
}

// An Empty variant is 0, True is -1 as in VB, text is parsed, and a Currency keeps its four
// places, so raw -12345 gives -1.2345. Unparsable text is a type mismatch and Null an invalid use
// of Null. A Decimal stored in a QVariant comes back equal.
TEST(DecimalTest, ConvertsVariants) {
  EXPECT_EQ(Decimal::fromVariant(QVariant()).toString(), QStringLiteral("0"));
  EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral("12.30"))).toString(), QStringLiteral("12.3"));
  EXPECT_EQ(Decimal::fromVariant(QVariant(Q_INT64_C(-9223372036854775807) - 1)).toString(),
            QStringLiteral("-9223372036854775808"));
  EXPECT_EQ(Decimal::fromVariant(QVariant(2.5)).toString(), QStringLiteral("2.5"));
  EXPECT_EQ(Decimal::fromVariant(QVariant(true)).toString(), QStringLiteral("-1"));
  EXPECT_EQ(Decimal::fromVariant(QVariant::fromValue(Vb::Currency::fromRaw(-12345))).toString(),
            QStringLiteral("-1.2345"));
  EXPECT_EQ(errorNumberOf([] { Decimal::fromVariant(QVariant(QStringLiteral("x"))); }), Vb::ErrTypeMismatch);
  EXPECT_EQ(errorNumberOf([] { Decimal::fromVariant(Vb::null()); }), Vb::ErrInvalidUseOfNull);
  const QVariant stored = QVariant::fromValue(dec("3.14"));
  EXPECT_EQ(stored.value<Decimal>(), dec("3.14"));
}

}  // namespace
