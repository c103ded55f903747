#include "romo2/base/ModFnc.h"

#include "Formula/Expression.h"
#include "TitleStore/StoreDb.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbString.h"

namespace ModFnc {

QString GetTypeName(qint16 typeCode) {
  switch (typeCode) {
    case 0:
      return QStringLiteral("数値");
    case 10:
    case 11:
    case 12:
      return QStringLiteral("文字");
    case 20:
    case 21:
      return QStringLiteral("日付");
    default:
      return QStringLiteral("その他");
  }
}

QString GetSumKindName(qint16 sumKind) {
  switch (sumKind) {
    case 1:
    case 2:
    case 3:
      return QStringLiteral("合計");
    case SumKindAverage:
      return QStringLiteral("平均");
    case SumKindCount:
      return QStringLiteral("件数");
    case SumKindCalc:
      return QStringLiteral("計算式");
    default:
      return QString();
  }
}

QString SqlQuote(const StoreContext& store, const QString& text) { return StoreDb::quotedOrNull(store, text); }

QString TrimNull(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return nul < 0 ? text : text.left(nul);
}

bool InStrFound(const QString& searched, const QString& text) { return !text.isEmpty() && text.contains(searched); }

qint16 GetVsumIndex(const RecTable<VSumRec>& vsum, qint32 vsumNo) {
  if (vsumNo == 0) return 0;
  for (int i = 1; i <= vsum.count(); ++i) {
    if (vsum(i).intVsumNo == vsumNo) return static_cast<qint16>(i);
  }
  return 0;
}

void DelVsumRec(RecTable<VSumRec>& vsum, int index) { vsum.removeAt(index); }

QString GetVsumCalExp(const RecTable<VSumRec>& vsum, int totalColumn, const KomokuRow& row) {
  const std::optional<double> number = Vb::parseNumber(row.vsumNo(totalColumn - 7));
  if (!number || *number == 0) return QStringLiteral("0");
  const int level = totalColumn - 7;
  for (const VSumRec& rec : vsum) {
    if (rec.intVsumNo == *number && rec.intVsumLvl == level && rec.intCtsyu == SumKindCalc) return rec.strCalStr;
  }
  return QStringLiteral("0");
}

bool IsKomokuInVsumExp(const RecTable<VSumRec>& vsum, int totalColumn, const QList<KomokuRow>& rows, int r) {
  const QString seq = Vb::trim(rows.value(r - 1).seq);
  for (qsizetype other = 0; other < rows.size(); ++other) {
    if (other == r - 1) continue;
    if (Formula::fieldReferences(GetVsumCalExp(vsum, totalColumn, rows.at(other))).contains(seq)) return true;
  }
  return false;
}

bool IsKomokuInCalExp(const RecTable<VSumRec>& vsum, const QList<KomokuRow>& rows, int r) {
  for (int c = FirstTotalColumn; c <= LastTotalColumn; ++c) {
    if (IsKomokuInVsumExp(vsum, c, rows, r)) return true;
  }
  return false;
}

bool ChkParenBalance(const QStringList& openCells, const QStringList& closeCells) {
  qsizetype opened = 0;
  for (const QString& cell : openCells) opened += cell.count(u'(');
  qsizetype closed = 0;
  for (const QString& cell : closeCells) closed += cell.count(u')');
  return opened == closed;
}

}  // namespace ModFnc
