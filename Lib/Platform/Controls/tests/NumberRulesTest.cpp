/*
 * Checks the number helpers directly, without widgets: which typed texts parseNumber accepts and
 * refuses, and how plainNumber and shownNumber round. It also checks how patternShape counts digit
 * places, and how each SpreadCellType kind converts between typed text, stored text and value.
 */
#include <gtest/gtest.h>

#include "Platform/Controls/NumberRules.h"
#include "Platform/Controls/SpreadCellType.h"

namespace NumberRulesTest {

using namespace Controls;

TEST(NumberRules, ParsesTypedNumbersAndRefusesTheRest) {
  EXPECT_EQ(parseNumber(QStringLiteral("-1,234.5")), -1234.5);
  EXPECT_EQ(parseNumber(QStringLiteral(" 12 ")), 12.0);
  EXPECT_EQ(parseNumber(QStringLiteral(".5")), 0.5);
  EXPECT_EQ(parseNumber(QStringLiteral("+3")), 3.0);
  // 12,34 is refused while -1,234.5 is accepted, and full-width digits and exponents are refused.
  for (const char* bad : {"", " ", ".", "-", "1.2.3", "12,34", "1e3", "abc", "１２"})
    EXPECT_FALSE(parseNumber(QString::fromUtf8(bad))) << bad;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. -0.001 rounds to zero and is shown
// without a minus.
TEST(NumberRules, RoundsHalfAwayFromZeroAndNeverShowsMinusZero) {
  EXPECT_EQ(plainNumber(2.5, 0), QStringLiteral("3"));
  EXPECT_EQ(plainNumber(-2.5, 0), QStringLiteral("-3"));
  EXPECT_EQ(plainNumber(1234.5, 2), QStringLiteral("1234.50"));
  EXPECT_EQ(plainNumber(-0.001, 2), QStringLiteral("0.00"));
  EXPECT_EQ(shownNumber(1234567.891, 2, true), QStringLiteral("1,234,567.89"));
  EXPECT_EQ(shownNumber(-1234, 0, true), QStringLiteral("-1,234"));
}

// The comma sets separators and is not counted as a digit. #,##0 gives 4 integer places, and the
// sections after the first ; add nothing.
TEST(NumberRules, PatternShapeCountsDigitPlaces) {
  const PatternShape a = patternShape(QStringLiteral("######0.00"));
  EXPECT_EQ(a.integerDigits, 7);
  EXPECT_EQ(a.decimals, 2);
  EXPECT_FALSE(a.separators);
  const PatternShape b = patternShape(QStringLiteral("#,##0;;{};0"));
  EXPECT_EQ(b.integerDigits, 4);
  EXPECT_EQ(b.decimals, 0);
  EXPECT_TRUE(b.separators);
}

TEST(SpreadCellType, TextAndValueOfEachKind) {
  const auto number = SpreadCellType::number(-99999, 99999, 2, true);
  EXPECT_EQ(storedFromText(number, QStringLiteral("1,234.567")), QStringLiteral("1234.57"));
  EXPECT_EQ(textOf(number, QStringLiteral("1234.57")), QStringLiteral("1,234.57"));
  EXPECT_EQ(valueOf(number, QStringLiteral("1234.57")), QStringLiteral("1234.57"));
  EXPECT_EQ(storedFromText(number, QStringLiteral("abc")), QString());

  // The item list starts with a tab, so its first item is empty: OR with its trailing space is
  // index 2. OR without the space matches nothing (-1), and empty text matches the empty item (0).
  const auto combo = SpreadCellType::comboBox(QStringLiteral("\tAND\tOR "));
  EXPECT_EQ(combo.items.size(), 3);
  EXPECT_EQ(valueOf(combo, storedFromText(combo, QStringLiteral("OR "))), QStringLiteral("2"));
  EXPECT_EQ(valueOf(combo, storedFromText(combo, QStringLiteral("OR"))), QStringLiteral("-1"));
  EXPECT_EQ(valueOf(combo, storedFromText(combo, QString())), QStringLiteral("0"));
  // Index 3 lies past the three items, so it reads back as -1.
  EXPECT_EQ(valueOf(combo, storedFromValue(combo, QStringLiteral("3"))), QStringLiteral("-1"));

  const auto check = SpreadCellType::checkBox();
  // The check box stores 1 only for the text 1, and reads empty text as 0.
  EXPECT_EQ(textOf(check, storedFromText(check, QStringLiteral("1"))), QStringLiteral("1"));
  EXPECT_EQ(textOf(check, storedFromText(check, QStringLiteral("x"))), QStringLiteral("0"));
  EXPECT_EQ(textOf(check, QString()), QStringLiteral("0"));
}

}  // namespace NumberRulesTest
