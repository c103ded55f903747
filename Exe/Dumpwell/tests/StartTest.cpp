// The start of the program: the whole program refuses bad command lines, a second copy and users below group
// 2 with its exit code and the message in its log; a power user gets the screen.
#include "Dumpwell/DumpwellValues.h"
#include "Platform/Os/InstanceLock.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/Sessions.h"
#include "TestSupport/TempDir.h"
#include "TitlePick/TransferStart.h"
#include "demo/Fixture/DemoDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

class StartTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  // dir is declared before database, so it already exists when DemoDb::create uses its path.
  StartTest() : database(DemoDb::create(dir.path(), GetParam())) {}

  // The fifth argument is the database kind, "0" for Oracle and "1" for SQL Server.
  // PowerUserAndAdministratorGetTheScreen also compares it with values.DBMode.
  QString kind() const { return GetParam() == Db::Dialect::Oracle ? QStringLiteral("0") : QStringLiteral("1"); }
  QString service() const {
    // For SQL Server the service is the server followed by "\ROMODB", and the program then keeps
    // "ROMODB" as DBN.
    return GetParam() == Db::Dialect::Oracle ? database : database + QStringLiteral("\\ROMODB");
  }
  QStringList line(const QString& password, const QString& user) const {
    // Five arguments: database user, password, service, program user and kind. The runs pass "*"
    // as the password and supply the real one through ROMO_DB_PASSWORD.
    return {DemoDb::DbUser, password, service(), user, kind()};
  }

  // Runs the built program in a runtime folder of its own; its boxes go to the event log.
  int runProgram(const QStringList& arguments, QString& log) {
    // Each run gets a runtime folder of its own, with owner-only modes, under the test's temporary
    // folder.
    QDir(dir.path()).mkdir("run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", dir.file("run"));
    return runProgram(arguments, log, environment);
  }

  // environment is taken by value, so the caller's copy is not changed. The event log is read back
  // into log and then deleted, so the next run's log starts empty.
  int runProgram(const QStringList& arguments, QString& log, QProcessEnvironment environment) {
    QProcess process;
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ROMO_EVENTLOG", dir.file("events.log"));
    environment.insert("ROMO_DB_PASSWORD", DemoDb::DbPassword);
    process.setProcessEnvironment(environment);
    process.start(ROMO_DUMPWELL, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    QFile file(dir.file("events.log"));
    log = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    QFile::remove(dir.file("events.log"));
    // A crash or a run killed after the 30-second wait returns -1, which never equals the expected
    // exit code 1.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  TempDir dir;
  QString database;
};

TEST_P(StartTest, WholeProgramRefusesWithExitCodeAndMessage) {
  QStringList withoutBackslash = line("*", "power");
  withoutBackslash[2] = database;
  const struct {
    const char* name;
    QStringList arguments;
    QString message;
  } cases[] = {
      {"four arguments", line("*", "power").mid(0, 4), "パラメータ引数が不正です。"},
      {"six arguments", line("*", "power") << "x", "パラメータ引数が不正です。"},
      {"user of group 1", line("*", "yamada"), "起動する権限がありません。"},
      {"guest", line("*", "guest"), "起動する権限がありません。"},
      {"unknown user", line("*", "nobody"), "起動する権限がありません。"},
      {"kind that is no number", line("*", "power").mid(0, 4) << "x", "ModMain Main"},
      {"wrong database password", line("wrong", "power"), "ModMain Main"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString log;
    EXPECT_EQ(runProgram(c.arguments, log), 1);
    // Every refusal must exit with 1 and name its reason in the log, and the log must never
    // contain the database password.
    EXPECT_TRUE(log.contains(c.message)) << log.toStdString();
    EXPECT_FALSE(log.contains(DemoDb::DbPassword)) << log.toStdString();
  }
  // Only SQL Server runs this case, because for Oracle a service without the backslash part is
  // exactly the valid line.
  if (GetParam() == Db::Dialect::SqlServer) {
    QString log;
    EXPECT_EQ(runProgram(withoutBackslash, log), 1);
    EXPECT_TRUE(log.contains("ModMain Main")) << log.toStdString();
  }
}

// A copy of the user's from any session meets the one that runs.
TEST_P(StartTest, ASecondCopyIsRefused) {
  // The lock is held by this test process for the whole loop. Each session environment from
  // sessionsOf must meet it and be refused.
  const Os::InstanceLock running(QStringLiteral("Dumpwell"));
  for (const Session& session : sessionsOf(QProcessEnvironment::systemEnvironment(), dir.file("sessions"))) {
    SCOPED_TRACE(session.name.toStdString());
    QString log;
    EXPECT_EQ(runProgram(line("*", "power"), log, session.environment), 1);
    EXPECT_TRUE(log.contains("既に起動しています。")) << log.toStdString();
  }
}

TEST_P(StartTest, PowerUserAndAdministratorGetTheScreen) {
  ScriptedMessageService boxes;
  const EnvGuard password("ROMO_DB_PASSWORD", DemoDb::DbPassword.toUtf8());
  // Marks of this test's own: the process keeps the mark it takes, which would refuse the runs of later tests.
  const EnvGuard marks("ROMO_MARK_FOLDER", dir.file("marks").toUtf8());
  for (const QString& user : {QStringLiteral("power"), QStringLiteral("admin")}) {
    DumpwellValues values;
    bool shown = false;
    // Runs ModMain::Main in this process. The callback records that the screen would have been
    // shown, and the values checked afterwards are those Main filled in from the command line.
    ModMain::StartEnvironment environment{"Dumpwell", DumpwellValues::Title, QStringList{"Dumpwell"} + line("*", user),
                                          [&shown] { shown = true; }};
    EXPECT_EQ(ModMain::Main(values, environment), ModMain::StartResult::ScreenShown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(values.UserName, user);
    EXPECT_EQ(values.PWD, DemoDb::DbPassword);
    EXPECT_EQ(values.DBMode, kind().toShort());
    EXPECT_EQ(values.DBN, GetParam() == Db::Dialect::Oracle ? database : QStringLiteral("ROMODB"));
  }
  EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// Instantiates each start test for both dialects, named "ora" and "sql".
INSTANTIATE_TEST_SUITE_P(Dialects, StartTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return std::string(info.param == Db::Dialect::Oracle ? "ora" : "sql"); });

}  // namespace
