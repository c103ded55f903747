/*
 * Turns the report values into header and footer texts and works out where they print.
 * subOutDateSet and subOutTimeSet fill gstrOutDate and gstrOutTime from gvarOutDate.
 * fncHeadFootReplace then puts those texts in place of its place holders, so the two setters must
 * run first. fncAlignPosX finds a text's start cell from its alignment and its measured width.
 * placeLineTexts builds on it to keep the texts of one line on the paper and apart.
 */
#include "ReportEngine/HeadFoot.h"

#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"
#include "Platform/Vb/VbString.h"
#include "ReportEngine/EraDate.h"
#include "ReportEngine/mod_Pindle_Sub.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace mod_Func_Sub {

namespace {

// A text counts only when Vb::trim leaves something of it; this decides whether a header line or a
// footer exists.
bool anyText(const QString& a, const QString& b, const QString& c) {
  return !Vb::trim(a).isEmpty() || !Vb::trim(b).isEmpty() || !Vb::trim(c).isEmpty();
}

// The printed width of the text in cells, in the current font of the surface.
double widthInCells(const PreviewValues& pv, const QString& text, qint16 toPreview) {
  QPainter* surface = toPreview != 0 ? pv.PicturePapar : pv.Printer;
  // Measuring needs the device's resolution, so a missing painter or device throws ErrObjectNotSet
  // instead.
  if (!surface || !surface->device()) throw Vb::VbError(Vb::ErrObjectNotSet);
  QPaintDevice* device = surface->device();
  // Device units over dots per inch give inches, and gsngCharPerInch turns them into cells: 300
  // units at 300 dpi with 10 cells per inch is 10 cells.
  const double inches = QFontMetricsF(surface->font(), device).horizontalAdvance(text) / device->logicalDpiX();
  return inches * pv.gsngCharPerInch;
}

}  // namespace

void subOutDateSet(PreviewValues& pv) {
  const QDate date = pv.gvarOutDate.date();
  // Kinds 0 to 2 each pick a format; any other kind empties gstrOutDate, so &[OUT_DATE] prints as
  // nothing.
  switch (pv.gintDateKind) {
    case 0:
      pv.gstrOutDate = Vb::format(date, QStringLiteral("yyyy/mm/dd"));
      break;
    case 1:
      pv.gstrOutDate = Vb::format(date, QStringLiteral("yyyy年mm月dd日"));
      break;
    case 2:
      pv.gstrOutDate = EraDate::yearMonthDay(date);
      break;
    default:
      pv.gstrOutDate.clear();
      break;
  }
}

void subOutTimeSet(PreviewValues& pv) {
  const QTime time = pv.gvarOutDate.time();
  // Shared by kinds 1 and 3, with a blank for each leading zero: 9:05 becomes " 9時 5分".
  const QString hoursMinutes = EraDate::blankPadded(time.hour()) + QStringLiteral("時") +
                               EraDate::blankPadded(time.minute()) + QStringLiteral("分");
  switch (pv.gintTimeKind) {
    case 0:
      pv.gstrOutTime = Vb::format(pv.gvarOutDate, QStringLiteral("hh:nn:ss"));
      break;
    case 1:
      pv.gstrOutTime = hoursMinutes + EraDate::blankPadded(time.second()) + QStringLiteral("秒");
      break;
    case 2:
      pv.gstrOutTime = Vb::format(pv.gvarOutDate, QStringLiteral("hh:nn"));
      break;
    case 3:
      pv.gstrOutTime = hoursMinutes;
      break;
    default:
      pv.gstrOutTime.clear();
      break;
  }
}

QString fncHeadFootReplace(PreviewValues& pv, const QString& text, qint32 pageCount, qint32 page) {
  // With 1,200 pages the count is "1,200" and page 5 becomes "    5", so the number keeps one
  // width on every page.
  const QString countText = Vb::format(static_cast<double>(pageCount), QStringLiteral("#,##0"));
  // The page number takes as many characters as the page count; only its last ones when it is longer.
  const QString pageText =
      Vb::format(static_cast<double>(page), QStringLiteral("#,##0")).rightJustified(countText.size()).right(
          countText.size());
  QString replaced = text;
  replaced.replace(QStringLiteral("&[PAGE_NO]"), pageText, Qt::CaseSensitive);
  replaced.replace(QStringLiteral("&[TOTAL_PAGE]"), countText, Qt::CaseSensitive);
  replaced.replace(QStringLiteral("&[OUT_DATE]"), pv.gstrOutDate, Qt::CaseSensitive);
  replaced.replace(QStringLiteral("&[OUT_TIME]"), pv.gstrOutTime, Qt::CaseSensitive);
  return replaced;
}

qint16 fncHeadLineCnt(PreviewValues& pv) {
  // A zero body font size is raised as the division error rather than dividing.
  if (pv.gsngFontSize == 0) throw Vb::VbError(Vb::ErrDivisionByZero);
  // Title font over body font gives the title's lines: a title of 20 with a body of 10 takes 2
  // lines; a result of 0 or less counts as 1, and a non-blank header text adds a line.
  const double titleLines = static_cast<double>(pv.gintTitleFont) / static_cast<double>(pv.gsngFontSize);
  qint16 lines = Vb::cInt(mod_Pindle_Sub::gfncRoundVal(QVariant(titleLines), 2, 0));
  if (lines <= 0) lines = 1;
  if (anyText(pv.gstrHeadL, pv.gstrHeadC, pv.gstrHeadR)) ++lines;
  return lines;
}

qint16 fncFootExist(PreviewValues& pv) { return anyText(pv.gstrFootL, pv.gstrFootC, pv.gstrFootR) ? 1 : 0; }

qint16 fncAlignPosX(PreviewValues& pv, const typTextItem& item, const QString& text, qint16 toPreview) {
  const double rightEnd = pv.gcurRightEnd.toDouble();
  // Right (0) ends at gcurRightEnd, left (1) starts at -1, centre (2) takes half the right end
  // less half the width, and any other alignment gives 0: with a right end of 80 and a width of
  // 20, right starts at 60 and centre at 30.
  switch (item.intAlign) {
    case 0:
      return Vb::cInt(rightEnd - widthInCells(pv, text, toPreview));
    case 1:
      return -1;
    case 2:
      return Vb::cInt(static_cast<double>(Vb::cInt(rightEnd) / 2 - Vb::cInt(widthInCells(pv, text, toPreview) / 2)));
    default:
      return 0;
  }
}

std::vector<LineText> placeLineTexts(PreviewValues& pv, const std::vector<std::pair<const typTextItem*, QString>>& texts,
                                     qint16 toPreview) {
  // The paper within its margins: from where a left-aligned text starts to the table's end or the margin.
  const double spanStart = std::max(-1.0, std::ceil(-pv.gcurLeftMgn.toDouble()));
  const double spanEnd = std::max(pv.gcurRightEnd.toDouble(), static_cast<double>(pv.gintPageCols));
  struct Placed {
    qint16 align;
    double start;
    double width;
  };
  std::vector<Placed> placed;
  for (const auto& [item, text] : texts) {
    const double width = widthInCells(pv, text, toPreview);
    double start = fncAlignPosX(pv, *item, text, toPreview);
    // Pulled left until its whole width ends by spanEnd, but never before spanStart, which wins
    // when the text is wider than the span.
    start = std::max(spanStart, std::min(start, std::floor(spanEnd - width)));
    placed.push_back({item->intAlign, start, width});
  }
  // Only right-aligned texts move; a centred text at 35, 10.2 cells wide, ends at 46, so an
  // overlapping right text at 40 moves to 47.
  for (Placed& right : placed) {
    if (right.align != 0) continue;
    for (const Placed& centre : placed) {
      const double centreEnd = std::ceil(centre.start + centre.width);
      if (centre.align == 2 && right.start <= centreEnd && right.start + right.width > centre.start)
        right.start = centreEnd + 1;
    }
  }
  std::vector<LineText> out;
  // Each text is cut one cell before the nearest text that starts to its right, or else at
  // spanEnd; texts starting at the same cell do not cut each other.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    double clipEnd = spanEnd;
    for (const Placed& other : placed) {
      if (other.start > placed[i].start) clipEnd = std::min(clipEnd, other.start - 1);
    }
    out.push_back({texts[i].second, static_cast<qint16>(placed[i].start), clipEnd});
  }
  return out;
}

}  // namespace mod_Func_Sub
