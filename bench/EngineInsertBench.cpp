// Wide INSERTs through the embedded engine, as a definition import writes a title's rows: statements with a
// literal for each of 28 columns (texts, numbers, nulls), each translated and run on its own, in one transaction
// that is rolled back so that every round starts from the same file. Every stored value goes through its column
// type's rule; the cost of that rule is what this measures. Goal: within 1.1 times the cost of the same
// statements stored without the rule. The machines that build this are shared, so compare instruction counts
// (valgrind --tool=callgrind, the inclusive count of EmbeddedBackend::execute per statement) over timings.
//
// UPDATEs with arithmetic, the other cost of the rule: the amounts of every sales row raised by a cent and by a
// rate, worked out in decimal as the exact columns take them, again rolled back; once bare, once through the
// dialect's null function and COALESCE, which hand the exact values on.
#include "demo/Fixture/DemoDb.h"
#include "Platform/Db/Engine/EmbeddedBackend.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 200;

// One row of SEL_FLD_TBL in the dialect's quoting, as the import writes it.
QString selectedField(Db::Dialect dialect, int row) {
  QStringList values{QStringLiteral("'bench'"), QString::number(row / 40 + 1000), QString::number(row % 40)};
  values << QString::number(row % 40) << QStringLiteral("0") << QStringLiteral("'001'") << QStringLiteral("'002'")
         << QStringLiteral("'売上金額（税込）'") << QStringLiteral("'[001.002]*1.1'") << QStringLiteral("1")
         << QStringLiteral("0") << QStringLiteral("1") << QString::number(row * 12) << QStringLiteral("'12,2'")
         << QStringLiteral("3") << QStringLiteral("0") << QStringLiteral("0");
  for (int k = 1; k <= 10; ++k) values << (k <= 2 ? QString::number(k) : QStringLiteral("NULL"));
  values << QStringLiteral("0");
  const QString table = dialect == Db::Dialect::Oracle ? QStringLiteral("ROMO.SEL_FLD_TBL")
                                                       : QStringLiteral("[ROMODB].[dbo].[SEL_FLD_TBL]");
  return QStringLiteral(
             "INSERT INTO %1 (USER_ID,PTN_NO,SEQ,SEL_ORD,FLD_TYPE,TBL_NO,FLD_NO,DSP_NM,CAL_STR,SRT_ORD,SRT_DESC,"
             "DSP_FLG,DSP_POS,KETA,EDIT_PTN,GRP_FLG,TRC_FLG,VSUM_NO1,VSUM_NO2,VSUM_NO3,VSUM_NO4,VSUM_NO5,VSUM_NO6,"
             "VSUM_NO7,VSUM_NO8,VSUM_NO9,VSUM_NO10,LF_FLG) VALUES (%2)")
      .arg(table, values.join(u','));
}

void insertRows(benchmark::State& state, Db::Dialect dialect) {
  QTemporaryDir folder;
  const QString path = DemoDb::create(folder.path(), dialect);
  const std::unique_ptr<Db::EmbeddedBackend> backend =
      Db::openEmbedded(path, dialect, DemoDb::DbUser, DemoDb::DbPassword);
  QStringList statements;
  for (int row = 0; row < kRows; ++row) statements << selectedField(dialect, row);
  for (auto _ : state) {
    backend->beginTransaction();
    for (const QString& sql : statements) backend->execute(sql);
    backend->rollback();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_WideInsertOracle(benchmark::State& state) { insertRows(state, Db::Dialect::Oracle); }
void BM_WideInsertSqlServer(benchmark::State& state) { insertRows(state, Db::Dialect::SqlServer); }

constexpr qint64 kSalesRows = 20000;

void updateAmounts(benchmark::State& state, Db::Dialect dialect, const QString& assignments) {
  QTemporaryDir folder;
  DemoDb::Options options;
  options.salesRows = kSalesRows;
  const QString path = DemoDb::create(folder.path(), dialect, options);
  const std::unique_ptr<Db::EmbeddedBackend> backend =
      Db::openEmbedded(path, dialect, DemoDb::DbUser, DemoDb::DbPassword);
  const QString table =
      dialect == Db::Dialect::Oracle ? QStringLiteral("ROMO.SALES_TBL") : QStringLiteral("[ROMODB].[dbo].[SALES_TBL]");
  const QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, assignments);
  for (auto _ : state) {
    backend->beginTransaction();
    backend->execute(sql);
    backend->rollback();
  }
  state.SetItemsProcessed(state.iterations() * kSalesRows);
}

void bareArithmetic(benchmark::State& state, Db::Dialect dialect) {
  updateAmounts(state, dialect, QStringLiteral("AMOUNT = AMOUNT + 0.01, UNIT_PRICE = UNIT_PRICE * 0.98"));
}

void arithmeticThroughNullFunctions(benchmark::State& state, Db::Dialect dialect) {
  const QString nullFunction = dialect == Db::Dialect::Oracle ? QStringLiteral("NVL") : QStringLiteral("ISNULL");
  updateAmounts(state, dialect,
                QStringLiteral("AMOUNT = %1(AMOUNT + 0.01, 0), UNIT_PRICE = COALESCE(UNIT_PRICE * 0.98, 0)")
                    .arg(nullFunction));
}

void BM_ArithmeticUpdateOracle(benchmark::State& state) { bareArithmetic(state, Db::Dialect::Oracle); }
void BM_ArithmeticUpdateSqlServer(benchmark::State& state) { bareArithmetic(state, Db::Dialect::SqlServer); }
void BM_NullFunctionArithmeticUpdateOracle(benchmark::State& state) {
  arithmeticThroughNullFunctions(state, Db::Dialect::Oracle);
}
void BM_NullFunctionArithmeticUpdateSqlServer(benchmark::State& state) {
  arithmeticThroughNullFunctions(state, Db::Dialect::SqlServer);
}

}  // namespace

BENCHMARK(BM_WideInsertOracle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideInsertSqlServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArithmeticUpdateOracle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArithmeticUpdateSqlServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NullFunctionArithmeticUpdateOracle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NullFunctionArithmeticUpdateSqlServer)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
