#include "bench/BenchSales.h"

#include "demo/Fixture/DemoDb.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace BenchSales {

qint64 rows() {
  const QByteArray text = qgetenv("ROMO_BENCH_ROWS");
  return text.isEmpty() ? 1000000 : text.toLongLong();
}

QString folder() {
  static QTemporaryDir dir;
  return dir.path();
}

QString file(Db::Dialect dialect) {
  const char* variable = dialect == Db::Dialect::Oracle ? "ROMO_BENCH_SALES_ORA" : "ROMO_BENCH_SALES_SQL";
  const QString given = qEnvironmentVariable(variable);
  if (!given.isEmpty()) return given;
  const QString path = folder() + u'/' + DemoDb::fileName(dialect);
  if (!QFileInfo::exists(path)) DemoDb::write(path, dialect, DemoDb::Options{rows(), true});
  return path;
}

}  // namespace BenchSales
