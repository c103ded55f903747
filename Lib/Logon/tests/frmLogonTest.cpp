// The logon dialog shown by LogonShow, driven through its handlers and keys while it is modal.
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Logon/tests/LogonFixture.h"
#include "Platform/Controls/TextInput.h"
#include "Logon/frmLogon.h"
#include "Logon/lgoLogonShow.h"
#include "Hotrow/uscHotrow.h"

namespace {

class frmLogonTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  frmLogonTest() : fixture(GetParam()) {
    logon.setDataBase(fixture.database());
    logon.setDBMode(fixture.kind());
  }

  // Shows the dialog and runs the steps while it is open; a dialog the steps leave open is a failure.
  void show(const std::function<void(Logon::frmLogon&)>& steps) {
    QTimer::singleShot(0, [&] {
      Logon::frmLogon* form = logon.form();
      ASSERT_NE(form, nullptr);
      steps(*form);
      if (form->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        form->close();
      }
    });
    logon.LogonShow();
  }

  static void type(Logon::frmLogon& form, const QString& user, const QString& password) {
    form.ImUserName->setText(user);
    form.ImPassword->setText(password);
  }

  ScriptedMessageService messages;
  EventLogCapture eventLog;
  LogonFixture fixture;
  lgoLogonShow logon;
};

TEST_P(frmLogonTest, LoadsWithItsCaptionsAndEmptyFields) {
  Logon::frmLogon* form = logon.form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "ﾛｸﾞｵﾝ");
  EXPECT_EQ(form->Hotrow->keyCaption(1), "実　　行");
  EXPECT_EQ(form->Hotrow->keyCaption(2), "中　　止");
  EXPECT_FALSE(form->Hotrow->keyTabStop(1));
  EXPECT_EQ(form->ImUserName->Text(), "");
  EXPECT_EQ(form->ImUserName->MaxLength(), 15);
  EXPECT_EQ(form->ImPassword->MaxLength(), 15);
}

TEST_P(frmLogonTest, AcceptedUserComesBackAsTypedWithHisGroup) {
  logon.setSecPattern(7);
  show([](Logon::frmLogon& form) {
    type(form, "power", " power123");
    form.uscHotrow_KeyClick(1);
  });
  EXPECT_EQ(logon.UserName(), "power");
  EXPECT_EQ(logon.Password(), " power123");
  EXPECT_EQ(logon.Security(), "2");
  EXPECT_EQ(logon.SecPattern(), 7);
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_P(frmLogonTest, TrailingBlanksOfTheNameDoNotCount) {
  show([](Logon::frmLogon& form) {
    type(form, "admin   ", "admin123");
    form.uscHotrow_KeyClick(1);
  });
  EXPECT_EQ(logon.UserName(), "admin");
  EXPECT_EQ(logon.Security(), "3");
}

TEST_P(frmLogonTest, WrongPasswordKeepsTheDialogOpenForAnotherTry) {
  show([this](Logon::frmLogon& form) {
    type(form, "yamada", "wrong");
    form.ImPassword->setFocus();
    form.uscHotrow_KeyClick(1);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.lastMessage().title, "ﾛｸﾞｵﾝ");
    EXPECT_EQ(messages.lastMessage().text, "ﾕｰｻﾞ名、またはﾊﾟｽﾜｰﾄﾞが違います。");
    EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.ImUserName->editor());
    EXPECT_EQ(form.ImUserName->Text(), "yamada");
    EXPECT_EQ(form.ImPassword->Text(), "wrong");
    form.ImPassword->setText("yamada01");
    form.uscHotrow_KeyClick(1);
  });
  EXPECT_EQ(logon.UserName(), "yamada");
  EXPECT_EQ(logon.Security(), "1");
}

TEST_P(frmLogonTest, CancelEmptiesEverything) {
  show([](Logon::frmLogon& form) {
    type(form, "admin", "admin123");
    form.uscHotrow_KeyClick(3);
    EXPECT_TRUE(form.isVisible());
    form.uscHotrow_KeyClick(2);
  });
  EXPECT_EQ(logon.UserName(), "");
  EXPECT_EQ(logon.Password(), "");
  EXPECT_EQ(logon.Security(), "");
}

TEST_P(frmLogonTest, CloseBoxKeepsTheGroupOfTheLastAcceptedLogon) {
  show([](Logon::frmLogon& form) {
    type(form, "guest", "guest");
    form.uscHotrow_KeyClick(1);
  });
  ASSERT_EQ(logon.Security(), "0");
  show([](Logon::frmLogon& form) {
    EXPECT_EQ(form.ImUserName->Text(), "");
    type(form, "admin", "admin123");
    form.close();
  });
  EXPECT_EQ(logon.UserName(), "");
  EXPECT_EQ(logon.Password(), "");
  EXPECT_EQ(logon.Security(), "0");
}

TEST_P(frmLogonTest, EnterMovesFromNameToPasswordToTheKeysAndEscapeDoesNothing) {
  show([](Logon::frmLogon& form) {
    form.activateWindow();
    form.ImUserName->setFocus();
    QTest::keyClick(form.ImUserName->editor(), Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.ImPassword->editor());
    QTest::keyClick(form.ImPassword->editor(), Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.Hotrow->cmdBtn(1));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.uscHotrow_KeyClick(2);
  });
}

TEST_P(frmLogonTest, DatabaseErrorIsReportedAndTheDialogStaysOpen) {
  fixture.dropUserTable();
  show([this](Logon::frmLogon& form) {
    type(form, "admin", "admin123");
    form.uscHotrow_KeyClick(1);
    EXPECT_TRUE(form.isVisible());
    ASSERT_FALSE(messages.messages().isEmpty());
    EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
    form.uscHotrow_KeyClick(2);
  });
  EXPECT_TRUE(eventLog.texts().join("\n").contains("frmLogon F1_proc"));
  for (const QString& text : eventLog.texts() + messages.texts()) EXPECT_FALSE(text.contains("admin123"));
}

INSTANTIATE_TEST_SUITE_P(Dialects, frmLogonTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return dialectName(info.param); });

}  // namespace
