/*
 * A gtest fixture that draws one report page onto a recording device and reads the drawing back in
 * grid units. The constructor fills pv with a small hand-set layout. A test calls setColumns and
 * addLines to fill the columns and the work database, then drawPage, which opens the work database
 * on first use. It then queries texts, lines, rects or textsOnLine. lineOf and cellOf turn device
 * coordinates back into grid lines and cells, and each drawPage call replaces the device, so only
 * the latest page's operations remain.
 */
#include "PageFixture.h"

#include "ReportEngine/PageDrawing.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Resolution of the recording device: lineOf and cellOf divide by it, so one device unit is 1/100
// inch.
constexpr int kDpi = 100;

// Builds an exact integer Currency by scaling the raw value, so whole(2) holds 2 with no rounding
// through double.
Vb::Currency whole(int n) { return Vb::Currency::fromRaw(qint64(n) * Vb::Currency::Scale); }

}  // namespace

PageFixture::PageFixture() {
  pv.gsngCharPerInch = 10;
  pv.gsngLinePerInch = 5;
  pv.gsngFontSize = 10;
  pv.gintZoom = 100;
  pv.gcurTopMgn = whole(2);
  pv.gcurLeftMgn = whole(3);
  pv.gintPageLines = 40;
  pv.gintPageCols = 60;
  pv.gintTitleFont = 10;
  pv.gintLineWide = 1;
  pv.gcurRecLines = whole(1);
  pv.gcurRightEnd = whole(30);
  pv.gcurLeftEnd = whole(-1);
  pv.gstrFontName = QStringLiteral("ＭＳ ゴシック");
  pv.gtypTitleItem = {QStringLiteral("売上一覧"), -1, 1, 10};
  for (typTextItem* item : {&pv.gtypHeadLItem, &pv.gtypHeadCItem, &pv.gtypHeadRItem}) *item = {{}, -1, 1, 10};
  for (typTextItem* item : {&pv.gtypFootLItem, &pv.gtypFootCItem, &pv.gtypFootRItem}) *item = {{}, 40, 1, 10};
  pv.gstrDataFile = QStringLiteral("WK_PRE_DATA");
  pv.gstrDataMFile = QStringLiteral("WK_PRE_PAGE_DATA");
  pv.gstrBreakPosFile = QStringLiteral("WK_PRE_BREK");
  pv.gintPage1Rows = 20;
  pv.gintPageRows = 20;
  pv.glngPageCnt = 2;
}

// Ends the painter while the recording device it paints on still exists.
PageFixture::~PageFixture() {
  if (m_painter.isActive()) m_painter.end();
}

// Left alignment maps to intAlign 1 and right to 0; the one width is copied into the display
// width, lngWidth and intMaxLenB alike.
typColInfo PageFixture::column(const QString& caption, qint16 posX, qint16 lineNo, bool left, qint16 width) {
  typColInfo c;
  c.strCaption = caption;
  c.intPosX = posX;
  c.intLineNo = lineNo;
  c.intAlign = left ? 1 : 0;
  c.intDispWidth = width;
  c.lngWidth = width;
  c.intMaxLenB = width;
  return c;
}

// Slot 0 holds a default entry so report columns are indexed from 1; two columns give a vector of
// three and gintColCnt 2.
void PageFixture::setColumns(const std::vector<typColInfo>& columns) {
  pv.gtypColInfo.assign(1, typColInfo());
  pv.gtypColInfo.insert(pv.gtypColInfo.end(), columns.begin(), columns.end());
  pv.gintColCnt = static_cast<qint16>(columns.size());
}

void PageFixture::addLines(const std::vector<QStringList>& lines, const std::vector<int>& subtotals) {
  for (const QStringList& line : lines) {
    // addLine returns the line's SEQ; a SEQ listed in subtotals also gets a row in the break
    // table, keyed by that SEQ as text.
    const int seq = work.addLine(line, pv.gintHeadCnt, false);
    if (std::find(subtotals.begin(), subtotals.end(), seq) != subtotals.end())
      work.execute(QStringLiteral("INSERT INTO WK_PRE_BREK(F1) VALUES('%1')").arg(seq));
  }
}

// The break list is read here once, so addLines must come before this call; the database is opened
// read-only.
void PageFixture::openWork() {
  pv.gdbWork = std::make_unique<Db::DesktopDb>(work.path(), Db::DesktopDb::Mode::ReadOnly);
  mod_Func_Sub::BerakFileRead(pv);
}

void PageFixture::drawPage(qint32 page, qint32 first, qint32 last, qint16 toPreview) {
  if (!pv.gdbWork) openWork();
  // The page point takes the last SEQ first and then the first, both as Currency.
  pv.gtypPagePoint[page] = {Vb::Currency::fromDouble(last), Vb::Currency::fromDouble(first)};
  ASSERT_TRUE(mod_MDB_Fnc::fncPageDataSet(pv, page));
  pv.glngOutPage = page;
  if (m_painter.isActive()) m_painter.end();
  // A fresh device per page, so ops() shows only this page's drawing.
  m_device = std::make_unique<RecordingDevice>(kDpi);
  ASSERT_TRUE(m_painter.begin(m_device.get()));
  QFont font(QStringLiteral("IPAGothic"));
  font.setPointSizeF(pv.gsngFontSize);
  m_painter.setFont(font);
  // toPreview 0 routes the painter as the printer and clears the preview paper; any other value
  // does the reverse.
  pv.Printer = toPreview == 0 ? &m_painter : nullptr;
  pv.PicturePapar = toPreview == 0 ? nullptr : &m_painter;
  mod_Func_Sub::drawReportPage(pv, toPreview);
}

double PageFixture::lineOf(double y) const { return y / kDpi * pv.gsngLinePerInch - pv.gcurTopMgn.toDouble(); }
double PageFixture::cellOf(double x) const { return x / kDpi * pv.gsngCharPerInch - pv.gcurLeftMgn.toDouble(); }

// Each text keeps its line from the top y, its left cell from x, and its right cell from x plus
// the drawn width.
std::vector<GridText> PageFixture::texts() const {
  std::vector<GridText> out;
  for (const DrawOp& op : ops())
    if (op.kind == DrawOp::Text)
      out.push_back({op.text, lineOf(op.p1.y()), cellOf(op.p1.x()), cellOf(op.p1.x() + op.width)});
  return out;
}

std::vector<DrawOp> PageFixture::lines() const {
  std::vector<DrawOp> out;
  for (const DrawOp& op : ops())
    if (op.kind == DrawOp::Line) out.push_back(op);
  return out;
}

std::vector<DrawOp> PageFixture::rects() const {
  std::vector<DrawOp> out;
  for (const DrawOp& op : ops())
    if (op.kind == DrawOp::Rect) out.push_back(op);
  return out;
}

// Lines match within 0.01 to absorb floating error; the matches are sorted by left cell so the
// list reads left to right.
QStringList PageFixture::textsOnLine(double line) const {
  std::vector<GridText> on;
  for (const GridText& t : texts())
    if (std::abs(t.line - line) < 0.01) on.push_back(t);
  std::sort(on.begin(), on.end(), [](const GridText& a, const GridText& b) { return a.cell < b.cell; });
  QStringList out;
  for (const GridText& t : on) out << t.text;
  return out;
}

// Metrics are taken against the recording device, so the height comes out in its units.
double PageFixture::textHeight(const DrawOp& text) const {
  QFont font(text.family);
  font.setPointSizeF(text.pointSize);
  return QFontMetricsF(font, m_device.get()).height();
}
