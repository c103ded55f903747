#pragma once
// The ruled lines of a page: the vertical column rules, the rules under text lines and records, the caption
// underline and the outer frame, each drawn when the settings ask for it.
#include "ReportEngine/PageSurface.h"
#include "ReportEngine/PreviewValues.h"

namespace mod_Func_Sub {

void Colum_Line_Out(PreviewValues& pv, qint16 toPreview, Vb::Currency top, Vb::Currency x, qint16 penWidth,
                    qint16 style);
void Waku_Line_Out(PreviewValues& pv, qint16 toPreview, Vb::Currency left, Vb::Currency top, Vb::Currency right,
                   Vb::Currency bottom, qint16 penWidth, qint16 style);

// The rules of one page as the page drawing calls them. y is the running line of the page; headOffset is the
// lines the header items take before the caption row (0 in the plain layout, gintHeadCnt + 2 with header items).
class PageRules {
 public:
  PageRules(PreviewValues& pv, qint16 toPreview, qint16 headOffset) : m_pv(pv), m_toPreview(toPreview), m_headOffset(headOffset) {}

  // After the caption of column j: its column rule, and the rule under each caption line.
  void captionRow(Vb::Currency y, int j);
  // How much higher than its lines the caption row stands: where no rule gap separates it from the report
  // lines, the room the caption underline takes between them; 0 in the ruled layout's gap.
  Vb::Currency captionLift() const;
  // Under the caption row, whatever gblnTermLine says: in the ruled layout's gap, or in the room of captionLift.
  void captionUnderline(Vb::Currency y);
  // After the value of column j of a report line: its column rule, the rule under each text line, and the
  // bottom of the last ruled line.
  void reportLine(Vb::Currency y, int j);
  // After the last column of a report line.
  void recordSeparator(Vb::Currency y);
  // After the last report line: the frame round the caption row and the report lines.
  void outerFrame(qint16 captionStart, Vb::Currency captionRaise);

 private:
  void columnRule(Vb::Currency y, int j);
  // The pen of the caption underline and the frame.
  qint16 underlineWidth() const { return static_cast<qint16>(m_pv.gintLineWide + 2); }
  PageSurface::UnderlineRoom underlineRoom() const;

  PreviewValues& m_pv;
  qint16 m_toPreview;
  qint16 m_headOffset;
  qint16 m_captionLineMemory = 0;
  qint16 m_lineMemory = 0;
};

}  // namespace mod_Func_Sub
