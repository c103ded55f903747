#include "ReportEngine/PageDrawing.h"

#include "ReportEngine/CellOutput.h"
#include "ReportEngine/HeadFoot.h"
#include "ReportEngine/PageSurface.h"
#include "ReportEngine/RuledLines.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/ValueFormat.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "PreviewWork/ReportParameters.h"

#include <QPainter>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using PageSurface::whole;

namespace mod_Func_Sub {

namespace {

const typPagePoint& pagePoint(const PreviewValues& pv, qint32 page) {
  if (page < 0 || page >= static_cast<qint32>(pv.gtypPagePoint.size())) throw Vb::VbError(Vb::ErrSubscript);
  return pv.gtypPagePoint[page];
}

// The SEQ of row n (from 1) of the page being drawn.
qint32 rowSeq(const PreviewValues& pv, qint32 n) {
  qint64 seq = 0;
  if (pv.gintPageBrkCnt != 0)
    seq = Vb::cLng(pagePoint(pv, pv.glngOutPage).curStartSeq.toDouble()) + qint64(n) - 1;
  else if (pv.glngOutPage == 1)
    seq = n;
  else
    seq = pv.gintPage1Rows + qint64(pv.gintPageRows) * (pv.glngOutPage - 2) + n;
  if (seq < INT32_MIN || seq > INT32_MAX) throw Vb::VbError(Vb::ErrOverflow);
  return static_cast<qint32>(seq);
}

// Whether the raw value of column j on row n is printed: grouped leading columns print only when they change
// (a change reprints every grouped column to its right); subtotal lines print everything and leave the group
// memory as it was.
bool printDecision(PreviewValues& pv, qint32 n, int j, const QString& v) {
  if (pv.gintGrpCnt == 0) return true;
  if (!pv.glngBrkSeq.empty() && BreakHit(pv, rowSeq(pv, n))) return true;
  if (j > pv.gintGrpCnt) return true;
  if (pv.gstrGrpVal[j] == v) return false;
  std::fill(pv.gstrGrpVal.begin() + j, pv.gstrGrpVal.end(), QString());
  pv.gstrGrpVal[j] = v;
  return true;
}

// Prints the texts of one title, header or footer line where placeLineTexts puts them, each cut at its end.
void printLine(PreviewValues& pv, qint16 toPreview, Vb::Currency line,
               const std::vector<std::pair<const typTextItem*, QString>>& texts) {
  QPainter& painter = PageSurface::painterFor(pv, toPreview);
  for (const LineText& placed : placeLineTexts(pv, texts, toPreview)) {
    const QPointF end = PageSurface::position(pv, painter, line.toDouble(), placed.clipEnd);
    painter.save();
    painter.setClipRect(QRectF(0, 0, std::max(0.0, end.x()), painter.device()->height()), Qt::IntersectClip);
    DataPrint(pv, toPreview, line, placed.cell, placed.text, 1);
    painter.restore();
  }
}

// Prints each non-empty text item on its line; true when one was. y, when given, becomes the line of the first
// item printed, or a later line of another.
bool printItems(PreviewValues& pv, qint16 toPreview, std::initializer_list<const typTextItem*> items, Vb::Currency* y) {
  std::map<qint16, std::vector<std::pair<const typTextItem*, QString>>> lines;
  bool first = true;
  bool printed = false;
  for (const typTextItem* item : items) {
    const QString t = fncHeadFootReplace(pv, item->strText, pv.glngPageCnt, pv.glngOutPage);
    if (!t.isEmpty()) {
      lines[item->intLineNo].emplace_back(item, t);
      if (y && (first || whole(item->intLineNo) > *y)) *y = whole(item->intLineNo);
      printed = true;
    }
    first = false;
  }
  for (const auto& [lineNo, texts] : lines) printLine(pv, toPreview, whole(lineNo), texts);
  return printed;
}

// Prints a caption or value in the cell of column c: a left-aligned text from its anchor, a right-aligned one
// ending a cell before it, so that both keep half a cell from the column rule beside them.
void printCell(PreviewValues& pv, qint16 toPreview, Vb::Currency line, const typColInfo& c, const QString& text) {
  if (c.intAlign == 1)
    DataPrint(pv, toPreview, line, c.intPosX, text, 1);
  else
    DataPrint(pv, toPreview, line, static_cast<qint16>(c.intPosX - 1), text, 0);
}

QString conditionLine(const PreviewValues& pv, int k) {
  if (k < 0 || k >= static_cast<int>(pv.gstrCndLine.size())) throw Vb::VbError(Vb::ErrSubscript);
  return pv.gstrCndLine[k];
}

// One page in either layout; headerItems draws the header-item layout.
void drawPage(PreviewValues& pv, qint16 toPreview, bool headerItems) {
  QPainter& painter = PageSurface::painterFor(pv, toPreview);
  const qint16 headCnt = headerItems ? pv.gintHeadCnt : 0;
  const qint16 headOffset = headerItems ? static_cast<qint16>(pv.gintHeadCnt + 2) : 0;
  if (!pv.grsPage) throw Vb::VbError(Vb::ErrObjectNotSet);
  Db::Recordset& rs = *pv.grsPage;

  pv.gstrGrpVal.assign(pv.gintGrpCnt + 1, QString());
  if (headerItems) {
    if (!rs.Eof()) rs.MoveFirst();
    mod_MDB_Fnc::fncHeaderDataSet(pv, Vb::cLng(pagePoint(pv, pv.glngOutPage).curStartSeq.toDouble()));
  }

  Vb::Currency y;
  subOutTimeSet(pv);
  subOutDateSet(pv);

  Vb::Currency raise;
  if (pv.gintVerticalFlg == 0) {
    const bool halfLine = pv.gsngFontSize == 10 || pv.gsngFontSize == 11 || pv.gsngFontSize == 12;
    raise = Vb::Currency::fromDouble(1.0 / ((halfLine ? 2 : 1) * double(pv.gsngLinePerInch)));
  }

  PageSurface::setFontSize(painter, pv.gtypTitleItem.intFontSize);
  printLine(pv, toPreview, whole(pv.gtypTitleItem.intLineNo), {{&pv.gtypTitleItem, pv.gtypTitleItem.strText}});
  PageSurface::setFontSize(painter, pv.gsngFontSize);

  if (printItems(pv, toPreview, {&pv.gtypHeadLItem, &pv.gtypHeadCItem, &pv.gtypHeadRItem}, &y))
    y += whole(1);
  else
    y = whole(fncHeadLineCnt(pv) + pv.gtypTitleItem.intLineNo);

  if ((pv.gintCndCnt != 0 && pv.gintCndPrint == 1) || (pv.gintCndPrint == 2 && pv.glngOutPage == 1)) {
    for (int k = 0; k <= pv.gintCndCnt; ++k) {
      y += whole(1);
      DataPrint(pv, toPreview, y, -1, conditionLine(pv, k), 1);
    }
    y += whole(1);
  }

  if (headerItems) {
    y -= whole(1);
    for (int j = 1; j <= headCnt; ++j) {
      const typColInfo& c = PageSurface::column(pv, j);
      const Vb::Currency line = y + whole(c.intLineNo);
      DataPrint(pv, toPreview, line, -1, c.strCaption, 1);
      QString v = j < static_cast<int>(pv.gstrHeadVal.size()) ? pv.gstrHeadVal[j] : QString();
      subDataFormat(pv, v, c);
      DataPrint(pv, toPreview, line, c.intPosX, v, 1);
    }
  }

  const qint16 captionStart = Vb::cInt((y + whole(headOffset)).toDouble());
  PageRules rules(pv, toPreview, headOffset);
  const Vb::Currency captionRaise = raise + rules.captionLift();
  for (int j = headCnt + 1; j <= pv.gintColCnt; ++j) {
    const typColInfo& c = PageSurface::column(pv, j);
    printCell(pv, toPreview, y + whole(c.intLineNo) - captionRaise, c, c.strCaption);
    rules.captionRow(y, j);
  }
  rules.captionUnderline(y);
  y += pv.gcurRecLines;
  if (!pv.gblnTermLine) y += pv.gcurSepGap;

  qint32 n = 0;
  if (!rs.Eof()) rs.MoveFirst();
  while (!rs.Eof()) {
    ++n;
    for (int j = 1; j <= pv.gintColCnt; ++j) {
      const typColInfo& c = PageSurface::column(pv, j);
      QString v = mod_MDB_Fnc::fncNullConv(pv, rs.Fields(u"F"_s + QString::number(j)).Value());
      if (printDecision(pv, n, j, v) && j > headCnt) {
        subDataFormat(pv, v, c);
        subOverChk(pv, v, c);
        printCell(pv, toPreview, y + whole(c.intLineNo), c, v);
      }
      if (j > headCnt) rules.reportLine(y, j);
    }
    rules.recordSeparator(y);
    y += pv.gcurRecLines;
    rs.MoveNext();
  }

  rules.outerFrame(captionStart, raise);
  printItems(pv, toPreview, {&pv.gtypFootLItem, &pv.gtypFootCItem, &pv.gtypFootRItem}, nullptr);
}

}  // namespace

void Data_Out_Proc(PreviewValues& pv, qint16 toPreview) {
  try {
    drawPage(pv, toPreview, false);
  } catch (const Vb::VbError& error) {
    serverError(pv, error, u"mod_Func_Sub  Data_Out_Proc"_s);
  }
}

void drawReportPage(PreviewValues& pv, qint16 toPreview) {
  if (pv.gintHeadCnt != 0)
    Data_OutMt_Proc(pv, toPreview);
  else
    Data_Out_Proc(pv, toPreview);
}

void Data_OutMt_Proc(PreviewValues& pv, qint16 toPreview) {
  try {
    drawPage(pv, toPreview, true);
  } catch (const Vb::VbError& error) {
    serverError(pv, error, u"mod_Func_Sub  Data_OutMt_Proc"_s);
  }
}

void BerakFileRead(PreviewValues& pv) {
  pv.glngBrkSeq.clear();
  if (pv.gstrBreakPosFile.isEmpty()) return;
  try {
    if (!PreviewWork::isPlainTableName(pv.gstrBreakPosFile)) throw Vb::VbError(Vb::ErrDesktopCommand);
    if (!pv.gdbWork) throw Vb::VbError(Vb::ErrObjectNotSet);
    const auto rs = pv.gdbWork->OpenRecordset(u"SELECT F1 From "_s + pv.gstrBreakPosFile + u" ORDER BY F1"_s);
    for (; !rs->Eof(); rs->MoveNext()) pv.glngBrkSeq.push_back(Vb::cLng(rs->Fields(0).Value()));
  } catch (const Vb::VbError& error) {
    serverError(pv, error, u"mod_Func_Sub  BerakFileRead"_s);
  }
  // The table's text order is not the numbers' order; the lookup needs them ascending.
  std::sort(pv.glngBrkSeq.begin(), pv.glngBrkSeq.end());
}

bool BreakHit(PreviewValues& pv, qint32 seq) {
  return std::binary_search(pv.glngBrkSeq.begin(), pv.glngBrkSeq.end(), seq);
}

}  // namespace mod_Func_Sub
