// Runs of the real program that end by themselves: a refused start says why in a box, which the offscreen
// platform logs instead of showing, and the program ends without a window.
#include "Platform/Os/InstanceLock.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/tests/RowkeepFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

const QString Title = QStringLiteral("ＤＢ「ロモ」2！ テーブルメンテナンス: ");

class ProgramRun : public testing::Test {
 protected:
  ProgramRun() : program(fixture.dir.file(QStringLiteral("Rowkeep"))) {
    QFile::copy(QStringLiteral(ROMO_ROWKEEP), program);
  }

  // The exit code of a run, at most a minute.
  int run(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
  EXPECT_EQ(run({QStringLiteral("/cDEMO_ORA"), QStringLiteral("/uadmin"), QStringLiteral("/padmin123")}), 0);
  const QStringList texts = fixture.events.texts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0], Title + QString::fromUtf16(RowkeepMessages::NoSuchTable));
  EXPECT_TRUE(texts[1].endsWith(QString::fromUtf16(RowkeepMessages::AlreadyRunning)));
}

}  // namespace
