// The whole way of titles between databases: two users' titles exported from one demo database, imported for a
// third user into the other (skip, then overwrite); every imported title loads, and the main program's batch
// run writes the same CSV file for it as for its source.
#include "Carryall/frmImp.h"
#include "Carryall/tests/CarryallFixture.h"

#include "Platform/Controls/SpreadGrid.h"
#include "TitleStore/ModGetPtnData.h"
#include "TitlePick/tests/TransferDemo.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>

namespace {

class RecordingReporter : public ErrorReporter {
 public:
  void reportError(const QString& name, const Vb::VbError&) const override { failures << name; }
  mutable QStringList failures;
};

struct Source {
  QString owner;
  QString password;
  QString title;
};

class TransferRoundTripTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  TransferRoundTripTest() {
    fixture.folder.copyProgram();
    fixture.open(source, GetParam());
    fixture.open(target, targetDialect());
  }

  Db::Dialect targetDialect() const {
    return GetParam() == Db::Dialect::Oracle ? Db::Dialect::SqlServer : Db::Dialect::Oracle;
  }
  static QString entry(Db::Dialect dialect) {
    return dialect == Db::Dialect::Oracle ? SettingsFiles::OracleEntry : SettingsFiles::SqlServerEntry;
  }
  // The CSV file of the main program's batch run of a title, as bytes.
  QByteArray batchCsv(Db::Dialect dialect, const QString& user, const QString& password, const QString& title,
                      const QString& name) {
    const QString csv = fixture.folder.dir.file(name);
    const QStringList lines{"[Batch Information]", "DbName=" + entry(dialect), "UserID=" + user,
                            "Password=" + password, "PatternName=" + title, "Output=CT", "CsvName=" + csv};
    const ProgramFolder::Outcome outcome = fixture.folder.run({fixture.folder.writeBatch(name + ".ini", lines)});
    EXPECT_EQ(outcome.exitCode, 0) << title.toStdString() << fixture.folder.logLines().join(u'\n').toStdString();
    QFile file(csv);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  CarryallFixture fixture;
  CarryallValues source;
  CarryallValues target;
};

TEST_P(TransferRoundTripTest, ImportedTitlesLoadAndGiveTheSourcesCsv) {
  const QList<Source> titles{{"power", "power123", "Tom's 顧客の売上"},
                             {"power", "power123", "高額売上（条件いろいろ）"},
                             {"yamada", "yamada01", "６月の売上"},
                             {"yamada", "yamada01", "顧客一覧"}};
  QList<TitleKey> keys;
  for (const Source& title : titles) keys << TitleKey{title.owner, title.title};
  const QString path = fixture.folder.dir.file("transfer.mdb");
  ASSERT_TRUE(fixture.exportTitles(source, keys, path));

  // First every title with skip: admin owns a "顧客一覧" already.
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  screen->cmbUserID->setCurrentIndex(screen->cmbUserID->findText("admin"));
  fixture.runImport(*screen);
  EXPECT_EQ(CarryallFixture::results(*screen),
            QStringList({"power|Tom's 顧客の売上|正常終了|", "power|高額売上（条件いろいろ）|正常終了|",
                         "yamada|６月の売上|正常終了|", "yamada|顧客一覧|スキップ|"}));
  // Then the skipped one, still ticked, with overwrite.
  screen->spdTITLE->SetValue(frmImp::ColMode, 4, "1");
  fixture.runImport(*screen);
  EXPECT_EQ(CarryallFixture::results(*screen)[3], "yamada|顧客一覧|上書き|");
  EXPECT_EQ(scalarOn(target, "SELECT PTN_NO FROM PTN_TBL WHERE USER_ID = 'admin' AND PTN_NM = '顧客一覧'"), "3");

  StoreContext store;
  store.DbMode = target.DBMode;
  store.DbObject = target.DataBase;
  for (const Source& title : titles) {
    SCOPED_TRACE(title.title.toStdString());
    PtnData ptn;
    ptn.PtnHdr.strUserID = "admin";
    ptn.PtnHdr.lngPtnNo = scalarOn(target, "SELECT PTN_NO FROM PTN_TBL WHERE USER_ID = 'admin' AND PTN_NM = '" +
                                               QString(title.title).replace("'", "''") + "'")
                              .toInt();
    RecordingReporter reporter;
    EXPECT_TRUE(ModGetPtnData::getPtnData(store, ptn, reporter)) << reporter.failures.join(u',').toStdString();
    EXPECT_GT(ptn.SelFldCnt(), 0);

    const QByteArray expected = batchCsv(GetParam(), title.owner, title.password, title.title, "source.csv");
    const QByteArray imported = batchCsv(targetDialect(), "admin", "admin123", title.title, "imported.csv");
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(imported, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialects, TransferRoundTripTest,
                         ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer), transferDialectName);

}  // namespace
