#pragma once
// The drawing surfaces of a page: the printer page (surface flag 0) and the preview paper (any other flag), each
// a painter of whoever owns it. Positions on the page grid (lines from the top-margin origin, cells from the
// left-margin origin) become device units through the device's resolution, scaled by the zoom; pens and fonts
// are set as the Windows surfaces had them.
#include "ReportEngine/PreviewValues.h"

#include <QPointF>
#include <QString>

class QPainter;

namespace PageSurface {

// Column j of the report (1 To gintColCnt). Throws Vb::VbError 9 for any other index.
const typColInfo& column(const PreviewValues& pv, int j);

// A whole number of lines or cells as the grid's Currency.
inline Vb::Currency whole(qint64 n) { return Vb::Currency::fromRaw(n * Vb::Currency::Scale); }

// The painter of the surface. Throws Vb::VbError 91 when nobody has set one.
QPainter& painterFor(PreviewValues& pv, qint16 toPreview);

// The device position of a line and a cell of the page grid (cells may be fractional). Throws Vb::VbError 11
// when the metrics are not set.
QPointF position(const PreviewValues& pv, const QPainter& painter, double line, double cell);

// A black pen of the ruled lines: style 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot; the width is
// in device pixels, reduced on the preview for wide solid rules, and 1 for every other style. A surface without
// pixels of its own (the PDF printer, whose resolution is only a unit) takes the preview's pixels at 100 %, so
// that its rules, dashes and dots show on paper as on the screen; the dash pattern follows the width.
void setRulePen(QPainter& painter, qint16 toPreview, qint16 penWidth, qint16 style);

// The width in device units of the rule that setRulePen sets.
double ruleWidth(const QPainter& painter, qint16 toPreview, qint16 penWidth, qint16 style);

// Where no rule gap separates the caption row from the report lines, the room, in lines, that the caption
// underline (a solid rule of penWidth) takes between them: the caption row stands `lift` higher and the
// underline's centre `rise` above the boundary of the first report line. The room holds the stroke, a clearance
// on either side of it (a pixel of the preview at 100 %, at least a device pixel) and what a text line's box
// (textHeight, in device units) passes its line by. Zero while the surface has no painter or no metrics.
struct UnderlineRoom {
  Vb::Currency lift;
  Vb::Currency rise;
};
UnderlineRoom underlineRoom(const PreviewValues& pv, qint16 toPreview, qint16 penWidth, double textHeight);

// Sets the size of the surface's current font, keeping its family.
void setFontSize(QPainter& painter, double pointSize);

// Prints the text with its top-left corner at the position, as the Windows surfaces place text.
void drawTextAt(QPainter& painter, QPointF topLeft, const QString& text);

// The printed width of the text in the surface's current font, in device units.
double textWidth(const QPainter& painter, const QString& text);

}  // namespace PageSurface
