/*
 * Checks Vb::format against the VB run-time for numbers, numeric and date texts, variants,
 * Decimal, Currency and dates, and checks the report patterns that numberPattern builds. Numbers
 * and dates are each driven through a table of pattern and expected text.
 */
#include "Platform/Vb/VbFormat.h"

#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct NumberCase {
  double value;
  const char* pattern;
  const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value << " \"" << c.pattern << "\""; }

class FormatNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, WritesAsTheRunTime) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(Vb::format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
      << c.value << " " << c.pattern;
}

// Rounding is half away from zero, so 2.5 gives 3; 2.675 and 1.005, whose doubles lie just below
// the half, still round up. A trailing comma divides by 1000, a doubled backslash is a literal
// backslash, slashes between digit groups are literal, and a negative value in the second section
// loses its minus sign. A double shows 15 significant digits, so the 18-digit value ends in zeros,
// and -0.4 keeps its sign as -0.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatNumberTest,
    ::testing::Values(
        NumberCase{1234567, "#,##0", "1,234,567"}, NumberCase{0, "##,##0", "0"}, NumberCase{0, "#,##0", "0"},
        NumberCase{999, "#,##0", "999"}, NumberCase{1000, "##,##0", "1,000"},
        NumberCase{5, "000", "005"}, NumberCase{1234, "000", "1234"}, NumberCase{7, "0000000", "0000007"},
        NumberCase{-1234.5, "#,##0", "-1,235"}, NumberCase{1234.5, "#,##0", "1,235"},
        NumberCase{2.5, "0", "3"}, NumberCase{-2.5, "0", "-3"}, NumberCase{0.125, "0.00", "0.13"},
        NumberCase{2.675, "0.00", "2.68"}, NumberCase{1.005, "0.00", "1.01"},
        NumberCase{1234567, "#,##0.00", "1,234,567.00"}, NumberCase{-0.5, "#,##0.00", "-0.50"},
        NumberCase{1234.5678, "#0.000", "1234.568"}, NumberCase{1234.5, "#0", "1235"},
        NumberCase{12345.6, "00000.00", "12345.60"}, NumberCase{1.5, "##########0.0000", "1.5000"},
        NumberCase{1234567, "\\\\#,##0", "\\1,234,567"}, NumberCase{20000305, "#0/00/00", "2000/03/05"},
        NumberCase{19991231, "#0/00/00", "1999/12/31"}, NumberCase{0.5, "#.##", ".5"},
        NumberCase{5, "#.##", "5."}, NumberCase{0, "#", ""}, NumberCase{1.5, "0.0#", "1.5"},
        NumberCase{1.25, "0.0#", "1.25"}, NumberCase{0.256, "0%", "26%"}, NumberCase{1.5, ".00", "1.50"},
        NumberCase{-5, "0;(0)", "(5)"}, NumberCase{0, "0;(0);\"ゼロ\"", "ゼロ"}, NumberCase{-5, "0;;", "-5"},
        NumberCase{1234, "0\"円\"", "1234円"}, NumberCase{1e15, "#,##0", "1,000,000,000,000,000"},
        NumberCase{123456789012345678.0, "0", "123456789012346000"}, NumberCase{1234567, "#,##0,", "1,235"},
        NumberCase{-0.4, "0", "-0"}, NumberCase{999.995, "#,##0.00", "1,000.00"}, NumberCase{9.99, "0.0", "10.0"}));

// Text that parses as a number or a date is formatted as one; other text, empty text and an empty
// pattern give the text back unchanged.
TEST(FormatTest, TakesNumericAndDateTexts) {
  EXPECT_EQ(Vb::format(QVariant(QStringLiteral("1234567")), QStringLiteral("#,##0")), QStringLiteral("1,234,567"));
  EXPECT_EQ(Vb::format(QVariant(QStringLiteral(" -12.5 ")), QStringLiteral("0.00")), QStringLiteral("-12.50"));
  EXPECT_EQ(Vb::format(QVariant(QStringLiteral("2000/3/5")), QStringLiteral("yyyy/mm/dd")),
            QStringLiteral("2000/03/05"));
  EXPECT_EQ(Vb::format(QVariant(QStringLiteral("9:05:07")), QStringLiteral("hh:nn:ss")), QStringLiteral("09:05:07"));
  EXPECT_EQ(Vb::format(QVariant(QStringLiteral("abc")), QStringLiteral("#,##0")), QStringLiteral("abc"));
  EXPECT_EQ(Vb::format(QVariant(QStringLiteral("")), QStringLiteral("yyyy/mm/dd")), QString());
  EXPECT_EQ(Vb::format(QVariant(QStringLiteral("12")), QString()), QStringLiteral("12"));
}

// Empty and Null give empty text. A double under a date pattern is a date serial, 36526.5 being
// noon of the first day of 2000, and a date under a number pattern gives its serial back. A
// Decimal keeps digits a double cannot, rounding .125 to .13.
TEST(FormatTest, TakesOtherValues) {
  EXPECT_EQ(Vb::format(QVariant(), QStringLiteral("000")), QString());
  EXPECT_EQ(Vb::format(Vb::null(), QStringLiteral("000")), QString());
  EXPECT_EQ(Vb::format(QVariant(7), QStringLiteral("000")), QStringLiteral("007"));
  EXPECT_EQ(Vb::format(QVariant(Q_INT64_C(1234567890123456789)), QStringLiteral("#,##0")),
            QStringLiteral("1,234,567,890,123,456,789"));
  EXPECT_EQ(Vb::format(QVariant(2.5), QString()), QStringLiteral("2.5"));
  EXPECT_EQ(Vb::format(*Vb::Decimal::fromString(QStringLiteral("12345678901234567890.125")), QStringLiteral("#,##0.00")),
            QStringLiteral("12,345,678,901,234,567,890.13"));
  EXPECT_EQ(Vb::format(QVariant::fromValue(Vb::Decimal::fromDouble(-0.005)), QStringLiteral("0.00")),
            QStringLiteral("-0.01"));
  EXPECT_EQ(Vb::format(Vb::Currency::fromDouble(1234.5), QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
  EXPECT_EQ(Vb::format(QVariant(36526.5), QStringLiteral("yyyy/mm/dd hh:nn")), QStringLiteral("2000/01/01 12:00"));
  EXPECT_EQ(Vb::format(QDate(2000, 1, 1), QStringLiteral("0")), QStringLiteral("36526"));
}

// As a date serial, 20000305 is past the last date and raises Overflow, while the same digits as
// text do not parse as a date and come back unchanged.
TEST(FormatTest, ADateOutOfRangeIsOverflow) {
  try {
    Vb::format(20000305.0, QStringLiteral("yyyy/mm/dd"));
    FAIL() << "no error";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrOverflow);
  }
  EXPECT_EQ(Vb::format(QVariant(QStringLiteral("20000305")), QStringLiteral("yyyy/mm/dd")),
            QStringLiteral("20000305"));
}

struct DateCase {
  const char* pattern;
  const char* text;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.pattern << '"'; }

class FormatDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTest, WritesAsTheRunTime) {
  const QDateTime when(QDate(2000, 3, 5), QTime(9, 5, 7));  // a Sunday
  EXPECT_EQ(Vb::format(when, QString::fromUtf8(GetParam().pattern)), QString::fromUtf8(GetParam().text))
      << GetParam().pattern;
}

// mm after hh or before ss means minutes, so mm:ss gives 05:07, and case does not matter. y is the
// day of the year, 31 + 29 + 5 = 65 in the leap year 2000. aaa and aaaa name the weekday, ggg, gg
// and g write the era in shrinking forms, and ee pads its year to two digits.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatDateTest,
    ::testing::Values(DateCase{"yyyy/mm/dd", "2000/03/05"}, DateCase{"yyyy/mm", "2000/03"},
                      DateCase{"yyyymmdd", "20000305"}, DateCase{"yyyymm", "200003"}, DateCase{"mm/dd", "03/05"},
                      DateCase{"yy/m/d", "00/3/5"}, DateCase{"yyyy年mm月dd日", "2000年03月05日"},
                      DateCase{"hh:nn:ss", "09:05:07"}, DateCase{"HH:MM:SS", "09:05:07"},
                      DateCase{"HH:MM", "09:05"}, DateCase{"h:n:s", "9:5:7"}, DateCase{"mm:ss", "05:07"},
                      DateCase{"yyyy/mm/dd hh:nn:ss", "2000/03/05 09:05:07"}, DateCase{"YYYY/MM/DD", "2000/03/05"},
                      DateCase{"aaa", "日"}, DateCase{"aaaa", "日曜日"}, DateCase{"(aaa)", "(日)"},
                      DateCase{"gggee年mm月dd日", "平成12年03月05日"}, DateCase{"ggge年m月d日", "平成12年3月5日"},
                      DateCase{"gge", "平12"}, DateCase{"ge.mm.dd", "H12.03.05"}, DateCase{"y", "65"},
                      DateCase{"\"day\" d", "day 5"}));

// Unlike eraYearText, the e and ee fields write the first year of an era as 1 or 01, not as 元.
TEST(FormatDateTest, EraYearIsAPlainNumber) {
  EXPECT_EQ(Vb::format(QDate(2019, 5, 1), QStringLiteral("gggee年mm月")), QStringLiteral("令和01年05月"));
  EXPECT_EQ(Vb::format(QDate(2019, 4, 30), QStringLiteral("gggee年mm月")), QStringLiteral("平成31年04月"));
  EXPECT_EQ(Vb::format(QDate(1989, 1, 7), QStringLiteral("ggge")), QStringLiteral("昭和64"));
  EXPECT_EQ(Vb::format(QDate(1989, 1, 8), QStringLiteral("ggge")), QStringLiteral("平成1"));
}

TEST(FormatDateTest, WeekdaysRunSundayToSaturday) {
  const char* const names[] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Vb::format(QDate(2000, 3, 5).addDays(i), QStringLiteral("aaa")), QString::fromUtf8(names[i]));
  }
}

// The first argument is the number of decimal places and the second turns on thousands grouping.
TEST(NumberPatternTest, BuildsTheReportPatterns) {
  EXPECT_EQ(Vb::numberPattern(0, true), QStringLiteral("#,##0"));
  EXPECT_EQ(Vb::numberPattern(2, true), QStringLiteral("#,##0.00"));
  EXPECT_EQ(Vb::numberPattern(0, false), QStringLiteral("#0"));
  EXPECT_EQ(Vb::numberPattern(3, false), QStringLiteral("#0.000"));
  EXPECT_EQ(Vb::format(1234.5, Vb::numberPattern(2, true)), QStringLiteral("1,234.50"));
}

}  // namespace
