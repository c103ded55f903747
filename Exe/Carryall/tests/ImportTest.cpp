// The import screen and run on both database kinds: the result per row for skip, overwrite and new titles, the
// numbers new titles get, the catalogue check that rolls a title back, and the refusals before a run.
#include "Carryall/frmImp.h"
#include "Carryall/tests/CarryallFixture.h"

#include "Platform/Controls/SpreadGrid.h"
#include "TitlePick/tests/TransferDemo.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>

namespace {

Db::Dialect other(Db::Dialect dialect) {
  return dialect == Db::Dialect::Oracle ? Db::Dialect::SqlServer : Db::Dialect::Oracle;
}

// Exports from the database of the dialect and imports into the other one.
class ImportTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  ImportTest() {
    fixture.open(source, GetParam());
    fixture.open(target, other(GetParam()));
  }

  QString exportFile(const QList<TitleKey>& titles) {
    const QString path = fixture.folder.dir.file("out.mdb");
    EXPECT_TRUE(fixture.exportTitles(source, titles, path));
    return path;
  }
  void chooseTarget(frmImp& screen, const QString& user) {
    screen.cmbUserID->setCurrentIndex(screen.cmbUserID->findText(user));
  }
  QString ptnNo(const QString& user, const QString& name) {
    return scalarOn(target, "SELECT PTN_NO FROM PTN_TBL WHERE USER_ID = " + Db::sqlLiteral(user, *target.dialect()) +
                                " AND PTN_NM = " + Db::sqlLiteral(name, *target.dialect()));
  }

  CarryallFixture fixture;
  CarryallValues source;
  CarryallValues target;
};

TEST_P(ImportTest, SkipsOverwritesAndNumbersNewTitlesInGridOrder) {
  const QString path = exportFile({{"admin", "顧客一覧"}, {"power", "Tom's 顧客の売上"},
                                   {"power", "高額売上（条件いろいろ）"}, {"yamada", "６月の売上"}});
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  chooseTarget(*screen, "yamada");
  screen->spdTITLE->SetValue(frmImp::ColMode, 4, "1");  // yamada's own title: overwrite
  fixture.runImport(*screen);
  EXPECT_EQ(fixture.messages.lastMessage().text, "取込処理終了しました。");
  EXPECT_EQ(CarryallFixture::results(*screen),
            QStringList({"admin|顧客一覧|スキップ|", "power|Tom's 顧客の売上|正常終了|",
                         "power|高額売上（条件いろいろ）|正常終了|", "yamada|６月の売上|上書き|"}));
  // yamada's highest number was 2; the overwritten title keeps its number.
  EXPECT_EQ(ptnNo("yamada", "Tom's 顧客の売上"), "3");
  EXPECT_EQ(ptnNo("yamada", "高額売上（条件いろいろ）"), "4");
  EXPECT_EQ(ptnNo("yamada", "６月の売上"), "1");
  EXPECT_EQ(scalarOn(target, "SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'yamada' AND PTN_NM = '顧客一覧'"), "1");
  // Written titles lose their ticks; the skipped one keeps it, and a second run skips it again.
  QStringList ticks;
  for (int row = 1; row <= 4; ++row) ticks << screen->spdTITLE->GetText(frmImp::ColCheck, row);
  EXPECT_EQ(ticks, QStringList({"1", "0", "0", "0"}));
  fixture.runImport(*screen);
  EXPECT_EQ(CarryallFixture::results(*screen)[0], "admin|顧客一覧|スキップ|");
  EXPECT_EQ(CarryallFixture::results(*screen)[1], "power|Tom's 顧客の売上||");
}

TEST_P(ImportTest, TheFileButtonOpensAnExistingFileAndListsItsTitles) {
  const QString path = exportFile({{"admin", "顧客一覧"}, {"yamada", "６月の売上"}});
  frmImp screen(target);
  fixture.messages.clear();
  fixture.messages.queueFile(path);
  screen.CmdGetFileBtn_Click();
  ASSERT_EQ(fixture.messages.fileDialogs().size(), 1);
  // Before, it was the save form, which asks whether to replace the very file to be read.
  const Ui::FileDialogRequest& dialog = fixture.messages.fileDialogs().first();
  EXPECT_EQ(dialog.kind, Ui::FileDialogRequest::Kind::Open);
  EXPECT_EQ(dialog.title, "取込ファイル名の選択");
  EXPECT_EQ(screen.LblGetFileNm->text(), path);
  EXPECT_EQ(screen.titleCount(), 2);
  EXPECT_TRUE(fixture.messages.messages().isEmpty());
}

TEST_P(ImportTest, ACatalogueMissOrABadFileValueFailsItsTitleAloneAndTheEndSaysSo) {
  const QString path = exportFile({{"admin", "担当者別売上明細"}, {"admin", "商品別売上（未販売含む）"},
                                   {"admin", "顧客一覧"}});
  CarryallFixture::tamper(path, {"UPDATE JOIN_TBL SET F_TBL_NO = '999' WHERE PTN_NO = '1' AND ODR = '2'",
                                 "UPDATE SEL_FLD_TBL SET FLD_NO = '099' WHERE PTN_NO = '2' AND SEQ = '1'"});
  const QStringList before = CarryallFixture::definitions(target);
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  chooseTarget(*screen, "power");
  fixture.runImport(*screen);
  EXPECT_EQ(CarryallFixture::results(*screen),
            QStringList({"admin|担当者別売上明細|エラー|結合テーブルの結合元テーブル番号([999])が、存在しません。",
                         "admin|商品別売上（未販売含む）|エラー|"
                         "抽出項目テーブルのテーブル番号([002])、フィールドNo([099])が、存在しません。",
                         "admin|顧客一覧|正常終了|"}));
  EXPECT_TRUE(fixture.messages.lastMessage().text.contains("取込めなかったタイトルがあります。"));
  // Only the sound title was added; the failed ones left nothing behind.
  EXPECT_EQ(ptnNo("power", "担当者別売上明細"), "");
  EXPECT_EQ(ptnNo("power", "商品別売上（未販売含む）"), "");
  EXPECT_EQ(ptnNo("power", "顧客一覧"), "3");
  QStringList after = CarryallFixture::definitions(target);
  after.removeIf([](const QString& row) { return row.section(u'|', 1, 2) == u"power|3"; });
  EXPECT_EQ(after, before);
}

// The file counts characters, the definition tables code page bytes: a name, header or condition that the file
// holds and the database would refuse fails its title's row by name, with no box, and the other titles import.
TEST_P(ImportTest, ATextLongerThanItsColumnsBytesFailsItsTitleByName) {
  const QString path = exportFile({{"admin", "担当者別売上明細"}, {"admin", "商品別売上（未販売含む）"},
                                   {"admin", "顧客一覧"}});
  const QString header(60, QChar(u'見'));
  CarryallFixture::tamper(path, {"UPDATE SEL_FLD_TBL SET DSP_NM = '" + header + "' WHERE PTN_NO = '1' AND SEQ = '1'",
                                 "UPDATE PRN_TBL SET HEAD_L = '" + QString(101, QChar(u'左')) + "' WHERE PTN_NO = '2'"});
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  chooseTarget(*screen, "power");
  fixture.messages.clear();
  fixture.runImport(*screen);
  EXPECT_EQ(CarryallFixture::results(*screen),
            QStringList({"admin|担当者別売上明細|エラー|抽出項目テーブルの見出しが長すぎます。半角100文字（全角50文字）"
                         "までですが、半角120文字分あります。出力元のタイトルで短くしてから出力し直してください。",
                         "admin|商品別売上（未販売含む）|エラー|印刷設定テーブルのヘッダー（左）が長すぎます。半角200文字"
                         "（全角100文字）までですが、半角202文字分あります。出力元のタイトルで短くしてから出力し直してください。",
                         "admin|顧客一覧|正常終了|"}));
  for (const QString& shown : fixture.messages.texts()) EXPECT_FALSE(shown.contains("12899")) << shown.toStdString();
  EXPECT_EQ(ptnNo("power", "担当者別売上明細"), "");
  EXPECT_EQ(ptnNo("power", "顧客一覧"), "3");
}

TEST_P(ImportTest, AWriteRefusedForDeletedJournalsShowsAndLogsTheEnginesReason) {
  const QString path = exportFile({{"admin", "顧客一覧"}});
  const QStringList before = CarryallFixture::definitions(target);
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  chooseTarget(*screen, "power");
  // A program that took itself for the last user deleted the journals this program writes into.
  const QString database = fixture.folder.databasePath(other(GetParam()));
  for (const char* journal : {"-wal", "-shm"}) ASSERT_TRUE(QFile::remove(database + QLatin1String(journal)));
  fixture.runImport(*screen);
  const QString reason = database + "-wal は他のプログラムに削除されました。";
  const QString shown = fixture.messages.texts().join(u'\n');
  EXPECT_TRUE(shown.contains(reason)) << shown.toStdString();
  const QString logged = fixture.events.texts().join(u'\n');
  EXPECT_TRUE(logged.contains("frmImp FncFncImpPTNTBL") && logged.contains(reason)) << logged.toStdString();
  EXPECT_EQ(CarryallFixture::results(*screen), QStringList({"admin|顧客一覧|エラー|データベースへの書き込みに失敗しました。"}));
  EXPECT_EQ(CarryallFixture::definitions(target), before);
}

TEST_P(ImportTest, RefusesARunWithoutTargetOrWithTwoOverwritesOfOneName) {
  const QString path = exportFile({{"admin", "顧客一覧"}, {"yamada", "顧客一覧"}});
  const QStringList before = CarryallFixture::definitions(target);
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  screen->cmbUserID->setCurrentIndex(-1);
  fixture.runImport(*screen, false);
  EXPECT_EQ(fixture.messages.texts().last(), "登録ユーザー名を選択してください。");

  chooseTarget(*screen, "power");
  screen->spdTITLE->SetValue(frmImp::ColMode, 1, "1");
  screen->spdTITLE->SetValue(frmImp::ColMode, 2, "1");
  fixture.runImport(*screen, false);
  EXPECT_EQ(fixture.messages.texts().last(), "同一タイトルが存在します。データの取込はできません。");
  EXPECT_EQ(CarryallFixture::definitions(target), before);

  // One of them to skip: both pass; the first is written, the second overwrites it.
  screen->spdTITLE->SetValue(frmImp::ColMode, 1, "0");
  fixture.runImport(*screen);
  EXPECT_EQ(CarryallFixture::results(*screen),
            QStringList({"admin|顧客一覧|正常終了|", "yamada|顧客一覧|上書き|"}));
}

// A condition value holding a NUL is carried like any other text, into the database of the other kind.
TEST_P(ImportTest, AValueHoldingANulIsCarriedAsItIs) {
  const QString value = QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B");
  const QString title = QStringLiteral("高額売上（条件いろいろ）");
  executeOn(source, "UPDATE CND_TBL SET STM_VAL1 = " + Db::sqlLiteral(value, GetParam()) +
                        " WHERE USER_ID = 'power' AND ODR = 1 AND PTN_NO = (SELECT PTN_NO FROM PTN_TBL WHERE "
                        "USER_ID = 'power' AND PTN_NM = " + Db::sqlLiteral(title, GetParam()) + ")");
  const QString path = exportFile({{"power", title}});
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  chooseTarget(*screen, "yamada");
  fixture.runImport(*screen);
  EXPECT_EQ(CarryallFixture::results(*screen), QStringList({"power|" + title + "|正常終了|"}));
  EXPECT_EQ(scalarOn(target, "SELECT STM_VAL1 FROM CND_TBL WHERE USER_ID = 'yamada' AND ODR = 1 AND PTN_NO = " +
                                 ptnNo("yamada", title)),
            value);
}

TEST_P(ImportTest, ANameOwnedTwiceOverwritesTheFirstTitleAlone) {
  const QString path = exportFile({{"yamada", "６月の売上"}});
  executeOn(target, "INSERT INTO PTN_TBL (USER_ID, PTN_NO, PTN_NM, SEQ_NO, VALID_FG) "
                    "VALUES ('yamada', 9, '６月の売上', 1, '0')");
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  chooseTarget(*screen, "yamada");
  screen->spdTITLE->SetValue(frmImp::ColMode, 1, "1");
  fixture.runImport(*screen);
  EXPECT_EQ(CarryallFixture::results(*screen), QStringList({"yamada|６月の売上|上書き|"}));
  // The first title took the new rows; the second is as it was.
  EXPECT_EQ(scalarOn(target, "SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'yamada' AND PTN_NM = '６月の売上'"), "2");
  EXPECT_EQ(scalarOn(target, "SELECT SEQ_NO FROM PTN_TBL WHERE USER_ID = 'yamada' AND PTN_NO = 1"), "999");
  EXPECT_EQ(scalarOn(target, "SELECT SEQ_NO FROM PTN_TBL WHERE USER_ID = 'yamada' AND PTN_NO = 9"), "1");
}

TEST_P(ImportTest, AFileWithoutTitlesListsNothingAndF1AsksForATick) {
  const QString path = exportFile({{"admin", "顧客一覧"}});
  CarryallFixture::tamper(path, {"DELETE FROM PTN_TBL"});
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  EXPECT_EQ(fixture.messages.texts().last(), "取込みを行うタイトルが存在しません。");
  EXPECT_EQ(screen->titleCount(), 0);
  EXPECT_EQ(screen->spdTITLE->MaxRows(), frmImp::MinimumRows);
  fixture.runImport(*screen, false);
  EXPECT_EQ(fixture.messages.texts().last(), "「出力」項目のチェックが未選択です。");
}

INSTANTIATE_TEST_SUITE_P(Dialects, ImportTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         transferDialectName);

}  // namespace
