// Stand-ins for the parts of the report engine that these tests reach and that are not in this tree yet: a
// fixed layout of 20 report lines a page and a page drawing that writes the page number.
#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbError.h"
#include "Preview/ColumnLayout.h"
#include "Preview/PageDrawing.h"
#include "Preview/PreviewInit.h"
#include "Preview/PreviewWindows.h"
#include "Preview/Printing.h"
#include "Preview/SettingParameter.h"
#include "Preview/mod_F_Const.h"
#include "Preview/mod_MDB_Fnc.h"
#include "Preview/mod_Pindle_Sub.h"

#include <QPainter>

namespace {
constexpr qint16 LinesPerPage = 20;
}

namespace clsPreviewCore {

void PreviewInit(PreviewValues& pv, const PreviewProperties& p) {
  pv.glngStatus = StatusBusy;
  pv.gstrMdbFile = p.MdbFile;
  pv.gstrDataFile = p.DataFile;
  pv.gstrDataMFile = p.DataMFile;
  pv.gintPaparSize = p.PaparSize;
  pv.gintOrientation = p.ORIENTATION;
  pv.gstrFontName = p.FontName;
  pv.gsngFontSize = p.FontSize;
  pv.gintPrnFlg = p.PrnFlg;
  pv.gstrPrinterName = p.PrinterName;
  pv.gintZoom = p.Zoom == 0 ? 80 : p.Zoom;
  pv.gsngCharPerInch = 11;
  pv.gsngLinePerInch = 7;
  try {
    pv.gdbWork = std::make_unique<Db::DesktopDb>(p.MdbFile, Db::DesktopDb::Mode::ReadOnly);
    pv.gblnMdbOK = true;
  } catch (const Vb::VbError&) {
    pv.gblnMdbOK = false;
  }
}

}  // namespace clsPreviewCore

namespace mod_Func_Sub {

void Setting_Parameter(PreviewValues&) {}

bool Preview_Proc(PreviewValues& pv) {
  pv.gintPage1Rows = LinesPerPage;
  pv.gintPageRows = LinesPerPage;
  return true;
}

bool PreviewMt_Proc(PreviewValues& pv) { return Preview_Proc(pv); }

void Data_Out_Proc(PreviewValues& pv, qint16) {
  if (!pv.PicturePapar) throw Vb::VbError(Vb::ErrObjectNotSet);
  pv.PicturePapar->drawText(QPointF(50, 50), QStringLiteral("page %1").arg(pv.glngOutPage));
}

void Data_OutMt_Proc(PreviewValues& pv, qint16 toPreview) { Data_Out_Proc(pv, toPreview); }

}  // namespace mod_Func_Sub

namespace mod_F_Const {

void subPagePointSet(PreviewValues& pv) {
  const auto count = pv.gdbWork->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + pv.gstrDataFile);
  const int lines = count->Fields(0).Value().toInt();
  pv.glngPageCnt = std::max(1, (lines + LinesPerPage - 1) / LinesPerPage);
}

}  // namespace mod_F_Const

namespace mod_MDB_Fnc {

bool fncPageDataSet(PreviewValues& pv, qint32 page) { return pv.gdbWork && page >= 1 && page <= pv.glngPageCnt; }

void closeWorkDb(PreviewValues& pv) {
  pv.grsPage.reset();
  pv.gdbWork.reset();
}

}  // namespace mod_MDB_Fnc

namespace mod_PageSetFncSub {

void Print_Proc(PreviewValues& pv, qint32&, qint32&, qint16) {
  pv.gintZoom = 100;
  pv.glngStatus = StatusIdle;
}

}  // namespace mod_PageSetFncSub

namespace mod_Pindle_Sub {

QString currentPrinterName() { return QStringLiteral("PDF"); }

}  // namespace mod_Pindle_Sub

namespace PreviewWindows {

void showViewerPageSetting(PreviewValues&) {}

}  // namespace PreviewWindows
