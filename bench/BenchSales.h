#pragma once
// The large demo sales database of the benchmarks: made once per run in a temporary folder (ROMO_BENCH_ROWS rows,
// 1,000,000 by default), or taken from ROMO_BENCH_SALES_ORA / ROMO_BENCH_SALES_SQL (MakeDemo --sales-file).
#include "Platform/Db/DbBackend.h"

#include <QString>

namespace BenchSales {

qint64 rows();
// The private folder the benchmark's files go into.
QString folder();
QString file(Db::Dialect dialect);

}  // namespace BenchSales
