// Two programs import titles for one user at the same time: each new title takes its own number, so none fails.
#include "Carryall/TransferSchema.h"
#include "Carryall/tests/CarryallFixture.h"

#include "TestSupport/LockstepPrograms.h"
#include "TitlePick/tests/TransferDemo.h"

#include <gtest/gtest.h>


namespace {

// Statements that turn the one title of a transfer file into count titles named T1 to Tcount.
QStringList copiesOfTheTitle(int count) {
  QStringList statements;
  for (const TransferSchema::TransferTable& table : TransferSchema::tables()) {
    QStringList select;
    for (const QString& column : table.columns) {
      if (column == u"PTN_NO") {
        select << QStringLiteral("CAST(n.i AS TEXT)");
      } else if (column == u"PTN_NM") {
        select << QStringLiteral("'T' || n.i");
      } else {
        select << column;
      }
    }
    statements << QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO %2 (%3) SELECT %4 FROM %2, n")
                      .arg(count)
                      .arg(table.name, table.columns.join(u','), select.join(u','));
  }
  statements << QStringLiteral("UPDATE PTN_TBL SET PTN_NM = 'T1' WHERE PTN_NO = '1'");
  return statements;
}

TEST(ImportAtOnceTest, TwoProgramsImportingForOneUserWriteEveryTitle) {
  constexpr int Titles = 20;
  CarryallFixture fixture;
  CarryallValues values;
  fixture.open(values, Db::Dialect::Oracle);
  const QString path = fixture.folder.dir.file("many.mdb");
  ASSERT_TRUE(fixture.exportTitles(values, {{"admin", "担当者別売上明細"}}, path));
  CarryallFixture::tamper(path, copiesOfTheTitle(Titles));
  const int before = scalarOn(values, "SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'guest'").toInt();

  const QString database = fixture.folder.databasePath(Db::Dialect::Oracle);
  LockstepPrograms programs;
  ASSERT_TRUE(
      programs.start(IMPORT_RUNNER, {{database, "0", path, "guest", "A"}, {database, "0", path, "guest", "B"}}));
  // Each round both programs start a title at once.
  QStringList failed;
  for (int round = 1; round <= Titles; ++round) {
    for (const QString& line : programs.step()) {
      if (!line.startsWith("WRITTEN ")) failed << line;
    }
  }
  ASSERT_TRUE(programs.finish());
  EXPECT_TRUE(failed.isEmpty()) << failed.join(u'\n').toStdString();
  EXPECT_EQ(scalarOn(values, "SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'guest'").toInt(), before + 2 * Titles);
  EXPECT_EQ(scalarOn(values, "SELECT COUNT(DISTINCT PTN_NM) FROM PTN_TBL WHERE USER_ID = 'guest' AND PTN_NM LIKE 'AT%' "
                             "OR USER_ID = 'guest' AND PTN_NM LIKE 'BT%'")
                .toInt(),
            2 * Titles);
  // Each title is whole: its print row came with it.
  EXPECT_EQ(scalarOn(values, "SELECT COUNT(*) FROM PRN_TBL WHERE USER_ID = 'guest'").toInt(), before + 2 * Titles);
}

// While an import runs, another program deletes the title it is about to overwrite and gives the number to a
// title of another name: that title stays, and the imported one is written as new.
TEST(ImportAtOnceTest, ATitleReplacedWhileTheImportRunsIsNotOverwrittenInItsNumber) {
  CarryallFixture fixture;
  CarryallValues values;
  fixture.open(values, Db::Dialect::Oracle);
  const QString path = fixture.folder.dir.file("two.mdb");
  ASSERT_TRUE(fixture.exportTitles(values, {{"power", "Tom's 顧客の売上"}, {"yamada", "６月の売上"}}, path));
  LockstepPrograms program;
  ASSERT_TRUE(program.start(IMPORT_RUNNER,
                            {{fixture.folder.databasePath(Db::Dialect::Oracle), "0", path, "yamada", QString()}}));
  // The import has read yamada's titles, "６月の売上" among them, with its first title.
  EXPECT_EQ(program.step(), QStringList({"WRITTEN Tom's 顧客の売上"}));
  executeOn(values, "UPDATE PTN_TBL SET PTN_NM = '別の題', SEQ_NO = 7 WHERE USER_ID = 'yamada' AND PTN_NO = 1");
  EXPECT_EQ(program.step(), QStringList({"WRITTEN ６月の売上"}));
  ASSERT_TRUE(program.finish());
  EXPECT_EQ(scalarOn(values, "SELECT PTN_NM FROM PTN_TBL WHERE USER_ID = 'yamada' AND PTN_NO = 1"), "別の題");
  EXPECT_EQ(scalarOn(values, "SELECT SEQ_NO FROM PTN_TBL WHERE USER_ID = 'yamada' AND PTN_NO = 1"), "7");
  EXPECT_EQ(scalarOn(values, "SELECT PTN_NO FROM PTN_TBL WHERE USER_ID = 'yamada' AND PTN_NM = '６月の売上'"), "4");
}

}  // namespace
