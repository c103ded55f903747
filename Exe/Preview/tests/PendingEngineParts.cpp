// Stand-ins for procedures of the report engine that are built beside this module, so that its tests link
// on their own. Each follows the documented behaviour only as far as these tests rely on it.
#include "Preview/PageDrawing.h"
#include "Preview/ServerError.h"
#include "Preview/SettingParameter.h"
#include "Preview/mod_Pindle_Sub.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"
#include "PreviewWork/ReportParameters.h"

#include <QMetaType>

namespace mod_Pindle_Sub {

QVariant gfncRoundVal(const QVariant& value, qint16 kind, qint16 decimals) {
  switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
      break;
    default:
      return QVariant(qint16{0});
  }
  if (decimals >= 10) return value;
  qint64 power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  const Vb::Decimal v = Vb::Decimal::fromDouble(value.toDouble());
  const Vb::Decimal scaled = v * Vb::Decimal(power);
  Vb::Decimal result;
  if (kind == 1) {
    result = scaled.floor();
  } else if (kind == 2) {
    const Vb::Decimal tenth = (scaled * Vb::Decimal(10)).floor();
    const bool dropped = !(tenth - Vb::Decimal(10) * (tenth / Vb::Decimal(10)).floor()).isZero();
    result = dropped ? (scaled + Vb::Decimal::fromString(QStringLiteral("0.999999")).value()).floor() : scaled.floor();
  } else {
    result = (scaled + Vb::Decimal::fromString(QStringLiteral("0.5")).value()).floor();
  }
  return QVariant::fromValue(result / Vb::Decimal(power));
}

}  // namespace mod_Pindle_Sub

namespace mod_Func_Sub {

void Setting_Parameter(PreviewValues& pv) {
  try {
    if (!pv.gdbWork) throw Vb::VbError(Vb::ErrObjectNotSet);
    const PreviewWork::Report report = PreviewWork::readReport(*pv.gdbWork, pv.gstrParaFile, pv.gstrCndFile);
    const PreviewWork::ReportParameters& p = report.Parameters;
    pv.gstrTitle = p.Title;
    pv.gintColCnt = static_cast<qint16>(report.Columns.size());
    pv.gintGrpCnt = p.GrpCnt;
    pv.gintHeadCnt = p.HeadPos;
    pv.gintHeadTy = p.HeadPos != 0 ? p.HeadTy : qint16{0};
    pv.gintPageBrkCnt = pv.gintHeadTy == 1 ? pv.gintHeadCnt : p.PageBrkPos;
    pv.gintTitlePos = p.TitlePos;
    pv.gintTitleFont = p.TitleFont != 0 ? p.TitleFont : static_cast<qint16>(pv.gsngFontSize);
    pv.gstrHeadL = p.HeadL;
    pv.gstrHeadC = p.HeadC;
    pv.gstrHeadR = p.HeadR;
    pv.gstrFootL = p.FootL;
    pv.gstrFootC = p.FootC;
    pv.gstrFootR = p.FootR;
    pv.gintDateKind = p.DtFormat;
    pv.gintTimeKind = p.TmFormat;
    pv.gintCndPrint = p.QryFlg;
    pv.gintCndCnt = p.QryFlg != 0 ? p.CndCnt : qint16{0};
    pv.gtypColInfo.assign(report.Columns.size() + 1, typColInfo{});
    for (std::size_t i = 0; i < report.Columns.size(); ++i) {
      const PreviewWork::ColumnAttributes& a = report.Columns[i];
      typColInfo& c = pv.gtypColInfo[i + 1];
      c.strCaption = a.Caption;
      c.intKind = a.Kind;
      c.lngWidth = a.Width;
      c.intFormat = a.Format;
      c.intAlign = a.Align;
      c.intDecimal = a.Decimals;
      c.intRound = a.Round;
      c.intLfFlg = a.LfFlg;
    }
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_Func_Sub  Setting_Parameter"));
  }
}

void BerakFileRead(PreviewValues& pv) {
  pv.glngBrkSeq.clear();
  if (!pv.gdbWork) return;
  auto rs = pv.gdbWork->OpenRecordset(QStringLiteral("SELECT F1 FROM ") + pv.gstrBreakPosFile +
                                      QStringLiteral(" ORDER BY CAST(F1 AS INTEGER)"));
  for (; !rs->Eof(); rs->MoveNext()) pv.glngBrkSeq.push_back(rs->Fields(0).Value().toInt());
}

}  // namespace mod_Func_Sub
