// Transfer files made by hand to carry something into the database: each is refused and changes nothing.
#include "Carryall/frmImp.h"
#include "Carryall/tests/CarryallFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace {

struct CraftedCase {
  const char* name;
  QStringList statements;
  // The warning when the file is refused as a whole; empty when the title is refused in the grid.
  QString warning;
  // What the grid's message column says of the refused title.
  QString reason;
};

void PrintTo(const CraftedCase& c, std::ostream* os) { *os << c.name; }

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
    {"missing table", {"DROP TABLE VSUM_TBL"}, "指定した取込ファイル名は、対象ファイルではありません。", {}},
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
