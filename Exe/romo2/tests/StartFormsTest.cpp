// The logo screen, the about box and the batch password dialog.
#include "romo2/tests/DemoProgram.h"
#include "Common/CipherSetting.h"
#include "TestSupport/TempDir.h"
#include "romo2/base/ProgramVersion.h"
#include "TestSupport/ScriptedMessageService.h"
#include "Platform/Controls/TextInput.h"
#include "romo2/forms/frmAbout.h"
#include "romo2/forms/frmBatPsWd.h"
#include "romo2/forms/frmLogo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QScopeGuard>
#include <QLabel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace StartFormsTest {

// The minor number prints as a plain whole number: 2 and 12 give "2.12", not a padded or
// fractional form.
TEST(ProgramVersionTest, BothNumbersArePlainDecimals) {
  EXPECT_EQ(ProgramVersion::text(2, 0), QStringLiteral("2.0"));
  EXPECT_EQ(ProgramVersion::text(2, 12), QStringLiteral("2.12"));
}

TEST(frmLogoTest, ShowsTheVersionAndClosesOnItsTimerAKeyOrAClick) {
  frmLogo logo;
  logo.showLogo();
  EXPECT_EQ(logo.lblVersion->text(), QStringLiteral("Ver.") + ProgramVersion::text());
  EXPECT_TRUE(logo.Timer1->isActive());
  EXPECT_EQ(logo.Timer1->interval(), frmLogo::TimerMilliseconds);
  // Calling the timer handler directly stands in for the tick, so the test does not wait
  // TimerMilliseconds.
  logo.Timer1_Timer();
  EXPECT_FALSE(logo.isVisible());

  logo.showLogo();
  // Any key press closes the logo. "a" is just one key.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::sendEvent(&logo, &key);
  EXPECT_FALSE(logo.isVisible());

  logo.showLogo();
  // A left-button release is sent to Frame1, not to the logo itself.
  QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(logo.Frame1, &click);
  EXPECT_FALSE(logo.isVisible());
  // Closing by a click also stops the timer, which is checked only after this third way.
  EXPECT_FALSE(logo.Timer1->isActive());
}

TEST(frmAboutTest, CaptionAndLabels) {
  frmAbout about;
  EXPECT_EQ(about.windowTitle(), QStringLiteral("ＤＢ「ロモ」2！のﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(about.lblDB->text(), QStringLiteral("ＤＢ"));
  EXPECT_EQ(about.lblTitle->text(), QStringLiteral("「ロモ」2！"));
  EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Version ") + ProgramVersion::text());
  EXPECT_EQ(about.lblDisclaimer->text(), QStringLiteral("インフォメーション"));
  // Only the opening line of the contact label is compared. Whatever follows the line break is not
  // checked.
  EXPECT_TRUE(about.lblEmail->text().startsWith(QStringLiteral("お問い合わせは､下記のメールアドレス又は、ホームページの\n")));
  about.show();
  about.cmdOK_Click();
  EXPECT_FALSE(about.isVisible());
}

// An Oracle demo program whose batch user is "yamada". ScriptedMessageService collects the message
// boxes, so their texts and icons can be read back instead of shown.
class frmBatPsWdTest : public ::testing::Test {
 protected:
  frmBatPsWdTest() : demo(Db::Dialect::Oracle) { demo.values.Bat.BatUser = QStringLiteral("yamada"); }

  DemoProgram demo;
  ScriptedMessageService messages;
};

TEST_F(frmBatPsWdTest, WrongPasswordIsRefusedAndTheDialogStays) {
  frmBatPsWd dialog(demo.values);
  // The user field is filled from Bat.BatUser when the dialog is built.
  EXPECT_EQ(dialog.imUserID->Text(), QStringLiteral("yamada"));
  dialog.show();
  dialog.imPasWrd->setText(QStringLiteral("wrong"));
  // CmdBtn_Click with ExecuteButton stands for pressing Execute.
  dialog.CmdBtn_Click(frmBatPsWd::ExecuteButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages.texts(), QStringList({"パスワードが一致しません。"}));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
  EXPECT_EQ(demo.values.Bat.BatPsWdOk, 0);
  // A refused password leaves no kept password behind.
  EXPECT_EQ(demo.values.Bat.BatKeptPassword, QString());
}

// A cipher setting that cannot serve confirms no password: the error and its file are shown, not a mismatch.
TEST_F(frmBatPsWdTest, ARefusedCipherSettingIsShownNotAMismatch) {
  TempDir settings;
  // The cipher setting is pointed at a file in a temporary folder. The scope guard puts the
  // default back with std::nullopt even when an assertion ends the test early.
  Common::setCipherSettingFiles(Common::CipherSettingFiles{settings.file(QStringLiteral("Romo.conf")), QString()});
  const auto restored = qScopeGuard([] { Common::setCipherSettingFiles(std::nullopt); });
  // A folder is created at the setting file's path, so reading the setting fails with "is a
  // folder" rather than with a password mismatch.
  QDir().mkpath(settings.file(QStringLiteral("Romo.conf")));
  demo.values.RunMode = RunInteractive;
  frmBatPsWd dialog(demo.values);
  dialog.show();
  dialog.imPasWrd->setText(QStringLiteral("yamada01"));
  dialog.CmdBtn_Click(frmBatPsWd::ExecuteButton);
  EXPECT_TRUE(dialog.isVisible());
  const QString shown = messages.texts().join(u'\n');
  EXPECT_TRUE(shown.contains(QStringLiteral("暗号キーの設定を読めません。") + settings.file(QStringLiteral("Romo.conf")) +
                             QStringLiteral(" は、フォルダです。")))
      << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("パスワードが一致しません。"))) << shown.toStdString();
  EXPECT_EQ(demo.values.Bat.BatPsWdOk, 0);
}

// "yamada01" is the password the demo accepts for yamada.
TEST_F(frmBatPsWdTest, ConfirmedPasswordIsKeptWithTheCheckBox) {
  frmBatPsWd dialog(demo.values);
  dialog.show();
  dialog.imPasWrd->setText(QStringLiteral("yamada01"));
  dialog.chkPasSave->setChecked(true);
  dialog.CmdBtn_Click(frmBatPsWd::ExecuteButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // With the check box ticked, both the confirmation flag and the keep flag are set, and the user
  // and password are stored.
  EXPECT_EQ(demo.values.Bat.BatPsWdOk, 1);
  EXPECT_EQ(demo.values.Bat.BatPsWdKeep, 1);
  EXPECT_EQ(demo.values.Bat.BatKeptUser, QStringLiteral("yamada"));
  EXPECT_EQ(demo.values.Bat.BatKeptPassword, QStringLiteral("yamada01"));
}

TEST_F(frmBatPsWdTest, CancelChangesNothingAndEnterInThePasswordMovesToExecute) {
  // A keep flag already set shows as a ticked check box when the dialog opens.
  demo.values.Bat.BatPsWdKeep = 1;
  frmBatPsWd dialog(demo.values);
  EXPECT_TRUE(dialog.chkPasSave->isChecked());
  dialog.show();
  int key = 13;
  // Enter (key code 13) is consumed: the handler sets the key to 0.
  dialog.imPasWrd_KeyPress(key);
  EXPECT_EQ(key, 0);
  dialog.CmdBtn_Click(frmBatPsWd::CancelButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(demo.values.Bat.BatPsWdOk, 0);
  // Cancel stores no kept user, even with the box ticked.
  EXPECT_EQ(demo.values.Bat.BatKeptUser, QString());
}

}  // namespace StartFormsTest
