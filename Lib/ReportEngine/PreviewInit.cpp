#include "ReportEngine/PreviewInit.h"

#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbString.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "ReportEngine/mod_Pindle_Sub.h"

namespace clsPreviewCore {

namespace {

struct FontMetrics {
  int fontSize;
  float charPerInch;
  float linePerInch;
  qint16 widthUnit;
};

constexpr FontMetrics Metrics[] = {
    {6, 17, 8, 5}, {8, 13, 7, 5}, {10, 11, 7, 5}, {11, 10, 6, 6}, {12, 10, 6, 8},
};

}  // namespace

void setFontMetrics(PreviewValues& pv, int fontSize) {
  for (const FontMetrics& m : Metrics) {
    if (m.fontSize == fontSize) {
      pv.gsngCharPerInch = m.charPerInch;
      pv.gsngLinePerInch = m.linePerInch;
      pv.gintWidthUnit = m.widthUnit;
      return;
    }
  }
  pv.gsngCharPerInch = 10;
  pv.gsngLinePerInch = 6;
}

void setRuleGap(PreviewValues& pv) {
  if (!pv.gblnTermLine || pv.gintVerticalFlg == 0) {
    pv.gcurSepGap = Vb::Currency();
    return;
  }
  // With horizontal rules the larger fonts get a line more room, and the rule stands half a line under the text.
  const float size = pv.gsngFontSize;
  if (size == 10 || size == 11 || size == 12) {
    pv.gsngLinePerInch -= 1;
    pv.gcurSepGap = Vb::Currency::fromDouble(1.0 / (2.0 * static_cast<double>(pv.gsngLinePerInch)));
  } else {
    pv.gcurSepGap = Vb::Currency::fromDouble(1.0 / static_cast<double>(pv.gsngLinePerInch));
  }
}

void PreviewInit(PreviewValues& pv, const PreviewProperties& p) {
  pv.glngStatus = StatusBusy;
  pv.gstrParaFile = p.ParaFile;
  pv.gstrDataFile = p.DataFile;
  pv.gstrBreakPosFile = p.BreakPosFile;
  pv.gstrCndFile = p.CndFile;
  pv.gstrMdbFile = p.MdbFile;
  pv.gstrDataMFile = p.DataMFile;

  pv.gstrFontName = p.FontName;
  pv.gsngFontSize = p.FontSize;
  pv.gintPaparSize = p.PaparSize;
  pv.gintOrientation = p.ORIENTATION;
  pv.gintLeftMargin = p.LeftMargin;
  pv.gintRightMargin = p.RightMargin;
  pv.gintTopMargin = p.TopMargin;
  pv.gintBottomMargin = Vb::cInt(static_cast<double>(p.BottomMargin));
  pv.gblnTermLine = p.TermLine;
  pv.gstrUserID = p.UserID;
  pv.gintPrnFlg = p.PrnFlg;
  pv.gintOutSideFlg = p.OutSideFlg;
  pv.gintOutSideLine = p.OutSideLine;
  pv.gintHorizonFlg = p.HorizonFlg;
  pv.gintHorizonLine = p.HorizonLine;
  pv.gintVerticalFlg = p.VerticalFlg;
  pv.gintVerticalLine = p.VerticalLine;
  pv.gintLineWide = p.LineWide;
  pv.gintPrnRang = p.PrnRang;
  pv.glngStPage = p.StPage;
  pv.glngEnPage = p.EnPage;
  pv.gintPrnCopies = p.PrnCopies;

  pv.gblnMdbOK = mod_MDB_Fnc::fncMdbOpen(pv);

  if (p.PrnFlg != 0 || Vb::trim(p.PrinterName).isEmpty()) {
    pv.gstrPrinterName = mod_Pindle_Sub::currentPrinterName();
  } else {
    pv.gstrPrinterName = p.PrinterName;
  }
  pv.gintZoom = p.Zoom == 0 ? qint16(80) : p.Zoom;

  setFontMetrics(pv, p.FontSize);
  setRuleGap(pv);

  mod_Pindle_Sub::Get_Papar_Format(pv);
  pv.gvarOutDate = QDateTime::currentDateTime();
}

PreviewSettings settingsOf(const PreviewValues& pv) {
  PreviewSettings s;
  s.FontName = pv.gstrFontName;
  s.FontSize = Vb::cInt(static_cast<double>(pv.gsngFontSize));
  s.PaparSize = pv.gintPaparSize;
  s.ORIENTATION = pv.gintOrientation;
  s.TopMargin = pv.gintTopMargin;
  s.BottomMargin = pv.gintBottomMargin;
  s.LeftMargin = pv.gintLeftMargin;
  s.RightMargin = pv.gintRightMargin;
  s.TermLine = pv.gblnTermLine;
  s.PrinterName = pv.gstrPrinterName;
  s.Zoom = pv.gintZoom;
  s.UserID = pv.gstrUserID;
  s.PrnFlg = pv.gintPrnFlg;
  s.OutSideFlg = pv.gintOutSideFlg;
  s.OutSideLine = pv.gintOutSideLine;
  s.HorizonFlg = pv.gintHorizonFlg;
  s.HorizonLine = pv.gintHorizonLine;
  s.VerticalFlg = pv.gintVerticalFlg;
  s.VerticalLine = pv.gintVerticalLine;
  s.LineWide = pv.gintLineWide;
  return s;
}

void Reset_Propaty(const PreviewSettings& s, PreviewProperties& p) {
  p.FontName = s.FontName;
  p.FontSize = s.FontSize;
  p.PaparSize = s.PaparSize;
  p.ORIENTATION = s.ORIENTATION;
  p.TopMargin = s.TopMargin;
  p.BottomMargin = s.BottomMargin;
  p.LeftMargin = s.LeftMargin;
  p.RightMargin = s.RightMargin;
  p.TermLine = s.TermLine;
  p.PrinterName = s.PrinterName;
  p.Zoom = s.Zoom;
  p.UserID = s.UserID;
  p.PrnFlg = s.PrnFlg;
  p.OutSideFlg = s.OutSideFlg;
  p.OutSideLine = s.OutSideLine;
  p.HorizonFlg = s.HorizonFlg;
  p.HorizonLine = s.HorizonLine;
  p.VerticalFlg = s.VerticalFlg;
  p.VerticalLine = s.VerticalLine;
  p.LineWide = s.LineWide;
}

}  // namespace clsPreviewCore
