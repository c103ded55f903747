// Transfer files whose titles were made by hand, or left by an export that did not end: a title that cannot be
// taken as the grid lists it is that row's error with its reason, the other rows import, and no title of the
// target user is replaced by one the row does not name.
#include "Carryall/TransferSchema.h"
#include "Carryall/frmImp.h"
#include "Carryall/tests/CarryallFixture.h"
#include "Platform/Controls/SpreadGrid.h"
#include "TestSupport/ScreenPicture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>

namespace HandMadeTitles {

using namespace Qt::StringLiterals;

// Statements on every table of the file.
QStringList onEveryTable(const QString& statement) {
  QStringList statements;
  for (const TransferSchema::TransferTable& table : TransferSchema::tables()) statements << statement.arg(table.name);
  return statements;
}

// The file as an export killed while it wrote leaves it: a transaction under way, spilled into the file, its
// rollback journal beside it. Both are copied as they stand, then the transaction is rolled back.
void leaveUnfinished(const QString& path) {
  const QString writing = path + QStringLiteral(".writing");
  ASSERT_TRUE(QFile::copy(path, writing));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(writing.toUtf8().constData(), &db), SQLITE_OK);
  for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA cache_size=10", "BEGIN",
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO SEL_FLD_TBL (USER_ID, PTN_NO, DSP_NM) SELECT 'admin', '9', hex(randomblob(50)) "
                          "FROM n"}) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::copy(writing, path));
  ASSERT_TRUE(QFile::copy(writing + QStringLiteral("-journal"), path + QStringLiteral("-journal")));
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

struct HandMadeCase {
  const char* name;
  // Run on the file before it is listed, and after.
  QStringList beforeListing;
  QStringList afterListing;
  // The rows the user ticks (all when empty).
  QStringList ticked;
  // Every title row after the run, in any order: title|result|message.
  QStringList rows;
  // The target user's titles that the run adds.
  QStringList written;
  // The file is left by an export that did not end, and refused as a whole.
  bool unfinished = false;
};

void PrintTo(const HandMadeCase& c, std::ostream* os) { *os << c.name; }

const QString Sales = QStringLiteral("担当者別売上明細");
const QString Products = QStringLiteral("商品別売上（未販売含む）");
const QString NoNumber = QStringLiteral("|エラー|PTN_TBL の PTN_NO が数値ではありません。(%1)");
const QString NoName = QStringLiteral("|エラー|PTN_TBL の PTN_NM がありません。");

// The file holds admin's titles 1 (担当者別売上明細) and 2 (商品別売上（未販売含む）); the target user yamada owns
// 顧客一覧. Every row is set to skip a name the user owns; a name is the user's as a save would store it.
const HandMadeCase kCases[] = {
    {"two titles under one owner and number",
     {"UPDATE PTN_TBL SET PTN_NM = '顧客一覧' WHERE PTN_NO = '1'", "INSERT INTO PTN_TBL VALUES ('admin', '1', 'NEWNAME')"},
     {},
     {"NEWNAME", Products},
     {"NEWNAME|エラー|PTN_TBL に USER_ID と PTN_NO が同じ行が複数あります。", Products + "|正常終了|", "顧客一覧||"},
     {Products}},
    {"number that is no number",
     onEveryTable("UPDATE %1 SET PTN_NO = 'abc' WHERE PTN_NO = '1'"),
     {},
     {},
     {Products + "|正常終了|", Sales + NoNumber.arg("abc")},
     {Products}},
    {"number too large",
     onEveryTable("UPDATE %1 SET PTN_NO = '99999999999999999999' WHERE PTN_NO = '1'"),
     {},
     {},
     {Products + "|正常終了|", Sales + NoNumber.arg("99999999999999999999")},
     {Products}},
    {"number written with a leading zero",
     onEveryTable("UPDATE %1 SET PTN_NO = '01' WHERE PTN_NO = '1'"),
     {},
     {},
     {Products + "|正常終了|", Sales + NoNumber.arg("01")},
     {Products}},
    {"empty name", {"UPDATE PTN_TBL SET PTN_NM = NULL WHERE PTN_NO = '1'"}, {}, {}, {NoName, Products + "|正常終了|"}, {Products}},
    {"blank name", {"UPDATE PTN_TBL SET PTN_NM = '   ' WHERE PTN_NO = '1'"}, {}, {}, {"   " + NoName, Products + "|正常終了|"}, {Products}},
    // A name is given to batch runs in a file, a line for each key: one that is no text or holds a NUL, a CR or an
    // LF could not be named there.
    {"name holding a NUL",
     {"UPDATE PTN_TBL SET PTN_NM = '顧客' || char(0) || '一覧' WHERE PTN_NO = '1'"},
     {},
     {},
     {u"顧客"_s + QChar(0) + u"一覧|エラー|PTN_TBL の PTN_NM に使用できない文字（U+0000）があります。"_s,
      Products + "|正常終了|"},
     {Products}},
    {"name holding a line break",
     {"UPDATE PTN_TBL SET PTN_NM = '顧客' || char(13) || char(10) || '一覧' WHERE PTN_NO = '1'"},
     {},
     {},
     {u"顧客\r\n一覧|エラー|PTN_TBL の PTN_NM に使用できない文字（U+000D）があります。"_s, Products + "|正常終了|"},
     {Products}},
    {"name holding a line feed",
     {"UPDATE PTN_TBL SET PTN_NM = '顧客' || char(10) || '一覧' WHERE PTN_NO = '1'"},
     {},
     {},
     {u"顧客\n一覧|エラー|PTN_TBL の PTN_NM に使用できない文字（U+000A）があります。"_s, Products + "|正常終了|"},
     {Products}},
    {"name that is no text",
     {"UPDATE PTN_TBL SET PTN_NM = CAST('顧客一覧２' AS BLOB) WHERE PTN_NO = '1'"},
     {},
     {},
     {"顧客一覧２|エラー|PTN_TBL の PTN_NM が文字列ではありません。", Products + "|正常終了|"},
     {Products}},
    {"names with blanks at their end",
     {"UPDATE PTN_TBL SET PTN_NM = '顧客一覧 ' WHERE PTN_NO = '1'", "UPDATE PTN_TBL SET PTN_NM = '顧客一覧　' WHERE PTN_NO = '2'",
      "INSERT INTO PTN_TBL VALUES ('admin', '3', '　　')"},
     {},
     {},
     {"顧客一覧 |スキップ|", "顧客一覧　|スキップ|", "　　" + NoName},
     {}},
    {"name changed after the listing",
     {},
     {"UPDATE PTN_TBL SET PTN_NM = '顧客一覧' WHERE PTN_NO = '1'"},
     {},
     {Products + "|正常終了|", Sales + "|エラー|PTN_TBL の PTN_NM が一覧と違います。"},
     {Products}},
    {"left by an export that did not end", {}, {}, {}, {}, {}, true},
};

class HandMadeTitlesTest : public ::testing::TestWithParam<std::tuple<Db::Dialect, HandMadeCase>> {
 protected:
  HandMadeTitlesTest() {
    fixture.open(source, Db::Dialect::Oracle);
    fixture.open(target, std::get<0>(GetParam()));
  }

  QStringList titlesOf(const QString& user) {
    QStringList names;
    for (const QString& row : CarryallFixture::definitions(target)) {
      if (row.startsWith("PTN_TBL|" + user + u'|')) names << row.section(u'|', 3, 3);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  CarryallFixture fixture;
  CarryallValues source;
  CarryallValues target;
};

TEST_P(HandMadeTitlesTest, RowsShowWhyTheirTitleIsNotTakenAndNothingIsReplaced) {
  const HandMadeCase& c = std::get<1>(GetParam());
  const QString path = fixture.folder.dir.file("handmade.mdb");
  ASSERT_TRUE(fixture.exportTitles(source, {{"admin", Sales}, {"admin", Products}}, path));
  if (!c.beforeListing.isEmpty()) CarryallFixture::tamper(path, c.beforeListing);
  if (c.unfinished) leaveUnfinished(path);
  const QStringList before = CarryallFixture::definitions(target);
  QStringList expectedTitles = titlesOf("yamada") + c.written;
  std::sort(expectedTitles.begin(), expectedTitles.end());

  fixture.messages.clear();
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  if (!c.ticked.isEmpty()) {
    for (int row = 1; row <= screen->titleCount(); ++row) {
      const bool tick = c.ticked.contains(screen->spdTITLE->GetText(frmImp::ColTitle, row));
      screen->spdTITLE->SetText(frmImp::ColCheck, row, tick ? QStringLiteral("1") : QStringLiteral("0"));
    }
  }
  // Opening the file for writing would roll the unfinished one back.
  if (!c.afterListing.isEmpty()) CarryallFixture::tamper(path, c.afterListing);
  screen->cmbUserID->setCurrentIndex(screen->cmbUserID->findText("yamada"));
  if (c.unfinished) {
    EXPECT_EQ(screen->titleCount(), 0);
    EXPECT_EQ(fixture.messages.texts(),
              QStringList({path + "は、出力が途中で終わったファイルのため、取込めません。\r\nもう一度出力してください。"}));
    EXPECT_EQ(CarryallFixture::definitions(target), before);
    return;
  }
  fixture.runImport(*screen);
  keepPicture(screen.get(), QStringLiteral("carryall_handmade_%1.png")
                                .arg(QString::fromStdString(testing::UnitTest::GetInstance()->current_test_info()->name())
                                         .section(u'/', -1)));
  QStringList rows;
  for (const QString& row : CarryallFixture::results(*screen)) rows << row.section(u'|', 1);
  std::sort(rows.begin(), rows.end());
  QStringList expectedRows = c.rows;
  std::sort(expectedRows.begin(), expectedRows.end());
  EXPECT_EQ(rows, expectedRows);
  EXPECT_TRUE(fixture.messages.lastMessage().text.contains("取込めなかったタイトルがあります。"));
  // Every row that was there before is there unchanged; the target gained the written titles only.
  const QStringList after = CarryallFixture::definitions(target);
  for (const QString& row : before) EXPECT_TRUE(after.contains(row)) << row.toStdString();
  EXPECT_EQ(titlesOf("yamada"), expectedTitles);
}

std::string handMadeName(const ::testing::TestParamInfo<std::tuple<Db::Dialect, HandMadeCase>>& info) {
  std::string name = std::get<1>(info.param).name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return (std::get<0>(info.param) == Db::Dialect::Oracle ? "Oracle_" : "SqlServer_") + name;
}

INSTANTIATE_TEST_SUITE_P(Files, HandMadeTitlesTest,
                         ::testing::Combine(::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                                            ::testing::ValuesIn(kCases)),
                         handMadeName);

}  // namespace HandMadeTitles
