#include "bench/StatementPairs.h"

#include <QElapsedTimer>

#include <sqlite3.h>

namespace StatementPairs {

namespace {

// Steps the statement to its end; the seconds it took, or below zero when it failed.
double stepAll(sqlite3* db, const QByteArray& sql, double* sink) {
  QElapsedTimer clock;
  clock.start();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) return -1;
  int status = SQLITE_ROW;
  while ((status = sqlite3_step(stmt)) == SQLITE_ROW) *sink += sqlite3_column_double(stmt, 0);
  sqlite3_finalize(stmt);
  if (status != SQLITE_DONE) return -1;
  return double(clock.nsecsElapsed()) / 1e9;
}

}  // namespace

Seconds run(benchmark::State& state, sqlite3* db, const QByteArray& engine, const QByteArray& binary) {
  Seconds total;
  double sink = 0;
  for (auto _ : state) {
    const double e = stepAll(db, engine, &sink);
    const double b = stepAll(db, binary, &sink);
    if (e < 0 || b < 0) {
      state.SkipWithError(("a statement failed: " + engine).constData());
      break;
    }
    state.SetIterationTime(e);
    total.engine += e;
    total.binary += b;
  }
  benchmark::DoNotOptimize(sink);
  return total;
}

}  // namespace StatementPairs
