/*
 * Turns page-grid positions into device units and sets the pens and fonts of the painter that
 * toPreview picks. column and painterFor throw Vb errors instead of returning a bad entry.
 * position applies the margins, the grid density and the zoom. ruleWidth serves both setRulePen
 * and underlineRoom, so a rule and the room kept for it agree. drawTextAt and textWidth use the
 * painter's current font, so setFontSize must come before them when the size changes.
 */
#include "ReportEngine/PageSurface.h"

#include "Platform/Vb/VbError.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>

namespace PageSurface {

const typColInfo& column(const PreviewValues& pv, int j) {
  // Index 0 is never a column, and the size check also stops a table shorter than gintColCnt.
  if (j < 1 || j > pv.gintColCnt || j >= static_cast<int>(pv.gtypColInfo.size())) throw Vb::VbError(Vb::ErrSubscript);
  return pv.gtypColInfo[j];
}

QPainter& painterFor(PreviewValues& pv, qint16 toPreview) {
  QPainter* painter = toPreview == 0 ? pv.Printer : pv.PicturePapar;
  // An inactive painter is refused as if none were set.
  if (!painter || !painter->isActive()) throw Vb::VbError(Vb::ErrObjectNotSet);
  return *painter;
}

QPointF position(const PreviewValues& pv, const QPainter& painter, double line, double cell) {
  if (pv.gsngCharPerInch == 0 || pv.gsngLinePerInch == 0) throw Vb::VbError(Vb::ErrDivisionByZero);
  const double zoom = pv.gintZoom / 100.0;
  const QPaintDevice& device = *painter.device();
  // Margin plus cell, over cells per inch, scaled by zoom and dpi: with a margin of 0.5, cell 9.5,
  // 10 cells per inch, zoom 100 and 96 dpi, x is 96.
  const double x = (pv.gcurLeftMgn.toDouble() + cell) / pv.gsngCharPerInch * zoom * device.logicalDpiX();
  const double y = (pv.gcurTopMgn.toDouble() + line) / pv.gsngLinePerInch * zoom * device.logicalDpiY();
  return {x, y};
}

namespace {

// The pixels of the preview at 100 %: a twip is 1/1440 inch and a pixel 15 twips.
constexpr double PreviewPixelsPerInch = 96;

bool withoutDevicePixels(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  // Only a printer writing PDF counts as having no pixels of its own.
  return device && device->devType() == QInternal::Printer &&
         static_cast<const QPrinter*>(device)->outputFormat() == QPrinter::PdfFormat;
}

}  // namespace

double ruleWidth(const QPainter& painter, qint16 toPreview, qint16 penWidth, qint16 style) {
  const bool pixelless = withoutDevicePixels(painter);
  int pixels = 1;
  // Only solid rules keep their width; on the preview or PDF, a width of 5 or more loses 3 pixels
  // (6 becomes 3), while 4 stays 4.
  if (style == 0) pixels = (toPreview != 0 || pixelless) && penWidth >= 5 ? penWidth - 3 : penWidth;
  pixels = std::max(pixels, 1);
  // PDF scales the pixels by dpi/96: 3 pixels at 1200 dpi are 37.5 units.
  return pixelless ? pixels * painter.device()->logicalDpiX() / PreviewPixelsPerInch : pixels;
}

void setRulePen(QPainter& painter, qint16 toPreview, qint16 penWidth, qint16 style) {
  static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                             Qt::DashDotDotLine};
  // Styles outside 0 to 4 draw solid, with the width of 1 that ruleWidth gives them.
  const bool known = style >= 0 && style <= 4;
  QPen pen(Qt::black);
  // A cosmetic pen keeps its width in device units whatever the painter's transform.
  pen.setCosmetic(true);
  pen.setWidthF(ruleWidth(painter, toPreview, penWidth, style));
  pen.setStyle(known ? kStyles[style] : Qt::SolidLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
}

UnderlineRoom underlineRoom(const PreviewValues& pv, qint16 toPreview, qint16 penWidth, double textHeight) {
  const QPainter* painter = toPreview == 0 ? pv.Printer : pv.PicturePapar;
  if (!painter || !painter->isActive() || pv.gsngLinePerInch == 0 || pv.gintZoom == 0) return {};
  const double dpi = painter->device()->logicalDpiY();
  // One grid line in device units: at 96 dpi, zoom 100 and 6 lines per inch, 16 units. With a
  // stroke of 1 and text 18 high, lift is (2+1+2)/16 = 0.3125 and rise is 1.5/16, about 0.094.
  const double lineHeight = dpi * pv.gintZoom / 100.0 / pv.gsngLinePerInch;
  const double clearance = std::max(1.0, dpi / PreviewPixelsPerInch);
  const double stroke = ruleWidth(*painter, toPreview, penWidth, 0);
  const double overflow = std::max(0.0, textHeight - lineHeight);
  return {Vb::Currency::fromDouble((overflow + stroke + 2 * clearance) / lineHeight),
          Vb::Currency::fromDouble((clearance + stroke / 2) / lineHeight)};
}

void setFontSize(QPainter& painter, double pointSize) {
  QFont font = painter.font();
  font.setPointSizeF(pointSize);
  painter.setFont(font);
}

void drawTextAt(QPainter& painter, QPointF topLeft, const QString& text) {
  if (text.isEmpty()) return;
  // Replaces any rule pen, so text always prints in solid black.
  painter.setPen(QPen(Qt::black));
  const QFontMetricsF metrics(painter.font(), painter.device());
  // drawText places the baseline, so adding the ascent puts the top of the text at topLeft.
  painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

double textWidth(const QPainter& painter, const QString& text) {
  return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
}

}  // namespace PageSurface
