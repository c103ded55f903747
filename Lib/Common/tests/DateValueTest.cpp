/*
 * Tests the date check of Common::DateFunction and the rounding of Common::ValueSet::Fix_Val.
 * CheckYMD reads the text given to setChkYMD and sets the weekday read back through Yobi.
 * ScriptedMessageService and EventLogCapture collect any boxes and log records, which shows
 * whether a refused input is reported or refused silently. The Fix_Val cases check four things:
 * the decimal result, that the caller's variant is replaced by that decimal, what happens to
 * inputs that are not numbers, and which errors come from a decimal count out of range.
 */
#include "Common/DateFunction.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "Common/ValueSet.h"
#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The cases test the edges. 1900-12-31 and 2101-01-01 are refused while 1901-01-01 and 2100-12-31
// pass. 2004 and 2000 are leap years but 2003 and 2100 are not. Seven and nine characters are
// refused, as are month 13, day 00 and April 31.
TEST(CheckYMD, AcceptsRealDatesFrom1901To2100AndGivesTheWeekday) {
  ScriptedMessageService boxes;
  struct Case {
    const char* ymd;
    bool valid;
    // The weekday is set only when the date passes, so the "-" set beforehand shows that a refused
    // date leaves it alone.
    const char* yobi;  // after the call; "-" is the value set before it
  };
  const Case cases[] = {
      {"20040229", true, "日"},  {"20030229", false, "-"}, {"19001231", false, "-"}, {"21010101", false, "-"},
      {"1901011", false, "-"},   {"20041301", false, "-"}, {"20040000", false, "-"}, {"20040431", false, "-"},
      {"19010101", true, "火"},  {"21001231", true, "金"}, {"20000229", true, "火"}, {"21000229", false, "-"},
      {"202401011", false, "-"},
  };
  for (const Case& c : cases) {
    Common::DateFunction date;
    date.setYobi(QStringLiteral("-"));
    date.setChkYMD(QString::fromLatin1(c.ymd));
    EXPECT_EQ(date.CheckYMD(), c.valid) << c.ymd;
    EXPECT_EQ(date.Yobi(), QString::fromUtf8(c.yobi)) << c.ymd;
  }
  // An impossible date made of digits is refused without a box.
  EXPECT_TRUE(boxes.messages().isEmpty());
}

// Letters are handled differently from an impossible date: they raise runtime error 13. That gives
// one type 1 record naming CheckYMD, a box with the same number, and an empty weekday.
TEST(CheckYMD, LettersInADatePartAreReported) {
  EventLogCapture log;
  ScriptedMessageService boxes;
  Common::DateFunction date;
  date.setChkYMD(QStringLiteral("2004ab01"));
  EXPECT_FALSE(date.CheckYMD());
  EXPECT_EQ(date.Yobi(), QString());
  ASSERT_EQ(log.entries().size(), 1);
  EXPECT_EQ(log.entries().first().type, 1);
  EXPECT_TRUE(log.texts().first().endsWith(QStringLiteral("] ComnFunction CheckYMD(13 : 型が一致しません。)")));
  EXPECT_EQ(boxes.lastMessage().text, QStringLiteral("実行時エラー：13\r\n\r\n型が一致しません。"));
}

// Results are compared as the exact text of the Vb::Decimal, never as doubles.
QString decimalText(const QVariant& value) { return value.value<Vb::Decimal>().toString(); }

TEST(FixVal, RoundsInDecimalArithmeticByKubun) {
  struct Case {
    double org;
    std::optional<qint16> kubun;
    std::optional<qint16> keta;
    const char* result;
  };
  // By these cases, kubun 1 rounds toward plus infinity (1.231 to 1.24, -1.25 to -1.2). Kubun 2
  // rounds toward minus infinity (1.235 to 1.23, -1.25 to -1.3). Kubun 3, a missing kubun and 9
  // round halves upward. A missing keta means 0 (1.5 to 2). 1.005 giving 1.01 shows decimal rather
  // than binary arithmetic.
  const Case cases[] = {
      {1.231, 1, 2, "1.24"},        {1.2301, 1, 2, "1.23"}, {1.2399, 1, 2, "1.24"}, {1.235, 2, 2, "1.23"},
      {1.235, 3, 2, "1.24"},        {1.235, {}, 2, "1.24"}, {1.5, {}, {}, "2"},     {-1.25, 2, 1, "-1.3"},
      {-1.25, 3, 1, "-1.2"},        {-1.25, 1, 1, "-1.2"},  {2.5, 9, 0, "3"},       {0.1, 2, 9, "0.1"},
      {123456.789, 1, 0, "123457"}, {1.005, 3, 2, "1.01"},
  };
  const Common::ValueSet values;
  for (const Case& c : cases) {
    QVariant org(c.org);
    // Fix_Val takes the caller's variant by reference and may rewrite it.
    const QVariant result = values.Fix_Val(org, c.kubun, c.keta);
    EXPECT_EQ(result.typeId(), qMetaTypeId<Vb::Decimal>());
    EXPECT_EQ(decimalText(result), QString::fromLatin1(c.result)) << c.org;
    // The caller's variable now holds the decimal of its value, and can be rounded again.
    EXPECT_EQ(org.typeId(), qMetaTypeId<Vb::Decimal>());
    // Rounding the already-rounded decimal again gives the same text.
    EXPECT_EQ(decimalText(values.Fix_Val(org, c.kubun, c.keta)), QString::fromLatin1(c.result)) << c.org;
  }
}

// Even the numeric text "1.5" counts as no number here, just like an empty, boolean or date value:
// each gives a Short 0 and the argument is left as it was.
TEST(FixVal, WhatIsNoNumberGivesIntegerZeroAndStaysAsItWas) {
  const Common::ValueSet values;
  for (QVariant org : {QVariant(QStringLiteral("1.5")), QVariant(), QVariant(true), QVariant(QDate(2004, 1, 1))}) {
    const QVariant before = org;
    const QVariant result = values.Fix_Val(org, 1, 1);
    EXPECT_EQ(result.typeId(), QMetaType::Short);
    EXPECT_EQ(result.toInt(), 0);
    EXPECT_EQ(org, before);
  }
}

// Keta -1 raises the division-by-zero error and keta 10 raises overflow. If either call returns
// normally, the test fails.
TEST(FixVal, DecimalsOutsideZeroToNineFail) {
  const Common::ValueSet values;
  QVariant org(1.5);
  try {
    values.Fix_Val(org, 3, -1);
    ADD_FAILURE() << "Keta -1 returned";
  } catch (const Vb::VbError& error) {
    EXPECT_EQ(error.number(), Vb::ErrDivisionByZero);
  }
  try {
    values.Fix_Val(org, 3, 10);
    ADD_FAILURE() << "Keta 10 returned";
  } catch (const Vb::VbError& error) {
    EXPECT_EQ(error.number(), Vb::ErrOverflow);
  }
}

}  // namespace
