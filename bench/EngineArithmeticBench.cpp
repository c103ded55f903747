// The cost of the engine's exact arithmetic per row: one expression over the sales table's exact columns, as the
// engine translates it from the dialect's text, against the same expression in SQLite's binary arithmetic, each
// over every row of SALES_TBL on one connection with the engine's functions. The two alternate within each
// iteration, so a busy machine slows both alike. The engine's exact sum takes the place of SQLite's sum on its
// connections, so SQLite's binary total stands for it.
//
// Counters: exact_ns and binary_ns are the time per row of each, ratio their quotient; rows the table's rows.
// The sales database comes from BenchSales.h (ROMO_BENCH_ROWS rows).
#include "Platform/Db/Engine/FileSchema.h"
#include "Platform/Db/Engine/SqlFunctions.h"
#include "Platform/Db/Engine/SqlPrinter.h"
#include "bench/BenchSales.h"
#include "bench/StatementPairs.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

namespace {

struct Case {
  const char* name;
  Db::Dialect dialect;
  const char* expression;  // in the dialect, over SALES_TBL
  const char* binary;      // the same in SQLite's own arithmetic
};

const Case kCases[] = {
    {"add", Db::Dialect::Oracle, "AMOUNT + UNIT_PRICE", "AMOUNT + UNIT_PRICE"},
    {"subtract", Db::Dialect::Oracle, "AMOUNT - UNIT_PRICE", "AMOUNT - UNIT_PRICE"},
    {"multiply", Db::Dialect::Oracle, "UNIT_PRICE * QTY", "UNIT_PRICE * QTY"},
    {"multiply_literal", Db::Dialect::Oracle, "AMOUNT * 1.1", "AMOUNT * 1.1"},
    {"gross_profit", Db::Dialect::Oracle, "AMOUNT - QTY * UNIT_PRICE", "AMOUNT - QTY * UNIT_PRICE"},
    {"divide", Db::Dialect::Oracle, "AMOUNT / QTY", "AMOUNT / CAST(QTY AS REAL)"},
    {"divide_sqlserver", Db::Dialect::SqlServer, "AMOUNT / QTY", "AMOUNT / CAST(QTY AS REAL)"},
    {"remainder_sqlserver", Db::Dialect::SqlServer, "AMOUNT % QTY", "AMOUNT % QTY"},
    {"round", Db::Dialect::Oracle, "ROUND(AMOUNT * 1.15, 0)", "round(AMOUNT * 1.15, 0)"},
    {"sum", Db::Dialect::Oracle, "SUM(AMOUNT)", "total(AMOUNT)"},
    {"avg", Db::Dialect::Oracle, "AVG(AMOUNT)", "avg(AMOUNT)"},
};

void BM_Expression(benchmark::State& state, const Case& c) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(BenchSales::file(c.dialect).toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    state.SkipWithError("cannot open the sales database");
    return;
  }
  Db::Engine::FunctionError errors{c.dialect, 0, {}};
  QByteArray exact;
  {
    const Db::Engine::FileSchema schema(db, c.dialect == Db::Dialect::SqlServer);
    exact = Db::Sql::translate(QStringLiteral("SELECT %1 FROM SALES_TBL").arg(QLatin1String(c.expression)), c.dialect,
                               schema)
                .sql.toUtf8();
  }
  const QByteArray binary = QByteArray("SELECT ") + c.binary + " FROM SALES_TBL";
  const qint64 rows = BenchSales::rows();
  if (!Db::Engine::registerFunctions(db, &errors)) {
    sqlite3_close(db);
    state.SkipWithError("cannot register the engine's functions");
    return;
  }
  const StatementPairs::Seconds seconds = StatementPairs::run(state, db, exact, binary);
  sqlite3_close(db);
  const double n = double(state.iterations()) * double(rows);
  state.counters["rows"] = double(rows);
  state.counters["exact_ns"] = seconds.engine / n * 1e9;
  state.counters["binary_ns"] = seconds.binary / n * 1e9;
  state.counters["ratio"] = seconds.engine / seconds.binary;
}

}  // namespace

int main(int argc, char** argv) {
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { BM_Expression(state, c); })
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
