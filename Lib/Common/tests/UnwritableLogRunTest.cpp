// The real programs on an event log that cannot be written: a refused start still ends as a refusal (exit code 1,
// its report on standard error together with the log's failure), never in an uncaught error.
#include "Common/tests/AdminProgramFolder.h"
#include "demo/Fixture/DemoDb.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

TEST(UnwritableEventLog, RefusedStartsEndAsRefusals) {
  const AdminProgramFolder folder;
  const QString service = folder.service(Db::Dialect::Oracle);
  const auto scrambled = AdminProgramFolder::scrambled;

  const struct {
    const char* built;
    QStringList wrongPassword;
  } programs[] = {
      {ROMO_CARRYALL, {DemoDb::DbUser, "wrong", service, "admin", "0"}},
      {ROMO_DUMPWELL, {DemoDb::DbUser, "wrong", service, "power", "0"}},
      {ROMO_TUNEDESK, {scrambled(DemoDb::DbUser), scrambled("wrong"), service, "admin", "3", "0"}},
  };
  const struct {
    const char* name;
    QString log;
  } logs[] = {
      {"a folder", folder.dir.path()},
      {"a file in a missing folder", folder.dir.file("missing/events.log")},
  };
  for (const auto& program : programs) {
    const QString copy = folder.copyOf(program.built);
    for (const auto& log : logs) {
      SCOPED_TRACE(QStringLiteral("%1, event log %2").arg(copy, log.name).toStdString());
      QProcess process;
      process.setProcessEnvironment(folder.environment(log.log));
      process.start(copy, program.wrongPassword);
      ASSERT_TRUE(process.waitForFinished(60000));
      const QString standardError = QString::fromUtf8(process.readAllStandardError());
      EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << standardError.toStdString();
      EXPECT_EQ(process.exitCode(), 1) << standardError.toStdString();
      EXPECT_TRUE(standardError.contains("イベントログに書き込めません")) << standardError.toStdString();
      EXPECT_TRUE(standardError.contains("main Main", Qt::CaseInsensitive)) << standardError.toStdString();
      EXPECT_FALSE(standardError.contains(DemoDb::DbPassword));
    }
  }
}

}  // namespace
