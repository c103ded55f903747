// Building the count and full statements of a large title: 254 extracted fields over 20 joined tables, and
// 500 conditions on catalogued fields. Goal: under 10 ms per statement.
#include "romo2/sql/ModCrtSQL.h"

#include <QHash>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTables = 20;
constexpr int kFieldsPerTable = 13;

QString tableNo(int t) { return QStringLiteral("%1").arg(t, 2, 10, QChar(u'0')); }

QString tableName(int t, qint16 dbMode) {
  return (dbMode == 0 ? QStringLiteral("SALESOWNER.") : QStringLiteral("SALESDB.dbo.")) +
         QStringLiteral("TABLE_%1").arg(t);
}

class MemoryCatalogue final : public KFieldCatalogue {
 public:
  explicit MemoryCatalogue(qint16 dbMode) {
    for (int t = 1; t <= kTables; ++t) {
      for (int f = 1; f <= kFieldsPerTable; ++f) {
        const QString type = f % 4 == 0   ? QStringLiteral("10")
                             : f % 7 == 0 ? QStringLiteral("21")
                                          : QStringLiteral("00");
        m_fields.insert(tableNo(t) + u'/' + tableNo(f),
                        KFieldInfo{tableName(t, dbMode), QStringLiteral("COLUMN_%1").arg(f), type});
      }
    }
  }
  KFieldInfo getKField(const QString& table, const QString& field) override {
    return m_fields.value(table + u'/' + field);
  }
  QString getKFieldName(const QString&, const QString&) override { return QString(); }

 private:
  QHash<QString, KFieldInfo> m_fields;
};

PtnData largeTitle(qint16 dbMode, const MemoryCatalogue& catalogue) {
  PtnData ptn;
  for (int t = 2; t <= kTables; ++t) {
    JoinRec join;
    join.strFTblNo = tableNo(t / 2);
    join.strFTblNm = tableName(t / 2, dbMode);
    join.strFFldNm = QStringLiteral("COLUMN_1");
    join.strTTblNo = tableNo(t);
    join.strTTblNm = tableName(t, dbMode);
    join.strTFldNm = QStringLiteral("COLUMN_1");
    join.intJoinFlg = static_cast<qint16>(t % 3);
    ptn.JoinTbl.append(join);
  }
  int seq = 0;
  for (int t = 1; t <= kTables && seq < 240; ++t) {
    for (int f = 1; f <= kFieldsPerTable && seq < 240; ++f) {
      SelFldRec field;
      field.lngSeq = ++seq;
      field.strTblNo = tableNo(t);
      field.strTblNm = tableName(t, dbMode);
      field.strFldNm = QStringLiteral("COLUMN_%1").arg(f);
      field.strKType = f % 7 == 0 ? QStringLiteral("21") : QStringLiteral("00");
      field.intSrtOrd = static_cast<qint16>(seq % 25 == 0 ? 1 : 0);
      ptn.SelFldTbl.append(field);
    }
  }
  while (seq < 254) {
    SelFldRec field;
    field.lngSeq = ++seq;
    field.intFldType = 1;
    field.strCalStr =
        QStringLiteral("(V%1+V%2)/(V%3-V%4/100)*1.08").arg(seq - 200).arg(seq - 150).arg(seq - 100).arg(seq - 50);
    ptn.SelFldTbl.append(field);
  }
  for (int i = 0; i < 500; ++i) {
    CndRec cnd;
    const int t = i % kTables + 1;
    const int f = i % kFieldsPerTable + 1;
    cnd.strTblNo = tableNo(t);
    cnd.strFldNo = tableNo(f);
    const QString type = const_cast<MemoryCatalogue&>(catalogue).getKField(cnd.strTblNo, cnd.strFldNo).K_TYPE;
    cnd.intStm = static_cast<qint16>(type == u"10" ? StmLike : i % 10 == 7 ? StmEqual : i % 10);
    cnd.strStmVal1 = type == u"21"   ? QStringLiteral("20240131")
                     : type == u"10" ? QStringLiteral("O'Neil%")
                                     : QStringLiteral("1234.5");
    cnd.strStmVal2 = type == u"21" ? QStringLiteral("20241231") : QStringLiteral("99999");
    cnd.intStPrtCnt = static_cast<qint16>(i % 50 == 0 ? 1 : 0);
    cnd.intEnPrtCnt = static_cast<qint16>(i % 50 == 49 ? 1 : 0);
    cnd.intStmChg = static_cast<qint16>(i == 499 ? StmChgNone : i % 5 == 0 ? StmChgOr : StmChgAnd);
    ptn.CndTbl.append(cnd);
  }
  return ptn;
}

void BM_crtSelectSQL(benchmark::State& state) {
  const auto dbMode = static_cast<qint16>(state.range(0));
  MemoryCatalogue catalogue(dbMode);
  const PtnData ptn = largeTitle(dbMode, catalogue);
  const SqlSource source{ptn, Db::Dialect(dbMode), 0, catalogue};
  for (auto _ : state) benchmark::DoNotOptimize(ModCrtSQL::crtSelectSQL(source));
}
BENCHMARK(BM_crtSelectSQL)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_crtCountSQL(benchmark::State& state) {
  const auto dbMode = static_cast<qint16>(state.range(0));
  MemoryCatalogue catalogue(dbMode);
  const PtnData ptn = largeTitle(dbMode, catalogue);
  const SqlSource source{ptn, Db::Dialect(dbMode), 0, catalogue};
  for (auto _ : state) benchmark::DoNotOptimize(ModCrtSQL::crtCountSQL(source));
}
BENCHMARK(BM_crtCountSQL)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
