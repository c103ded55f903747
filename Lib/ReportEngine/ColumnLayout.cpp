#include "ReportEngine/ColumnLayout.h"

#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "ReportEngine/HeadFoot.h"
#include "ReportEngine/PageDrawing.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/SettingParameter.h"
#include "ReportEngine/ValueFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace mod_Func_Sub {

namespace {

enum class Variant { Plain, HeaderItems };

// An Integer of the layout; a value beyond 16 bits overflows as it does in the run time.
qint16 integer(qint64 value) {
  if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
    throw Vb::VbError(Vb::ErrOverflow);
  return static_cast<qint16>(value);
}

Vb::Currency cells(qint64 value) { return Vb::Currency::fromRaw(value * Vb::Currency::Scale); }

qint64 wholeCells(const Vb::Currency& value) { return value.raw() / Vb::Currency::Scale; }

// Int(a / b): rounds down, also below zero.
qint64 floorDiv(qint64 a, qint64 b) {
  return static_cast<qint64>(std::floor(static_cast<double>(a) / static_cast<double>(b)));
}

// The format width of the table, nothing for a kind and format kind it does not list.
std::optional<qint64> tableWidth(const typColInfo& column) {
  const qint64 w = column.lngWidth;
  const qint64 d = column.intDecimal;
  const qint64 grouped = w + w / 3;
  switch (column.intKind) {
    case 0:
      return w;
    case 1:
      switch (column.intFormat) {
        case 0:
        case 1:
          return d > 0 ? w + d + 2 : w + 1;
        case 2:
          return d > 0 ? grouped + d + 2 : grouped + 1;
        case 3:
          return d > 0 ? grouped + d + 3 : grouped + 2;
        default:
          return std::nullopt;
      }
    case 2: {
      static constexpr qint64 widths[] = {8, 10, 7, 5, 16, 12, 8};
      if (column.intFormat < 0 || column.intFormat > 6) return std::nullopt;
      return widths[column.intFormat];
    }
    case 3:
      switch (column.intFormat) {
        case 0:
          return 6;
        case 2:
          return 7;
        case 5:
          return 12;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

// The width of a value the format table does not list: what the value formatting leaves of it (the rounded
// number in its general form, the stored date or year-and-month digits, the text itself).
qint32 unlistedWidth(const typColInfo& column) {
  switch (column.intKind) {
    case 1: {
      const qint64 w = column.lngWidth;
      const qint64 width = column.intDecimal > 0 ? w + column.intDecimal + 2 : w + 1;
      return static_cast<qint32>(std::min<qint64>(width, std::numeric_limits<qint32>::max()));
    }
    case 2:
      return 8;
    case 3:
      return 6;
    default:
      return column.lngWidth;
  }
}

bool anyHeaderText(const PreviewValues& pv) {
  return !Vb::trim(pv.gstrHeadL).isEmpty() || !Vb::trim(pv.gstrHeadC).isEmpty() ||
         !Vb::trim(pv.gstrHeadR).isEmpty();
}

typColInfo& columnAt(PreviewValues& pv, qint64 index) {
  if (index < 1 || index >= static_cast<qint64>(pv.gtypColInfo.size())) throw Vb::VbError(Vb::ErrSubscript);
  return pv.gtypColInfo[static_cast<std::size_t>(index)];
}

// The lines of a page left for the captions and the records.
qint64 availableLines(PreviewValues& pv, Variant variant) {
  qint64 lines = variant == Variant::Plain ? pv.gintPageLines - 1 : pv.gintPageLines - pv.gintHeadCnt - 2;
  lines -= fncHeadLineCnt(pv);
  // The header line that the count includes is not taken off.
  if (anyHeaderText(pv)) lines += 1;
  // The footer has the last line of the page to itself in both layouts: a record there would be overprinted.
  lines -= fncFootExist(pv);
  lines += pv.gintCndPrint != 0 ? -pv.gintCndCnt : 1;
  return lines;
}

// Header items stand below each other, their values after the widest caption.
void placeHeaderItems(PreviewValues& pv) {
  const qint64 count = std::min<qint64>(pv.gintHeadCnt, static_cast<qint64>(pv.gtypColInfo.size()) - 1);
  qint16 widest = 0;
  for (qint64 i = 1; i <= count; ++i) {
    qint16 length = 0;
    gfncgetstrLenB(pv, columnAt(pv, i).strCaption, length);
    widest = std::max(widest, length);
  }
  for (qint64 i = 1; i <= count; ++i) {
    typColInfo& column = columnAt(pv, i);
    column.intPosX = integer(qint64{widest} + 3);
    column.intLineNo = integer(i + 1);
  }
}

void placeRecordColumns(PreviewValues& pv, Variant variant) {
  const qint64 first = variant == Variant::Plain ? 1 : std::max<qint64>(pv.gintHeadCnt, 0) + 1;
  const qint64 pageCols = pv.gintPageCols;
  qint64 lineEnd = -1;
  qint64 line = variant == Variant::Plain ? 1 : qint64{pv.gintHeadCnt} + 3;
  qint64 rightEnd = -1;
  qint64 recordLines = 1;
  for (qint64 i = first; i <= pv.gintColCnt; ++i) {
    typColInfo& column = columnAt(pv, i);
    qint32 format = unlistedWidth(column);
    gfncGetFormatDataLen(pv, column, format);
    qint64 width = std::min<qint64>(format, std::numeric_limits<qint16>::max());
    qint16 caption = 0;
    gfncgetstrLenB(pv, column.strCaption, caption);
    if (caption < width) {
      column.intMaxLenB = integer(width);
    } else {
      column.intMaxLenB = caption;
      width = caption;
    }
    if (pv.gintWidthUnit == 0) throw Vb::VbError(Vb::ErrDivisionByZero);
    if (floorDiv(width, pv.gintWidthUnit) > pageCols) {
      column.intMaxLenB = pv.gintPageCols;
      width = pageCols;
    }
    if (width != pageCols) {
      const qint64 units = floorDiv(width, pv.gintWidthUnit);
      if (units == 2) width -= 1;
      else if (units == 3) width -= 2;
      else if (units >= 4) width -= units;
    }
    const bool left = column.intAlign == 1;
    if (lineEnd + width <= pageCols && column.intLfFlg != 1) {
      column.intPosX = integer(left ? lineEnd : lineEnd + width);
      column.intLineNo = integer(line);
      lineEnd += width;
    } else {
      ++line;
      column.intPosX = integer(left ? -1 : width - 1);
      column.intLineNo = integer(line);
      lineEnd = width - 1;
      ++recordLines;
    }
    column.intDispWidth = integer(width);
    const qint64 end = left ? qint64{column.intPosX} + column.intDispWidth : column.intPosX;
    if (end > rightEnd) rightEnd = variant == Variant::Plain ? std::min(end, pageCols) : end;
  }
  pv.gcurRightEnd = cells(rightEnd);
  pv.gcurRecLines = cells(recordLines);
}

void setTextItem(typTextItem& item, const QString& text, qint16 lineNo, qint16 align, qint16 fontSize) {
  item.strText = text;
  item.intLineNo = lineNo;
  item.intAlign = align;
  item.intFontSize = fontSize;
}

void setTextItems(PreviewValues& pv) {
  const qint16 body = Vb::cInt(static_cast<double>(pv.gsngFontSize));
  const qint16 headLine = integer(qint64{fncHeadLineCnt(pv)} - 2);
  setTextItem(pv.gtypTitleItem, pv.gstrTitle, -1, pv.gintTitlePos, pv.gintTitleFont);
  setTextItem(pv.gtypHeadLItem, pv.gstrHeadL, headLine, 1, body);
  setTextItem(pv.gtypHeadCItem, pv.gstrHeadC, headLine, 2, body);
  setTextItem(pv.gtypHeadRItem, pv.gstrHeadR, headLine, 0, body);
  setTextItem(pv.gtypFootLItem, pv.gstrFootL, pv.gintPageLines, 1, body);
  setTextItem(pv.gtypFootCItem, pv.gstrFootC, pv.gintPageLines, 2, body);
  setTextItem(pv.gtypFootRItem, pv.gstrFootR, pv.gintPageLines, 0, body);
}

bool layOut(PreviewValues& pv, Variant variant) {
  pv.gintNoFit = 0;
  const qint64 available = availableLines(pv, variant);
  if (variant == Variant::HeaderItems) placeHeaderItems(pv);
  placeRecordColumns(pv, variant);
  BerakFileRead(pv);

  const qint64 record = wholeCells(pv.gcurRecLines);
  if (variant == Variant::Plain) {
    pv.gintPage1Rows = integer(floorDiv(available - record - 1, record));
    pv.gintPageRows = pv.gintCndPrint == 2 ? integer(floorDiv(available + pv.gintCndCnt - record - 1, record))
                                           : pv.gintPage1Rows;
  } else {
    const qint64 frame = pv.gblnTermLine && (pv.gintOutSideFlg != 0 || pv.gintVerticalFlg != 0) ? 1 : 0;
    pv.gintPage1Rows = integer(floorDiv(available - record - frame, record));
    pv.gintPageRows = pv.gintCndPrint == 2
                          ? integer(floorDiv(available + pv.gintCndCnt - record + 1 - frame, record))
                          : pv.gintPage1Rows;
  }
  if (pv.gintPage1Rows <= 0) {
    pv.gintNoFit = 1;
    return false;
  }

  pv.gcurLeftEnd = cells(-1);
  pv.gcurLastBottom = Vb::Currency();
  setTextItems(pv);
  return true;
}

}  // namespace

bool Preview_Proc(PreviewValues& pv) {
  try {
    return layOut(pv, Variant::Plain);
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_Func_Sub  Preview_Proc"));
    return false;
  }
}

bool PreviewMt_Proc(PreviewValues& pv) {
  try {
    return layOut(pv, Variant::HeaderItems);
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_Func_Sub  PreviewMt_Proc"));
    return false;
  }
}

void gfncGetFormatDataLen(PreviewValues& pv, const typColInfo& column, qint32& width) {
  try {
    const std::optional<qint64> listed = tableWidth(column);
    if (!listed) return;
    if (*listed > std::numeric_limits<qint32>::max() || *listed < std::numeric_limits<qint32>::min()) throw Vb::VbError(Vb::ErrOverflow);
    width = static_cast<qint32>(*listed);
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_Func_Sub  gfncGetFormatDataLen"));
  }
}

bool fncPageFitChk(PreviewValues& pv, qint16 quiet) {
  // A failed read of the parameters has been reported and has turned the busy server idle; laying out what
  // is left of them would show a wrong report.
  const bool busy = pv.glngStatus != StatusIdle;
  Setting_Parameter(pv);
  if (busy && pv.glngStatus == StatusIdle) return false;
  const bool fits = pv.gintHeadTy != 0 ? PreviewMt_Proc(pv) : Preview_Proc(pv);
  if (!fits && pv.gintNoFit == 1 && quiet == 0) {
    Ui::showMessage({QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ"),
                     QStringLiteral("１ページに項目が収まりません。\r\n"
                                    "用紙・フォントを変更するか又は、表示項目を減らしてください。"),
                     Ui::Icon::Exclamation, Ui::Buttons::Ok});
  }
  return fits;
}

}  // namespace mod_Func_Sub
