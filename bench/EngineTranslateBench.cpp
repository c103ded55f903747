// Translating one generated search statement (joins, conversions, conditions, order) into SQLite SQL on an
// open demo database, in both dialects, and the demo's title over its view, whose columns are typed from the view's
// SELECT for each statement. Goal: under 50 microseconds per statement.
//
// BM_TranslateChain*: a calculated field of 100, 400 and 1,000 operands as the SQL generator writes a formula (+ - *
// and guarded divisions over exact columns), and as many FLOAT operands added, which SQLite works out itself. Goal:
// the time grows with the operands alone, 400 of them within 10 milliseconds.
#include "demo/Fixture/DemoDb.h"
#include "Platform/Db/Engine/FileSchema.h"
#include "Platform/Db/Engine/SqlPrinter.h"

#include <sqlite3.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kOracle = QStringLiteral(
    "SELECT \"ROMO\".\"SALES_TBL\".\"SALES_NO\",TO_CHAR(\"ROMO\".\"SALES_TBL\".\"SALES_DATE\",'YYYYMMDD'),"
    "\"ROMO\".\"CUSTOMER_MST\".\"CUST_NM\",\"ROMO\".\"PRODUCT_MST\".\"PROD_NM\",\"ROMO\".\"TANTO_MST\".\"TANTO_NM\","
    "\"ROMO\".\"SALES_TBL\".\"QTY\",\"ROMO\".\"SALES_TBL\".\"AMOUNT\","
    "nvl(\"ROMO\".\"SALES_TBL\".\"AMOUNT\" / decode(\"ROMO\".\"SALES_TBL\".\"QTY\",NULL,NULL,0,NULL,"
    "\"ROMO\".\"SALES_TBL\".\"QTY\"),0)"
    " FROM \"ROMO\".\"SALES_TBL\", \"ROMO\".\"CUSTOMER_MST\", \"ROMO\".\"PRODUCT_MST\", \"ROMO\".\"TANTO_MST\""
    " WHERE (\"ROMO\".\"SALES_TBL\".\"CUST_CD\" = \"ROMO\".\"CUSTOMER_MST\".\"CUST_CD\""
    " AND \"ROMO\".\"SALES_TBL\".\"PROD_CD\" = \"ROMO\".\"PRODUCT_MST\".\"PROD_CD\""
    " AND \"ROMO\".\"SALES_TBL\".\"TANTO_CD\" = \"ROMO\".\"TANTO_MST\".\"TANTO_CD\"(+))"
    " AND ( ((\"ROMO\".\"SALES_TBL\".\"SALES_DATE\" >= TO_DATE('20240501','YYYYMMDD'))"
    " AND \"ROMO\".\"CUSTOMER_MST\".\"CUST_NM\" LIKE '%株式会社%') OR \"ROMO\".\"SALES_TBL\".\"AMOUNT\" > 1000)"
    " ORDER BY \"ROMO\".\"TANTO_MST\".\"TANTO_CD\", \"ROMO\".\"SALES_TBL\".\"CUST_CD\","
    " \"ROMO\".\"SALES_TBL\".\"SALES_NO\" DESC");

const QString kSqlServer = QStringLiteral(
    "SELECT [ROMODB].[dbo].[SALES_TBL].[SALES_NO],CONVERT(varchar(8),[ROMODB].[dbo].[SALES_TBL].[SALES_DATE],112),"
    "[ROMODB].[dbo].[CUSTOMER_MST].[CUST_NM],[ROMODB].[dbo].[PRODUCT_MST].[PROD_NM],"
    "[ROMODB].[dbo].[TANTO_MST].[TANTO_NM],[ROMODB].[dbo].[SALES_TBL].[QTY],[ROMODB].[dbo].[SALES_TBL].[AMOUNT],"
    "ISNULL([ROMODB].[dbo].[SALES_TBL].[AMOUNT] / (CASE [ROMODB].[dbo].[SALES_TBL].[QTY] WHEN NULL THEN NULL "
    "WHEN 0 THEN NULL ELSE [ROMODB].[dbo].[SALES_TBL].[QTY] END),0)"
    " FROM   (  [ROMODB].[dbo].[SALES_TBL] INNER JOIN  [ROMODB].[dbo].[CUSTOMER_MST] ON "
    "( [ROMODB].[dbo].[SALES_TBL].[CUST_CD] =  [ROMODB].[dbo].[CUSTOMER_MST].[CUST_CD]))"
    " INNER JOIN  [ROMODB].[dbo].[PRODUCT_MST] ON ( [ROMODB].[dbo].[SALES_TBL].[PROD_CD] =  "
    "[ROMODB].[dbo].[PRODUCT_MST].[PROD_CD])"
    " LEFT JOIN  [ROMODB].[dbo].[TANTO_MST] ON ( [ROMODB].[dbo].[SALES_TBL].[TANTO_CD] =  "
    "[ROMODB].[dbo].[TANTO_MST].[TANTO_CD])"
    " WHERE ( (([ROMODB].[dbo].[SALES_TBL].[SALES_DATE] >= CONVERT(varchar(8),'20240501',112))"
    " AND [ROMODB].[dbo].[CUSTOMER_MST].[CUST_NM] LIKE '%株式会社%' COLLATE Japanese_BIN)"
    " OR [ROMODB].[dbo].[SALES_TBL].[AMOUNT] > 1000)"
    " ORDER BY [ROMODB].[dbo].[TANTO_MST].[TANTO_CD], [ROMODB].[dbo].[SALES_TBL].[CUST_CD],"
    " [ROMODB].[dbo].[SALES_TBL].[SALES_NO] DESC");

const QString kView = QStringLiteral(
    "SELECT [ROMODB].[dbo].[V_SALES_MONTHLY].[SALES_YM],[ROMODB].[dbo].[CUSTOMER_MST].[CUST_NM],"
    "[ROMODB].[dbo].[V_SALES_MONTHLY].[QTY],[ROMODB].[dbo].[V_SALES_MONTHLY].[AMOUNT],"
    "ISNULL([ROMODB].[dbo].[V_SALES_MONTHLY].[AMOUNT]/(CASE [ROMODB].[dbo].[V_SALES_MONTHLY].[QTY] WHEN NULL THEN "
    "NULL WHEN 0 THEN NULL ELSE [ROMODB].[dbo].[V_SALES_MONTHLY].[QTY] END),0)"
    " FROM   [ROMODB].[dbo].[V_SALES_MONTHLY] INNER JOIN  [ROMODB].[dbo].[CUSTOMER_MST] ON "
    "( [ROMODB].[dbo].[V_SALES_MONTHLY].[CUST_CD] =  [ROMODB].[dbo].[CUSTOMER_MST].[CUST_CD])"
    " WHERE ( [ROMODB].[dbo].[V_SALES_MONTHLY].[SALES_YM] BETWEEN '202404' AND '202406')"
    " ORDER BY [ROMODB].[dbo].[V_SALES_MONTHLY].[SALES_YM], [ROMODB].[dbo].[CUSTOMER_MST].[CUST_NM]");

void translate(benchmark::State& state, Db::Dialect dialect, const QString& sql) {
  QTemporaryDir folder;
  sqlite3* db = nullptr;
  sqlite3_open_v2(DemoDb::create(folder.path(), dialect).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  {
    const Db::Engine::FileSchema schema(db, dialect == Db::Dialect::SqlServer);
    for (auto _ : state) {
      Db::Sql::Translation t = Db::Sql::translate(sql, dialect, schema);
      benchmark::DoNotOptimize(t.sql.data());
    }
  }
  sqlite3_close(db);
}

// A SELECT of one field: operands columns of the sales table joined by + - * / in turn, each divisor guarded as
// the formula's SQL guards it.
QString chain(Db::Dialect dialect, int operands) {
  const QStringList columns = {QStringLiteral("AMOUNT"), QStringLiteral("QTY"), QStringLiteral("UNIT_PRICE")};
  QString sql = QStringLiteral("AMOUNT");
  for (int i = 1; i < operands; ++i) {
    const QString column = columns[i % columns.size()];
    switch (i % 4) {
      case 0:
        sql += u'+' + column;
        break;
      case 1:
        sql += u'-' + column;
        break;
      case 2:
        sql += u'*' + column;
        break;
      default:
        sql += dialect == Db::Dialect::Oracle
                   ? QStringLiteral("/decode(%1,NULL,NULL,0,NULL,%1)").arg(column)
                   : QStringLiteral("/(CASE %1 WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE %1 END)").arg(column);
    }
  }
  return QStringLiteral("SELECT SALES_NO, ") + sql + QStringLiteral(" FROM SALES_TBL");
}

QString floatChain(int operands) {
  QStringList terms;
  for (int i = 0; i < operands; ++i) terms << QStringLiteral("CAST(AMOUNT AS FLOAT)");
  return QStringLiteral("SELECT ") + terms.join(u'+') + QStringLiteral(" FROM SALES_TBL");
}

void BM_TranslateChainOracle(benchmark::State& state) {
  translate(state, Db::Dialect::Oracle, chain(Db::Dialect::Oracle, int(state.range(0))));
}
void BM_TranslateChainSqlServer(benchmark::State& state) {
  translate(state, Db::Dialect::SqlServer, chain(Db::Dialect::SqlServer, int(state.range(0))));
}
void BM_TranslateFloatChainSqlServer(benchmark::State& state) {
  translate(state, Db::Dialect::SqlServer, floatChain(int(state.range(0))));
}

void BM_TranslateOracle(benchmark::State& state) { translate(state, Db::Dialect::Oracle, kOracle); }
void BM_TranslateSqlServer(benchmark::State& state) { translate(state, Db::Dialect::SqlServer, kSqlServer); }
void BM_TranslateViewSqlServer(benchmark::State& state) { translate(state, Db::Dialect::SqlServer, kView); }

}  // namespace

BENCHMARK(BM_TranslateOracle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslateSqlServer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslateViewSqlServer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslateChainOracle)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslateChainSqlServer)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslateFloatChainSqlServer)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
