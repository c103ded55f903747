// Conditions on an indexed text column as the engine translates them from the dialect's text, against the same
// statement in SQLite's binary order, each on one connection with the engine's functions: a range as a title's
// ≧ ≦ and ～ write it, an IN list, a join of a few rows on the text key, and the first 50 rows by the key (TOP 50
// ... ORDER BY), also where a condition keeps only rows late in the key's order and where every key begins with
// kana, which bounds no range. The engine keeps the order of texts (code page 932, SQL Server's trailing blanks) and
// still finds the rows through the index.
//
// The tables: CODES, ROMO_BENCH_ROWS rows (1,000,000 by default) keyed by a text CODE ("S00000001", ...), NAMES,
// as many keyed by a NAME of kana ("カナ00000001", ...), and PICK, three of the codes. Counters: engine_ms and
// binary_ms are the time per statement of each, ratio their quotient.
#include "Platform/Db/Engine/FileSchema.h"
#include "Platform/Db/Engine/SqlFunctions.h"
#include "Platform/Db/Engine/SqlPrinter.h"
#include "bench/BenchSales.h"
#include "bench/StatementPairs.h"

#include <QFile>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

QString code(qint64 n) { return QStringLiteral("S%1").arg(n, 8, 10, QLatin1Char('0')); }

// The codes file, made once per run beside the sales files.
QString codesFile() {
  static const QString path = [] {
    const QString made = BenchSales::folder() + QStringLiteral("/text_index.db");
    QFile::remove(made);
    const QByteArray sql = "CREATE TABLE CODES (CODE VARCHAR(10) PRIMARY KEY, NO INTEGER);"
                           "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                           QByteArray::number(BenchSales::rows()) +
                           ") INSERT INTO CODES SELECT printf('S%08d', I), I FROM N;"
                           "CREATE TABLE NAMES (NAME VARCHAR(20) PRIMARY KEY, NO INTEGER);"
                           "INSERT INTO NAMES SELECT 'カナ' || substr(CODE, 2), NO FROM CODES;"
                           "CREATE TABLE PICK (CODE VARCHAR(10));"
                           "INSERT INTO PICK VALUES ('" +
                           code(7).toUtf8() + "'), ('" + code(BenchSales::rows() / 2).toUtf8() + "'), ('" +
                           code(BenchSales::rows()).toUtf8() + "');";
    sqlite3* db = nullptr;
    const bool written = sqlite3_open(made.toUtf8().constData(), &db) == SQLITE_OK &&
                         sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!written) throw std::runtime_error("cannot make the codes file");
    return made;
  }();
  return path;
}

struct Case {
  const char* name;
  Db::Dialect dialect;
  QString statement;  // in the dialect
  QString binary;     // the same in SQLite's binary order
};

QList<Case> cases() {
  const qint64 middle = BenchSales::rows() / 2;
  const QString between = QStringLiteral("SELECT NO FROM CODES WHERE CODE BETWEEN '%1' AND '%2'")
                              .arg(code(middle), code(middle + 49));
  const QString atLeast = QStringLiteral("SELECT NO FROM CODES WHERE CODE >= '%1'").arg(code(BenchSales::rows() - 9));
  const QString in = QStringLiteral("SELECT NO FROM CODES WHERE CODE IN ('%1', '%2', '%3')")
                         .arg(code(7), code(middle), code(BenchSales::rows()));
  const QString join = QStringLiteral("SELECT C.NO FROM PICK P, CODES C WHERE C.CODE = P.CODE");
  const QString top = QStringLiteral("SELECT TOP 50 NO FROM CODES ORDER BY CODE");
  const QString first = QStringLiteral("SELECT NO FROM CODES ORDER BY CODE LIMIT 50");
  // The rows the condition keeps come last in the index, which the first rows are sought in.
  const QString topLast =
      QStringLiteral("SELECT TOP 50 NO FROM CODES WHERE NO > %1 ORDER BY CODE").arg(BenchSales::rows() - 1000);
  const QString firstLast =
      QStringLiteral("SELECT NO FROM CODES WHERE NO > %1 ORDER BY CODE LIMIT 50").arg(BenchSales::rows() - 1000);
  const QString topName = QStringLiteral("SELECT TOP 50 NO FROM NAMES ORDER BY NAME");
  const QString firstName = QStringLiteral("SELECT NO FROM NAMES ORDER BY NAME LIMIT 50");
  QList<Case> list;
  for (const Db::Dialect d : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) {
    const bool oracle = d == Db::Dialect::Oracle;
    list << Case{oracle ? "between_oracle" : "between_sqlserver", d, between, between}
         << Case{oracle ? "at_least_oracle" : "at_least_sqlserver", d, atLeast, atLeast}
         << Case{oracle ? "in_list_oracle" : "in_list_sqlserver", d, in, in}
         << Case{oracle ? "join_oracle" : "join_sqlserver", d, join, join}
         << Case{oracle ? "top_order_oracle" : "top_order_sqlserver", d, top, first}
         << Case{oracle ? "top_order_last_oracle" : "top_order_last_sqlserver", d, topLast, firstLast}
         << Case{oracle ? "top_order_kana_oracle" : "top_order_kana_sqlserver", d, topName, firstName};
  }
  return list;
}

void BM_Condition(benchmark::State& state, const Case& c) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(codesFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    state.SkipWithError("cannot open the codes file");
    return;
  }
  Db::Engine::FunctionError errors{c.dialect, 0, {}};
  if (!Db::Engine::registerFunctions(db, &errors)) {
    sqlite3_close(db);
    state.SkipWithError("cannot register the engine's functions");
    return;
  }
  QByteArray translated;
  {
    const Db::Engine::FileSchema schema(db, c.dialect == Db::Dialect::SqlServer);
    translated = Db::Sql::translate(c.statement, c.dialect, schema).sql.toUtf8();
  }
  const StatementPairs::Seconds seconds = StatementPairs::run(state, db, translated, c.binary.toUtf8());
  sqlite3_close(db);
  const auto n = double(state.iterations());
  state.counters["rows"] = double(BenchSales::rows());
  state.counters["engine_ms"] = seconds.engine / n * 1e3;
  state.counters["binary_ms"] = seconds.binary / n * 1e3;
  state.counters["ratio"] = seconds.engine / seconds.binary;
}

}  // namespace

int main(int argc, char** argv) {
  static const QList<Case> all = cases();
  for (const Case& c : all) {
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { BM_Condition(state, c); })
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
