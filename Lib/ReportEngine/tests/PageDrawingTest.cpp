/*
 * Draws pages through PageFixture and checks which texts land on which report line. The tests
 * cover group values printed only when they change, the condition block, where the title, header
 * and footer stand, text margins beside column rules, header items at the page head, and the break
 * list that BreakHit searches. Each drawing test sets columns and pv fields and adds work lines,
 * some marked as subtotals. It then calls drawPage with a page and its first and last line and
 * reads the texts back by line.
 */
#include "PageFixture.h"

#include "ReportEngine/PageDrawing.h"

#include <gtest/gtest.h>

namespace PageDrawingTest {

using Rows = std::vector<QStringList>;

// A grouping case: how many leading columns are grouped, the work rows, which of them are subtotal
// lines, and the page drawn with its first and last line.
struct GroupCase {
  const char* name;
  qint16 grpCnt;
  Rows rows;
  std::vector<int> subtotals;
  qint32 page;
  qint32 first;
  qint32 last;
  Rows printed;  // the texts of each report line of the page, left to right
};

class GroupingTest : public PageFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupingTest, PrintsGroupedValuesOnlyWhenTheyChange) {
  const GroupCase& c = GetParam();
  setColumns({column(QStringLiteral("区分"), -1), column(QStringLiteral("品名"), 5)});
  pv.gintGrpCnt = c.grpCnt;
  pv.gintPage1Rows = 2;
  addLines(c.rows, c.subtotals);
  drawPage(c.page, c.first, c.last);
  // No header text: the captions stand on line 1 (raised by half a line), the report lines from line 2.
  for (size_t i = 0; i < c.printed.size(); ++i)
    EXPECT_EQ(textsOnLine(2 + double(i)), c.printed[i]) << "report line " << i + 1;
}

// A value repeated in a grouped column is left blank, and a change in the first column reprints
// the second even when that value is the same. The first line of a page prints its group value. A
// subtotal line prints the value but does not reset it, so the next line, still A, stays blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupingTest,
    ::testing::Values(
        GroupCase{"RepeatBlank", 1, {{"A", "x1"}, {"A", "x2"}, {"B", "x3"}}, {}, 1, 1, 3,
                  {{"A", "x1"}, {"x2"}, {"B", "x3"}}},
        GroupCase{"ChangeReprintsRight", 2, {{"A", "k"}, {"A", "k"}, {"B", "k"}}, {}, 1, 1, 3,
                  {{"A", "k"}, {}, {"B", "k"}}},
        GroupCase{"PageStartsMidGroup", 1, {{"A", "x1"}, {"A", "x2"}, {"B", "x3"}}, {}, 2, 2, 3,
                  {{"A", "x2"}, {"B", "x3"}}},
        GroupCase{"SubtotalKeepsMemory", 1, {{"A", "x1"}, {"A", "計"}, {"A", "x3"}}, {2}, 1, 1, 3,
                  {{"A", "x1"}, {"A", "計"}, {"x3"}}},
        GroupCase{"SubtotalOnLaterPage", 1, {{"A", "x1"}, {"A", "x2"}, {"A", "計"}, {"A", "x4"}}, {3}, 2, 3, 4,
                  {{"A", "計"}, {"A", "x4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A condition case: the print mode, the page drawn, whether the two condition lines should appear
// there, and the line on which the caption is expected.
struct ConditionCase {
  qint16 cndPrint;
  qint32 page;
  bool printed;
  double captionLine;
};

class ConditionTest : public PageFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, ConditionBlockStandsBeforeTheCaptions) {
  const ConditionCase& c = GetParam();
  setColumns({column(QStringLiteral("区分"), -1)});
  pv.gintCndPrint = c.cndPrint;
  pv.gintCndCnt = 2;
  pv.gstrCndLine = {QStringLiteral("条件1"), QStringLiteral("条件2"), QString()};
  addLines({{"A"}, {"B"}});
  drawPage(c.page, c.page, c.page);
  EXPECT_EQ(textsOnLine(1) == QStringList{QStringLiteral("条件1")}, c.printed);
  EXPECT_EQ(textsOnLine(2) == QStringList{QStringLiteral("条件2")}, c.printed);
  EXPECT_EQ(textsOnLine(c.captionLine), QStringList{QStringLiteral("区分")});
}

// Mode 2 prints the conditions on page 1 only, mode 1 on every page and mode 0 never; where they
// are printed, the captions move down four lines.
INSTANTIATE_TEST_SUITE_P(Cases, ConditionTest,
                         ::testing::Values(ConditionCase{2, 1, true, 4.9 - CaptionLift},
                                           ConditionCase{2, 2, false, 0.9 - CaptionLift},
                                           ConditionCase{1, 2, true, 4.9 - CaptionLift},
                                           ConditionCase{0, 1, false, 0.9 - CaptionLift}));

TEST_F(PageFixture, TitleHeaderAndFooterStandOnTheirLines) {
  setColumns({column(QStringLiteral("区分"), -1)});
  pv.gstrHeadL = QStringLiteral("左見出し");
  pv.gtypHeadLItem = {pv.gstrHeadL, 0, 1, 10};
  pv.gtypFootLItem = {QStringLiteral("フッター"), 40, 1, 10};
  addLines({{"A"}});
  drawPage(1, 1, 1);
  EXPECT_EQ(textsOnLine(-1), QStringList{QStringLiteral("売上一覧")});
  EXPECT_EQ(textsOnLine(0), QStringList{QStringLiteral("左見出し")});
  // One empty line after the header line, then the captions.
  EXPECT_EQ(textsOnLine(1.9 - CaptionLift), QStringList{QStringLiteral("区分")});
  EXPECT_EQ(textsOnLine(3), QStringList{QStringLiteral("A")});
  EXPECT_EQ(textsOnLine(40), QStringList{QStringLiteral("フッター")});
}

// The column rule stands half a cell left of a column's edge (cell 14.5 here, and -1.5 before the first column):
// left- and right-aligned texts keep the same half cell from it.
TEST_F(PageFixture, RightAlignedTextKeepsTheInnerMarginOfLeftAlignedText) {
  setColumns({column(QStringLiteral("品名"), -1, 1, true, 10), column(QStringLiteral("金額"), 15, 1, false)});
  addLines({{"りんご", " 123"}});
  drawPage(1, 1, 1);
  const std::vector<GridText> all = texts();
  const auto find = [&](const QString& text) {
    return *std::find_if(all.begin(), all.end(), [&](const GridText& t) { return t.text == text; });
  };
  EXPECT_NEAR(find(QStringLiteral("りんご")).cell, -1, 0.01);
  // The right-aligned value and caption end at cell 14, half a cell inside the rule at 14.5, just
  // as りんご starts half a cell right of the rule at -1.5.
  EXPECT_NEAR(find(QStringLiteral("123")).endCell, 14, 0.01);
  EXPECT_NEAR(find(QStringLiteral("金額")).endCell, 14, 0.01);
}

TEST_F(PageFixture, HeaderItemsStandAtThePageHeadAndNeverInTheRows) {
  pv.gintHeadCnt = 2;
  pv.gintHeadTy = 1;
  setColumns({column(QStringLiteral("得意先"), 9, 2), column(QStringLiteral("担当"), 9, 3),
              column(QStringLiteral("商品"), -1, 5, true, 6)});
  addLines({{"A社", "山田", "りんご"}, {"A社", "山田", "みかん"}});
  drawPage(1, 1, 2);
  EXPECT_EQ(textsOnLine(1), (QStringList{QStringLiteral("得意先"), QStringLiteral("A社")}));
  EXPECT_EQ(textsOnLine(2), (QStringList{QStringLiteral("担当"), QStringLiteral("山田")}));
  EXPECT_EQ(textsOnLine(3.9 - CaptionLift), QStringList{QStringLiteral("商品")});
  EXPECT_EQ(textsOnLine(5), QStringList{QStringLiteral("りんご")});
  EXPECT_EQ(textsOnLine(6), QStringList{QStringLiteral("みかん")});
  EXPECT_EQ(texts().size(), 8u);  // title, two captions and values, one caption, two values
}

TEST_F(PageFixture, BreakListIsOrderedByNumberNotByText) {
  // The subtotal lines are 9 and 10. Sorted as text, 10 would come before 9, so finding both shows
  // that the list is kept in numeric order.
  addLines({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}, {"h"}, {"i"}, {"j"}, {"k"}}, {9, 10});
  openWork();
  EXPECT_TRUE(mod_Func_Sub::BreakHit(pv, 9));
  EXPECT_TRUE(mod_Func_Sub::BreakHit(pv, 10));
  EXPECT_FALSE(mod_Func_Sub::BreakHit(pv, 11));
  // With no break file name, reading the break list leaves it empty and no line counts as a break.
  pv.gstrBreakPosFile.clear();
  mod_Func_Sub::BerakFileRead(pv);
  EXPECT_TRUE(pv.glngBrkSeq.empty());
  EXPECT_FALSE(mod_Func_Sub::BreakHit(pv, 9));
}

TEST_F(PageFixture, BreakListLongerThanASixteenBitCounterIsSearched) {
  // 40,000 even sequence numbers up to 80,000, more entries than a 16-bit counter can count.
  for (qint32 seq = 2; seq <= 80000; seq += 2) pv.glngBrkSeq.push_back(seq);
  EXPECT_TRUE(mod_Func_Sub::BreakHit(pv, 79998));
  EXPECT_FALSE(mod_Func_Sub::BreakHit(pv, 79999));
  // Status stays idle: the search raised no error on the long list.
  EXPECT_EQ(pv.glngStatus, StatusIdle);
}

}  // namespace PageDrawingTest
