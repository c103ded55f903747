/*
 * Tests Currency, whose raw integer counts ten-thousandths. It covers rounding from doubles and
 * text to four places, half to even, and the 64-bit limits. It also covers overflow in addition
 * and negation, and conversion from variants, with errors read through errorNumberOf.
 */
#include "Platform/Vb/VbCurrency.h"

#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/VbErrorNumber.h"

#include <gtest/gtest.h>


namespace {

using Vb::Currency;

TEST(CurrencyTest, RoundsToFourPlacesHalfToEven) {
  const struct {
    double value;
    qint64 raw;
    const char* text;
  } cases[] = {{1.23456, 12346, "1.2346"},  {0.00005, 0, "0"},         {0.00015, 2, "0.0002"},
               {0.00025, 2, "0.0002"},      {-0.00015, -2, "-0.0002"}, {2.5, 25000, "2.5"},
               {-1234.5678, -12345678, "-1234.5678"}, {0.0, 0, "0"}, {100.0, 1000000, "100"}};
  for (const auto& c : cases) {
    const Currency v = Currency::fromDouble(c.value);
    EXPECT_EQ(v.raw(), c.raw) << c.value;
    EXPECT_EQ(v.toString(), QString::fromLatin1(c.text)) << c.value;
  }
}

TEST(CurrencyTest, LimitsAndArithmetic) {
  // 922337203685477 x 10000 = 9223372036854770000 still fits in qint64, but 1e15 x 10000 does not.
  EXPECT_EQ(Currency::fromDouble(922337203685477.0).raw(), Q_INT64_C(9223372036854770000));
  EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(1e15); }), Vb::ErrOverflow);
  const Currency max = Currency::fromRaw(std::numeric_limits<qint64>::max());
  // Adding to the maximum raw value overflows instead of wrapping.
  EXPECT_EQ(errorNumberOf([&] { max + Currency::fromRaw(1); }), Vb::ErrOverflow);
  // The minimum raw value has no positive counterpart, so negating it overflows.
  EXPECT_EQ(errorNumberOf([] { -Currency::fromRaw(std::numeric_limits<qint64>::min()); }), Vb::ErrOverflow);
  EXPECT_EQ((Currency::fromDouble(1.5) + Currency::fromDouble(0.0001)).toString(), QStringLiteral("1.5001"));
  EXPECT_EQ((Currency::fromDouble(1.5) - Currency::fromDouble(2)).toString(), QStringLiteral("-0.5"));
  // 0.0001 x 0.5 = 0.00005: half to even gives 0; 0.0003 x 0.5 = 0.00015 gives 0.0002.
  EXPECT_EQ((Currency::fromDouble(0.0001) * Currency::fromDouble(0.5)).raw(), 0);
  EXPECT_EQ((Currency::fromDouble(0.0003) * Currency::fromDouble(0.5)).raw(), 2);
  EXPECT_EQ((Currency::fromDouble(-0.0003) * Currency::fromDouble(0.5)).raw(), -2);
  // 12.5 x 4 is exactly 50, written without a fraction.
  EXPECT_EQ((Currency::fromDouble(12.5) * Currency::fromDouble(4)).toString(), QStringLiteral("50"));
  EXPECT_TRUE(Currency::fromDouble(1.0) < Currency::fromDouble(1.0001));
}

TEST(CurrencyTest, ConvertsVariants) {
  // Commas are dropped, giving 12345678.5 ten-thousandths, which goes to the even 12345678.
  EXPECT_EQ(Currency::fromVariant(QVariant(QStringLiteral("1,234.56785"))).raw(), 12345678);
  EXPECT_EQ(Currency::fromVariant(QVariant(QStringLiteral("0.00025"))).raw(), 2);
  EXPECT_EQ(Currency::fromVariant(QVariant(7)).raw(), 70000);
  EXPECT_EQ(Currency::fromVariant(QVariant()).raw(), 0);
  // 0.12345 is 1234.5 ten-thousandths and goes to the even 1234.
  EXPECT_EQ(Currency::fromVariant(QVariant::fromValue(Vb::Decimal::fromDouble(0.12345))).raw(), 1234);
  EXPECT_EQ(errorNumberOf([] { Currency::fromVariant(QVariant(QStringLiteral("abc"))); }), Vb::ErrTypeMismatch);
  // Numeric text beyond the range is overflow; text that is not numeric is type mismatch.
  EXPECT_EQ(errorNumberOf([] { Currency::fromVariant(QVariant(QStringLiteral("1e15"))); }), Vb::ErrOverflow);
}

}  // namespace
