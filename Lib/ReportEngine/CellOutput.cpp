#include "ReportEngine/CellOutput.h"

#include "ReportEngine/PageSurface.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/ValueFormat.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace mod_Func_Sub {

namespace {

// The point size DataPrint prints in on the surface whose current font has the body size: the body size on the
// printer; on the preview the size its table gives for the zoom, scaled by the zoom.
double printedPointSize(const PreviewValues& pv, qint16 toPreview, qint16 bodySize) {
  if (toPreview == 0) return bodySize;
  // The size table knows only the zooms the preview's menu offers; any other zoom keeps the body size.
  float size = fncZoomFontSize(pv.gintZoom, bodySize);
  if (size <= 0) size = bodySize;
  return size * pv.gintZoom / 100.0;
}

}  // namespace

void DataPrint(PreviewValues& pv, qint16 toPreview, Vb::Currency line, qint16 cell, const QString& text,
               qint16 leftAligned) {
  try {
    QPainter& painter = PageSurface::painterFor(pv, toPreview);
    qint16 savedSize = 0;
    if (toPreview != 0) {
      savedSize = Vb::cInt(painter.font().pointSizeF());
      PageSurface::setFontSize(painter, printedPointSize(pv, toPreview, savedSize));
    }
    const QString out = leftAligned != 0 ? text : Vb::ltrim(text);
    QPointF at = PageSurface::position(pv, painter, line.toDouble(), cell);
    if (leftAligned == 0) at.rx() -= PageSurface::textWidth(painter, out);
    PageSurface::drawTextAt(painter, at, out);
    if (toPreview != 0) PageSurface::setFontSize(painter, savedSize);
  } catch (const Vb::VbError& error) {
    serverError(pv, error, u"mod_Func_Sub  DataPrint"_s);
  }
}

void Line_Out(PreviewValues& pv, qint16 toPreview, Vb::Currency line, qint16 fromCell, qint16 penWidth,
              qint16 style) {
  try {
    QPainter& painter = PageSurface::painterFor(pv, toPreview);
    PageSurface::setRulePen(painter, toPreview, penWidth, style);
    const double y = line.toDouble();
    painter.drawLine(PageSurface::position(pv, painter, y, fromCell - 1.5),
                     PageSurface::position(pv, painter, y, pv.gcurRightEnd.toDouble() - 0.5));
  } catch (const Vb::VbError& error) {
    serverError(pv, error, u"mod_Func_Sub  Line_Out"_s);
  }
}

double textLineHeight(PreviewValues& pv, qint16 toPreview) {
  const QPainter& painter = PageSurface::painterFor(pv, toPreview);
  QFont font = painter.font();
  font.setPointSizeF(printedPointSize(pv, toPreview, Vb::cInt(font.pointSizeF())));
  return QFontMetricsF(font, painter.device()).height();
}

}  // namespace mod_Func_Sub
