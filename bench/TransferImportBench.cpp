// Reading every title of a definition transfer file as the import does: the file's checks, then each title's rows
// of the seven tables. The cost must grow with the number of titles, not with its square. Goal: 10,000 titles
// (17 rows each) in a few seconds.
#include "Carryall/TransferImport.h"
#include "Carryall/TransferSchema.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbCurrency.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// Rows per title in each table: two joins, eight fields, two totals, two conditions, one of each other.
int rowsOf(const QString& table) {
  if (table == u"SEL_FLD_TBL") return 8;
  if (table == u"JOIN_TBL" || table == u"VSUM_TBL" || table == u"CND_TBL") return 2;
  return 1;
}

// A value that the import takes: a number in a number column, a short text in a text column.
QVariant valueOf(const QString& column, int row) {
  if (column == u"CAL_STR") return QVariant();
  if (TransferSchema::maxLength(column) == TransferSchema::NumberLength) return QString::number(row + 1);
  if (TransferSchema::maxLength(column) <= 3) return QStringLiteral("01");
  if (column == u"KETA") return QStringLiteral("7");
  return QStringLiteral("担当者名");
}

// A transfer file of that many titles, made once per count.
QString transferFile(int titles) {
  static QTemporaryDir dir;
  static std::map<int, QString> made;
  const auto found = made.find(titles);
  if (found != made.end()) return found->second;
  const QString path = dir.filePath(QStringLiteral("titles%1.mdb").arg(titles));
  TransferSchema::createTemplate(path);
  Db::DesktopDb file(path, Db::DesktopDb::Mode::ReadWrite);
  file.BeginTrans();
  for (const TransferSchema::TransferTable& table : TransferSchema::tables()) {
    const QString insert = QStringLiteral("INSERT INTO ") + table.name + u'(' + table.columns.join(u',') +
                           QStringLiteral(") VALUES(") + QStringList(table.columns.size(), QStringLiteral("?")).join(u',') +
                           u')';
    for (int title = 1; title <= titles; ++title) {
      for (int row = 0; row < rowsOf(table.name); ++row) {
        QVariantList values{QStringLiteral("admin"), QString::number(title)};
        for (const QString& column : table.columns.mid(2)) {
          values << (column == u"PTN_NM" ? QVariant(QStringLiteral("タイトル%1").arg(title)) : valueOf(column, row));
        }
        file.Execute(insert, values);
      }
    }
  }
  file.CommitTrans();
  made.emplace(titles, path);
  return path;
}

void BM_ReadEveryTitle(benchmark::State& state) {
  const int titles = int(state.range(0));
  const QString path = transferFile(titles);
  for (auto _ : state) {
    const std::unique_ptr<Db::DesktopDb> file = TransferImport::openFile(path);
    if (!TransferImport::hasTransferTables(*file) || !TransferImport::indexTitles(*file)) {
      state.SkipWithError("the file was refused");
      return;
    }
    for (const TransferImport::FileTitle& title : TransferImport::listTitles(*file)) {
      PtnData ptn;
      QString failedTable;
      const QString refusal = TransferImport::readTitle(*file, title.userId,
                                                        Vb::Currency::fromVariant(title.ptnNo), ptn, failedTable);
      if (!refusal.isEmpty()) {
        state.SkipWithError(refusal.toStdString().c_str());
        return;
      }
      benchmark::DoNotOptimize(ptn);
    }
  }
  state.SetItemsProcessed(state.iterations() * titles);
}
BENCHMARK(BM_ReadEveryTitle)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
