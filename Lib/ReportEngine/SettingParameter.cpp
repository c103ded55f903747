#include "ReportEngine/SettingParameter.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "PreviewWork/ReportParameters.h"

#include <QScopeGuard>

namespace mod_Func_Sub {

namespace {

// The entries of an array 0 To last.
std::size_t entries(qint16 last) {
  if (last < 0) throw Vb::VbError(Vb::ErrSubscript);
  return static_cast<std::size_t>(last) + 1;
}

bool isBlank(QChar c) { return c == u' ' || c == u'　'; }

// The half-width and full-width blanks that end a caption; none for a caption of blanks only.
QString trailingBlanks(const QString& caption) {
  qsizetype end = caption.size();
  while (end > 0 && isBlank(caption[end - 1])) --end;
  return end == 0 ? QString() : caption.mid(end);
}

void setColumn(typColInfo& info, const PreviewWork::ColumnAttributes& column) {
  info.strCaption = column.Caption;
  info.intKind = column.Kind;
  info.lngWidth = column.Width;
  info.intFormat = column.Format;
  info.intAlign = column.Align;
  info.intDecimal = column.Decimals;
  info.intRound = column.Round;
  info.intLfFlg = column.LfFlg;
}

}  // namespace

void Setting_Parameter(PreviewValues& pv) {
  try {
    Db::DesktopDb& db = mod_MDB_Fnc::workDb(pv);
    const PreviewWork::ParameterRow row = PreviewWork::readParameterRow(db, pv.gstrParaFile);
    const PreviewWork::ReportParameters& p = row.Parameters;
    pv.gstrTitle = p.Title;
    pv.gintColCnt = row.ColCnt;
    pv.gintGrpCnt = p.GrpCnt;
    pv.gintHeadCnt = p.HeadPos;
    pv.gintHeadTy = pv.gintHeadCnt != 0 ? p.HeadTy : qint16(0);
    // Header items of type 1 start a new page whenever they change.
    pv.gintPageBrkCnt = pv.gintHeadTy == 1 ? pv.gintHeadCnt : p.PageBrkPos;
    if (pv.gintGrpCnt != 0) pv.gstrGrpVal.assign(entries(pv.gintGrpCnt), QString());
    pv.gintTitlePos = p.TitlePos;
    pv.gintTitleFont = p.TitleFont != 0 ? p.TitleFont : Vb::cInt(static_cast<double>(pv.gsngFontSize));
    pv.gstrHeadL = p.HeadL;
    pv.gstrHeadC = p.HeadC;
    pv.gstrHeadR = p.HeadR;
    pv.gstrFootL = p.FootL;
    pv.gstrFootC = p.FootC;
    pv.gstrFootR = p.FootR;
    pv.gintDateKind = p.DtFormat;
    pv.gintTimeKind = p.TmFormat;
    pv.gintCndPrint = p.QryFlg;
    if (pv.gintCndPrint != 0) {
      pv.gintCndCnt = p.CndCnt;
      // A failure here is reported by the reader and leaves the rest of the report to be read.
      if (pv.gintCndCnt != 0) mod_MDB_Fnc::fncCndDataSet(pv);
    } else {
      pv.gintCndCnt = 0;
    }

    pv.gtypColInfo.assign(entries(pv.gintColCnt), typColInfo{});
    {
      std::vector<PreviewWork::ColumnAttributes> columns(static_cast<std::size_t>(pv.gintColCnt));
      // The rows read before an error stay in the columns.
      const auto keep = qScopeGuard([&] {
        for (std::size_t j = 0; j < columns.size(); ++j) setColumn(pv.gtypColInfo[j + 1], columns[j]);
      });
      PreviewWork::readColumns(db, pv.gstrParaFile, columns);
    }
    for (std::size_t j = 1; j < pv.gtypColInfo.size(); ++j) {
      pv.gtypColInfo[j].strTrailBlank = trailingBlanks(pv.gtypColInfo[j].strCaption);
    }
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_Func_Sub  Setting_Parameter"));
  }
}

}  // namespace mod_Func_Sub
