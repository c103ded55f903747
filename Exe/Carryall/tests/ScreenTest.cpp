// The menu and the three screens in the fonts of the program, nothing on them cut off, and their pictures when
// ROMO_SCREENSHOT_DIR names a folder: the export screen with a user's titles, the import screen with the results
// of a run.
#include "Carryall/frmExp.h"
#include "Carryall/frmImp.h"
#include "Carryall/frmMenu.h"
#include "Carryall/tests/CarryallFixture.h"

#include "TestSupport/ScreenPicture.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/SpreadGrid.h"
#include "TestSupport/InputBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <utility>

namespace {

TEST(CarryallScreenTest, MenuExportAndImportAsTheUserSeesThem) {
  Fonts::installSubstitutions();
  CarryallFixture fixture;
  CarryallValues source;
  CarryallValues target;
  fixture.open(source, Db::Dialect::Oracle, "power");
  fixture.open(target, Db::Dialect::SqlServer, "admin");

  frmMenu menu(source);
  EXPECT_EQ(menu.windowTitle(), "検索情報出力／取込メニュー");
  EXPECT_EQ(menu.CmdBtn[1]->text(), "検索情報取込");
  keepPicture(&menu, "carryall_menu.png");
  expectNothingCutOff(&menu);

  const QString path = fixture.folder.dir.file("transfer.mdb");
  {
    frmExp screen(source);
    EXPECT_EQ(screen.cmbUserID->currentText(), "power");
    screen.spdTITLE->SetText(1, 2, "1");
    screen.LblOutFileNM->setText(path);
    screen.show();
    EXPECT_EQ(QFontInfo(screen.Label1->font()).family(), "IPAGothic");
    keepPicture(&screen, "carryall_export.png");
    expectNothingCutOff(&screen);
  }
  ASSERT_TRUE(fixture.exportTitles(source, {{"admin", "担当者別売上明細"}, {"admin", "顧客一覧"},
                                            {"power", "Tom's 顧客の売上"}}, path));
  CarryallFixture::tamper(path, {"UPDATE JOIN_TBL SET T_TBL_NO = '998' WHERE USER_ID = 'admin' AND ODR = '1'"});
  std::unique_ptr<frmImp> screen = fixture.importScreen(target, path);
  EXPECT_EQ(screen->cmbUserID->currentText(), "admin");
  screen->spdTITLE->SetValue(frmImp::ColMode, 1, "1");
  fixture.runImport(*screen);
  EXPECT_EQ(CarryallFixture::results(*screen),
            QStringList({"admin|担当者別売上明細|エラー|結合テーブルの結合先テーブル番号([998])が、存在しません。",
                         "admin|顧客一覧|スキップ|", "power|Tom's 顧客の売上|正常終了|"}));
  EXPECT_EQ(QFontInfo(screen->Label1->font()).family(), "IPAGothic");
  keepPicture(screen.get(), "carryall_import.png");
  expectNothingCutOff(screen.get());

  menu.CmdBtn_Click(9);
  EXPECT_FALSE(menu.isVisible());
}

TEST(CarryallScreenTest, EscapeLeavesTheExportAndImportScreensOpenWithTheirTicks) {
  CarryallFixture fixture;
  CarryallValues values;
  fixture.open(values, Db::Dialect::Oracle, "power");
  frmExp exportScreen(values);
  frmImp importScreen(values);
  for (auto [screen, grid] : {std::pair<QDialog*, Controls::SpreadGrid*>{&exportScreen, exportScreen.spdTITLE},
                              std::pair<QDialog*, Controls::SpreadGrid*>{&importScreen, importScreen.spdTITLE}}) {
    SCOPED_TRACE(screen->windowTitle().toStdString());
    screen->show();
    grid->SetText(1, 1, "1");
    QApplication::setActiveWindow(screen);
    grid->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(grid->GetText(1, 1), "1");
  }
}

// Enter in a box of the export and import screens presses no button: not "参照", which would open the file dialog.
TEST(CarryallScreenTest, EnterInABoxPressesNoButton) {
  CarryallFixture fixture;
  CarryallValues values;
  fixture.open(values, Db::Dialect::Oracle, "power");
  frmExp exportScreen(values);
  frmImp importScreen(values);
  for (QDialog* screen : {static_cast<QDialog*>(&exportScreen), static_cast<QDialog*>(&importScreen)}) {
    screen->show();
    const InputBoxes::ButtonPresses presses(*screen);
    const QList<QWidget*> boxes = InputBoxes::of(*screen);
    EXPECT_FALSE(boxes.isEmpty());
    for (QWidget* box : boxes) {
      SCOPED_TRACE(screen->windowTitle().toStdString() + ", " + InputBoxes::describe(*box).toStdString());
      InputBoxes::pressEnterIn(*box);
      ASSERT_TRUE(screen->isVisible());
      EXPECT_EQ(presses.captions(), QStringList{});
    }
  }
}

}  // namespace
