/*
 * Checks the column layout: gfncGetFormatDataLen's byte width for each kind and format, then
 * Preview_Proc (plain layout) and PreviewMt_Proc (header-item layout) placing the columns of
 * gtypColInfo on cells and lines, the records per page, the seven page text items, the subtotal
 * lines read from the work database, and how run-time errors are logged. Each fixture test opens
 * the work database and sets 75 lines of 100 cells with 5 bytes to the width unit. setColumns then
 * fills gtypColInfo from index 1, leaving slot 0 empty, and sets gintColCnt before a layout call
 * reads them.
 */
#include "ReportEngine/ColumnLayout.h"

#include "LayoutTestValues.h"
#include "TestSupport/WorkDbFixture.h"

#include "TestSupport/EventLogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ColumnLayoutTest {

using namespace mod_Func_Sub;

class ColumnLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    openWorkDb(pv, work);
    setPageMetrics(pv);
  }

  // Currency keeps a raw integer scaled by Vb::Currency::Scale, so dividing gives whole cells and
  // drops any fraction; a raw value of 2 * Scale gives 2.
  qint64 cells(const Vb::Currency& value) const { return value.raw() / Vb::Currency::Scale; }

  WorkDbFixture work;
  PreviewValues pv;
};

// The expected start or end cell, line, display width and byte width of one column, which
// expectPlacement compares field by field with the caption as the failure text.
struct Placement {
  qint16 posX;
  qint16 lineNo;
  qint16 dispWidth;
  qint16 maxLenB;
};

void expectPlacement(const typColInfo& c, const Placement& p) {
  EXPECT_EQ(c.intPosX, p.posX) << c.strCaption.toStdString();
  EXPECT_EQ(c.intLineNo, p.lineNo) << c.strCaption.toStdString();
  EXPECT_EQ(c.intDispWidth, p.dispWidth) << c.strCaption.toStdString();
  EXPECT_EQ(c.intMaxLenB, p.maxLenB) << c.strCaption.toStdString();
}

TEST(FormatDataLenTest, GivesTheByteWidthOfEachFormat) {
  struct Case {
    qint16 kind, format;
    qint32 width;
    qint16 decimals;
    qint32 expected;  // 77: left as it was
  };
  // Each row is kind, format, width, decimals, expected. Comparing {1, 2, 7, 0, 10} with {1, 2, 7,
  // 2, 13} shows that two decimals add three bytes for that format, and kind 0 keeps its width
  // whatever the format.
  const std::vector<Case> cases = {
      {0, 9, 10, 2, 10},  {1, 0, 5, 0, 6},   {1, 1, 5, 2, 9},   {1, 2, 7, 0, 10},  {1, 2, 7, 2, 13},
      {1, 3, 7, 0, 11},   {1, 3, 7, 2, 14},  {2, 0, 8, 0, 8},   {2, 1, 8, 0, 10},  {2, 2, 8, 0, 7},
      {2, 3, 8, 0, 5},    {2, 4, 8, 0, 16},  {2, 5, 8, 0, 12},  {2, 6, 8, 0, 8},   {3, 0, 6, 0, 6},
      {3, 2, 6, 0, 7},    {3, 5, 6, 0, 12},  {1, 4, 5, 0, 77},  {2, 7, 8, 0, 77},  {3, 1, 6, 0, 77},
      {4, 0, 5, 0, 77}};
  PreviewValues pv;
  for (const Case& c : cases) {
    typColInfo column;
    column.intKind = c.kind;
    column.intFormat = c.format;
    column.lngWidth = c.width;
    column.intDecimal = c.decimals;
    qint32 width = 77;
    gfncGetFormatDataLen(pv, column, width);
    EXPECT_EQ(width, c.expected) << "kind " << c.kind << " format " << c.format << " decimals " << c.decimals;
  }
}

TEST(FormatDataLenTest, AnOverflowIsReportedAndLeavesTheWidth) {
  const EventLogCapture log;
  PreviewValues pv;
  pv.glngStatus = StatusBusy;
  typColInfo column;
  column.intKind = 1;
  column.intFormat = 2;
  // The largest qint32 width cannot take the bytes this format adds. The function is expected to
  // log under its own name, set the status back to idle and leave the output at its preset 77.
  column.lngWidth = 2147483647;
  qint32 width = 77;
  gfncGetFormatDataLen(pv, column, width);
  EXPECT_EQ(width, 77);
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_TRUE(log.texts().join(u'\n').contains(u"mod_Func_Sub  gfncGetFormatDataLen"));
}

TEST_F(ColumnLayoutTest, PlacesColumnsSideBySideAndOnNewLines) {
  setColumns(pv, {{QStringLiteral("担当者"), 0, 10, 1},
                  {QStringLiteral("金額"), 1, 5, 0, 0, 2},
                  {QStringLiteral("備考"), 0, 20, 1, 1},
                  {QStringLiteral("日付"), 2, 8, 0, 0, 4}});
  ASSERT_TRUE(Preview_Proc(pv));
  expectPlacement(pv.gtypColInfo[1], {-1, 1, 9, 10});
  expectPlacement(pv.gtypColInfo[2], {15, 1, 7, 7});
  expectPlacement(pv.gtypColInfo[3], {-1, 2, 16, 20});
  expectPlacement(pv.gtypColInfo[4], {29, 2, 14, 16});
  EXPECT_EQ(cells(pv.gcurRecLines), 2);
  EXPECT_EQ(cells(pv.gcurRightEnd), 29);
  EXPECT_EQ(pv.gintPage1Rows, 35);
  EXPECT_EQ(pv.gintPageRows, 35);
  EXPECT_EQ(pv.gintNoFit, 0);
}

TEST_F(ColumnLayoutTest, WideColumnsGiveUpCellsAndCaptionsWidenColumns) {
  struct Case {
    QString caption;
    qint32 width;
    qint16 dispWidth;
    qint16 maxLenB;
  };
  // Up to 9 bytes the display width equals the byte width. Wider columns give up cells: 12 bytes
  // show in 11 and 25 bytes in 20. A caption wider than the column sets the byte width: six
  // full-width characters count 12 bytes, five half-width ones 5.
  const std::vector<Case> cases = {{{}, 4, 4, 4},
                                   {{}, 9, 9, 9},
                                   {{}, 12, 11, 12},
                                   {{}, 15, 13, 15},
                                   {{}, 20, 16, 20},
                                   {{}, 25, 20, 25},
                                   {QStringLiteral("売上金額合計"), 4, 11, 12},
                                   {QStringLiteral("ｳﾘｱｹﾞ"), 3, 5, 5}};
  for (const Case& c : cases) {
    setColumns(pv, {{c.caption, 0, c.width, 1}});
    ASSERT_TRUE(Preview_Proc(pv));
    EXPECT_EQ(pv.gtypColInfo[1].intDispWidth, c.dispWidth) << "width " << c.width;
    EXPECT_EQ(pv.gtypColInfo[1].intMaxLenB, c.maxLenB) << "width " << c.width;
  }
}

TEST_F(ColumnLayoutTest, FormatsTheWidthTableLacksTakeTheWidthOfTheUneditedValue) {
  // Kind and format pairs that the width table lacks; only the first, a number with two decimals,
  // gets more than its stored width (9 bytes for 5).
  setColumns(pv, {{{}, 1, 5, 0, 0, 7, 2}, {{}, 2, 8, 0, 0, 9}, {{}, 3, 6, 0, 0, 1}, {{}, 5, 7, 1}});
  ASSERT_TRUE(Preview_Proc(pv));
  EXPECT_EQ(pv.gtypColInfo[1].intMaxLenB, 9);
  EXPECT_EQ(pv.gtypColInfo[2].intMaxLenB, 8);
  EXPECT_EQ(pv.gtypColInfo[3].intMaxLenB, 6);
  EXPECT_EQ(pv.gtypColInfo[4].intMaxLenB, 7);
}

TEST_F(ColumnLayoutTest, AFirstColumnThatBeginsALineLeavesLineOneEmpty) {
  setColumns(pv, {{QStringLiteral("品名"), 0, 10, 1, 1}, {QStringLiteral("数量"), 1, 5, 0}});
  ASSERT_TRUE(Preview_Proc(pv));
  expectPlacement(pv.gtypColInfo[1], {-1, 2, 9, 10});
  expectPlacement(pv.gtypColInfo[2], {14, 2, 6, 6});
  EXPECT_EQ(cells(pv.gcurRecLines), 2);
}

TEST_F(ColumnLayoutTest, AColumnWiderThanTheLine) {
  // 150 bytes at 5 to the unit is not cut (30 units), gives up 30 cells and begins a new line; its right end
  // lies past the line end, where only the plain layout stops the table.
  setColumns(pv, {{{}, 0, 150, 0}});
  ASSERT_TRUE(Preview_Proc(pv));
  expectPlacement(pv.gtypColInfo[1], {119, 2, 120, 150});
  EXPECT_EQ(cells(pv.gcurRightEnd), 100);

  setColumns(pv, {{QStringLiteral("得意先"), 0, 10, 1}, {{}, 0, 150, 0}});
  pv.gintHeadCnt = 1;
  ASSERT_TRUE(PreviewMt_Proc(pv));
  expectPlacement(pv.gtypColInfo[2], {119, 5, 120, 150});
  EXPECT_EQ(cells(pv.gcurRightEnd), 119);

  // 600 bytes is more units than the line has cells: cut to the line.
  setColumns(pv, {{{}, 0, 600, 0}});
  ASSERT_TRUE(Preview_Proc(pv));
  expectPlacement(pv.gtypColInfo[1], {99, 1, 100, 100});
}

TEST_F(ColumnLayoutTest, HeaderItemsStandAfterTheWidestCaptionAndRecordsBelowThem) {
  setColumns(pv, {{QStringLiteral("得意先"), 0, 10, 1},
                  {QStringLiteral("担当"), 0, 8, 1},
                  {QStringLiteral("品名"), 0, 10, 1},
                  {QStringLiteral("数量"), 1, 5, 0}});
  pv.gintHeadCnt = 2;
  ASSERT_TRUE(PreviewMt_Proc(pv));
  EXPECT_EQ(pv.gtypColInfo[1].intPosX, 9);
  EXPECT_EQ(pv.gtypColInfo[1].intLineNo, 2);
  EXPECT_EQ(pv.gtypColInfo[2].intPosX, 9);
  EXPECT_EQ(pv.gtypColInfo[2].intLineNo, 3);
  expectPlacement(pv.gtypColInfo[3], {-1, 5, 9, 10});
  expectPlacement(pv.gtypColInfo[4], {14, 5, 6, 6});
  EXPECT_EQ(cells(pv.gcurRecLines), 1);
  EXPECT_EQ(cells(pv.gcurRightEnd), 14);
  EXPECT_EQ(pv.gintPage1Rows, 70);
}

TEST_F(ColumnLayoutTest, RecordsPerPage) {
  struct Case {
    const char* name;
    bool headerItems;
    std::function<void(PreviewValues&)> setUp;
    qint16 page1Rows;
    qint16 pageRows;
  };
  // Each row is a name, whether header items are used, the changes it makes, and the expected
  // records on page 1 and on later pages. Three condition lines cost four records on every page
  // they print on. A 20 pt title over a 10 pt body adds a title line. Rule lines cost a record
  // only when gblnTermLine is set.
  const std::vector<Case> cases = {
      {"plain", false, [](PreviewValues&) {}, 72, 72},
      {"conditions on every page", false, [](PreviewValues& v) { v.gintCndPrint = 1, v.gintCndCnt = 3; }, 68, 68},
      {"conditions on the first page", false, [](PreviewValues& v) { v.gintCndPrint = 2, v.gintCndCnt = 3; }, 68,
       71},
      {"header text", false, [](PreviewValues& v) { v.gstrHeadC = QStringLiteral("作成日"); }, 72, 72},
      {"two title lines", false, [](PreviewValues& v) { v.gintTitleFont = 20; }, 71, 71},
      // The footer takes the last line of the page in both layouts, so that no record is printed under it.
      {"footer text", false, [](PreviewValues& v) { v.gstrFootR = QStringLiteral("頁"); }, 71, 71},
      {"header items", true, [](PreviewValues&) {}, 70, 70},
      {"header items with footer", true, [](PreviewValues& v) { v.gstrFootR = QStringLiteral("頁"); }, 69, 69},
      {"header items in a frame", true,
       [](PreviewValues& v) { v.gblnTermLine = true, v.gintOutSideFlg = 1; }, 69, 69},
      {"header items with column rules", true,
       [](PreviewValues& v) { v.gblnTermLine = true, v.gintVerticalFlg = 1; }, 69, 69},
      {"header items, rules switched off", true, [](PreviewValues& v) { v.gintOutSideFlg = 1; }, 70, 70},
      {"header items, conditions on the first page", true,
       [](PreviewValues& v) { v.gintCndPrint = 2, v.gintCndCnt = 3; }, 66, 70},
  };
  for (const Case& c : cases) {
    // Each case gets fresh values so that no change carries into the next case, while all of them
    // share the fixture's database.
    PreviewValues v;
    openWorkDb(v, work);
    setPageMetrics(v);
    if (c.headerItems) {
      setColumns(v, {{QStringLiteral("得意先"), 0, 10, 1}, {QStringLiteral("担当"), 0, 8, 1}, {{}, 0, 10, 1}});
      v.gintHeadCnt = 2;
    } else {
      setColumns(v, {{{}, 0, 10, 1}});
    }
    c.setUp(v);
    ASSERT_TRUE(c.headerItems ? PreviewMt_Proc(v) : Preview_Proc(v)) << c.name;
    EXPECT_EQ(v.gintPage1Rows, c.page1Rows) << c.name;
    EXPECT_EQ(v.gintPageRows, c.pageRows) << c.name;
  }
}

TEST_F(ColumnLayoutTest, ARecordLongerThanThePageFitsNothing) {
  // Six columns that each begin a new line make a record taller than 10 page lines. Both layouts
  // are expected to report it through gintNoFit and to leave the footer item's earlier text
  // untouched.
  setColumns(pv, std::vector<ColumnDef>(6, {{}, 0, 10, 1, 1}));
  pv.gintPageLines = 10;
  pv.gtypFootLItem.strText = QStringLiteral("前回");
  ASSERT_FALSE(Preview_Proc(pv));
  EXPECT_EQ(pv.gintNoFit, 1);
  EXPECT_LE(pv.gintPage1Rows, 0);
  EXPECT_EQ(pv.gtypFootLItem.strText, QStringLiteral("前回"));

  ASSERT_FALSE(PreviewMt_Proc(pv));
  EXPECT_EQ(pv.gintNoFit, 1);
}

TEST_F(ColumnLayoutTest, FillsTheSevenPageTextItems) {
  setColumns(pv, {{{}, 0, 10, 1}});
  pv.gstrTitle = QStringLiteral("売上一覧");
  pv.gintTitlePos = 2;
  pv.gintTitleFont = 12;
  pv.gsngFontSize = 10.5F;
  pv.gstrHeadL = QStringLiteral("左");
  pv.gstrHeadR = QStringLiteral("右");
  pv.gstrFootC = QStringLiteral("&[PAGE_NO]");
  // Preset so that the check can show that the layout sets it back to zero.
  pv.gcurLastBottom = Vb::Currency::fromRaw(50000);
  ASSERT_TRUE(Preview_Proc(pv));
  struct Expected {
    const typTextItem& item;
    QString text;
    qint16 lineNo, align, fontSize;
  };
  // 12 / 10.5 rounds up to two title lines, and the header makes three; the body size 10.5 rounds to 10.
  const std::vector<Expected> expected = {{pv.gtypTitleItem, QStringLiteral("売上一覧"), -1, 2, 12},
                                          {pv.gtypHeadLItem, QStringLiteral("左"), 1, 1, 10},
                                          {pv.gtypHeadCItem, QString(), 1, 2, 10},
                                          {pv.gtypHeadRItem, QStringLiteral("右"), 1, 0, 10},
                                          {pv.gtypFootLItem, QString(), 75, 1, 10},
                                          {pv.gtypFootCItem, QStringLiteral("&[PAGE_NO]"), 75, 2, 10},
                                          {pv.gtypFootRItem, QString(), 75, 0, 10}};
  for (const Expected& e : expected) {
    EXPECT_EQ(e.item.strText, e.text);
    EXPECT_EQ(e.item.intLineNo, e.lineNo) << e.text.toStdString();
    EXPECT_EQ(e.item.intAlign, e.align) << e.text.toStdString();
    EXPECT_EQ(e.item.intFontSize, e.fontSize) << e.text.toStdString();
  }
  EXPECT_EQ(cells(pv.gcurLeftEnd), -1);
  EXPECT_EQ(pv.gcurLastBottom.raw(), 0);
}

TEST_F(ColumnLayoutTest, LoadsTheSubtotalLines) {
  work.addLine({QStringLiteral("山田")});
  // The third argument marks the second line as a subtotal line, so it is the only sequence number
  // that lands in glngBrkSeq.
  work.addLine({QStringLiteral("計")}, 0, true);
  setColumns(pv, {{{}, 0, 10, 1}});
  ASSERT_TRUE(Preview_Proc(pv));
  EXPECT_EQ(pv.glngBrkSeq, std::vector<qint32>{2});
}

TEST_F(ColumnLayoutTest, ReportsRunTimeErrorsUnderTheVariantsName) {
  struct Case {
    bool headerItems;
    std::function<void(PreviewValues&)> breakIt;
    const char* text;
  };
  // Each case breaks one value: a zero width unit, a zero body size, or a column count of 5 when
  // only one column exists. The layout must fail, keep gintNoFit at 0 because a run-time error is
  // not a does-not-fit case, set the status to idle and log under the name of the layout that ran.
  const std::vector<Case> cases = {
      {false, [](PreviewValues& v) { v.gintWidthUnit = 0; }, "mod_Func_Sub  Preview_Proc"},
      {true, [](PreviewValues& v) { v.gintWidthUnit = 0; }, "mod_Func_Sub  PreviewMt_Proc"},
      {false, [](PreviewValues& v) { v.gsngFontSize = 0; }, "mod_Func_Sub  Preview_Proc"},
      {false, [](PreviewValues& v) { v.gintColCnt = 5; }, "mod_Func_Sub  Preview_Proc"},
  };
  for (const Case& c : cases) {
    const EventLogCapture log;
    PreviewValues v;
    openWorkDb(v, work);
    setPageMetrics(v);
    setColumns(v, {{{}, 0, 10, 1}});
    v.glngStatus = StatusBusy;
    c.breakIt(v);
    EXPECT_FALSE(c.headerItems ? PreviewMt_Proc(v) : Preview_Proc(v)) << c.text;
    EXPECT_EQ(v.gintNoFit, 0) << c.text;
    EXPECT_EQ(v.glngStatus, StatusIdle) << c.text;
    EXPECT_TRUE(log.texts().join(u'\n').contains(QString::fromUtf8(c.text))) << c.text;
  }
}

TEST_F(ColumnLayoutTest, ReportsWithoutRecordColumnsLayOutAnEmptyLine) {
  // Every column a header item, more header items than columns, no columns at all: no column that does not
  // exist is read, and each record keeps one (empty) line.
  setColumns(pv, {{QStringLiteral("得意先"), 0, 10, 1}, {QStringLiteral("担当"), 0, 8, 1}});
  pv.gintHeadCnt = 2;
  ASSERT_TRUE(PreviewMt_Proc(pv));
  EXPECT_EQ(pv.gtypColInfo[2].intLineNo, 3);
  EXPECT_EQ(cells(pv.gcurRecLines), 1);
  EXPECT_EQ(cells(pv.gcurRightEnd), -1);

  // More header items than there are columns; the layout is still expected to succeed.
  pv.gintHeadCnt = 3;
  EXPECT_TRUE(PreviewMt_Proc(pv));

  setColumns(pv, {});
  EXPECT_TRUE(Preview_Proc(pv));
  EXPECT_EQ(cells(pv.gcurRecLines), 1);
  // Clearing gtypColInfo removes even the unused slot 0.
  pv.gtypColInfo.clear();
  pv.gintHeadCnt = 0;
  EXPECT_TRUE(PreviewMt_Proc(pv));
}

}  // namespace ColumnLayoutTest
