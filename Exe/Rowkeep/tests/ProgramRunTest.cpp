// Runs of the real program that end by themselves: a refused start says why in a box, which the offscreen
// platform logs instead of showing, and the program ends without a window.
#include "Platform/Os/InstanceLock.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/DamagedPages.h"
#include "TestSupport/Sessions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <vector>

namespace {

const QString Title = QStringLiteral("ＤＢ「ロモ」2！ テーブルメンテナンス: ");

class ProgramRun : public testing::Test {
 protected:
  ProgramRun() : program(fixture.dir.file(QStringLiteral("Rowkeep"))) {
    QFile::copy(QStringLiteral(ROMO_ROWKEEP), program);
  }

  // The exit code of a run, at most a minute.
  int run(const QStringList& arguments,
          QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << "Rowkeep did not end";
      return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  RowkeepFixture fixture;
  QString program;
};

TEST_F(ProgramRun, UnknownTableAndSecondCopyEndTheProgramWithTheirMessage) {
  EXPECT_EQ(run({QStringLiteral("/cDEMO_SQL"), QStringLiteral("/uadmin"), QStringLiteral("/padmin123"),
                 QStringLiteral("/tNOPE")}),
            0);
  const Os::InstanceLock running(QStringLiteral("Rowkeep"));
  // A copy of the user's from any session meets the one that runs.
  const std::vector<Session> sessions =
      sessionsOf(QProcessEnvironment::systemEnvironment(), fixture.dir.file(QStringLiteral("sessions")));
  for (const Session& session : sessions) {
    EXPECT_EQ(run({QStringLiteral("/cDEMO_ORA"), QStringLiteral("/uadmin"), QStringLiteral("/padmin123")},
                  session.environment),
              0)
        << session.name.toStdString();
  }
  const QStringList texts = fixture.events.texts();
  ASSERT_EQ(texts.size(), qsizetype(1 + sessions.size()));
  EXPECT_EQ(texts[0], Title + QString::fromUtf16(RowkeepMessages::NoSuchTable));
  for (qsizetype i = 1; i < texts.size(); ++i)
    EXPECT_TRUE(texts[i].endsWith(QString::fromUtf16(RowkeepMessages::AlreadyRunning))) << texts[i].toStdString();
}

// A database whose engine logins were overwritten: the start from the command line names the file as damaged in
// either dialect, never a wrong password of the database or of the user.
TEST_F(ProgramRun, DamagedLoginsOfTheDatabaseAreNamedAsADamagedFile) {
  for (const Db::Dialect dialect : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) {
    const QString database = fixture.databasePath(dialect);
    SCOPED_TRACE(database.toStdString());
    overwriteTablePages(database, QStringLiteral("romo_meta"));
    QFile::remove(fixture.events.path());
    EXPECT_EQ(run({QStringLiteral("/c") + RowkeepFixture::entryOf(dialect), QStringLiteral("/uadmin"),
                   QStringLiteral("/padmin123")}),
              0);
    const QString reported = fixture.events.texts().join(u'\n');
    EXPECT_TRUE(reported.contains(database + QStringLiteral(" は、データベースファイルが壊れています。")))
        << reported.toStdString();
    for (const QString& wrongPassword : {QStringLiteral("ORA-01017"), QStringLiteral("ログインできませんでした"),
                                         text(RowkeepMessages::LogonFailed)})
      EXPECT_FALSE(reported.contains(wrongPassword)) << reported.toStdString();
  }
}

}  // namespace
