// The real programs on an event log that cannot be written: a refused start still ends as a refusal (exit code 1,
// its report on standard error together with the log's failure), never in an uncaught error.
#include "DbCon/modAngou.h"
#include "Platform/Text/Cp932.h"
#include "TestSupport/TempDir.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

QString scrambled(const QString& text) { return QString::fromLatin1(modAngou::pfEncode(Cp932::encode(text))); }

TEST(UnwritableEventLog, RefusedStartsEndAsRefusals) {
  TempDir dir;
  const QString database = DemoDb::create(dir.path(), Db::Dialect::Oracle);
  SettingsFiles::writeSettings(dir.path());
  SettingsFiles::writeConnections(dir.path(), database, DemoDb::create(dir.path(), Db::Dialect::SqlServer));
  const QString service = SettingsFiles::serviceName(Db::Dialect::Oracle, database);
  QDir(dir.path()).mkpath(QStringLiteral("run"));
  QDir(dir.path()).mkpath(QStringLiteral("tmp"));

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
      {"a folder", dir.path()},
      {"a file in a missing folder", dir.file("missing/events.log")},
  };
  for (const auto& program : programs) {
    const QString copy = dir.file(QFileInfo(program.built).fileName());
    ASSERT_TRUE(QFile::copy(program.built, copy));
    for (const auto& log : logs) {
      SCOPED_TRACE(QStringLiteral("%1, event log %2").arg(copy, log.name).toStdString());
      QProcess process;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert("QT_QPA_PLATFORM", "offscreen");
      environment.insert("ROMO_EVENTLOG", log.log);
      environment.insert("XDG_RUNTIME_DIR", dir.file("run"));
      environment.insert("TMPDIR", dir.file("tmp"));
      process.setProcessEnvironment(environment);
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
