#pragma once
// The start of every job of the preview server: the properties copied into the server state, the work
// database opened and checked, the printer, the zoom, the character and line metrics of the body font, the
// paper in character cells and the output date. And the way back: the settings the user left, copied into the
// properties.
#include "ReportEngine/PreviewProperties.h"
#include "ReportEngine/PreviewValues.h"

namespace clsPreviewCore {

// Characters and lines per inch and the width unit of a body font size (whole points); a size outside the
// table keeps the width unit. Serves PreviewInit and the font size change of the page settings dialogs.
void setFontMetrics(PreviewValues& pv, int fontSize);

// The offset of ruled lines drawn under text (gcurSepGap), lowering the lines per inch when horizontal rules
// are printed with a 10, 11 or 12 point body.
void setRuleGap(PreviewValues& pv);

// Sets the state busy and copies the properties into the server state. Throws Vb::VbError 6 when BottomMargin
// does not fit a 16-bit integer (the call fails; nothing after the margins is copied).
void PreviewInit(PreviewValues& pv, const PreviewProperties& properties);

// The settings of a job that its caller reads back: those of the server state when the job ended, or as they
// are while it holds the server state.
struct PreviewSettings {
  QString FontName;
  qint16 FontSize = 0;
  qint16 PaparSize = 0;
  qint16 ORIENTATION = 0;
  qint16 TopMargin = 0;
  qint32 BottomMargin = 0;
  qint16 LeftMargin = 0;
  qint16 RightMargin = 0;
  bool TermLine = false;
  QString PrinterName;
  qint16 Zoom = 0;
  QString UserID;
  qint16 PrnFlg = 0;
  qint16 OutSideFlg = 0;
  qint16 OutSideLine = 0;
  qint16 HorizonFlg = 0;
  qint16 HorizonLine = 0;
  qint16 VerticalFlg = 0;
  qint16 VerticalLine = 0;
  qint16 LineWide = 0;
};

// The settings of the server state, the body font size rounded to whole points.
PreviewSettings settingsOf(const PreviewValues& pv);
// Copies settings into the properties, and nothing else.
void Reset_Propaty(const PreviewSettings& settings, PreviewProperties& properties);

}  // namespace clsPreviewCore
