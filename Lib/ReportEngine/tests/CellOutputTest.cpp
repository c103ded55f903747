/*
 * Tests DataPrint and Line_Out on the PageFixture's recording surface: how text is anchored by its
 * alignment, how zoom scales the preview, which pen each width and style gets on the printer and
 * on the preview, and what happens when the preview surface is missing. SetUp draws an empty page
 * first, so each test adds cells to a surface that is already set up and checks the texts and draw
 * ops that the fixture recorded.
 */
#include "PageFixture.h"

#include "ReportEngine/CellOutput.h"
#include "ReportEngine/ValueFormat.h"

#include <gtest/gtest.h>

namespace {

class CellOutputTest : public PageFixture {
 protected:
  // A page without report lines on a fresh surface, so that single cells can be printed on it.
  void SetUp() override {
    setColumns({column(QStringLiteral("品名"), -1)});
    addLines({});
    drawPage(1, 1, 0);
  }
  QPainter& painter() { return *pv.Printer; }
  Vb::Currency line(double n) { return Vb::Currency::fromDouble(n); }
};

TEST_F(CellOutputTest, TextIsAnchoredByItsLeftOrItsRightEnd) {
  const size_t before = texts().size();
  // Alignment 1 places the text's left end at cell 4; alignment 0 places the right end at cell 12.
  mod_Func_Sub::DataPrint(pv, 0, line(3.5), 4, QStringLiteral("左"), 1);
  mod_Func_Sub::DataPrint(pv, 0, line(4), 12, QStringLiteral("  右 "), 0);
  const std::vector<GridText> all = texts();
  ASSERT_EQ(all.size(), before + 2);
  EXPECT_EQ(all[before].text, QStringLiteral("左"));
  EXPECT_NEAR(all[before].line, 3.5, 0.001);
  EXPECT_NEAR(all[before].cell, 4, 0.001);
  EXPECT_EQ(all[before + 1].text, QStringLiteral("右 "));  // leading blanks go, the trailing one stays
  EXPECT_NEAR(all[before + 1].endCell, 12, 0.001);
  EXPECT_EQ(ops().back().family, QStringLiteral("IPAGothic"));
}

TEST_F(CellOutputTest, PreviewScalesPositionAndFontByTheZoom) {
  // With the printer cleared and PicturePapar set, DataPrint draws on the preview, where the
  // position and the font both scale by the 70 % zoom.
  pv.PicturePapar = &painter();
  pv.Printer = nullptr;
  pv.gintZoom = 70;
  mod_Func_Sub::DataPrint(pv, 1, line(0), 0, QStringLiteral("値"), 1);
  const DrawOp& op = ops().back();
  EXPECT_NEAR(op.p1.x(), 3.0 / 10 * 0.7 * 100, 0.001);
  EXPECT_NEAR(op.p1.y(), 2.0 / 5 * 0.7 * 100, 0.001);
  EXPECT_NEAR(op.pointSize, mod_Func_Sub::fncZoomFontSize(70, 10) * 0.7, 0.01);
  // The surface's own font is 10 points again after the call, so the zoomed size applies to that
  // one text only.
  EXPECT_EQ(pv.PicturePapar->font().pointSizeF(), 10);
}

struct PenCase {
  qint16 toPreview;
  qint16 width;
  qint16 style;
  int penWidth;
  Qt::PenStyle pen;
};

class LineOutTest : public CellOutputTest, public ::testing::WithParamInterface<PenCase> {};

TEST_P(LineOutTest, RuleRunsToTheTableEndWithTheSurfacesPen) {
  const PenCase& c = GetParam();
  // A non-zero toPreview draws on PicturePapar, so only those cases point it at the recording
  // painter.
  if (c.toPreview != 0) pv.PicturePapar = &painter();
  mod_Func_Sub::Line_Out(pv, c.toPreview, line(6.9), 0, c.width, c.style);
  const DrawOp& op = ops().back();
  ASSERT_EQ(op.kind, DrawOp::Line);
  EXPECT_NEAR(lineOf(op.p1.y()), 6.9, 0.001);
  EXPECT_NEAR(cellOf(op.p1.x()), -1.5, 0.001);
  EXPECT_NEAR(cellOf(op.p2.x()), 29.5, 0.001);
  EXPECT_EQ(op.penWidth, c.penWidth);
  EXPECT_EQ(op.penStyle, c.pen);
  EXPECT_TRUE(op.cosmetic);
}

// Width 6 stays 6 on the printer and becomes 3 on the preview, while width 4 stays 4; styles 1 to
// 4 each draw with a pen of width 1 in their dash or dot pattern.
INSTANTIATE_TEST_SUITE_P(Cases, LineOutTest,
                         ::testing::Values(PenCase{0, 6, 0, 6, Qt::SolidLine}, PenCase{1, 6, 0, 3, Qt::SolidLine},
                                           PenCase{1, 4, 0, 4, Qt::SolidLine}, PenCase{0, 6, 1, 1, Qt::DashLine},
                                           PenCase{1, 6, 2, 1, Qt::DotLine}, PenCase{0, 2, 3, 1, Qt::DashDotLine},
                                           PenCase{0, 2, 4, 1, Qt::DashDotDotLine}));

// No preview surface is set here, so both preview calls fail, turn the server idle and draw
// nothing.
TEST_F(CellOutputTest, MissingSurfaceIsReportedAndTurnsTheServerIdle) {
  pv.glngStatus = StatusBusy;
  const size_t before = ops().size();
  mod_Func_Sub::DataPrint(pv, 1, line(0), 0, QStringLiteral("値"), 1);
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  pv.glngStatus = StatusBusy;
  mod_Func_Sub::Line_Out(pv, 1, line(0), 0, 1, 0);
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_EQ(ops().size(), before);
}

}  // namespace
