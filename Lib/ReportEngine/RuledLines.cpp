#include "ReportEngine/RuledLines.h"

#include "ReportEngine/CellOutput.h"
#include "ReportEngine/PageSurface.h"
#include "ReportEngine/ServerError.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

#include <QPainter>

using namespace Qt::StringLiterals;
using PageSurface::whole;

namespace mod_Func_Sub {

void Colum_Line_Out(PreviewValues& pv, qint16 toPreview, Vb::Currency top, Vb::Currency x, qint16 penWidth,
                    qint16 style) {
  try {
    QPainter& painter = PageSurface::painterFor(pv, toPreview);
    PageSurface::setRulePen(painter, toPreview, penWidth, style);
    const double cell = x.toDouble() - 1;
    painter.drawLine(PageSurface::position(pv, painter, top.toDouble(), cell),
                     PageSurface::position(pv, painter, top.toDouble() + 1, cell));
  } catch (const Vb::VbError& error) {
    serverError(pv, error, u"mod_Func_Sub  Colum_Line_Out"_s);
  }
}

void Waku_Line_Out(PreviewValues& pv, qint16 toPreview, Vb::Currency left, Vb::Currency top, Vb::Currency right,
                   Vb::Currency bottom, qint16 penWidth, qint16 style) {
  try {
    QPainter& painter = PageSurface::painterFor(pv, toPreview);
    PageSurface::setRulePen(painter, toPreview, penWidth, style);
    painter.drawRect(QRectF(PageSurface::position(pv, painter, (top - pv.gcurSepGap).toDouble(), left.toDouble() - 0.5),
                            PageSurface::position(pv, painter, bottom.toDouble(), right.toDouble() - 0.5)));
  } catch (const Vb::VbError& error) {
    serverError(pv, error, u"mod_Func_Sub  Waku_Line_Out"_s);
  }
}

void PageRules::columnRule(Vb::Currency y, int j) {
  if (m_pv.gintHorizonFlg != 1) return;
  const typColInfo& c = PageSurface::column(m_pv, j);
  const qint32 edge = c.intAlign != 0 ? c.intPosX + c.intDispWidth : c.intPosX;
  Colum_Line_Out(m_pv, m_toPreview, y + whole(c.intLineNo) - m_pv.gcurSepGap,
                 whole(edge) + Vb::Currency::fromRaw(Vb::Currency::Scale / 2), m_pv.gintLineWide,
                 m_pv.gintHorizonLine);
}

void PageRules::captionRow(Vb::Currency y, int j) {
  if (!m_pv.gblnTermLine) return;
  columnRule(y, j);
  if (m_pv.gintVerticalFlg != 1) return;
  const qint16 lineNo = PageSurface::column(m_pv, j).intLineNo;
  if (m_captionLineMemory != 0 && m_captionLineMemory == lineNo) return;
  Line_Out(m_pv, m_toPreview, y + whole(lineNo + 1) - m_pv.gcurSepGap, 0, m_pv.gintLineWide, m_pv.gintVerticalLine);
  m_captionLineMemory = lineNo;
}

PageSurface::UnderlineRoom PageRules::underlineRoom() const {
  // The ruled layout's gap keeps the rows apart and the underline in it.
  if (m_pv.gblnTermLine && m_pv.gcurSepGap != Vb::Currency()) return {};
  return PageSurface::underlineRoom(m_pv, m_toPreview, underlineWidth(), textLineHeight(m_pv, m_toPreview));
}

Vb::Currency PageRules::captionLift() const { return underlineRoom().lift; }

void PageRules::captionUnderline(Vb::Currency y) {
  const Vb::Currency boundary = y + whole(m_headOffset) + m_pv.gcurRecLines + whole(1);
  const Vb::Currency rise = m_pv.gblnTermLine && m_pv.gcurSepGap != Vb::Currency() ? m_pv.gcurSepGap
                                                                                   : underlineRoom().rise;
  Line_Out(m_pv, m_toPreview, boundary - rise, 0, underlineWidth(), 0);
}

void PageRules::reportLine(Vb::Currency y, int j) {
  if (!m_pv.gblnTermLine) return;
  columnRule(y, j);
  const Vb::Currency line = y + whole(PageSurface::column(m_pv, j).intLineNo);
  if (m_pv.gintVerticalFlg == 1 && !(m_lineMemory != 0 && whole(m_lineMemory) == line)) {
    Line_Out(m_pv, m_toPreview, line + whole(1) - m_pv.gcurSepGap, 0, m_pv.gintLineWide, m_pv.gintVerticalLine);
    m_lineMemory = Vb::cInt(line.toDouble());
  }
  m_pv.gcurLastBottom = line + whole(1) - m_pv.gcurSepGap;
}

void PageRules::recordSeparator(Vb::Currency y) {
  if (!m_pv.gblnTermLine || m_pv.gintVerticalFlg == 0) return;
  Line_Out(m_pv, m_toPreview, y + whole(m_headOffset) + m_pv.gcurRecLines + whole(1) - m_pv.gcurSepGap, 0,
           m_pv.gintLineWide, m_pv.gintVerticalLine);
}

void PageRules::outerFrame(qint16 captionStart, Vb::Currency captionRaise) {
  if (!m_pv.gblnTermLine || m_pv.gintOutSideFlg != 1) return;
  Vb::Currency top = whole(captionStart + 1);
  Vb::Currency bottom = m_pv.gcurLastBottom;
  if (m_pv.gintVerticalFlg == 0) {
    top -= m_pv.gcurRecLines * captionRaise + captionLift();
    bottom += m_pv.gcurSepGap;
  }
  Waku_Line_Out(m_pv, m_toPreview, m_pv.gcurLeftEnd, top, m_pv.gcurRightEnd, bottom, underlineWidth(),
                m_pv.gintOutSideLine);
}

}  // namespace mod_Func_Sub
