// The built program refuses a bad command line, a user below group 2 and a second copy with exit code 1 and its
// message in the event log, and never writes the database password there.
#include "Carryall/tests/CarryallFixture.h"

#include "Platform/Os/InstanceLock.h"
#include "TestSupport/Sessions.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

// The exit code of a run of the built program and the event log it left.
int runProgram(const CarryallFixture& fixture, const QStringList& arguments, QProcessEnvironment environment,
               QString& log) {
  const QString events = fixture.folder.dir.file("events.log");
  QFile::remove(events);
  QProcess process;
  environment.insert("ROMO_EVENTLOG", events);
  environment.insert("ROMO_DB_PASSWORD", DemoDb::DbPassword);
  process.setProcessEnvironment(environment);
  process.start(ROMO_CARRYALL, arguments);
  EXPECT_TRUE(process.waitForFinished(30000));
  QFile file(events);
  log = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  return process.exitCode();
}

TEST(CarryallProgramTest, RefusesWithExitCodeAndMessage) {
  CarryallFixture fixture;
  const QString oracle = SettingsFiles::serviceName(Db::Dialect::Oracle, fixture.folder.databasePath(Db::Dialect::Oracle));
  const struct {
    const char* name;
    QStringList arguments;
    QString message;
  } cases[] = {
      {"four arguments", {DemoDb::DbUser, "*", oracle, "admin"}, "パラメータ引数が不正です。"},
      {"user of group 1", {DemoDb::DbUser, "*", oracle, "yamada", "0"}, "起動する権限がありません。"},
      {"wrong password", {DemoDb::DbUser, "wrong", oracle, "admin", "0"}, "ModMain Main"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString log;
    EXPECT_EQ(runProgram(fixture, c.arguments, fixture.folder.environment(), log), 1);
    EXPECT_TRUE(log.contains(c.message)) << log.toStdString();
    EXPECT_FALSE(log.contains(DemoDb::DbPassword));
  }
}

// A copy of the user's from any session meets the one that runs.
TEST(CarryallProgramTest, ASecondCopyFromAnySessionIsRefused) {
  CarryallFixture fixture;
  const QString oracle = SettingsFiles::serviceName(Db::Dialect::Oracle, fixture.folder.databasePath(Db::Dialect::Oracle));
  const Os::InstanceLock running(QStringLiteral("Carryall"));
  for (const Session& session :
       sessionsOf(fixture.folder.environment(), fixture.folder.temp.file(QStringLiteral("sessions")))) {
    SCOPED_TRACE(session.name.toStdString());
    QString log;
    EXPECT_EQ(runProgram(fixture, {DemoDb::DbUser, "*", oracle, "admin", "0"}, session.environment, log), 1);
    EXPECT_TRUE(log.contains("既に起動しています。")) << log.toStdString();
  }
}

}  // namespace
