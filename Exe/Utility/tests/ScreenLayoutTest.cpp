/*
 * Checks that no caption on the menu or the editor is cut short, and keeps a picture of each
 * screen. The screens are the menu, the editor in new mode, and the editor in change mode with SQL
 * Server chosen, which shows its longer label and the two note lines.
 */
#include "DbCon/DBConFile.h"
#include "Platform/Controls/Fonts.h"
#include "TestSupport/ScreenPicture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "Utility/frmEditDBCon.h"
#include "Utility/frmMainMenu.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Every caption of a screen is shown whole: no label or button is narrower than its text needs.
void expectCaptionsWhole(QWidget* screen) {
  for (QLabel* label : screen->findChildren<QLabel*>()) {
    // Hidden labels and empty ones, such as the note lines in Oracle mode, are skipped.
    if (label->text().isEmpty() || label->isHidden()) continue;
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
  }
  for (QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
    if (button->isHidden()) continue;
    // Buttons are held to their size hint, which includes their frame or indicator, not just the
    // text width.
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
  }
}

TEST(UtilityScreens, CaptionsAreShownWhole) {
  Fonts::installSubstitutions();
  ScriptedMessageService messages;
  TempDir dir;
  // One entry gives change mode a row to load when it is clicked below.
  DBConFile::addEntry(dir.file("dbCon.ini"), QStringLiteral("DEMO_ORA"),
                      {QStringLiteral("romo"), QStringLiteral("pw"), QStringLiteral("/srv/demo.db"), QStringLiteral("0")});

  frmMainMenu menu;
  menu.ShowForm();
  expectCaptionsWhole(&menu);
  keepPicture(&menu, QStringLiteral("frmMainMenu.png"));

  auto* editor = new frmEditDBCon(&menu, dir.path());
  ASSERT_TRUE(editor->ShowForm());
  expectCaptionsWhole(editor);
  keepPicture(editor, QStringLiteral("frmEditDBCon-new.png"));

  editor->optBtn[1]->click();
  editor->optDbModeBtn[1]->click();
  expectCaptionsWhole(editor);
  keepPicture(editor, QStringLiteral("frmEditDBCon-change.png"));
  // close() deletes the editor later and shows the menu again.
  editor->close();
}

}  // namespace
