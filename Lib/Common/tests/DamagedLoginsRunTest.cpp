// The administration programs started from the menu's command line on a database whose engine logins were
// overwritten: each refuses its start naming the file as damaged, in either dialect, never as a wrong password.
#include "Common/tests/AdminProgramFolder.h"
#include "TestSupport/DamagedPages.h"
#include "demo/Fixture/DemoDb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace DamagedLoginsRunTest {

class DamagedLoginsRun : public ::testing::TestWithParam<Db::Dialect> {};

TEST_P(DamagedLoginsRun, EveryProgramNamesTheFileAsDamaged) {
  const AdminProgramFolder folder;
  const Db::Dialect dialect = GetParam();
  const QString database = folder.databasePath(dialect);
  overwriteTablePages(database, QStringLiteral("romo_meta"));
  const QString service = folder.service(dialect);
  const QString kind = dialect == Db::Dialect::Oracle ? QStringLiteral("0") : QStringLiteral("1");
  const auto scrambled = AdminProgramFolder::scrambled;

  const struct {
    const char* built;
    QStringList arguments;
  } programs[] = {
      {ROMO_CARRYALL, {DemoDb::DbUser, DemoDb::DbPassword, service, "admin", kind}},
      {ROMO_DUMPWELL, {DemoDb::DbUser, DemoDb::DbPassword, service, "power", kind}},
      {ROMO_TUNEDESK, {scrambled(DemoDb::DbUser), scrambled(DemoDb::DbPassword), service, "admin", "3", kind}},
  };
  const QString events = folder.dir.file(QStringLiteral("events.log"));
  for (const auto& program : programs) {
    const QString copy = folder.copyOf(program.built);
    SCOPED_TRACE(copy.toStdString());
    QFile::remove(events);
    QProcess process;
    process.setProcessEnvironment(folder.environment(events));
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
