// The import of a definition transfer file. Reading every title as the import does: the file's checks, then each
// title's rows of the seven tables. And the whole import on the import screen, into a user who already owns 10,000
// titles: the name checks, the catalogue checks and the writes. Both must grow with the number of titles, not with
// its square. Goal: 10,000 titles (17 rows each) read in a few seconds.
#include "Carryall/CarryallValues.h"
#include "Carryall/TransferImport.h"
#include "Carryall/TransferSchema.h"
#include "Carryall/frmImp.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Vb/VbCurrency.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SqliteFile.h"

#include <QComboBox>
#include <QLabel>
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

// A value that the import takes: a number in a number column, a short text in a text column; table and field
// numbers that the demo catalogue holds.
QVariant valueOf(const QString& column, int row) {
  if (column == u"CAL_STR") return QVariant();
  if (TransferSchema::maxLength(column) == TransferSchema::NumberLength) return QString::number(row + 1);
  if (TransferSchema::maxLength(column) <= 3) return QStringLiteral("001");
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

constexpr int OwnedTitles = 10000;

// A demo database in which guest owns OwnedTitles titles, copies of admin's first one.
QString busyDatabase(const QString& folder) {
  const QString path = DemoDb::create(folder, Db::Dialect::Oracle);
  SqliteFile file(path);
  file.exec(QStringLiteral("BEGIN"));
  const QString copies = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                             .arg(OwnedTitles);
  for (const TransferSchema::TransferTable& table : TransferSchema::tables()) {
    file.exec(QStringLiteral("DELETE FROM %1 WHERE USER_ID = 'guest'").arg(table.name));
    // The database's PTN_TBL has columns beyond the file's; each copy gets a name of its own.
    const bool titles = table.name == u"PTN_TBL";
    const QString columns = titles ? QStringLiteral("PTN_NM,UP_DATE,SEQ_NO,VALID_FG") : table.columns.mid(2).join(u',');
    const QString values = titles ? QStringLiteral("'既存' || i,UP_DATE,SEQ_NO,VALID_FG") : columns;
    file.exec(copies + QStringLiteral("INSERT INTO %1 (USER_ID,PTN_NO,%2) SELECT 'guest', i, %3 FROM %1, n "
                                      "WHERE USER_ID = 'admin' AND PTN_NO = 1")
                           .arg(table.name, columns, values));
  }
  file.exec(QStringLiteral("COMMIT"));
  return path;
}

// F1 on the import screen with every title of a file ticked, for guest, who owns OwnedTitles titles.
void BM_ImportForUserWithManyTitles(benchmark::State& state) {
  const int titles = int(state.range(0));
  const QString path = transferFile(titles);
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir folder;
    CarryallValues values;
    values.UserName = QStringLiteral("admin");
    values.DBMode = 0;
    values.session = std::make_shared<Db::OraSession>();
    values.DataBase =
        values.session->OpenDatabase(busyDatabase(folder.path()), DemoDb::DbUser + u'/' + DemoDb::DbPassword, 0);
    frmImp screen(values);
    screen.LblGetFileNm->setText(path);
    screen.cmbUserID->setCurrentIndex(screen.cmbUserID->findText(QStringLiteral("guest")));
    state.ResumeTiming();
    // The headless message service says yes to the run's question.
    const bool done = screen.FncFileRead() && (screen.SubChkAll(1), screen.FncDsinInfImp());
    state.PauseTiming();
    if (!done || screen.failedCount() != 0) {
      state.SkipWithError("the import failed");
      return;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * titles);
}
BENCHMARK(BM_ImportForUserWithManyTitles)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
