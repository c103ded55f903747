// The export screen and run on both database kinds: the file holds the chosen titles' rows as text, the checks
// refuse before anything is written, and a failed run leaves no file.
#include "Carryall/frmExp.h"
#include "Carryall/tests/CarryallFixture.h"

#include "Carryall/TransferImport.h"
#include "Carryall/TransferSchema.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbVariant.h"
#include "TestSupport/HeldDatabase.h"
#include "TitlePick/TitlePicker.h"
#include "TitlePick/tests/TransferDemo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>

namespace {

class ExportTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  ExportTest() { fixture.open(values, GetParam()); }

  QString scalarOnFile(const QString& path, const QString& sql) {
    Db::DesktopDb file(path, Db::DesktopDb::Mode::ReadOnly);
    const std::unique_ptr<Db::Recordset> rows = file.OpenRecordset(sql);
    if (rows->Eof()) return {};
    const QVariant& value = rows->Fields(0).Value();
    return Vb::isNull(value) ? QStringLiteral("<null>") : value.toString();
  }

  CarryallFixture fixture;
  CarryallValues values;
};

TEST_P(ExportTest, WritesTheChosenTitlesOfTwoOwnersRowForRow) {
  const QString path = fixture.folder.dir.file("out.mdb");
  ASSERT_TRUE(fixture.exportTitles(values, {{"admin", "担当者別売上明細"}, {"power", "Tom's 顧客の売上"}}, path));
  const std::unique_ptr<Db::DesktopDb> file = TransferImport::openFile(path);
  const std::vector<TransferImport::FileTitle> titles = TransferImport::listTitles(*file);
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[1], (TransferImport::FileTitle{"power", "1", "Tom's 顧客の売上"}));
  for (const TransferSchema::TransferTable& table : TransferSchema::tables()) {
    SCOPED_TRACE(table.name.toStdString());
    const QString where = QStringLiteral(" WHERE (USER_ID = 'admin' AND PTN_NO = 1) OR (USER_ID = 'power' AND PTN_NO = 1)");
    EXPECT_EQ(scalarOnFile(path, "SELECT COUNT(*) FROM " + table.name),
              scalarOn(values, "SELECT COUNT(*) FROM " + table.name + where));
  }
  // Numbers arrive as their text, empty condition values as null.
  EXPECT_EQ(scalarOnFile(path, "SELECT typeof(SEQ) || ':' || SEQ FROM SEL_FLD_TBL WHERE USER_ID = 'admin' ORDER BY CAST(SEQ AS INTEGER)"),
            "text:1");
  EXPECT_EQ(scalarOnFile(path, "SELECT COUNT(*) FROM CND_TBL WHERE STM_VAL2 = ''"), "0");
  EXPECT_EQ(fixture.messages.lastMessage().text, "出力処理終了しました。");
}

TEST_P(ExportTest, ANewExportReplacesTheFileAndNoLeavesItAlone) {
  const QString path = fixture.folder.dir.file("out.mdb");
  ASSERT_TRUE(fixture.exportTitles(values, {{"admin", "担当者別売上明細"}, {"admin", "顧客一覧"}}, path));

  frmExp screen(values);
  screen.SubBtnEnable(0);
  screen.spdTITLE->SetText(1, 1, "1");
  screen.LblOutFileNM->setText(path);
  // The question on the existing file, then No on the run's question: nothing changes.
  fixture.messages.queueAnswer(1);
  fixture.messages.queueAnswer(7);
  screen.FuncBtn_KeyClick(1);
  EXPECT_EQ(TransferImport::listTitles(*TransferImport::openFile(path)).size(), 2u);
  // OK and Yes: the file holds the one title alone.
  fixture.messages.queueAnswer(1);
  fixture.messages.queueAnswer(6);
  screen.FuncBtn_KeyClick(1);
  EXPECT_EQ(fixture.messages.lastMessage().text, "出力処理終了しました。");
  EXPECT_EQ(TransferImport::listTitles(*TransferImport::openFile(path)).size(), 1u);
}

TEST_P(ExportTest, TheChecksRefuseBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    bool tick;
    QString file;
    bool removeTemplate;
    QString message;
  } cases[] = {
      {"nothing ticked", false, fixture.folder.dir.file("a.mdb"), false, "「出力」項目のチェックが未選択です。"},
      {"no file name", true, "  ", false, "出力先ファイル名を設定してください。"},
      {"no such folder", true, fixture.folder.dir.file("none/a.mdb"), false, "指定したフォルダは存在しません。"},
      {"no template", true, fixture.folder.dir.file("a.mdb"), true,
       fixture.folder.dir.file("Carryall.DLL") + "は、存在しません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.removeTemplate) QFile::remove(fixture.folder.dir.file("Carryall.DLL"));
    frmExp screen(values);
    if (c.tick) screen.Picker->SubChkAll(1);
    screen.LblOutFileNM->setText(c.file);
    fixture.messages.clear();
    screen.FuncBtn_KeyClick(1);
    EXPECT_EQ(fixture.messages.texts(), QStringList{c.message});
    EXPECT_FALSE(QFile::exists(fixture.folder.dir.file("a.mdb")));
  }
}

// A table writer that fails on the template's condition table, the first title to hold conditions being the
// second one: the run shows and logs the writer and the file's reason, and leaves no file.
TEST_P(ExportTest, AWriterThatFailsShowsAndLogsItsReasonAndLeavesNoFile) {
  const struct {
    const char* name;
    QString tamper;
    QString reason;
  } cases[] = {
      {"a column missing", "ALTER TABLE CND_TBL RENAME COLUMN STM TO STM_X", "STM"},
      {"a write refused", "CREATE TRIGGER REFUSE_CND BEFORE INSERT ON CND_TBL BEGIN SELECT RAISE(ABORT, '条件は書き込めません'); END",
       "条件は書き込めません"},
  };
  // Each case tampers with a fresh template, copied as the fixture copies it.
  const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Carryall.DLL");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(fixture.folder.dir.file("Carryall.DLL"));
    ASSERT_TRUE(QFile::copy(built, fixture.folder.dir.file("Carryall.DLL")));
    CarryallFixture::tamper(fixture.folder.dir.file("Carryall.DLL"), {c.tamper});
    fixture.messages.clear();
    const qsizetype loggedBefore = fixture.events.texts().size();
    const QString path = fixture.folder.dir.file("out.mdb");
    EXPECT_FALSE(fixture.exportTitles(values, {{"admin", "担当者別売上明細"}, {"power", "高額売上（条件いろいろ）"}}, path));
    EXPECT_FALSE(QFile::exists(path));
    const QString shown = fixture.messages.lastMessage().text;
    EXPECT_TRUE(shown.contains(c.reason)) << shown.toStdString();
    EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Critical);
    const QString logged = fixture.events.texts().mid(loggedBefore).join(u'\n');
    EXPECT_TRUE(logged.contains("frmExp FncFncExpMdbCNDTBL") && logged.contains(c.reason)) << logged.toStdString();
  }
}

TEST_P(ExportTest, TheDatabaseInUseIsNeverTakenAsTheOutputFile) {
  const QString database = fixture.folder.databasePath(GetParam());
  frmExp screen(values);
  screen.Picker->SubChkAll(1);
  screen.LblOutFileNM->setText(database);
  // OK to the question on the existing file, Yes to the run's.
  fixture.messages.queueAnswer(1);
  fixture.messages.queueAnswer(6);
  screen.FuncBtn_KeyClick(1);
  EXPECT_FALSE(fixture.messages.texts().contains("出力処理終了しました。"));
  ASSERT_FALSE(fixture.events.texts().isEmpty());
  EXPECT_TRUE(fixture.events.texts().last().contains("frmExp FncOutMdbOpen")) << fixture.events.texts().last().toStdString();
  EXPECT_EQ(scalarOn(values, "SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'admin' AND PTN_NO = 1"), "1");
  // Still the same database on disk for the next program.
  EXPECT_EQ(scalarOnFile(database, "SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'admin' AND PTN_NO = 1"), "1");
}

// The other dialect's database, which another program holds open, chosen as the output and its replacing
// confirmed: the run refuses, names the file and why, and the database keeps its journals and data.
TEST_P(ExportTest, ADatabaseAnotherProgramHoldsIsNeverReplaced) {
  const bool oracle = GetParam() == Db::Dialect::Oracle;
  const QString database = fixture.folder.databasePath(oracle ? Db::Dialect::SqlServer : Db::Dialect::Oracle);
  const HeldDatabase held(database,
                          oracle ? HeldDatabase::Through::SqlServerEngine : HeldDatabase::Through::OracleEngine);
  ASSERT_TRUE(held.held());
  const QString titles = QStringLiteral("SELECT COUNT(*) || '/' || MAX(PTN_NM) FROM PTN_TBL");
  const std::string before = databaseIdentity(database, titles);
  frmExp screen(values);
  screen.Picker->SubChkAll(1);
  screen.LblOutFileNM->setText(database);
  fixture.messages.queueAnswer(1);
  fixture.messages.queueAnswer(6);
  screen.FuncBtn_KeyClick(1);
  EXPECT_FALSE(fixture.messages.texts().contains("出力処理終了しました。"));
  const QString shown = fixture.messages.lastMessage().text;
  EXPECT_TRUE(shown.contains(database + " は、他のプログラムがデータベースとして使用中です。")) << shown.toStdString();
  ASSERT_FALSE(fixture.events.texts().isEmpty());
  EXPECT_TRUE(fixture.events.texts().last().contains("frmExp FncOutMdbOpen")) << fixture.events.texts().last().toStdString();
  EXPECT_EQ(databaseIdentity(database, titles), before);
}

INSTANTIATE_TEST_SUITE_P(Dialects, ExportTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         transferDialectName);

}  // namespace
