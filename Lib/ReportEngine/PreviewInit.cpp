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

void Reset_Propaty(const PreviewValues& pv, PreviewProperties& p) {
  p.FontName = pv.gstrFontName;
  p.FontSize = Vb::cInt(static_cast<double>(pv.gsngFontSize));
  p.PaparSize = pv.gintPaparSize;
  p.ORIENTATION = pv.gintOrientation;
  p.TopMargin = pv.gintTopMargin;
  p.BottomMargin = pv.gintBottomMargin;
  p.LeftMargin = pv.gintLeftMargin;
  p.RightMargin = pv.gintRightMargin;
  p.TermLine = pv.gblnTermLine;
  p.PrinterName = pv.gstrPrinterName;
  p.Zoom = pv.gintZoom;
  p.UserID = pv.gstrUserID;
  p.PrnFlg = pv.gintPrnFlg;
  p.OutSideFlg = pv.gintOutSideFlg;
  p.OutSideLine = pv.gintOutSideLine;
  p.HorizonFlg = pv.gintHorizonFlg;
  p.HorizonLine = pv.gintHorizonLine;
  p.VerticalFlg = pv.gintVerticalFlg;
  p.VerticalLine = pv.gintVerticalLine;
  p.LineWide = pv.gintLineWide;
}

void copySettings(const PreviewProperties& from, PreviewProperties& to) {
  to.FontName = from.FontName;
  to.FontSize = from.FontSize;
  to.PaparSize = from.PaparSize;
  to.ORIENTATION = from.ORIENTATION;
  to.TopMargin = from.TopMargin;
  to.BottomMargin = from.BottomMargin;
  to.LeftMargin = from.LeftMargin;
  to.RightMargin = from.RightMargin;
  to.TermLine = from.TermLine;
  to.PrinterName = from.PrinterName;
  to.Zoom = from.Zoom;
  to.UserID = from.UserID;
  to.PrnFlg = from.PrnFlg;
  to.OutSideFlg = from.OutSideFlg;
  to.OutSideLine = from.OutSideLine;
  to.HorizonFlg = from.HorizonFlg;
  to.HorizonLine = from.HorizonLine;
  to.VerticalFlg = from.VerticalFlg;
  to.VerticalLine = from.VerticalLine;
  to.LineWide = from.LineWide;
}

}  // namespace clsPreviewCore
