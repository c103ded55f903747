// The administration programs started from the menu's command line on a database whose engine logins were
// overwritten: each refuses its start naming the file as damaged, in either dialect, never as a wrong password.
#include "DbCon/modAngou.h"
#include "Platform/Text/Cp932.h"
#include "TestSupport/DamagedPages.h"
#include "TestSupport/TempDir.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace DamagedLoginsRunTest {

QString scrambled(const QString& text) { return QString::fromLatin1(modAngou::pfEncode(Cp932::encode(text))); }

class DamagedLoginsRun : public ::testing::TestWithParam<Db::Dialect> {};

TEST_P(DamagedLoginsRun, EveryProgramNamesTheFileAsDamaged) {
  TempDir dir;
  const Db::Dialect dialect = GetParam();
  const QString oracle = DemoDb::create(dir.path(), Db::Dialect::Oracle);
  const QString sqlServer = DemoDb::create(dir.path(), Db::Dialect::SqlServer);
  const QString database = dialect == Db::Dialect::Oracle ? oracle : sqlServer;
  overwriteTablePages(database, QStringLiteral("romo_meta"));
  SettingsFiles::writeSettings(dir.path());
  SettingsFiles::writeConnections(dir.path(), oracle, sqlServer);
  const QString service = SettingsFiles::serviceName(dialect, database);
  const QString kind = dialect == Db::Dialect::Oracle ? QStringLiteral("0") : QStringLiteral("1");
  QDir(dir.path()).mkpath(QStringLiteral("run"));
  QDir(dir.path()).mkpath(QStringLiteral("tmp"));

  const struct {
    const char* built;
    QStringList arguments;
  } programs[] = {
      {ROMO_CARRYALL, {DemoDb::DbUser, DemoDb::DbPassword, service, "admin", kind}},
      {ROMO_DUMPWELL, {DemoDb::DbUser, DemoDb::DbPassword, service, "power", kind}},
      {ROMO_TUNEDESK, {scrambled(DemoDb::DbUser), scrambled(DemoDb::DbPassword), service, "admin", "3", kind}},
  };
  for (const auto& program : programs) {
    const QString copy = dir.file(QFileInfo(program.built).fileName());
    ASSERT_TRUE(QFile::copy(program.built, copy));
    SCOPED_TRACE(copy.toStdString());
    const QString events = dir.file(QStringLiteral("events.log"));
    QFile::remove(events);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ROMO_EVENTLOG", events);
    environment.insert("XDG_RUNTIME_DIR", dir.file("run"));
    environment.insert("TMPDIR", dir.file("tmp"));
    process.setProcessEnvironment(environment);
    process.start(copy, program.arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    QFile file(events);
    const QString reported = (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString()) +
                             QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(reported.contains(database + QStringLiteral(" は、データベースファイルが壊れています。")))
        << reported.toStdString();
    for (const QString& wrongPassword : {QStringLiteral("ORA-01017"), QStringLiteral("ログインできませんでした")})
      EXPECT_FALSE(reported.contains(wrongPassword)) << reported.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Dialects, DamagedLoginsRun, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) {
                           return std::string(info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer");
                         });

}  // namespace DamagedLoginsRunTest
