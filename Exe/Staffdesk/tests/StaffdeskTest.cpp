// The host program: the whole program refuses bad command lines and users outside groups 2 and 3 with its
// exit code and a logged message; a power user gets the user list.
#include "TestSupport/EnvGuard.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include "Peoplix/frmUserInfo.h"
#include "Peoplix/modPeoplixMain.h"
#include "Staffdesk/StaffdeskStart.h"
#include "demo/Fixture/DemoDb.h"

namespace {

class StaffdeskTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  StaffdeskTest() : database(DemoDb::create(dir.path(), GetParam())) {}

  QString kind() const { return GetParam() == Db::Dialect::Oracle ? QStringLiteral("0") : QStringLiteral("1"); }
  // The database name as the menu passes it: the service name of the connection entry.
  QString service() const {
    return GetParam() == Db::Dialect::Oracle ? database : database + QStringLiteral("\\ROMODB");
  }
  QStringList line(const QString& password, const QString& user, const QString& group) const {
    return {DemoDb::DbUser, password, service(), user, group, kind()};
  }

  // Runs the built program; its boxes go to the event log file, since it has no screen.
  int runProgram(const QStringList& arguments, const QString& environmentPassword, QString& log) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ROMO_EVENTLOG", dir.file("events.log"));
    environment.remove("ROMO_DB_PASSWORD");
    if (!environmentPassword.isNull()) environment.insert("ROMO_DB_PASSWORD", environmentPassword);
    process.setProcessEnvironment(environment);
    process.start(ROMO_STAFFDESK, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    QFile file(dir.file("events.log"));
    log = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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
      {"user of group 1 claiming group 3", line("*", "yamada", "3"), DemoDb::DbPassword, Peoplix::NoPermission},
      {"unknown user", line("*", "nobody", "3"), DemoDb::DbPassword, Peoplix::NoPermission},
      {"wrong database password", line("wrong", "power", "2"), QString(), "データベースのオープンに失敗"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(dir.file("events.log"));
    QString log;
    EXPECT_EQ(runProgram(c.arguments, c.environmentPassword, log), Staffdesk::Refused);
    EXPECT_TRUE(log.contains(c.message)) << log.toStdString();
    EXPECT_FALSE(log.contains(DemoDb::DbPassword)) << log.toStdString();
  }
}

TEST_P(StaffdeskTest, PowerUserGetsTheUserListWithThePasswordFromTheEnvironment) {
  ScriptedMessageService messages;
  EventLogCapture eventLog;
  EnvGuard password("ROMO_DB_PASSWORD", DemoDb::DbPassword.toUtf8());
  bool shown = false;
  QTimer::singleShot(0, [&shown] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* list = qobject_cast<Peoplix::frmUserInfo*>(widget);
      if (list == nullptr || !list->isVisible()) continue;
      shown = list->TDBGrid != nullptr;
      list->uscHotrow_KeyClick(9);
    }
  });
  EXPECT_EQ(Staffdesk::run(line("*", " power ", "0")), Staffdesk::Done);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u'\n').toStdString();
  Peoplix::PeoplixMain().CurDataBase = {};
}

std::string dialect(const ::testing::TestParamInfo<Db::Dialect>& info) {
  return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer";
}

INSTANTIATE_TEST_SUITE_P(Dialects, StaffdeskTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         dialect);

}  // namespace
