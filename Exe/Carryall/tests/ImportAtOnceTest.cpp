// Two programs import titles for one user at the same time: each new title takes its own number, so none fails;
// and a user owns a name once, however many imports and saves write it at once.
#include "Carryall/TransferSchema.h"
#include "Carryall/tests/CarryallFixture.h"

#include "TestSupport/LockstepPrograms.h"
#include "TitlePick/tests/TransferDemo.h"

#include <gtest/gtest.h>

#include <algorithm>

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

const Db::Dialect kDialects[] = {Db::Dialect::Oracle, Db::Dialect::SqlServer};

// A transfer file of one title named T1, in the fixture's folder.
QString fileOfT1(CarryallFixture& fixture, CarryallValues& values) {
  const QString path = fixture.folder.dir.file("t1.mdb");
  EXPECT_TRUE(fixture.exportTitles(values, {{"admin", "担当者別売上明細"}}, path));
  CarryallFixture::tamper(path, {"UPDATE PTN_TBL SET PTN_NM = 'T1'"});
  return path;
}

QStringList sorted(QStringList lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

QString titlesOfT1(CarryallValues& values) {
  return scalarOn(values, "SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'guest' AND PTN_NM = 'T1'");
}

// Both imports found the name free; both write at once. The one that writes second meets the other's title and
// does with it what its row says: skip it, or overwrite it in its number.
TEST(ImportAtOnceTest, TwoImportsOfOneNewNameLeaveOneTitleOfTheName) {
  const struct {
    const char* mode;
    const char* second;
  } cases[] = {{"0", "SKIPPED T1"}, {"1", "OVERWRITTEN T1"}};
  for (const Db::Dialect dialect : kDialects) {
    for (const auto& c : cases) {
      SCOPED_TRACE(QStringLiteral("dialect %1 mode %2").arg(int(dialect)).arg(c.mode).toStdString());
      CarryallFixture fixture;
      CarryallValues values;
      fixture.open(values, dialect);
      const QString path = fileOfT1(fixture, values);
      const QString database = fixture.folder.databasePath(dialect);
      const QString dbMode = QString::number(int(dialect));
      LockstepPrograms programs;
      ASSERT_TRUE(programs.start(IMPORT_RUNNER, {{database, dbMode, path, "guest", QString(), c.mode, "checked"},
                                                 {database, dbMode, path, "guest", QString(), c.mode, "checked"}}));
      EXPECT_EQ(programs.step(), QStringList({"CHECKED T1 0", "CHECKED T1 0"}));
      EXPECT_EQ(sorted(programs.step()), sorted({"WRITTEN T1", c.second}));
      ASSERT_TRUE(programs.finish());
      EXPECT_EQ(titlesOfT1(values), "1");
      EXPECT_EQ(scalarOn(values, "SELECT COUNT(*) FROM PRN_TBL WHERE USER_ID = 'guest'"), "2");
    }
  }
}

// An import and a save of one new name at once: whichever writes second meets the other's title. The import
// skips it; the save asks to overwrite it, and yes replaces it.
TEST(ImportAtOnceTest, AnImportAndASaveOfOneNewNameLeaveOneTitleOfTheName) {
  for (const Db::Dialect dialect : kDialects) {
    SCOPED_TRACE(int(dialect));
    CarryallFixture fixture;
    CarryallValues values;
    fixture.open(values, dialect);
    const QString path = fileOfT1(fixture, values);
    const QString database = fixture.folder.databasePath(dialect);
    const QString dbMode = QString::number(int(dialect));
    LockstepPrograms programs;
    ASSERT_TRUE(programs.start({{IMPORT_RUNNER, {database, dbMode, path, "guest", QString(), "0", "checked"}},
                                {TITLE_SAVER, {database, dbMode, "guest", "T", "1", "asked"}}}));
    EXPECT_EQ(programs.step(), QStringList({"CHECKED T1 0", "ASKED 登録してもよろしいですか？"}));
    const QStringList written = programs.step();
    if (written[0] == u"WRITTEN T1") {
      EXPECT_EQ(written[1], "ASKED T1に上書きしてもよろしいですか？");
      EXPECT_EQ(programs.step(), QStringList({"DONE", "SAVED T1 2"}));
    } else {
      EXPECT_EQ(written, QStringList({"SKIPPED T1", "SAVED T1 2"}));
      EXPECT_EQ(programs.step(), QStringList({"DONE", "DONE"}));
    }
    ASSERT_TRUE(programs.finish());
    EXPECT_EQ(titlesOfT1(values), "1");
    // What stands is the save's title, whole.
    EXPECT_EQ(scalarOn(values, "SELECT COUNT(*) FROM SEL_FLD_TBL WHERE USER_ID = 'guest' AND PTN_NO = 2"), "100");
  }
}

}  // namespace
