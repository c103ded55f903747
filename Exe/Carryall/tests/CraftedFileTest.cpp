// Transfer files made by hand to carry something into the database: each is refused and changes nothing.
#include "Carryall/TransferSchema.h"
#include "Carryall/frmImp.h"
#include "Carryall/tests/CarryallFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QComboBox>
#include <QFile>

#include <optional>

namespace {

struct CraftedCase {
  const char* name;
  QStringList statements;
  // The warning when the file is refused as a whole; empty when the title is refused in the grid.
  QString warning;
  // What the grid's message column says of the refused title.
  QString reason;
  // The file's bytes in place of the exported file's, which then is no database at all or an empty one.
  std::optional<QByteArray> bytes = std::nullopt;
};

void PrintTo(const CraftedCase& c, std::ostream* os) { *os << c.name; }

// The column given by the declaration in place of its text. Added after the rows, so that no insert computes it.
QStringList redeclared(const QString& table, const QString& column, const QString& declaration) {
  return {"ALTER TABLE " + table + " DROP COLUMN " + column,
          "ALTER TABLE " + table + " ADD COLUMN " + column + u' ' + declaration};
}

// The table made afresh with its rows, the column given by the declaration in place of its text.
QStringList remade(const QString& table, const QString& column, const QString& declaration) {
  QStringList columns;
  QStringList stored;
  for (const QString& name : TransferSchema::table(table).columns) {
    columns << (name == column ? name + u' ' + declaration : name + QStringLiteral(" TEXT"));
    if (name != column) stored << name;
  }
  return {"CREATE TABLE KEPT AS SELECT * FROM " + table, "DROP TABLE " + table,
          "CREATE TABLE " + table + u'(' + columns.join(u',') + u')',
          "INSERT INTO " + table + u'(' + stored.join(u',') + ") SELECT " + stored.join(u',') + " FROM KEPT",
          "DROP TABLE KEPT"};
}

// A text that the reading itself makes 400 million characters long.
const QString Bomb = QStringLiteral("TEXT GENERATED ALWAYS AS (printf('%.*c',400000000,'x'))");
const QString NotTransferFile = QStringLiteral("指定した取込ファイル名は、対象ファイルではありません。");

const CraftedCase kCases[] = {
    {"subquery in a calculation text",
     {"UPDATE SEL_FLD_TBL SET CAL_STR = 'V1+(SELECT MAX(UI_PASSWORD) FROM USERINFO_TBL)' WHERE SEQ = '8'"},
     {},
     "SEL_FLD_TBL の CAL_STR が計算式ではありません。"},
    {"function call in a total's calculation text",
     {"UPDATE VSUM_TBL SET CAL_STR = 'nvl(V7,0)' WHERE VSUM_NO = '8'"},
     {},
     "VSUM_TBL の CAL_STR が計算式ではありません。"},
    {"text in a number column", {"UPDATE PRN_TBL SET MARGIN_R = '10; DROP TABLE PTN_TBL'"}, {}, "PRN_TBL の MARGIN_R が数値ではありません。"},
    {"no break row", {"DELETE FROM BRK_FLD_TBL"}, {}, "BRK_FLD_TBL の行がありません。"},
    {"view in place of a table",
     {"CREATE TABLE HIDDEN AS SELECT * FROM CND_TBL", "DROP TABLE CND_TBL",
      "CREATE VIEW CND_TBL AS SELECT * FROM HIDDEN"},
     "指定した取込ファイル名は、対象ファイルではありません。",
     {}},
    {"missing table", {"DROP TABLE VSUM_TBL"}, NotTransferFile, {}},
    {"title name made by the reading", redeclared("PTN_TBL", "PTN_NM", Bomb), NotTransferFile, {}},
    {"field caption made by the reading", redeclared("SEL_FLD_TBL", "DSP_NM", Bomb), NotTransferFile, {}},
    {"stored generated column", remade("CND_TBL", "STM_VAL1", "TEXT AS ('x') STORED"), NotTransferFile, {}},
    {"number column declared as a number", redeclared("PRN_TBL", "ZOOM", "INTEGER"), NotTransferFile, {}},
    {"column the format does not name", {"ALTER TABLE JOIN_TBL ADD COLUMN EXTRA TEXT"}, NotTransferFile, {}},
    {"full-text table in place of the titles",
     {"CREATE TABLE KEPT AS SELECT * FROM PTN_TBL", "DROP TABLE PTN_TBL",
      "CREATE VIRTUAL TABLE PTN_TBL USING fts5(USER_ID, PTN_NO, PTN_NM)", "INSERT INTO PTN_TBL SELECT * FROM KEPT",
      "DROP TABLE KEPT"},
     NotTransferFile,
     {}},
    {"trigger", {"CREATE TRIGGER NOTE AFTER UPDATE ON PTN_TBL BEGIN SELECT 1; END"}, NotTransferFile, {}},
    {"view beside the tables", {"CREATE VIEW TITLES AS SELECT * FROM PTN_TBL"}, NotTransferFile, {}},
    {"value beyond any column", {"UPDATE PRN_TBL SET HEAD_R = printf('%.*c', 3000000, 'x')"}, NotTransferFile, {}},
    {"caption longer than its column",
     {"UPDATE SEL_FLD_TBL SET DSP_NM = printf('%.*c', 101, 'x') WHERE SEQ = '8'"},
     NotTransferFile,
     {}},
    {"text file", {}, NotTransferFile, {}, QByteArray("USER_ID,PTN_NO,PTN_NM\r\nadmin,1,顧客一覧\r\n")},
    {"file of zeros", {}, NotTransferFile, {}, QByteArray(4096, '\0')},
    {"empty file", {}, NotTransferFile, {}, QByteArray()},
    {"calculation text longer than its column",
     {"UPDATE VSUM_TBL SET CAL_STR = 'V7' || printf('%.*c', 1999, '0') WHERE VSUM_NO = '8'"},
     NotTransferFile,
     {}},
};

class CraftedFileTest : public ::testing::TestWithParam<std::tuple<Db::Dialect, CraftedCase>> {
 protected:
  CraftedFileTest() {
    fixture.open(source, Db::Dialect::Oracle);
    fixture.open(target, std::get<0>(GetParam()));
  }

  CarryallFixture fixture;
  CarryallValues source;
  CarryallValues target;
};

TEST_P(CraftedFileTest, IsRefusedAndChangesNothing) {
  const CraftedCase& c = std::get<1>(GetParam());
  const QString path = fixture.folder.dir.file("crafted.mdb");
  ASSERT_TRUE(fixture.exportTitles(source, {{"admin", "担当者別売上明細"}}, path));
  CarryallFixture::tamper(path, c.statements);
  if (c.bytes) {
    ASSERT_TRUE(QFile::remove(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(*c.bytes), c.bytes->size());
  }
  const QStringList before = CarryallFixture::definitions(target);

  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  screen->cmbUserID->setCurrentIndex(screen->cmbUserID->findText("power"));
  fixture.runImport(*screen, c.warning.isEmpty());
  if (!c.warning.isEmpty()) {
    EXPECT_EQ(screen->titleCount(), 0);
    EXPECT_TRUE(fixture.messages.texts().contains(c.warning)) << fixture.messages.texts().join(u'\n').toStdString();
  } else {
    ASSERT_EQ(CarryallFixture::results(*screen).size(), 1);
    const QString row = CarryallFixture::results(*screen)[0];
    EXPECT_TRUE(row.startsWith("admin|担当者別売上明細|エラー|" + c.reason)) << row.toStdString();
    EXPECT_TRUE(fixture.messages.lastMessage().text.contains("取込めなかったタイトルがあります。"));
  }
  EXPECT_EQ(CarryallFixture::definitions(target), before);
}

// A transfer file cut short where it was copied: the import stops at its opening and names the file and why, not
// the number of the failure alone.
TEST(CutTransferFileTest, IsRefusedNamingTheFileAndWhy) {
  CarryallFixture fixture;
  CarryallValues source;
  CarryallValues target;
  fixture.open(source, Db::Dialect::Oracle);
  fixture.open(target, Db::Dialect::Oracle);
  const QString path = fixture.folder.dir.file("cut.mdb");
  ASSERT_TRUE(fixture.exportTitles(source, {{"admin", "担当者別売上明細"}}, path));
  QFile file(path);
  ASSERT_TRUE(file.resize(1024));
  fixture.messages.clear();
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  EXPECT_EQ(screen->titleCount(), 0);
  const QString shown = fixture.messages.texts().join(u'\n');
  EXPECT_TRUE(shown.contains(path) && shown.contains("データベースファイルが壊れています。")) << shown.toStdString();
}

std::string craftedName(const ::testing::TestParamInfo<std::tuple<Db::Dialect, CraftedCase>>& info) {
  std::string name = std::get<1>(info.param).name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return (std::get<0>(info.param) == Db::Dialect::Oracle ? "Oracle_" : "SqlServer_") + name;
}

INSTANTIATE_TEST_SUITE_P(Files, CraftedFileTest,
                         ::testing::Combine(::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                                            ::testing::ValuesIn(kCases)),
                         craftedName);

}  // namespace
