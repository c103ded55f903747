// The built program refuses a bad command line and a user below group 2 with exit code 1 and its message in
// the event log, and never writes the database password there.
#include "Carryall/tests/CarryallFixture.h"

#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

TEST(CarryallProgramTest, RefusesWithExitCodeAndMessage) {
  CarryallFixture fixture;
  const QString events = fixture.folder.dir.file("events.log");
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
    QFile::remove(events);
    QProcess process;
    QProcessEnvironment environment = fixture.folder.environment();
    environment.insert("ROMO_EVENTLOG", events);
    environment.insert("ROMO_DB_PASSWORD", DemoDb::DbPassword);
    process.setProcessEnvironment(environment);
    process.start(ROMO_CARRYALL, c.arguments);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    QFile file(events);
    const QString log = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    EXPECT_TRUE(log.contains(c.message)) << log.toStdString();
    EXPECT_FALSE(log.contains(DemoDb::DbPassword));
  }
}

}  // namespace
