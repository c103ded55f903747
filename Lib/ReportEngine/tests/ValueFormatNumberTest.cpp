// Number values are rounded by the engine's rounding procedure before they are edited.
#include "ReportEngine/ValueFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace ValueFormatNumberTest {

using namespace mod_Func_Sub;

TEST(ValueFormatNumberTest, NumbersByFormatKindRoundingAndDecimals) {
  struct Case {
    QString value;
    qint16 format;
    qint32 width;
    qint16 decimals;
    qint16 round;
    QString expected;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("1234567"), 2, 7, 0, 3, QStringLiteral("1,234,567")},
      {QStringLiteral("1234567"), 3, 7, 2, 3, QStringLiteral("\\1,234,567.00")},
      {QStringLiteral("1234567"), 1, 9, 0, 3, QStringLiteral("001234567")},
      {QStringLiteral("1234567"), 0, 7, 0, 3, QStringLiteral("1234567")},
      {QStringLiteral("12.3"), 1, 5, 2, 3, QStringLiteral("00012.30")},
      {QStringLiteral("-1234"), 3, 4, 0, 3, QStringLiteral("\\-1,234")},
      {QStringLiteral("0.5"), 0, 1, 0, 0, QStringLiteral("1")},
      // Rounding kinds, in exact decimal.
      {QStringLiteral("1.15"), 0, 1, 2, 1, QStringLiteral("1.15")},
      {QStringLiteral("1.15"), 0, 1, 1, 1, QStringLiteral("1.1")},
      {QStringLiteral("1.25"), 0, 1, 1, 3, QStringLiteral("1.3")},
      {QStringLiteral("-1.25"), 0, 1, 1, 1, QStringLiteral("-1.3")},
      {QStringLiteral("1.21"), 2, 1, 1, 2, QStringLiteral("1.3")},
      {QStringLiteral("1.201"), 2, 1, 1, 2, QStringLiteral("1.2")},
      // Other format kinds show the rounded value in its general form.
      {QStringLiteral("1.256"), 9, 1, 2, 3, QStringLiteral("1.26")},
      {QStringLiteral("1.5"), 9, 1, 2, 3, QStringLiteral("1.5")},
      // Full-width digits and text are left as they are.
      {QStringLiteral("１２３"), 2, 3, 0, 3, QStringLiteral("１２３")},
      {QStringLiteral("abc"), 2, 3, 0, 3, QStringLiteral("abc")},
      {QString(), 2, 3, 0, 3, QString()},
  };
  PreviewValues pv;
  for (const Case& c : cases) {
    typColInfo column;
    column.intKind = 1;
    column.intFormat = c.format;
    column.lngWidth = c.width;
    column.intDecimal = c.decimals;
    column.intRound = c.round;
    QString text = c.value;
    subDataFormat(pv, text, column);
    EXPECT_EQ(text, c.expected) << c.value.toStdString() << " format " << c.format << " decimals " << c.decimals
                                << " rounding " << c.round;
  }
}

TEST(ValueFormatNumberTest, EditedAndCutToTheColumnsRoom) {
  PreviewValues pv;
  typColInfo column;
  column.intKind = 1;
  column.intFormat = 3;
  column.lngWidth = 7;
  column.intMaxLenB = 6;
  QString text = QStringLiteral("1234567");
  subDataFormat(pv, text, column);
  subOverChk(pv, text, column);
  EXPECT_EQ(text, QStringLiteral("34,567"));
}

}  // namespace ValueFormatNumberTest
