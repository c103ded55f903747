// The path routine, the catalogue messages and the transfer template.
#include "Carryall/ModCarryall.h"
#include "Carryall/TransferImport.h"
#include "Carryall/TransferSchema.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(ModCarryallTest, FolderPartOfAPath) {
  const struct {
    const char* path;
    QString folder;
  } cases[] = {
      {"/data/out/list.mdb", "/data/out"},
      {"C:/data/out.mdb", "C:/data"},
      {"C:\\data\\out.mdb", "C:/data"},
      {"/out.mdb", "/"},
      {"/data//out.mdb", "/data"},
      {"out.mdb", QDir::currentPath()},
      {"", QDir::currentPath()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ModCarryall::FncGetDir(QString::fromUtf8(c.path)), c.folder);
  }
}

TEST(CatalogueMessageTest, NamesTheNumbersInTheFormOfTheKind) {
  using TransferImport::FncErrMsgGet;
  EXPECT_EQ(FncErrMsgGet(11, "999"), "結合テーブルの結合元テーブル番号([999])が、存在しません。");
  EXPECT_EQ(FncErrMsgGet(12, "001", QStringLiteral("05")),
            "結合テーブルの結合先テーブル番号([001])、結合先フィールド番号([05])が、存在しません。");
  EXPECT_EQ(FncErrMsgGet(21, "002", QStringLiteral("%?")),
            "抽出項目テーブルのテーブル番号([002])、フィールドNo([%?])が、存在しません。");
  EXPECT_EQ(FncErrMsgGet(31, "003"), "検索条件テーブルの比較項目のテーブル番号([003])が、存在しません。");
  EXPECT_EQ(FncErrMsgGet(13, "003"), "");
}

TEST(TransferTemplateTest, HoldsTheSevenTablesWithoutRows) {
  TempDir dir;
  const QString path = dir.file("Carryall.DLL");
  TransferSchema::createTemplate(path);
  const std::unique_ptr<Db::DesktopDb> file = TransferImport::openFile(path);
  EXPECT_TRUE(TransferImport::hasTransferTables(*file));
  EXPECT_TRUE(TransferImport::listTitles(*file).empty());
  EXPECT_EQ(TransferSchema::table("SEL_FLD_TBL").columns.size(), 28);
  EXPECT_EQ(TransferSchema::table("PRN_TBL").columns.size(), 39);
  EXPECT_EQ(TransferSchema::table("BRK_FLD_TBL").columns.size(), 22);
}

}  // namespace
