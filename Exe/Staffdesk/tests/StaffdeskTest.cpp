// The host program: the whole program refuses bad command lines and users the user table does not hold with its
// exit code and a logged message; a user gets the front end, from which each dialog his group may use opens.
#include "Platform/Controls/Fonts.h"
#include "TestSupport/DamagedPages.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QTest>

#include <functional>

#include "Peoplix/frmChgPaswd.h"
#include "Peoplix/frmSecurity.h"
#include "Peoplix/PeoplixForms.h"
#include "Peoplix/frmUserInfo.h"
#include "Platform/Controls/ArrayGrid.h"
#include "Peoplix/modPeoplixMain.h"
#include "Staffdesk/StaffdeskStart.h"
#include "Staffdesk/frmStaffdesk.h"
#include "TestSupport/ScreenPicture.h"
#include "demo/Fixture/DemoDb.h"

namespace {

using Staffdesk::frmStaffdesk;

// The first visible top-level widget of type T, or null; hidden windows of that type are passed
// over.
template <typename T>
T* shownWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* form = qobject_cast<T*>(widget);
    if (form != nullptr && form->isVisible()) return form;
  }
  return nullptr;
}

// Runs the steps once on the first window of type T that shows, from inside whatever modal loop shows it.
template <typename T>
void whenShown(std::function<void(T&)> steps) {
  // Parented to qApp so that an unfired timer is still deleted at exit; the 10 ms poll keeps
  // firing inside any modal loop, because that loop still processes timer events.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [poll, steps] {
    T* form = shownWindow<T>();
    if (form == nullptr) return;
    // Stopped before the steps run, since the steps may open a modal window themselves and the
    // poll must not fire into it again.
    poll->stop();
    poll->deleteLater();
    steps(*form);
  });
  poll->start(10);
}

class StaffdeskTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  // The fixture builds a fresh demo database for the dialect in its own temporary directory, so no
  // test sees another's changes.
  StaffdeskTest() : database(DemoDb::create(dir.path(), GetParam())) {}

  // Oracle gives "0" and every other dialect "1" as the sixth argument.
  QString kind() const { return GetParam() == Db::Dialect::Oracle ? QStringLiteral("0") : QStringLiteral("1"); }
  // The database name as the menu passes it: the service name of the connection entry.
  QString service() const {
    return GetParam() == Db::Dialect::Oracle ? database : database + QStringLiteral("\\ROMODB");
  }
  // The six arguments in the order the program reads them: database login, password argument,
  // service, user, group and the dialect's kind.
  QStringList line(const QString& password, const QString& user, const QString& group) const {
    return {DemoDb::DbUser, password, service(), user, group, kind()};
  }

  // Runs the built program; its boxes go to the event log file, since it has no screen.
  int runProgram(const QStringList& arguments, const QString& environmentPassword, QString& log) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ROMO_EVENTLOG", dir.file("events.log"));
    // Removed first so that a password set in the test's own environment never leaks into a case
    // meant to run without one.
    environment.remove("ROMO_DB_PASSWORD");
    if (!environmentPassword.isNull()) environment.insert("ROMO_DB_PASSWORD", environmentPassword);
    process.setProcessEnvironment(environment);
    process.start(ROMO_STAFFDESK, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    QFile file(dir.file("events.log"));
    // An event log that was never written reads as empty text, so the message checks fail instead
    // of erroring.
    log = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    // A crash or kill gives -1, which no expected exit code matches.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  TempDir dir;
  QString database;
};

TEST_P(StaffdeskTest, WholeProgramRefusesWithExitCodeAndMessage) {
  const struct {
    const char* name;
    QStringList arguments;
    QString environmentPassword;
    QString message;
  } cases[] = {
      {"five arguments", line("*", "power", "2").mid(0, 5), DemoDb::DbPassword, "起動パラメータが正しくありません。"},
      {"odd kind", line("*", "power", "2").mid(0, 5) << "7", DemoDb::DbPassword, "DBMode が正しくありません。"},
      {"no password in the environment", line("*", "power", "2"), QString(), "ROMO_DB_PASSWORD"},
      {"unknown user", line("*", "nobody", "3"), DemoDb::DbPassword, Peoplix::NoPermission},
      {"wrong database password", line("wrong", "power", "2"), QString(), "データベースのオープンに失敗"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a log, so one case's message cannot satisfy the next.
    QFile::remove(dir.file("events.log"));
    QString log;
    EXPECT_EQ(runProgram(c.arguments, c.environmentPassword, log), Staffdesk::Refused);
    EXPECT_TRUE(log.contains(c.message)) << log.toStdString();
    // The database password must not appear anywhere in what the program logs, whichever way it
    // refused.
    EXPECT_FALSE(log.contains(DemoDb::DbPassword)) << log.toStdString();
  }
}

// A database whose logins were overwritten: the box names the file as damaged beneath the system's sentence, and
// the event log keeps the error's record as the other programs' logs do.
TEST_P(StaffdeskTest, ADamagedDatabaseIsNamedInTheBoxAndRecorded) {
  // The pages of the login table are overwritten in place, so the database file still opens as a
  // file.
  overwriteTablePages(database, "romo_meta");
  QString log;
  EXPECT_EQ(runProgram(line("*", "power", "2"), DemoDb::DbPassword, log), Staffdesk::Refused);
  const QString damaged = database + " は、データベースファイルが壊れています。";
  // The doubled backslashes match the two-character sequences \r and \n as written in the log, not
  // real line breaks.
  EXPECT_TRUE(log.contains("データベースのオープンに失敗、または\\r\\nサーバとの接続に失敗しました。\\r\\n")) << log.toStdString();
  EXPECT_TRUE(log.contains("ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = modOO4O Rconnect")) << log.toStdString();
  // Exactly two copies, the box's and the error record's; a third or a missing one fails.
  EXPECT_EQ(log.count(damaged), 2) << log.toStdString();
}

TEST_P(StaffdeskTest, APowerUserOpensEveryDialogFromTheFrontEnd) {
  // The dialogs are laid out in the fonts the program uses.
  Fonts::installSubstitutions();
  ScriptedMessageService messages;
  EventLogCapture eventLog;
  EnvGuard password("ROMO_DB_PASSWORD", DemoDb::DbPassword.toUtf8());
  bool listShown = false;
  int securityRows = -1;
  QString passwordUser;
  // Registered before run, because run does not return until the front end's loop ends; everything
  // below happens from inside that loop.
  whenShown<frmStaffdesk>([&](frmStaffdesk& front) {
    for (int index : {frmStaffdesk::UserList, frmStaffdesk::Security, frmStaffdesk::Password})
      EXPECT_TRUE(front.CmdBtn[std::size_t(index)]->isEnabled()) << index;
    // The window is made active first so that the focus set next and the key click reach the
    // button.
    QApplication::setActiveWindow(&front);
    front.CmdBtn[frmStaffdesk::UserList]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(front.isVisible()) << "Escape does not end the front end";
    // Armed before the click, since the user list is modal and the click returns only after its
    // loop ends; the steps drive the list's key handler with 9 from inside that loop.
    whenShown<Peoplix::frmUserInfo>([&](Peoplix::frmUserInfo& list) {
      listShown = list.TDBGrid->array().arrayRows() > 0;
      keepPicture(&list, QStringLiteral("staffdesk-userlist.png"));
      expectNothingCutOff(&list);
      list.uscHotrow_KeyClick(9);
    });
    front.CmdBtn[frmStaffdesk::UserList]->click();
    front.CmdBtn[frmStaffdesk::Security]->click();
    // Looked up right after the click, which has already returned while the grid stays shown, so
    // the grid is not modal.
    if (auto* security = shownWindow<Peoplix::frmSecurity>()) {
      securityRows = security->TDBGrid->array().arrayRows();
      keepPicture(&front, QStringLiteral("staffdesk-front.png"));
      keepPicture(security, QStringLiteral("staffdesk-security.png"));
      expectNothingCutOff(&front);
      expectNothingCutOff(security);
    }
    // The nested watchers follow the order of the windows: the password prompt first, and, armed
    // before accept, the change dialog it leads to.
    whenShown<QInputDialog>([&](QInputDialog& ask) {
      // The blanks around the password are left on purpose; the test expects the change dialog to
      // open all the same.
      ask.setTextValue(" power123 ");
      whenShown<Peoplix::frmChgPaswd>([&](Peoplix::frmChgPaswd& change) {
        passwordUser = change.lblUserName->text();
        change.CloseProc();
      });
      ask.accept();
    });
    front.CmdBtn[frmStaffdesk::Password]->click();
    // End closes the front end, and with it run, which must then report Done.
    front.CmdBtn[frmStaffdesk::End]->click();
  });
  // The user name is given with blanks around it, and the change dialog is expected to show it as
  // "power".
  EXPECT_EQ(Staffdesk::run(line("*", " power ", "0")), Staffdesk::Done);
  EXPECT_TRUE(listShown);
  EXPECT_GT(securityRows, 0) << "the permission grid opens beside the front end";
  EXPECT_EQ(passwordUser, "power");
  EXPECT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u'\n').toStdString();
  EXPECT_EQ(shownWindow<Peoplix::frmSecurity>(), nullptr) << "the permission grid ends with the program";
  // The shared current database is cleared, so the next test does not start on this test's
  // database, whose directory is removed with the fixture.
  Peoplix::PeoplixMain().CurDataBase = {};
}

// The permission grid is a window of its own beside the front end: the user's clicks, which go through the window
// system and so stop at any window a modal one blocks, reach it while the front end stays open.
TEST_P(StaffdeskTest, ThePermissionGridTakesTheUsersClicksWhileTheFrontEndIsOpen) {
  ScriptedMessageService messages;
  EventLogCapture eventLog;
  EnvGuard password("ROMO_DB_PASSWORD", DemoDb::DbPassword.toUtf8());
  bool shown = false;
  bool closedByItsKey = false;
  whenShown<frmStaffdesk>([&](frmStaffdesk& front) {
    front.CmdBtn[frmStaffdesk::Security]->click();
    Peoplix::frmSecurity* security = shownWindow<Peoplix::frmSecurity>();
    shown = security != nullptr;
    if (shown) {
      QAbstractButton* back = nullptr;
      // The back key is found by its caption among the visible buttons alone.
      for (QAbstractButton* button : security->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == Peoplix::BackCaption) back = button;
      ASSERT_NE(back, nullptr);
      // Clicked through the window handle so that the click goes through the window system, and
      // the point is mapped into the grid window's own coordinates.
      QTest::mouseClick(security->windowHandle(), Qt::LeftButton, {},
                        back->mapTo(security, back->rect().center()));
      // Lets the click and the close it causes be handled before the window is looked up again.
      QApplication::processEvents();
      closedByItsKey = shownWindow<Peoplix::frmSecurity>() == nullptr;
    }
    front.CmdBtn[frmStaffdesk::End]->click();
  });
  // Group "3" is passed here as for the ordinary user below, so what opens depends on the user,
  // not the group argument.
  EXPECT_EQ(Staffdesk::run(line("*", "admin", "3")), Staffdesk::Done);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(closedByItsKey) << "a click on 戻る of the permission grid was not taken";
  Peoplix::PeoplixMain().CurDataBase = {};
}

TEST_P(StaffdeskTest, AnOrdinaryUserGetsOnlyHisOwnPasswordWhateverHisArgumentSays) {
  ScriptedMessageService messages;
  EventLogCapture eventLog;
  EnvGuard password("ROMO_DB_PASSWORD", DemoDb::DbPassword.toUtf8());
  QString passwordUser;
  whenShown<frmStaffdesk>([&](frmStaffdesk& front) {
    EXPECT_FALSE(front.CmdBtn[frmStaffdesk::UserList]->isEnabled());
    EXPECT_FALSE(front.CmdBtn[frmStaffdesk::Security]->isEnabled());
    // The handlers refuse as well.
    front.CmdBtn_Click(frmStaffdesk::Security);
    EXPECT_EQ(shownWindow<Peoplix::frmSecurity>(), nullptr);
    EXPECT_EQ(messages.texts(), QStringList{Peoplix::NoPermission});
    whenShown<QInputDialog>([&](QInputDialog& ask) {
      ask.setTextValue("wrong");
      ask.accept();
    });
    front.CmdBtn[frmStaffdesk::Password]->click();
    // The second message, after the NoPermission at index 0, is the wrong-password refusal.
    EXPECT_EQ(messages.texts().value(1), Peoplix::WrongPassword);
    whenShown<QInputDialog>([&](QInputDialog& ask) {
      ask.setTextValue("yamada01");
      whenShown<Peoplix::frmChgPaswd>([&](Peoplix::frmChgPaswd& change) {
        passwordUser = change.lblUserName->text();
        change.CloseProc();
      });
      ask.accept();
    });
    front.CmdBtn[frmStaffdesk::Password]->click();
    // Closing the window ends the front end as End does, and run still reports Done.
    front.close();
  });
  EXPECT_EQ(Staffdesk::run(line("*", "yamada", "3")), Staffdesk::Done);
  EXPECT_EQ(passwordUser, "yamada");
  Peoplix::PeoplixMain().CurDataBase = {};
}

// Names each instantiated test by its dialect instead of a parameter index.
std::string dialect(const ::testing::TestParamInfo<Db::Dialect>& info) {
  return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer";
}

INSTANTIATE_TEST_SUITE_P(Dialects, StaffdeskTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         dialect);

}  // namespace
