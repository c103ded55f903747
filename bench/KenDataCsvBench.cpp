// A batch CSV run (ModGetKenData::putCsvFile) over a large demo sales table with two break levels and three
// totals, against the sqlite3 command-line shell writing the same rows with -csv from the statement the embedded
// engine runs for the title (Oracle's order puts nulls last). Goal: the run takes at most twice the shell's time,
// and its memory does not grow with the number of rows.
//
// The sales database is made once per run in a temporary folder (ROMO_BENCH_ROWS rows, 1,000,000 by default),
// or taken from ROMO_BENCH_SALES_ORA (made by MakeDemo --sales-file F --rows N --dialect ora). The counter
// peak_rss_mb is the process's peak resident size after the run; with a given database file it is the run's own
// (compare a file of 100,000 rows with one of 1,000,000). The shell's memory is its own process's: measure it
// with /usr/bin/time -v.
#include "bench/BenchSales.h"
#include "demo/Fixture/DemoDb.h"
#include "romo2/ModGetKenData.h"
#include "Platform/Db/OraDatabase.h"
#include "romo2/ProgramValues.h"

#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

SelFldRec salesItem(qint32 seq, const QString& fieldNo, const QString& column, const QString& type,
                    const QString& digits) {
  SelFldRec item;
  item.lngSeq = seq;
  item.intSelOrd = static_cast<qint16>(seq);
  item.strTblNo = QStringLiteral("003");
  item.strTblNm = QStringLiteral("ROMO.SALES_TBL");
  item.strFldNo = fieldNo;
  item.strFldNm = column;
  item.strKNmme = column;
  item.strKType = type;
  item.strKKeta = digits;
  item.intDspFlg = 1;
  return item;
}

VSumRec salesTotal(qint16 no, qint16 level, qint32 breakItem, qint16 kind, const QString& title) {
  VSumRec vsum;
  vsum.intVsumNo = no;
  vsum.intVsumLvl = level;
  vsum.lngBrkFldNo = breakItem;
  vsum.intCtsyu = kind;
  vsum.strTtlNm = title;
  vsum.lngTtlPos = 3;
  return vsum;
}

// Sales by month (level 2) and customer (level 1): quantity and amount per customer, the count per month.
PtnData salesTitle() {
  PtnData ptn;
  ptn.PtnHdr.strPtnNm = QStringLiteral("月別顧客別売上");
  ptn.SelFldTbl.append(salesItem(1, "003", "SALES_YM", "22", "0000600"));
  ptn.SelFldTbl.append(salesItem(2, "004", "CUST_CD", "10", "0000600"));
  ptn.SelFldTbl.append(salesItem(3, "001", "SALES_NO", "00", "0000800"));
  ptn.SelFldTbl.append(salesItem(4, "007", "QTY", "00", "0000700"));
  ptn.SelFldTbl.append(salesItem(5, "009", "AMOUNT", "00", "0000902"));
  for (int i = 1; i <= 3; ++i) ptn.SelFldTbl(i).intSrtOrd = static_cast<qint16>(i);
  ptn.VSumTbl.append(salesTotal(1, 1, 2, 1, QStringLiteral("顧客計")));
  ptn.VSumTbl.append(salesTotal(2, 1, 2, 1, QStringLiteral("顧客計")));
  ptn.VSumTbl.append(salesTotal(3, 2, 1, SumKindCount, QStringLiteral("月計")));
  ptn.SelFldTbl(4).intVsumNo(1) = 1;
  ptn.SelFldTbl(5).intVsumNo(1) = 2;
  ptn.SelFldTbl(3).intVsumNo(2) = 3;
  ptn.BrkFldNo(1) = 2;
  ptn.BrkFldNo(2) = 1;
  return ptn;
}

void countBytes(benchmark::State& state, const QString& csv) {
  state.counters["csv_mb"] = double(QFileInfo(csv).size()) / 1e6;
}

void BM_PutCsvFile(benchmark::State& state) {
  const QString database = BenchSales::file(Db::Dialect::Oracle);
  ProgramValues values;
  values.RunMode = RunBatchCsv;
  values.LogPrefix = kLogPrefix.toString();
  values.IniLogFile = BenchSales::folder() + u'/' + QStringLiteral("romo2.log");
  values.OraSession = std::make_shared<Db::OraSession>();
  values.DbObject = values.OraSession->OpenDatabase(database, DemoDb::DbUser + u'/' + DemoDb::DbPassword, 0);
  values.Ptn = salesTitle();
  const QString csv = BenchSales::folder() + u'/' + QStringLiteral("romo2.csv");
  for (auto _ : state) {
    if (!ModGetKenData::putCsvFile(values, csv, -1)) state.SkipWithError("the CSV run failed");
  }
  countBytes(state, csv);
  state.counters["peak_rss_mb"] = peakRssMb();
}

void BM_Sqlite3Shell(benchmark::State& state) {
  const QString database = BenchSales::file(Db::Dialect::Oracle);
  const QString csv = BenchSales::folder() + u'/' + QStringLiteral("sqlite3.csv");
  for (auto _ : state) {
    QProcess shell;
    shell.setStandardOutputFile(csv);
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-csv"), QStringLiteral("-header"), database,
                 QStringLiteral("SELECT SALES_YM, CUST_CD, SALES_NO, QTY, AMOUNT FROM SALES_TBL ORDER BY "
                                "SALES_YM NULLS LAST, CUST_CD NULLS LAST, SALES_NO NULLS LAST")});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0) state.SkipWithError("sqlite3 failed");
  }
  countBytes(state, csv);
}

BENCHMARK(BM_PutCsvFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Sqlite3Shell)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
