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

}  // namespace
