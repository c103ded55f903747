/*
 * Tests the title, header and footer helpers: place-holder replacement in header and footer texts,
 * the output date and time for each kind, the count of title and header lines, whether any footer
 * exists, and the horizontal placement of text items measured on QPainter surfaces. The date and
 * time tests set gvarOutDate and a kind, call subOutDateSet or subOutTimeSet, and read the string
 * left in gstrOutDate or gstrOutTime. fncHeadFootReplace puts those strings in place of its date
 * and time place-holders.
 */
#include "ReportEngine/HeadFoot.h"

#include "TestSupport/VbErrorNumber.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace HeadFootTest {

using namespace mod_Func_Sub;

TEST(HeadFootTest, ReplacesThePlaceHolders) {
  struct Case {
    QString text;
    qint32 count, page;
    QString expected;
  };
  // The page number is padded to the length of the formatted page count, separators included: page
  // 7 of 120 becomes "  7", and page 7 of 1,234 is padded to five characters. Place-holders are
  // matched only in upper case, and an empty text stays empty.
  const std::vector<Case> cases = {
      {QStringLiteral("&[PAGE_NO]/&[TOTAL_PAGE]"), 120, 7, QStringLiteral("  7/120")},
      {QStringLiteral("&[PAGE_NO]/&[TOTAL_PAGE]"), 1234, 1234, QStringLiteral("1,234/1,234")},
      {QStringLiteral("&[PAGE_NO]/&[TOTAL_PAGE]"), 1234, 7, QStringLiteral("    7/1,234")},
      {QStringLiteral("&[PAGE_NO]-&[PAGE_NO]"), 10, 3, QStringLiteral(" 3- 3")},
      // A page number longer than the page count keeps its last characters.
      {QStringLiteral("&[PAGE_NO]"), 9, 1234, QStringLiteral("4")},
      {QStringLiteral("&[page_no] &[Total_Page]"), 10, 3, QStringLiteral("&[page_no] &[Total_Page]")},
      {QStringLiteral("出力日 &[OUT_DATE] &[OUT_TIME]"), 1, 1, QStringLiteral("出力日 2000/03/05 09:05")},
      {QString(), 1, 1, QString()},
  };
  PreviewValues pv;
  pv.gstrOutDate = QStringLiteral("2000/03/05");
  pv.gstrOutTime = QStringLiteral("09:05");
  for (const Case& c : cases)
    EXPECT_EQ(fncHeadFootReplace(pv, c.text, c.count, c.page), c.expected) << c.text.toStdString();
}

TEST(HeadFootTest, OutputDateByKind) {
  struct Case {
    QDate date;
    qint16 kind;
    QString expected;
  };
  // Kind 0 gives slashes and kind 1 gives year, month and day signs. Kind 2 gives the era year,
  // with one-digit numbers padded by a blank; the cases cover both sides of each era change. An
  // unknown kind clears the earlier text.
  const std::vector<Case> cases = {
      {QDate(2000, 3, 5), 0, QStringLiteral("2000/03/05")},
      {QDate(2000, 3, 5), 1, QStringLiteral("2000年03月05日")},
      {QDate(2000, 3, 5), 2, QStringLiteral("平成12年 3月 5日")},
      {QDate(2000, 11, 15), 2, QStringLiteral("平成12年11月15日")},
      {QDate(1989, 1, 7), 2, QStringLiteral("昭和64年 1月 7日")},
      {QDate(1989, 1, 8), 2, QStringLiteral("平成 1年 1月 8日")},
      {QDate(2019, 4, 30), 2, QStringLiteral("平成31年 4月30日")},
      {QDate(2019, 5, 1), 2, QStringLiteral("令和 1年 5月 1日")},
      {QDate(2000, 3, 5), 3, QString()},
  };
  PreviewValues pv;
  for (const Case& c : cases) {
    pv.gvarOutDate = QDateTime(c.date, QTime(9, 5, 7));
    pv.gintDateKind = c.kind;
    pv.gstrOutDate = QStringLiteral("前回");
    subOutDateSet(pv);
    EXPECT_EQ(pv.gstrOutDate, c.expected) << c.date.toString(Qt::ISODate).toStdString() << " kind " << c.kind;
  }
}

TEST(HeadFootTest, OutputTimeByKind) {
  struct Case {
    QTime time;
    qint16 kind;
    QString expected;
  };
  // As with the date, kinds 1 and 3 pad one-digit numbers with a blank where kinds 0 and 2 use a
  // zero, and kind 4 clears the earlier text.
  const std::vector<Case> cases = {
      {QTime(9, 5, 7), 0, QStringLiteral("09:05:07")},
      {QTime(9, 5, 7), 1, QStringLiteral(" 9時 5分 7秒")},
      {QTime(9, 5, 7), 2, QStringLiteral("09:05")},
      {QTime(9, 5, 7), 3, QStringLiteral(" 9時 5分")},
      {QTime(9, 5, 7), 4, QString()},
      {QTime(23, 59, 10), 1, QStringLiteral("23時59分10秒")},
      {QTime(0, 0, 0), 1, QStringLiteral(" 0時 0分 0秒")},
      {QTime(0, 0, 0), 0, QStringLiteral("00:00:00")},
  };
  PreviewValues pv;
  for (const Case& c : cases) {
    pv.gvarOutDate = QDateTime(QDate(2000, 3, 5), c.time);
    pv.gintTimeKind = c.kind;
    pv.gstrOutTime = QStringLiteral("前回");
    subOutTimeSet(pv);
    EXPECT_EQ(pv.gstrOutTime, c.expected) << c.time.toString().toStdString() << " kind " << c.kind;
  }
}

TEST(HeadFootTest, LinesOfTitleAndHeader) {
  struct Case {
    qint16 titleFont;
    float fontSize;
    QString head;
    qint16 expected;
  };
  // The title takes title font over body size, rounded up, so 12 over 10 gives 2 lines. A title
  // font of 0 still counts one line, and a header text that is not blank adds one more.
  const std::vector<Case> cases = {
      {12, 10, {}, 2}, {10, 10, {}, 1}, {0, 10, {}, 1}, {21, 10.5F, {}, 2}, {23, 10.5F, {}, 3},
      // Rounding up looks at the first dropped digit only: 22 / 10.5 is 2.095.
      {22, 10.5F, {}, 2}, {10, 10, QStringLiteral("   "), 1},
      // Only the half-width blank is trimmed.
      {10, 10, QStringLiteral("　"), 2}, {12, 10, QStringLiteral("作成"), 3},
  };
  PreviewValues pv;
  for (const Case& c : cases) {
    pv.gintTitleFont = c.titleFont;
    pv.gsngFontSize = c.fontSize;
    pv.gstrHeadR = c.head;
    EXPECT_EQ(fncHeadLineCnt(pv), c.expected) << c.titleFont << " on " << c.fontSize;
  }
  // A zero body size is expected to raise division by zero rather than give a count.
  pv.gsngFontSize = 0;
  EXPECT_EQ(errorNumberOf([&] { fncHeadLineCnt(pv); }), Vb::ErrDivisionByZero);
}

TEST(HeadFootTest, AFooterExistsWhenAnyFooterTextIsNotBlank) {
  PreviewValues pv;
  // Half-width blanks do not make a footer, while a full-width blank does.
  EXPECT_EQ(fncFootExist(pv), 0);
  pv.gstrFootL = QStringLiteral("  ");
  EXPECT_EQ(fncFootExist(pv), 0);
  pv.gstrFootC = QStringLiteral("&[PAGE_NO]");
  EXPECT_EQ(fncFootExist(pv), 1);
  pv.gstrFootC.clear();
  pv.gstrFootR = QStringLiteral("　");
  EXPECT_EQ(fncFootExist(pv), 1);
}

// A surface of 600 dots to the inch in IPAGothic, whose half-width characters are half an em wide.
class Surface {
 public:
  // 600 dots to the inch, given in dots per metre, so that the painter's font metrics measure text
  // at that resolution; the 200-dot image is only a paint target.
  explicit Surface(double points) : m_image(200, 200, QImage::Format_RGB32) {
    m_image.setDotsPerMeterX(qRound(600 / 0.0254));
    m_image.setDotsPerMeterY(qRound(600 / 0.0254));
    m_painter.begin(&m_image);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(points);
    m_painter.setFont(font);
  }
  QPainter* painter() { return &m_painter; }

 private:
  QImage m_image;
  QPainter m_painter;
};

// A text item with only the alignment set; the rest keep their defaults.
typTextItem item(qint16 align) {
  typTextItem i;
  i.intAlign = align;
  return i;
}

TEST(HeadFootTest, AlignsTextItemsToTheTable) {
  Surface printer(10);
  Surface paper(20);
  PreviewValues pv;
  pv.Printer = printer.painter();
  pv.PicturePapar = paper.painter();
  pv.gsngCharPerInch = 11;
  pv.gcurRightEnd = Vb::Currency::fromRaw(80 * Vb::Currency::Scale);
  // Four half-width characters of 10 points are 20 points, 20/72 inch: 3.06 cells; twice that at 20 points.
  const QString text = QStringLiteral("ABCD");
  struct Case {
    qint16 align, toPreview;
    QString text;
    qint16 expected;
  };
  // Right-aligned, 80 minus 3.06 cells gives a start of 77; on the 20 pt paper 80 minus 6.11 gives
  // 74. Two full-width characters measure the same as four half-width ones. Centred, the start is
  // 38 on the printer and 37 on the paper. Left alignment always gives -1, align 3 gives 0 and an
  // empty text 80. 110 half-width characters are about 84 cells, so they start at -4.
  const std::vector<Case> cases = {
      {0, 0, text, 77},           {0, 0, QStringLiteral("売上"), 77}, {0, 1, text, 74},
      {2, 0, text, 38},           {2, 1, text, 37},                  {1, 0, text, -1},
      {3, 0, text, 0},            {0, 0, QString(), 80},
      // A right-aligned text wider than the table starts left of its first cell.
      {0, 0, QString(110, u'A'), -4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fncAlignPosX(pv, item(c.align), c.text, c.toPreview), c.expected)
        << "align " << c.align << " preview " << c.toPreview << " " << c.text.toStdString();
}

TEST(HeadFootTest, AligningWithoutASurfaceRaisesAnError) {
  PreviewValues pv;
  // Right alignment measures the text and fails with no painter set; left alignment returns -1
  // without measuring.
  EXPECT_EQ(errorNumberOf([&] { fncAlignPosX(pv, item(0), QStringLiteral("A"), 0); }), Vb::ErrObjectNotSet);
  EXPECT_EQ(fncAlignPosX(pv, item(1), QStringLiteral("A"), 0), -1);
}

// The texts of a title, header or footer line on a narrow report (a table of 30 cells on a page of 70) stay on
// the paper and apart: a 52-character title starts on the paper and is cut at its width, a long right footer
// moves right of the page number and is cut there, short texts keep their places.
TEST(HeadFootTest, LineTextsStayOnThePaperAndApart) {
  Surface printer(10);
  PreviewValues pv;
  pv.Printer = printer.painter();
  pv.gsngCharPerInch = 11;
  pv.gcurLeftMgn = Vb::Currency::fromRaw(5 * Vb::Currency::Scale);
  pv.gcurRightEnd = Vb::Currency::fromRaw(30 * Vb::Currency::Scale);
  pv.gintPageCols = 70;
  typTextItem left = item(1);
  typTextItem centre = item(2);
  typTextItem right = item(0);
  struct Case {
    const char* what;
    std::vector<std::pair<const typTextItem*, QString>> texts;
    std::vector<std::pair<qint16, double>> expected;  // start cell and end of each text
  };
  const QString title = QString(52, QChar(u'売'));
  // The title, 52 full-width characters, is wider than the paper, so it starts at -1 and is cut at
  // cell 70. The 40-character footer starts at 19, after the page number ends at 18. The short
  // texts keep separate places within the 70 cells.
  const std::vector<Case> cases = {
      {"long title", {{&centre, title}}, {{-1, 70}}},
      {"long right footer",
       {{&centre, QStringLiteral(" 1 / 1")}, {&right, QString(40, u'R')}},
       {{13, 18}, {19, 70}}},
      {"short texts",
       {{&left, QStringLiteral("ABC")}, {&centre, QStringLiteral(" 1 / 1")}, {&right, QStringLiteral("R")}},
       {{-1, 12}, {13, 28}, {29, 70}}},
  };
  for (const Case& c : cases) {
    // One placed text for each text given and in the same order, each with its start cell and the
    // end at which it is cut.
    const std::vector<LineText> placed = placeLineTexts(pv, c.texts, 0);
    ASSERT_EQ(placed.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].text, c.texts[i].second) << c.what;
      EXPECT_EQ(placed[i].cell, c.expected[i].first) << c.what << " text " << i;
      EXPECT_DOUBLE_EQ(placed[i].clipEnd, c.expected[i].second) << c.what << " text " << i;
    }
  }
}

}  // namespace HeadFootTest
