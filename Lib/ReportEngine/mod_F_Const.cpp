#include "ReportEngine/mod_F_Const.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Vb/VbError.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "PreviewWork/ReportParameters.h"

#include <algorithm>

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

// Every group of equal page-break values (compared as text, letters of either case alike) on pages of its own,
// the groups in the order of their first lines.
void planWithBreaks(PreviewValues& pv, const QString& keyTable) {
  QString groups;
  for (int i = 1; i <= pv.gintPageBrkCnt; ++i) {
    if (i > 1) groups += u',';
    groups += QStringLiteral("CAST(F%1 AS TEXT) COLLATE NOCASE").arg(i);
  }
  const std::unique_ptr<Db::Recordset> rows = mod_MDB_Fnc::workDb(pv).OpenRecordset(
      QStringLiteral("SELECT MIN(SEQ) AS SEQFst, Count(SEQ) AS SEQCnt FROM ") + keyTable +
      QStringLiteral(" GROUP BY ") + groups + QStringLiteral(" ORDER BY MIN(SEQ)"));
  if (rows->Eof()) throw Vb::VbError(Vb::ErrNoCurrentRecord);

  PageTable table(pv);
  const auto first = [&] { return rows->Fields(0).Value().toLongLong(); };
  const auto lines = [&] { return rows->Fields(1).Value().toLongLong(); };
  table.add(1);
  const qint64 rest = lines() - pv.gintPage1Rows;
  const qint64 further = rest > 0 ? pagesFor(rest, pv.gintPageRows) : 0;
  for (qint64 j = 1; j <= further; ++j) table.add(first() + pv.gintPage1Rows + (j - 1) * pv.gintPageRows);
  for (rows->MoveNext(); !rows->Eof(); rows->MoveNext()) {
    const qint64 pages = pagesFor(lines(), pv.gintPageRows);
    for (qint64 j = 1; j <= pages; ++j) table.add(first() + (j - 1) * pv.gintPageRows);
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
