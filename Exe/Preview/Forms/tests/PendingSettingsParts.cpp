// Stand-ins for the parts of the report engine and the preview window that the page settings dialogs call,
// until those parts are built: only what the tests of the dialogs link against.
#include "Platform/Print/Printers.h"
#include "Preview/ColumnLayout.h"
#include "Preview/PreviewInit.h"
#include "Preview/PreviewWindows.h"
#include "Preview/Printing.h"
#include "Preview/mod_MDB_Fnc.h"
#include "Preview/mod_Pindle_Sub.h"
#include "Platform/Db/DesktopDb.h"

void clsPreviewCore::setFontMetrics(PreviewValues& pv, int fontSize) {
  switch (fontSize) {
    case 6: pv.gsngCharPerInch = 17; pv.gsngLinePerInch = 8; pv.gintWidthUnit = 5; break;
    case 8: pv.gsngCharPerInch = 13; pv.gsngLinePerInch = 7; pv.gintWidthUnit = 5; break;
    case 10: pv.gsngCharPerInch = 11; pv.gsngLinePerInch = 7; pv.gintWidthUnit = 5; break;
    case 11: pv.gsngCharPerInch = 10; pv.gsngLinePerInch = 6; pv.gintWidthUnit = 6; break;
    case 12: pv.gsngCharPerInch = 10; pv.gsngLinePerInch = 6; pv.gintWidthUnit = 8; break;
    default: pv.gsngCharPerInch = 10; pv.gsngLinePerInch = 6; break;
  }
}

void clsPreviewCore::setRuleGap(PreviewValues& pv) {
  pv.gcurSepGap = Vb::Currency::fromDouble(pv.gblnTermLine && pv.gintVerticalFlg != 0 ? 1.0 / pv.gsngLinePerInch : 0.0);
}

void mod_Pindle_Sub::Get_Papar_Format(PreviewValues&) {}

QString mod_Pindle_Sub::currentPrinterName() { return Print::defaultPrinterName(); }

void mod_MDB_Fnc::closeWorkDb(PreviewValues& pv) {
  pv.grsPage.reset();
  pv.gdbWork.reset();
}

bool mod_Func_Sub::fncPageFitChk(PreviewValues&, qint16) { return true; }

void mod_PageSetFncSub::Print_Proc(PreviewValues&, qint32&, qint32&, qint16) {}

void PreviewWindows::showPreview(PreviewValues&) {}
void PreviewWindows::showPageView(PreviewValues&) {}
void PreviewWindows::setPageNavigationEnabled(bool) {}
