#include "PageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

Vb::Currency gridLines(double n) { return Vb::Currency::fromDouble(n); }

class RuledLinesTest : public PageFixture {
 protected:
  void SetUp() override {
    pv.gblnTermLine = true;
    pv.gintVerticalFlg = 1;
    pv.gcurSepGap = gridLines(0.1);
  }
  // Grid lines of the horizontal rules, each once, in order.
  std::vector<double> ruleLines() const {
    std::set<double> at;
    for (const DrawOp& op : PageFixture::lines())
      if (op.p1.y() == op.p2.y()) at.insert(std::round(lineOf(op.p1.y()) * 100) / 100);
    return {at.begin(), at.end()};
  }
};

TEST_F(RuledLinesTest, WithoutRuledLinesOnlyTheCaptionUnderlineIsDrawn) {
  pv.gblnTermLine = false;
  pv.gintOutSideFlg = 1;
  pv.gintHorizonFlg = 1;
  pv.gintLineWide = 2;
  pv.gcurSepGap = {};
  setColumns({column(QStringLiteral("区分"), -1), column(QStringLiteral("金額"), 15, 1, false)});
  addLines({{"A", "1"}, {"B", "2"}});
  drawPage(1, 1, 2);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_TRUE(rects().empty());
  const DrawOp underline = lines().front();
  EXPECT_EQ(underline.penWidth, 4);
  EXPECT_EQ(underline.penStyle, Qt::SolidLine);
  EXPECT_NEAR(cellOf(underline.p1.x()), -1.5, 0.001);
  EXPECT_NEAR(cellOf(underline.p2.x()), 29.5, 0.001);
}

TEST_F(RuledLinesTest, TwoLineRecordsGetARuleUnderEachLineOrOnlyUnderEachRecord) {
  setColumns({column(QStringLiteral("区分"), -1, 1), column(QStringLiteral("品名"), -1, 2)});
  pv.gcurRecLines = gridLines(2);
  addLines({{"A", "x"}, {"B", "y"}});
  drawPage(1, 1, 2);
  // Captions on lines 1 and 2, records on lines 3-4 and 5-6; every rule sits the gap above its boundary.
  EXPECT_EQ(ruleLines(), (std::vector<double>{1.9, 2.9, 3.9, 4.9, 5.9, 6.9}));

  pv.gintVerticalFlg = 2;
  drawPage(1, 1, 2);
  EXPECT_EQ(ruleLines(), (std::vector<double>{2.9, 4.9, 6.9}));
}

struct UnderlineCase {
  const char* name;
  bool ruled;  // rules printed, but none under the lines: no rule gap either
  int recLines;
  qint16 toPreview;
};

class CaptionUnderlineTest : public RuledLinesTest, public ::testing::WithParamInterface<UnderlineCase> {};

// At 10 pt and seven lines an inch a text line fills its line: the underline needs room of its own.
TEST_P(CaptionUnderlineTest, StandsBetweenTheCaptionsAndTheFirstRowClearOfBoth) {
  const UnderlineCase& c = GetParam();
  pv.gsngLinePerInch = 7;
  pv.gblnTermLine = c.ruled;
  pv.gintVerticalFlg = 0;
  pv.gcurSepGap = {};
  pv.gintOutSideFlg = 1;
  pv.gintLineWide = 2;
  pv.gcurRecLines = gridLines(c.recLines);
  setColumns({column(QStringLiteral("区分"), -1), column(QStringLiteral("金額"), 15, qint16(c.recLines), false)});
  addLines({{"A", "1"}, {"B", "2"}});
  drawPage(1, 1, 2, c.toPreview);

  std::vector<DrawOp> underlines;
  for (const DrawOp& op : lines())
    if (op.p1.y() == op.p2.y()) underlines.push_back(op);
  ASSERT_EQ(underlines.size(), 1u) << c.name;
  const double strokeTop = underlines.front().p1.y() - underlines.front().penWidth / 2.0;
  const double strokeBottom = underlines.front().p1.y() + underlines.front().penWidth / 2.0;
  // Text boxes (top, bottom) of the captions and of the first record, in device units.
  std::map<QString, std::pair<double, double>> box;
  for (const DrawOp& op : ops()) {
    if (op.kind != DrawOp::Text || box.count(op.text)) continue;
    box[op.text] = {op.p1.y(), op.p1.y() + textHeight(op)};
  }
  ASSERT_EQ(box.count(QStringLiteral("区分")) + box.count(QStringLiteral("金額")) + box.count("A") + box.count("1"),
            4u) << c.name;
  EXPECT_LT(box[QStringLiteral("区分")].second, strokeTop) << c.name;
  EXPECT_LT(box[QStringLiteral("金額")].second, strokeTop) << c.name;
  EXPECT_LT(strokeBottom, box["A"].first) << c.name;
  // The caption lines move up together: they keep the report lines' pitch.
  if (c.recLines == 2) {
    EXPECT_NEAR(box[QStringLiteral("金額")].first - box[QStringLiteral("区分")].first, 100 / 7.0, 0.01) << c.name;
  }
  // The report lines keep their places, and a frame still holds the captions.
  EXPECT_NEAR(lineOf(box["A"].first), c.recLines + 1, 0.001) << c.name;
  if (c.ruled) {
    ASSERT_EQ(rects().size(), 1u) << c.name;
    EXPECT_LT(rects().front().p1.y(), box[QStringLiteral("区分")].first) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptionUnderlineTest,
                         ::testing::Values(UnderlineCase{"rules off, one line, printer", false, 1, 0},
                                           UnderlineCase{"rules off, two lines, printer", false, 2, 0},
                                           UnderlineCase{"rules off, two lines, preview", false, 2, 1},
                                           UnderlineCase{"no rules under lines, two lines", true, 2, 0}));

struct WidthCase {
  qint16 toPreview;
  qint16 frameStyle;
  std::set<int> ruleWidths;  // the rules and the caption underline
  int frameWidth;
  Qt::PenStyle framePen;
};

class RuleWidthTest : public RuledLinesTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(RuleWidthTest, PenWidthsFollowTheSurface) {
  const WidthCase& c = GetParam();
  pv.gintLineWide = 3;
  pv.gintOutSideFlg = 1;
  pv.gintOutSideLine = c.frameStyle;
  setColumns({column(QStringLiteral("区分"), -1)});
  addLines({{"A"}});
  drawPage(1, 1, 1, c.toPreview);
  std::set<int> widths;
  for (const DrawOp& op : lines()) {
    widths.insert(op.penWidth);
    EXPECT_TRUE(op.cosmetic);
  }
  EXPECT_EQ(widths, c.ruleWidths);
  ASSERT_EQ(rects().size(), 1u);
  EXPECT_EQ(rects().front().penWidth, c.frameWidth);
  EXPECT_EQ(rects().front().penStyle, c.framePen);
}

INSTANTIATE_TEST_SUITE_P(Cases, RuleWidthTest,
                         ::testing::Values(WidthCase{0, 0, {3, 5}, 5, Qt::SolidLine},
                                           WidthCase{1, 0, {3, 2}, 2, Qt::SolidLine},
                                           WidthCase{0, 2, {3, 5}, 1, Qt::DotLine},
                                           WidthCase{1, 2, {3, 2}, 1, Qt::DotLine}));

struct FrameCase {
  qint16 verticalFlg;
  double sepGap;
  int recLines;
  double top;
  double bottom;
};

class FrameTest : public RuledLinesTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTest, FrameEnclosesCaptionsAndReportLines) {
  const FrameCase& c = GetParam();
  pv.gintVerticalFlg = c.verticalFlg;
  pv.gcurSepGap = gridLines(c.sepGap);
  pv.gcurRecLines = gridLines(c.recLines);
  pv.gintOutSideFlg = 1;
  setColumns({column(QStringLiteral("区分"), -1)});
  addLines({{"A"}, {"B"}});
  drawPage(1, 1, 2);
  ASSERT_EQ(rects().size(), 1u);
  const DrawOp frame = rects().front();
  EXPECT_NEAR(lineOf(frame.p1.y()), c.top, 0.001);
  EXPECT_NEAR(lineOf(frame.p2.y()), c.bottom, 0.001);
  EXPECT_NEAR(cellOf(frame.p1.x()), -1.5, 0.001);
  EXPECT_NEAR(cellOf(frame.p2.x()), 29.5, 0.001);
}

// Without horizontal rules the captions are raised half a line (10 pt), and so is the frame's top, once per
// line of the record; with no rule gap the captions and the frame's top stand higher by the underline's room.
INSTANTIATE_TEST_SUITE_P(Cases, FrameTest,
                         ::testing::Values(FrameCase{0, 0, 1, 0.9 - CaptionLift, 4},
                                           FrameCase{0, 0, 2, 0.8 - CaptionLift, 6},
                                           FrameCase{1, 0.1, 1, 0.9, 3.9}));

TEST_F(RuledLinesTest, ColumnRuleStandsHalfACellLeftOfTheColumnEdge) {
  pv.gintHorizonFlg = 1;
  pv.gintHorizonLine = 1;
  setColumns({column(QStringLiteral("品名"), -1, 1, true, 10), column(QStringLiteral("金額"), 15, 1, false)});
  addLines({{"A", "1"}});
  drawPage(1, 1, 1);
  std::vector<double> cells;
  for (const DrawOp& op : lines())
    if (op.p1.x() == op.p2.x()) {
      cells.push_back(cellOf(op.p1.x()));
      EXPECT_EQ(op.penStyle, Qt::DashLine);
      EXPECT_NEAR(lineOf(op.p2.y()) - lineOf(op.p1.y()), 1, 0.001);
    }
  // Caption row and report line: the left-aligned column ends at 9, the right-aligned one at 15.
  EXPECT_EQ(cells.size(), 4u);
  EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](double x) { return std::abs(x - 8.5) < 0.001; }), 2);
  EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](double x) { return std::abs(x - 14.5) < 0.001; }), 2);
}

}  // namespace
