// Reading a large SELECT through the database objects on the embedded engine, every value taken as text:
// a read-only Oracle dynaset and an ADO recordset, against the same loop on SQLite's own C API over the
// physical table. Goal: the objects take at most 1.5 times as long as the C API.
//
// Both sides end with the same thing the programs need: one QString per value, Null as the null QString. The
// objects' side takes each value as the programs do (Field.Value, then VB's CStr unless Null); the C API side
// has SQLite write the value as UTF-8 text (numbers with 15 significant digits, as CStr) and makes a QString of
// it, which is the shortest way a Qt program gets a value's text out of SQLite; its connection is opened without
// the connection mutex, as the engine opens its files. So both pay for number-to-text and for a string per
// value, and the ratio is the cost of the objects themselves. The reading loops are functions of their own so
// that callgrind can count them alone (--benchmark_filter=BM_OraDynaset --toggle-collect='*readRows*'),
// without the logon's password hashing; the machines that build this are shared, so the instruction counts
// give the steadier ratio.
//
// The sales database comes from BenchSales.h.
#include "Platform/Db/AdoConnection.h"
#include "bench/BenchSales.h"
#include "demo/Fixture/DemoDb.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbVariant.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

const char* const kColumns =
    "SALES_NO, SALES_DATE, SALES_YM, CUST_CD, PROD_CD, TANTO_CD, QTY, UNIT_PRICE, AMOUNT, DISCOUNT_RATE, REMARKS, "
    "SHIP_YMD";

void countRows(benchmark::State& state, qint64 rows, qint64 chars) {
  state.counters["rows"] = double(rows);
  state.SetItemsProcessed(state.iterations() * rows);
  benchmark::DoNotOptimize(chars);
}

// Reads the statement's rows to the end, every value as a QString; returns the rows.
[[gnu::noinline]] qint64 readRowsCApi(sqlite3* db, const QByteArray& sql, qint64* chars) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) return -1;
  const int columns = sqlite3_column_count(stmt);
  qint64 rows = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) {
      const QString text =
          sqlite3_column_type(stmt, i) == SQLITE_NULL
              ? QString()
              : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                  sqlite3_column_bytes(stmt, i));
      *chars += text.size();
    }
    ++rows;
  }
  sqlite3_finalize(stmt);
  return rows;
}

void BM_SqliteCApi(benchmark::State& state) {
  sqlite3* db = nullptr;
  // Without the connection's mutex, as the embedded engine opens its files.
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(BenchSales::file(Db::Dialect::Oracle).toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    state.SkipWithError("cannot open the sales database");
    return;
  }
  const QByteArray sql = QByteArray("SELECT ") + kColumns + " FROM SALES_TBL";
  qint64 rows = 0;
  qint64 chars = 0;
  for (auto _ : state) rows = readRowsCApi(db, sql, &chars);
  sqlite3_close(db);
  if (rows < 0) {
    state.SkipWithError("cannot prepare the statement");
    return;
  }
  countRows(state, rows, chars);
}

// Walks a result set to its end, taking every field's value as text as the programs do; returns the rows.
qint64 readRows(Db::Recordset& set, qint64* chars) {
  const int columns = set.Fields().Count();
  qint64 rows = 0;
  while (!set.Eof()) {
    for (int i = 0; i < columns; ++i) {
      const QVariant value = set.Fields(i).Value();
      const QString text = Vb::isNullOrEmpty(value) ? QString() : Vb::cStr(value);
      *chars += text.size();
    }
    set.MoveNext();
    ++rows;
  }
  return rows;
}

[[gnu::noinline]] qint64 readRowsDynaset(Db::OraDatabase& database, const QString& sql, qint64* chars) {
  const std::unique_ptr<Db::OraDynaset> set = database.CreateDynaset(sql, Db::ORADYN_READONLY);
  return readRows(*set, chars);
}

[[gnu::noinline]] qint64 readRowsRecordset(Db::AdoConnection& connection, const QString& sql, qint64* chars) {
  Db::Recordset set;
  set.Open(sql, connection, Db::adOpenForwardOnly, Db::adLockReadOnly);
  return readRows(set, chars);
}

void BM_OraDynaset(benchmark::State& state) {
  Db::OraSession session;
  const std::shared_ptr<Db::OraDatabase> database = session.OpenDatabase(
      BenchSales::file(Db::Dialect::Oracle), DemoDb::DbUser + QLatin1Char('/') + DemoDb::DbPassword);
  const QString sql = QStringLiteral("select %1 from ROMO.SALES_TBL").arg(QLatin1String(kColumns));
  qint64 rows = 0;
  qint64 chars = 0;
  for (auto _ : state) rows = readRowsDynaset(*database, sql, &chars);
  countRows(state, rows, chars);
}

void BM_AdoRecordset(benchmark::State& state) {
  Db::AdoConnection connection;
  connection.Open(QStringLiteral("Provider=SQLOLEDB;driver={SQL Server}; server=") +
                      BenchSales::file(Db::Dialect::SqlServer) + QStringLiteral(";DataBase=ROMODB;"),
                  DemoDb::DbUser, DemoDb::DbPassword);
  const QString sql = QStringLiteral("SELECT %1 FROM [ROMODB].[dbo].[SALES_TBL]").arg(QLatin1String(kColumns));
  qint64 rows = 0;
  qint64 chars = 0;
  for (auto _ : state) rows = readRowsRecordset(connection, sql, &chars);
  countRows(state, rows, chars);
}

}  // namespace

BENCHMARK(BM_SqliteCApi)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OraDynaset)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AdoRecordset)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
