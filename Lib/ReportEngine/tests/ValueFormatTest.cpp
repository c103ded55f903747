#include "ReportEngine/ValueFormat.h"

#include "TestSupport/EventLogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace ValueFormatTest {

using namespace mod_Func_Sub;

typColInfo column(qint16 kind, qint16 format = 0, qint16 maxLenB = 0) {
  typColInfo c;
  c.intKind = kind;
  c.intFormat = format;
  c.intMaxLenB = maxLenB;
  return c;
}

struct FormatCase {
  qint16 kind;
  qint16 format;
  QString value;
  QString expected;
};

void expectFormats(const std::vector<FormatCase>& cases) {
  PreviewValues pv;
  for (const FormatCase& c : cases) {
    QString text = c.value;
    subDataFormat(pv, text, column(c.kind, c.format));
    EXPECT_EQ(text, c.expected) << "kind " << c.kind << " format " << c.format << " value "
                                << c.value.toStdString();
  }
}

TEST(ValueFormatTest, MeasuresTextInCodePageBytes) {
  PreviewValues pv;
  const std::vector<std::pair<QString, qint16>> cases = {{QString(), 0},
                                                         {QStringLiteral("abc"), 3},
                                                         {QStringLiteral("ｳﾘｱｹﾞ"), 5},
                                                         {QStringLiteral("売上"), 4},
                                                         {QStringLiteral("A売\\"), 4}};
  for (const auto& [text, bytes] : cases) {
    qint16 length = -1;
    gfncgetstrLenB(pv, text, length);
    EXPECT_EQ(length, bytes) << text.toStdString();
  }
}

TEST(ValueFormatTest, ALengthBeyondAnIntegerIsReported) {
  const EventLogCapture log;
  PreviewValues pv;
  qint16 length = 7;
  gfncgetstrLenB(pv, QString(20000, u'売'), length);
  EXPECT_EQ(length, 7);
  EXPECT_TRUE(log.texts().join(u'\n').contains(u"mod_Func_Sub  gfncgetstrLenB"));
}

TEST(ValueFormatTest, DatesByFormatKind) {
  expectFormats({
      {2, 0, QStringLiteral("20000305"), QStringLiteral("20000305")},
      {2, 1, QStringLiteral("20000305"), QStringLiteral("2000/03/05")},
      {2, 2, QStringLiteral("20000305"), QStringLiteral("2000/03")},
      {2, 3, QStringLiteral("20000305"), QStringLiteral("03/05")},
      {2, 4, QStringLiteral("20000305"), QStringLiteral("平成12年 3月 5日")},
      {2, 5, QStringLiteral("20000305"), QStringLiteral("平成12年 3月")},
      {2, 6, QStringLiteral("20000305"), QStringLiteral(" 3月 5日")},
      {2, 4, QStringLiteral("20001115"), QStringLiteral("平成12年11月15日")},
      {2, 9, QStringLiteral("20000305"), QStringLiteral("20000305")},
      // A value of zero prints nothing in the edited forms, and eight zeros unedited.
      {2, 1, QStringLiteral("00000000"), QString()},
      {2, 4, QStringLiteral("0"), QString()},
      {2, 0, QStringLiteral("00000000"), QStringLiteral("00000000")},
      {2, 0, QStringLiteral("0"), QStringLiteral("00000000")},
      // Fewer digits are zero-filled in front first.
      {2, 0, QStringLiteral("200003"), QStringLiteral("00200003")},
      {2, 1, QStringLiteral("200003"), QStringLiteral("0020/00/03")},
      // No era date for digits that name no day.
      {2, 4, QStringLiteral("20000230"), QStringLiteral("20000230")},
      // Not a date of eight digits, not a number, not single-byte: left as it is.
      {2, 1, QStringLiteral("200003051"), QStringLiteral("200003051")},
      {2, 1, QStringLiteral("2000/3/5"), QStringLiteral("2000/3/5")},
      {2, 1, QStringLiteral("２００００３０５"), QStringLiteral("２００００３０５")},
  });
}

TEST(ValueFormatTest, EraDatesAcrossTheEraBoundaries) {
  expectFormats({
      {2, 4, QStringLiteral("19890107"), QStringLiteral("昭和64年 1月 7日")},
      {2, 4, QStringLiteral("19890108"), QStringLiteral("平成 1年 1月 8日")},
      {2, 4, QStringLiteral("20190430"), QStringLiteral("平成31年 4月30日")},
      {2, 4, QStringLiteral("20190501"), QStringLiteral("令和 1年 5月 1日")},
      {2, 5, QStringLiteral("19890108"), QStringLiteral("平成 1年 1月")},
      {2, 6, QStringLiteral("20190501"), QStringLiteral(" 5月 1日")},
      {3, 5, QStringLiteral("198901"), QStringLiteral("昭和64年 1月")},
      {3, 5, QStringLiteral("201904"), QStringLiteral("平成31年 4月")},
      {3, 5, QStringLiteral("201905"), QStringLiteral("令和 1年 5月")},
  });
}

TEST(ValueFormatTest, YearAndMonthByFormatKind) {
  expectFormats({
      {3, 0, QStringLiteral("200003"), QStringLiteral("200003")},
      {3, 2, QStringLiteral("200003"), QStringLiteral("2000/03")},
      {3, 5, QStringLiteral("200011"), QStringLiteral("平成12年11月")},
      {3, 1, QStringLiteral("200003"), QStringLiteral("200003")},
      {3, 0, QStringLiteral("2003"), QStringLiteral("002003")},
      {3, 2, QStringLiteral("0"), QString()},
      {3, 0, QStringLiteral("0"), QStringLiteral("000000")},
      {3, 5, QStringLiteral("200013"), QStringLiteral("200013")},
      {3, 2, QStringLiteral("2000031"), QStringLiteral("2000031")},
  });
}

TEST(ValueFormatTest, TextIsNeverEdited) {
  expectFormats({{0, 1, QStringLiteral("00123"), QStringLiteral("00123")},
                 {0, 2, QStringLiteral("20000305"), QStringLiteral("20000305")}});
}

TEST(ValueFormatTest, CutsValuesToTheColumnsRoom) {
  struct Case {
    qint16 kind;
    QString value;
    qint16 room;
    QString expected;
  };
  const std::vector<Case> cases = {
      // Numbers keep their last characters.
      {1, QStringLiteral("1234567"), 5, QStringLiteral("34567")},
      {1, QStringLiteral("\\1,234"), 5, QStringLiteral("1,234")},
      {1, QStringLiteral("12345"), 5, QStringLiteral("12345")},
      // Text keeps its first characters, never half a full-width one.
      {0, QStringLiteral("売上高"), 5, QStringLiteral("売上")},
      {0, QStringLiteral("売上高"), 6, QStringLiteral("売上高")},
      {0, QStringLiteral("ab売c"), 3, QStringLiteral("ab")},
      {0, QStringLiteral("ab売c"), 4, QStringLiteral("ab売")},
      {0, QStringLiteral("ｳﾘｱｹﾞﾀﾞｶ"), 4, QStringLiteral("ｳﾘｱｹ")},
      {0, QStringLiteral("abc"), 0, QString()},
      // Dates are never cut.
      {2, QStringLiteral("平成12年 3月 5日"), 5, QStringLiteral("平成12年 3月 5日")},
      {3, QStringLiteral("2000/03"), 5, QStringLiteral("2000/03")},
  };
  PreviewValues pv;
  for (const Case& c : cases) {
    QString text = c.value;
    subOverChk(pv, text, column(c.kind, 0, c.room));
    EXPECT_EQ(text, c.expected) << c.value.toStdString() << " to " << c.room;
  }
}

TEST(ValueFormatTest, ANegativeRoomIsReported) {
  const EventLogCapture log;
  PreviewValues pv;
  QString text = QStringLiteral("売上");
  subOverChk(pv, text, column(0, 0, -1));
  EXPECT_EQ(text, QStringLiteral("売上"));
  EXPECT_TRUE(log.texts().join(u'\n').contains(u"mod_Func_Sub  subOverChk"));
}

TEST(ValueFormatTest, PreviewFontSizeByZoom) {
  struct Case {
    qint16 zoom, size;
    float expected;
  };
  const std::vector<Case> cases = {{100, 10, 9.25F}, {70, 10, 9.0F},   {60, 6, 5.5F},   {70, 6, 4.75F},
                                   {90, 8, 7.0F},    {80, 11, 10.25F}, {120, 12, 11.25F}, {100, 12, 11.5F},
                                   {100, 9, 9.0F},   {70, 14, 14.0F},
                                   // Zooms between or beyond the steps take the nearest step.
                                   {75, 10, 9.5F},   {74, 8, 6.75F},   {200, 12, 11.25F}, {10, 6, 5.5F}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(fncZoomFontSize(c.zoom, c.size), c.expected) << c.zoom << " % " << c.size << " pt";
}

}  // namespace ValueFormatTest
