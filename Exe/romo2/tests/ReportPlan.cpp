/*
 * Lays out a title's report as the preview server does, then reads it back. propertiesOf maps the
 * print settings onto preview properties that name the WK_PRE_ work tables, and layOut runs the
 * preview setup and the page plan over them. pageOf, workLines and printed then find a line's
 * page, the rows of WK_PRE_DATA, and the text a value prints as. They read pv's page points and
 * column info, so layOut must succeed first.
 */
#include "romo2/tests/ReportPlan.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"
#include "ReportEngine/ColumnLayout.h"
#include "ReportEngine/PreviewInit.h"
#include "ReportEngine/ValueFormat.h"
#include "ReportEngine/mod_F_Const.h"

using namespace Qt::StringLiterals;

namespace ReportPlan {

PreviewProperties propertiesOf(const PrnRec& prn, const QString& workDb) {
  PreviewProperties p;
  p.MdbFile = workDb;
  p.DataFile = u"WK_PRE_DATA"_s;
  p.ParaFile = u"WK_PRE_PARA"_s;
  p.BreakPosFile = u"WK_PRE_BREK"_s;
  p.DataMFile = u"WK_PRE_PAGE_DATA"_s;
  p.CndFile = u"WK_PRE_CND"_s;
  p.PaparSize = prn.intPaperSize;
  p.ORIENTATION = prn.intOrientation;
  p.FontName = prn.strFontNm;
  p.FontSize = prn.intFontSize;
  // The top, left and right margins are narrowed to qint16, while the bottom margin is passed
  // unchanged.
  p.TopMargin = static_cast<qint16>(prn.lngMarginT);
  p.BottomMargin = prn.lngMarginB;
  p.LeftMargin = static_cast<qint16>(prn.lngMarginL);
  p.RightMargin = static_cast<qint16>(prn.lngMarginR);
  p.PrinterName = u"PDF"_s;
  p.TermLine = prn.intLineTerm != 0;
  p.Zoom = prn.intZoom;
  p.OutSideFlg = prn.intOutsideFlg;
  p.OutSideLine = prn.intOutsideLine;
  p.HorizonFlg = prn.intHorizonFlg;
  p.HorizonLine = prn.intHorizonLine;
  p.VerticalFlg = prn.intVerticalFlg;
  p.VerticalLine = prn.intVerticalLine;
  // A line width of 0 or below becomes 1.
  p.LineWide = std::max<qint16>(prn.intLineWide, 1);
  p.PrnCopies = 1;
  return p;
}

bool layOut(PreviewValues& pv, const PrnRec& prn, const QString& workDb) {
  clsPreviewCore::PreviewInit(pv, propertiesOf(prn, workDb));
  // The checks run in order and stop at the first failure. A work database that did not open, a
  // failed page-fit check or page setup, or zero pages all give false.
  return pv.gblnMdbOK && mod_Func_Sub::fncPageFitChk(pv, 0) && mod_F_Const::subPagePointSet(pv) &&
         pv.glngPageCnt > 0;
}

int pageOf(const PreviewValues& pv, int seq) {
  // Pages count from 1, and each page's sequence range is inclusive at both ends. For example, a
  // page spanning 41..80 takes seq 45. A seq that no page holds gives 0.
  for (int p = 1; p <= pv.glngPageCnt; ++p) {
    const typPagePoint& point = pv.gtypPagePoint[static_cast<std::size_t>(p)];
    if (seq >= point.curStartSeq.toDouble() && seq <= point.curEndSeq.toDouble()) return p;
  }
  return 0;
}

QList<QStringList> workLines(const PreviewValues& pv, const QString& workDb) {
  Db::DesktopDb db(workDb, Db::DesktopDb::Mode::ReadOnly);
  const auto set = db.OpenRecordset(u"SELECT * FROM WK_PRE_DATA ORDER BY SEQ"_s);
  QList<QStringList> lines;
  for (; !set->Eof(); set->MoveNext()) {
    QStringList line;
    // Takes fields 1 through gintColCnt and leaves field 0 out.
    for (int j = 1; j <= pv.gintColCnt; ++j) line << set->Fields(j).Value().toString();
    lines << line;
  }
  return lines;
}

QString printed(PreviewValues& pv, const QString& value, int j) {
  QString text = value;
  const typColInfo& column = pv.gtypColInfo[static_cast<std::size_t>(j)];
  // Formats the value for its column, then runs the overflow check on the formatted text. The
  // result is trimmed so that padding cannot stop a match in the page text.
  mod_Func_Sub::subDataFormat(pv, text, column);
  mod_Func_Sub::subOverChk(pv, text, column);
  return text.trimmed();
}

}  // namespace ReportPlan
