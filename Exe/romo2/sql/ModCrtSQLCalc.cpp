// Field expressions and calculated fields of the SQL generation.
#include "Formula/Expression.h"
#include "romo2/sql/ModCrtSQL.h"
#include "romo2/base/ProgramValues.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

namespace ModCrtSQL {

int getSelIdx(const PtnData& ptn, qint32 seq) {
  for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
    if (ptn.SelFldTbl(i).lngSeq == seq) return i;
  }
  return 0;
}

QString getFldExpr(const SqlSource& source, int i) {
  const SelFldRec& field = source.Ptn.SelFldTbl(i);
  if (field.intFldType == 0) return quoteColumn(field.strTblNm, field.strFldNm, source.dialect);
  if (field.strCalStr.isEmpty()) return QStringLiteral("''");
  return expandCalc(source, field.strCalStr);
}

QString expandCalc(const SqlSource& source, const QString& calcText) {
  const std::optional<Formula::Expression> formula = Formula::Expression::parse(calcText);
  if (!formula) {
    throw Vb::VbError(Vb::ErrInvalidCall, QStringLiteral("計算式が正しくありません。(%1)").arg(calcText));
  }
  QString text = formula->toSql(source.dialect, [&](const QString& digits) {
    const SelFldRec& field = source.Ptn.SelFldTbl(getSelIdx(source.Ptn, Vb::cLng(Vb::val(digits))));
    return quoteColumn(field.strTblNm, field.strFldNm, source.dialect);
  });
  if (source.IniSumMode != 1) {
    text = (source.dialect == Db::Dialect::Oracle ? QStringLiteral("nvl(") : QStringLiteral("ISNULL(")) + text +
           QStringLiteral(",0)");
  }
  return text;
}

}  // namespace ModCrtSQL
