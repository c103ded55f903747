// Simple versions of the engine procedures that other modules provide, so that the drawing and printing tests
// link and run until those modules are in; the tests set the state these would compute by hand.
#include "Preview/ColumnLayout.h"
#include "Preview/HeadFoot.h"
#include "Preview/PreviewInit.h"
#include "Preview/SettingParameter.h"
#include "Preview/ValueFormat.h"
#include "Preview/mod_F_Const.h"
#include "Preview/mod_MDB_Fnc.h"
#include "Preview/mod_Pindle_Sub.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"

#include <cmath>

namespace mod_Func_Sub {

// Each of these procedures leaves the state untouched and reports success, so callers go on with
// whatever the test set.
void Setting_Parameter(PreviewValues&) {}
bool Preview_Proc(PreviewValues&) { return true; }
bool PreviewMt_Proc(PreviewValues&) { return true; }
bool fncPageFitChk(PreviewValues&, qint16) { return true; }
void subDataFormat(PreviewValues&, QString&, const typColInfo&) {}
void subOverChk(PreviewValues&, QString&, const typColInfo&) {}
// Zoom is ignored: the font size comes back as a float unchanged.
float fncZoomFontSize(qint16, qint16 fontSize) { return fontSize; }
void subOutDateSet(PreviewValues&) {}
void subOutTimeSet(PreviewValues&) {}
// The text comes back with nothing replaced.
QString fncHeadFootReplace(PreviewValues&, const QString& text, qint32, qint32) { return text; }

qint16 fncHeadLineCnt(PreviewValues& pv) {
  const int title = std::max(1, int(std::ceil(pv.gintTitleFont / pv.gsngFontSize)));
  const bool header = !Vb::trim(pv.gstrHeadL).isEmpty() || !Vb::trim(pv.gstrHeadC).isEmpty() ||
                      !Vb::trim(pv.gstrHeadR).isEmpty();
  return static_cast<qint16>(title + (header ? 1 : 0));
}

qint16 fncFootExist(PreviewValues&) { return 0; }

// Alignment 1 gives -1, alignment 0 the right end, and any other alignment half of it, so a right
// end of 80 gives 40.
qint16 fncAlignPosX(PreviewValues& pv, const typTextItem& item, const QString&, qint16) {
  if (item.intAlign == 1) return -1;
  return static_cast<qint16>(item.intAlign == 0 ? pv.gcurRightEnd.toDouble() : pv.gcurRightEnd.toDouble() / 2);
}

}  // namespace mod_Func_Sub

namespace mod_F_Const {

// The page table and glngPageCnt stay as the test set them.
void subPagePointSet(PreviewValues&) {}

}  // namespace mod_F_Const

namespace mod_MDB_Fnc {

QString fncNullConv(PreviewValues&, const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// Opens SEQ and F1 to F(gintColCnt) of the page's rows; three columns give "SELECT SEQ,F1,F2,F3",
// bounded by the page's start and end SEQ.
bool fncPageDataSet(PreviewValues& pv, qint32 page) {
  QString fields;
  for (int j = 1; j <= pv.gintColCnt; ++j) fields += QStringLiteral(",F%1").arg(j);
  const typPagePoint& point = pv.gtypPagePoint[page];
  pv.grsPage = pv.gdbWork->OpenRecordset(QStringLiteral("SELECT SEQ%1 From %2 WHERE SEQ BETWEEN ? AND ? ORDER BY SEQ")
                                             .arg(fields, pv.gstrDataFile),
                                         {point.curStartSeq.toDouble(), point.curEndSeq.toDouble()});
  return true;
}

bool fncHeaderDataSet(PreviewValues& pv, qint32 seq) {
  // Slots 1 to gintHeadCnt receive fields 1 onward, and slot 0 stays empty. When no row matches,
  // Eof ends the loop before any read and every slot stays empty.
  const auto rs = pv.gdbWork->OpenRecordset(QStringLiteral("SELECT * From %1 WHERE SEQ = ?").arg(pv.gstrDataMFile), {seq});
  pv.gstrHeadVal.assign(pv.gintHeadCnt + 1, QString());
  for (int j = 1; j <= pv.gintHeadCnt && !rs->Eof(); ++j) pv.gstrHeadVal[j] = rs->Fields(j).Value().toString();
  return true;
}

// The page recordset is released before the database it was opened on.
void closeWorkDb(PreviewValues& pv) {
  pv.grsPage.reset();
  pv.gdbWork.reset();
}

}  // namespace mod_MDB_Fnc

namespace mod_Pindle_Sub {

// No printer can be chosen, and the current one is always named "PDF".
bool gfncSetPrinter(PreviewValues&, const QString&) { return false; }
QString currentPrinterName() { return QStringLiteral("PDF"); }

}  // namespace mod_Pindle_Sub

namespace clsPreviewCore {

// The status turns busy before the margin check, so an out-of-range BottomMargin throws overflow
// with the status already busy and gblnMdbOK not yet cleared.
void PreviewInit(PreviewValues& pv, const PreviewProperties& properties) {
  pv.glngStatus = StatusBusy;
  if (properties.BottomMargin < -32768 || properties.BottomMargin > 32767) throw Vb::VbError(Vb::ErrOverflow);
  pv.gblnMdbOK = false;
}

}  // namespace clsPreviewCore
