// Runs of the real program that end by themselves: each refused start says why in a box, which the offscreen
// platform logs instead of showing, and exits with 1.
#include "Tunedesk/tests/TunedeskFixture.h"

#include "Platform/Os/InstanceLock.h"
#include "TestSupport/Sessions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

const QString TitlePrefix = QStringLiteral("チューンデスク処理 Ver. 2.00 : ");

class ProgramRunTest : public ::testing::Test {
 protected:
  ProgramRunTest() {
    program = fixture.dir.file("Tunedesk");
    QFile::copy(QStringLiteral(ROMO_TUNEDESK), program);
  }

  // The exit code of a run with those arguments, at most a minute.
  int run(const std::vector<QByteArray>& arguments,
          QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) {
    QStringList texts;
    for (const QByteArray& argument : arguments) {
      // The demo login scrambles into plain ASCII, so it passes through QProcess's text arguments unchanged.
      EXPECT_EQ(QString::fromLocal8Bit(argument).toLocal8Bit(), argument);
      texts << QString::fromLocal8Bit(argument);
    }
    QProcess process;
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(program, texts);
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << "Tunedesk did not end";
      return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  TunedeskFixture fixture;
  QString program;
};

TEST_F(ProgramRunTest, GroupsZeroAndOneAreRefusedWhateverTheirArgument) {
  for (const char* user : {"guest", "suzuki"}) {
    EXPECT_EQ(run(fixture.arguments(Db::Dialect::Oracle, user, "3")), 1) << user;
  }
  EXPECT_EQ(run(fixture.arguments(Db::Dialect::SqlServer, "yamada", "2")), 1);
  EXPECT_EQ(fixture.events.texts(), QStringList(3, TitlePrefix + "起動する権限がありません。"));
}

TEST_F(ProgramRunTest, NoSettingsFileAndASecondCopyAreRefused) {
  ASSERT_TRUE(QFile::remove(fixture.dir.file("romo2.ini")));
  EXPECT_EQ(run(fixture.arguments(Db::Dialect::Oracle, "admin", "3")), 1);
  const Os::InstanceLock running(QStringLiteral("Tunedesk"));
  // A copy of the user's from any session meets the one that runs.
  const std::vector<Session> sessions = sessionsOf(QProcessEnvironment::systemEnvironment(), fixture.dir.file("sessions"));
  for (const Session& session : sessions) {
    EXPECT_EQ(run(fixture.arguments(Db::Dialect::Oracle, "admin", "3"), session.environment), 1)
        << session.name.toStdString();
  }
  EXPECT_EQ(fixture.events.texts(),
            QStringList({TitlePrefix + "初期設定ファイルが見つからないか、設定が間違っています。\r\n" +
                                 fixture.dir.file("romo2.ini") + " は、見つかりません。"}) +
                QStringList(qsizetype(sessions.size()), TitlePrefix + "既に起動されています。"));
}

}  // namespace
