/*
 * Tests the VB conversion functions against the run time's rules. It covers half-to-even rounding
 * and overflow in CInt and CLng, IsNumeric and Val text reading, and CStr's number text against
 * the C library's %.15G and %.7G over a large set of values. It also covers date serials and the
 * reading of date text. Errors are compared through errorNumberOf with the VB error constants.
 */
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"
#include "TestSupport/VbErrorNumber.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(CIntTest, RoundsHalvesToEven) {
  const struct {
    double value;
    qint16 expected;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
               {-0.5, 0}, {32767.4, 32767}, {-32768.5, -32768}};
  for (const auto& c : cases) EXPECT_EQ(Vb::cInt(c.value), c.expected) << c.value;
}

TEST(CIntTest, OutOfRangeIsOverflow) {
  // 32767.5 rounds to the even 32768, one past Integer's range. NaN is overflow as well.
  for (const double value : {40000.0, 32767.5, -32768.6, -40000.0, std::nan("")}) {
    EXPECT_EQ(errorNumberOf([&] { Vb::cInt(value); }), Vb::ErrOverflow) << value;
  }
}

TEST(CIntTest, ConvertsVariants) {
  EXPECT_EQ(Vb::cInt(QVariant(QStringLiteral(" 12 "))), 12);
  // Commas are dropped and 1234.5 goes to the even 1234. "&HFFFF" wraps to -1 by the 16-bit rule.
  EXPECT_EQ(Vb::cInt(QVariant(QStringLiteral("1,234.5"))), 1234);
  EXPECT_EQ(Vb::cInt(QVariant(QStringLiteral("&HFFFF"))), -1);
  // True converts to -1, and Empty to 0.
  EXPECT_EQ(Vb::cInt(QVariant(true)), -1);
  EXPECT_EQ(Vb::cInt(QVariant()), 0);
  // Halves go to even here too: 6.5 gives 6 and -7.5 gives -8.
  EXPECT_EQ(Vb::cInt(QVariant::fromValue(Vb::Decimal::fromDouble(6.5))), 6);
  EXPECT_EQ(Vb::cInt(QVariant::fromValue(Vb::Currency::fromDouble(-7.5))), -8);
}

TEST(CIntTest, TextThatIsNotNumericIsTypeMismatchAndNullIsInvalidUse) {
  for (const char* text : {"", "abc", "12a", "1.2.3", "--1"}) {
    EXPECT_EQ(errorNumberOf([&] { Vb::cInt(QVariant(QString::fromUtf8(text))); }), Vb::ErrTypeMismatch) << text;
  }
  EXPECT_EQ(errorNumberOf([] { Vb::cInt(Vb::null()); }), Vb::ErrInvalidUseOfNull);
  // Numeric text out of range is overflow, not type mismatch.
  EXPECT_EQ(errorNumberOf([] { Vb::cInt(QVariant(QStringLiteral("40000"))); }), Vb::ErrOverflow);
}

TEST(CLngTest, RoundsHalvesToEvenWithinThirtyTwoBits) {
  EXPECT_EQ(Vb::cLng(2147483647.4), 2147483647);
  EXPECT_EQ(Vb::cLng(-2147483648.5), std::numeric_limits<qint32>::min());
  // 40000.5 goes to the even 40000 and 40001.5 to 40002, both within 32 bits.
  EXPECT_EQ(Vb::cLng(40000.5), 40000);
  EXPECT_EQ(Vb::cLng(40001.5), 40002);
  // Full-width digits are read after width folding.
  EXPECT_EQ(Vb::cLng(QVariant(QStringLiteral("１２３"))), 123);
  EXPECT_EQ(errorNumberOf([] { Vb::cLng(2147483647.5); }), Vb::ErrOverflow);
  EXPECT_EQ(errorNumberOf([] { Vb::cLng(-2147483649.0); }), Vb::ErrOverflow);
  EXPECT_EQ(errorNumberOf([] { Vb::cLng(QVariant(QStringLiteral("1e10"))); }), Vb::ErrOverflow);
}

TEST(IsNumericTest, FollowsTheRunTimeRules) {
  const struct {
    const char* text;
    bool numeric;
  } cases[] = {{" 12 ", true},    {"1,234", true},  {"&H1F", true},   {"&h1f", true},  {"&O17", true},
               {"&17", true},     {"", false},      {" ", false},     {"-1.5", true},  {"+1.5", true},
               {".5", true},      {"5.", true},     {"1e3", true},    {"1.5E-3", true}, {"1e", false},
               {"1.2.3", false},  {"12a", false},   {"a12", false},   {"-", false},    {".", false},
               {"&H", false},     {"&HG", false},   {"1 2", false},   {"\t7\t", true}, {"１２３", true},
               {"－１．５", true}, {"1,234.5", true}, {"1.234,5", false}, {"&H1FFFFFFFF", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Vb::isNumeric(QVariant(QString::fromUtf8(c.text))), c.numeric) << c.text;
  }
}

TEST(IsNumericTest, OfValues) {
  // Empty counts as numeric and Null does not; a date value is not numeric.
  EXPECT_TRUE(Vb::isNumeric(QVariant()));
  EXPECT_FALSE(Vb::isNumeric(Vb::null()));
  EXPECT_TRUE(Vb::isNumeric(QVariant(3)));
  EXPECT_TRUE(Vb::isNumeric(QVariant(2.5)));
  EXPECT_TRUE(Vb::isNumeric(QVariant(true)));
  EXPECT_FALSE(Vb::isNumeric(QVariant(QDate(2000, 1, 1))));
  EXPECT_TRUE(Vb::isNumeric(QVariant::fromValue(Vb::Decimal(5))));
}

TEST(ValTest, ReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"123abc", 123},   {" 1 2 3", 123},  {"1,234", 1},    {"-1.5e2x", -150}, {"&HFF", 255},
               {"&HFFFF", -1},    {"&O17", 15},     {"", 0},         {"abc", 0},        {".5", 0.5},
               {"1.2.3", 1.2},    {"1e", 1},        {"--1", 0},      {"\t\n42", 42},    {"１２", 12},
               {"1D2", 100},      {"+7", 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Vb::val(QString::fromUtf8(c.text)), c.value) << c.text;
  // 1e400 is past the double range, so the conversion throws overflow instead of giving infinity.
  EXPECT_EQ(errorNumberOf([] { Vb::val(QStringLiteral("1e400")); }), Vb::ErrOverflow);
}

TEST(CStrTest, WritesDoublesAsTheRunTime) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.1 + 0.2, "0.3"},
               {1e16, "1E+16"},
               {123456789012345678.0, "1.23456789012346E+17"},
               {1e15, "1E+15"},
               {123456789012345.0, "123456789012345"},
               {0.5, "0.5"},
               {-0.5, "-0.5"},
               {0.0, "0"},
               {-0.0, "0"},
               {100.0, "100"},
               {1.0 / 3.0, "0.333333333333333"},
               {0.0001, "0.0001"},
               {0.00001, "1E-05"},
               {1.5e-7, "1.5E-07"},
               {-1234.5, "-1234.5"},
               {1e100, "1E+100"}};
  for (const auto& c : cases) EXPECT_EQ(Vb::cStr(c.value), QString::fromLatin1(c.text)) << c.text;
}

// The C library's %.15G (%.7G for a single) is the reference: amounts and their products and quotients as
// reports compute them, halves that round to even, values whose last digits round up through nines, powers of
// ten around both ends of the fixed form, and arbitrary bit patterns.
TEST(CStrTest, DoublesAndSinglesAreTheirGeneralFormOfFifteenAndSevenDigits) {
  std::vector<double> values;
  for (int i = 1; i <= 20000; ++i) {
    // Each i adds six values of the kinds reports compute: amounts with tax, quotients, cents,
    // large values with a half, and values just under 1.
    values.insert(values.end(), {i * 1.1, i / 7.0, i * 0.05 * 1.08, -i * 0.01, i * 1e10 + 0.5, 1.0 - i * 1e-17});
  }
  for (int e = -20; e <= 20; ++e) {
    // The mantissas around 9.99999999999999 round up through nines at 15 digits, changing the
    // power of ten.
    for (const double m : {1.0, 1.5, 9.99999999999999, 9.999999999999995, 9.999999999999999, 123456789012345.0,
                           1234567890123456.0, 0.1234567890123455}) {
      values.push_back(m * std::pow(10.0, e));
    }
  }
  // The fixed seed gives the same values on every run.
  std::mt19937_64 random(33);
  while (values.size() < 200000) {
    const std::uint64_t bits = random();
    double value = 0;
    // The random bits are read as a double of any size; infinities and NaNs are skipped.
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    // Also a value of the usual size, with arbitrary low bits.
    values.push_back(std::ldexp(double(bits >> 11), -int(bits % 80)));
  }
  int wrong = 0;
  const auto check = [&wrong](const QVariant& value, double asDouble, const char* format) {
    // Zero is skipped because %.15G writes negative zero as "-0", while CStr writes "0".
    if (asDouble == 0.0) return;
    std::array<char, 64> reference{};
    std::snprintf(reference.data(), reference.size(), format, asDouble);
    const std::string text = Vb::cStr(value).toStdString();
    // Every mismatch is counted, but only the first five are reported.
    if (text != reference.data() && ++wrong <= 5) ADD_FAILURE() << reference.data() << " written as " << text;
  };
  for (const double value : values) {
    check(QVariant(value), value, "%.15G");
    const auto single = static_cast<float>(value);
    // A double too large for a float becomes infinite and is skipped; floats are compared with
    // %.7G.
    if (std::isfinite(single)) check(QVariant(single), static_cast<double>(single), "%.7G");
  }
  EXPECT_EQ(wrong, 0);
}

// The text written into a buffer is CStr's, whatever the buffer held; a copy of the earlier text keeps it.
TEST(CStrTest, WritesIntoATextsBufferAsCStrWrites) {
  // The text starts longer than any written number, so each write must also shorten it.
  QString text = QStringLiteral("a longer text than any number's");
  const QString before = text;
  for (const double value : {0.0, -0.0, 0.5, -1234.5, 1.0 / 3.0, 1e15, 1e-5, 123456789012345678.0, 1e100,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
    Vb::setCStr(text, value);
    EXPECT_EQ(text, Vb::cStr(value)) << value;
  }
  EXPECT_EQ(before, QStringLiteral("a longer text than any number's"));
  const struct {
    qint64 value;
    const char* text;
  } integers[] = {{0, "0"},
                  {-1, "-1"},
                  {42, "42"},
                  {std::numeric_limits<qint64>::max(), "9223372036854775807"},
                  {std::numeric_limits<qint64>::min(), "-9223372036854775808"}};
  for (const auto& c : integers) {
    Vb::setCStr(text, c.value);
    EXPECT_EQ(text, QString::fromLatin1(c.text));
  }
}

TEST(CStrTest, WritesOtherValues) {
  // Empty gives empty text. Dates use year/month/day with zero-padded month and day. In a date and
  // time the hour has no leading zero, as "9:05:07" shows.
  EXPECT_EQ(Vb::cStr(QVariant()), QString());
  EXPECT_EQ(Vb::cStr(QVariant(QStringLiteral("abc"))), QStringLiteral("abc"));
  EXPECT_EQ(Vb::cStr(QVariant(42)), QStringLiteral("42"));
  EXPECT_EQ(Vb::cStr(QVariant(2.5f)), QStringLiteral("2.5"));
  EXPECT_EQ(Vb::cStr(QVariant(true)), QStringLiteral("True"));
  EXPECT_EQ(Vb::cStr(QVariant(QDate(2000, 3, 5))), QStringLiteral("2000/03/05"));
  EXPECT_EQ(Vb::cStr(QVariant(QDateTime(QDate(2000, 3, 5), QTime(9, 5, 7)))), QStringLiteral("2000/03/05 9:05:07"));
  EXPECT_EQ(Vb::cStr(QVariant(QTime(13, 0))), QStringLiteral("13:00:00"));
  EXPECT_EQ(Vb::cStr(QVariant::fromValue(Vb::Decimal::fromDouble(1.25))), QStringLiteral("1.25"));
  // Null gives invalid use of null, not empty text.
  EXPECT_EQ(errorNumberOf([] { Vb::cStr(Vb::null()); }), Vb::ErrInvalidUseOfNull);
}

TEST(StrTest, PutsABlankBeforeANumberThatIsNotNegative) {
  // Zero gets the blank too, since it is not negative.
  EXPECT_EQ(Vb::str(12), QStringLiteral(" 12"));
  EXPECT_EQ(Vb::str(0), QStringLiteral(" 0"));
  EXPECT_EQ(Vb::str(-1.5), QStringLiteral("-1.5"));
}

TEST(CDblTest, ConvertsNumbersTextsAndDates) {
  EXPECT_DOUBLE_EQ(Vb::cDbl(QVariant(QStringLiteral(" -1,234.5 "))), -1234.5);
  // 2000-01-01 is 36526 days after 1899-12-30, and 18:00 is 0.75 of a day.
  EXPECT_DOUBLE_EQ(Vb::cDbl(QVariant(QDate(2000, 1, 1))), 36526.0);
  EXPECT_DOUBLE_EQ(Vb::cDbl(QVariant(QDateTime(QDate(1899, 12, 30), QTime(18, 0)))), 0.75);
  EXPECT_DOUBLE_EQ(Vb::cDbl(QVariant(false)), 0.0);
  // CDbl does not read date text, so "2000/01/01" is a type mismatch.
  EXPECT_EQ(errorNumberOf([] { Vb::cDbl(QVariant(QStringLiteral("2000/01/01"))); }), Vb::ErrTypeMismatch);
}

TEST(DateSerialTest, CountsDaysFromDayZero) {
  const struct {
    QDateTime dateTime;
    double serial;
  } cases[] = {{QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
               {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
               {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
               {QDateTime(QDate(9999, 12, 31), QTime(0, 0)), 2958465.0},
               {QDateTime(QDate(100, 1, 1), QTime(0, 0)), -657434.0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Vb::dateSerial(c.dateTime), c.serial);
    EXPECT_EQ(Vb::fromDateSerial(c.serial), c.dateTime) << c.serial;
  }
  // 9999-12-31 (2958465) and 100-01-01 (-657434) are the ends of the range; one day beyond either
  // gives no date.
  EXPECT_FALSE(Vb::fromDateSerial(2958466.0).has_value());
  EXPECT_FALSE(Vb::fromDateSerial(-657435.0).has_value());
}

TEST(IsDateTest, ReadsTheDateForms) {
  const struct {
    const char* text;
    bool date;
  } cases[] = {{"2000/03/05", true},  {"2000/3/5", true},         {"2000-03-05", true},   {"2000/02/30", false},
               {"2000/13/01", false}, {"2000/03/05 09:05:07", true}, {"2000/03/05 25:00", false},
               {"12:30", true},       {"12:30:15", true},         {"24:00", false},       {"2000年3月5日", true},
               {"2000/03", true},     {"20000305", false},        {"", false},            {"abc", false},
               {" 2000/03/05 ", true}, {"2000/03-05", false}};
  for (const auto& c : cases) EXPECT_EQ(Vb::isDate(QVariant(QString::fromUtf8(c.text))), c.date) << c.text;
  EXPECT_TRUE(Vb::isDate(QVariant(QDate(2000, 1, 1))));
  EXPECT_FALSE(Vb::isDate(QVariant(QDate())));
  // A number is not a date, though CDbl converts dates to numbers.
  EXPECT_FALSE(Vb::isDate(QVariant(36526)));
}

TEST(ParseDateTest, GivesTheDateAndTime) {
  EXPECT_EQ(Vb::parseDate(QVariant(QStringLiteral("2000/3/5 9:05"))),
            QDateTime(QDate(2000, 3, 5), QTime(9, 5)));
  // A time alone falls on day zero, 1899-12-30.
  EXPECT_EQ(Vb::parseDate(QVariant(QStringLiteral("9:05:07"))), QDateTime(QDate(1899, 12, 30), QTime(9, 5, 7)));
  // A two-digit year 99 reads as 1999, and 05 as 2005.
  EXPECT_EQ(Vb::parseDate(QVariant(QStringLiteral("99/12/31"))), QDateTime(QDate(1999, 12, 31), QTime(0, 0)));
  EXPECT_EQ(Vb::parseDate(QVariant(QStringLiteral("05/1/2"))), QDateTime(QDate(2005, 1, 2), QTime(0, 0)));
}

}  // namespace
