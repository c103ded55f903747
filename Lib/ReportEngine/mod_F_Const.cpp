#include "ReportEngine/mod_F_Const.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbError.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "PreviewWork/ReportParameters.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace mod_F_Const {

namespace {

Vb::Currency seqValue(qint64 seq) { return Vb::Currency::fromRaw(seq * Vb::Currency::Scale); }

// The pages that lines take at perPage a page, the last one perhaps part full.
qint64 pagesFor(qint64 lines, qint16 perPage) {
  if (perPage == 0) throw Vb::VbError(Vb::ErrDivisionByZero);
  return lines / perPage + (lines % perPage != 0 ? 1 : 0);
}

// The page table filled page by page: each new page ends the one before it.
class PageTable {
 public:
  explicit PageTable(PreviewValues& pv) : m_pv(pv) {}

  qint32 count() const { return m_count; }

  void add(qint64 startSeq) {
    if (m_count == MaxPages) throw Vb::VbError(Vb::ErrSubscript);
    if (m_count > 0) entry(m_count).curEndSeq = seqValue(startSeq - 1);
    ++m_count;
    entry(m_count).curStartSeq = seqValue(startSeq);
  }

  // The last page ends one line past its capacity; no report line lies beyond it.
  void finish() {
    const qint16 rows = m_count == 1 ? m_pv.gintPage1Rows : m_pv.gintPageRows;
    typPagePoint& last = entry(m_count);
    last.curEndSeq = last.curStartSeq + seqValue(rows);
  }

 private:
  typPagePoint& entry(qint32 page) { return m_pv.gtypPagePoint[static_cast<std::size_t>(page)]; }

  PreviewValues& m_pv;
  qint32 m_count = 0;
};

// Pages of gintPage1Rows and then gintPageRows lines, in SEQ order.
void planWithoutBreaks(PreviewValues& pv, const QString& keyTable) {
  const std::unique_ptr<Db::Recordset> counted = mod_MDB_Fnc::workDb(pv).OpenRecordset(
      QStringLiteral("SELECT Count(SEQ) AS SEQCNT FROM ") + keyTable);
  const qint64 lines = counted->Fields(QStringLiteral("SEQCNT")).Value().toLongLong();
  const qint64 rest = lines - pv.gintPage1Rows;
  const qint64 pages = 1 + (rest > 0 ? pagesFor(rest, pv.gintPageRows) : 0);
  if (pages > MaxPages) throw Vb::VbError(Vb::ErrSubscript);
  pv.gtypPagePoint[1] = {seqValue(pv.gintPage1Rows), seqValue(1)};
  for (qint64 b = 2; b <= pages; ++b) {
    pv.gtypPagePoint[static_cast<std::size_t>(b)] = {seqValue(pv.gintPage1Rows + (b - 1) * pv.gintPageRows),
                                                     seqValue(pv.gintPage1Rows + (b - 2) * pv.gintPageRows + 1)};
  }
  pv.glngPageCnt = static_cast<qint32>(pages);
}

// A page-break value as the groups compare it: as text, letters of either case alike, and the two forms of a
// character that code page 932 holds once as one, as the control break of the run takes them; a null apart from
// every text.
QString groupKey(const QVariant& value) {
  if (value.isNull()) return QStringLiteral("N");
  QString text = Cp932::codePageForms(value.toString());
  for (QChar& c : text) {
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  }
  return u'T' + QString::number(text.size()) + u':' + text;
}

// The first line and the count of lines of each group of equal page-break values, in the order of their first
// lines.
struct BreakGroup {
  qint64 first = 0;
  qint64 lines = 0;
};

std::vector<BreakGroup> breakGroups(PreviewValues& pv, const QString& keyTable) {
  QString values;
  for (int i = 1; i <= pv.gintPageBrkCnt; ++i) values += QStringLiteral(", CAST(F%1 AS TEXT)").arg(i);
  const std::unique_ptr<Db::Recordset> rows = mod_MDB_Fnc::workDb(pv).OpenRecordset(
      QStringLiteral("SELECT SEQ") + values + QStringLiteral(" FROM ") + keyTable + QStringLiteral(" ORDER BY SEQ"));
  std::vector<BreakGroup> groups;
  QHash<QString, std::size_t> groupOf;
  for (; !rows->Eof(); rows->MoveNext()) {
    QString key;
    for (int i = 1; i <= pv.gintPageBrkCnt; ++i) key += groupKey(rows->Fields(i).Value());
    const auto known = groupOf.constFind(key);
    if (known == groupOf.constEnd()) {
      groupOf.insert(key, groups.size());
      groups.push_back({rows->Fields(0).Value().toLongLong(), 1});
    } else {
      ++groups[known.value()].lines;
    }
  }
  return groups;
}

// Every group of equal page-break values on pages of its own, the groups in the order of their first lines.
void planWithBreaks(PreviewValues& pv, const QString& keyTable) {
  const std::vector<BreakGroup> groups = breakGroups(pv, keyTable);
  if (groups.empty()) throw Vb::VbError(Vb::ErrNoCurrentRecord);

  PageTable table(pv);
  table.add(1);
  const qint64 rest = groups.front().lines - pv.gintPage1Rows;
  const qint64 further = rest > 0 ? pagesFor(rest, pv.gintPageRows) : 0;
  for (qint64 j = 1; j <= further; ++j) {
    table.add(groups.front().first + pv.gintPage1Rows + (j - 1) * pv.gintPageRows);
  }
  for (std::size_t g = 1; g < groups.size(); ++g) {
    const qint64 pages = pagesFor(groups[g].lines, pv.gintPageRows);
    for (qint64 j = 1; j <= pages; ++j) table.add(groups[g].first + (j - 1) * pv.gintPageRows);
  }
  table.finish();
  pv.glngPageCnt = table.count();
}

}  // namespace

QString fncSelFldSet(PreviewValues& /*pv*/, qint16 n) {
  QString list;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) list += u',';
    list += u'F' + QString::number(i);
  }
  return list;
}

bool subPagePointSet(PreviewValues& pv) {
  std::fill(pv.gtypPagePoint.begin(), pv.gtypPagePoint.end(), typPagePoint{});
  pv.glngPageCnt = 0;
  try {
    PreviewWork::requirePlainTableName(pv.gstrDataMFile);
    if (pv.gintPageBrkCnt == 0) {
      planWithoutBreaks(pv, pv.gstrDataMFile);
    } else {
      planWithBreaks(pv, pv.gstrDataMFile);
    }
    return true;
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_F_Const subPagePointSet"));
    return false;
  }
}

}  // namespace mod_F_Const
