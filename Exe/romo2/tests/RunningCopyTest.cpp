// The real program's batch runs beside other copies of itself: a preview run ("P") is refused while another copy
// runs, the page settings and CSV runs never are, and of two preview runs started together one goes on.
#include "Platform/Os/InstanceLock.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/ProgramFolder.h"
#include "TestSupport/Sessions.h"
#include "romo2/batch/ModBatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCopyName = QString::fromUtf16(ModBatch::CopyName);

// The record of a refused run, and the one of a run that went on to look for its title, which these files name
// nowhere: whatever the output, such a run ends there, with no database output, printer or preview server.
const QString kRefused = QStringLiteral("ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = ＤＢ「ロモ」2！:") +
                         QString::fromUtf16(ModBatch::SecondCopy) + QStringLiteral("　でｴﾗｰが発生しています。");
const QString kWentOn = QStringLiteral("ＤＢ「ロモ」2！:") + QString::fromUtf16(ModBatch::TitleMissing);

qsizetype countEnding(const QStringList& lines, const QString& text) {
  qsizetype count = 0;
  for (const QString& line : lines) count += line.endsWith(text) ? 1 : 0;
  return count;
}

class RunningCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.copyProgram(); }

  QString batchOf(const QString& output) const {
    QStringList lines = folder.salesBatch(output, folder.dir.file(QStringLiteral("out.csv")));
    lines.replaceInStrings(QStringLiteral("PatternName=担当者別売上明細"), QStringLiteral("PatternName=存在しない"));
    return folder.writeBatch(output + QStringLiteral(".ini"), lines);
  }

  // The log of the runs since the last call, which empties it.
  QStringList takeLog() const {
    const QStringList lines = folder.logLines();
    QFile::remove(folder.dir.file(QStringLiteral("romo2.log")));
    return lines;
  }

  ProgramFolder folder;
};

TEST_F(RunningCopyTest, OnlyAPreviewRunIsRefusedAndOnlyWhileAnotherCopyRuns) {
  enum class Other { None, InteractiveAtLogon, BatchRun };
  const struct {
    const char* name;
    Other other;
  } others[] = {{"no other copy", Other::None},
                {"interactive copy at its logon dialog", Other::InteractiveAtLogon},
                {"another batch run", Other::BatchRun}};
  for (const auto& other : others) {
    std::unique_ptr<QProcess> interactive;
    std::unique_ptr<Os::InstanceLock> batchRun;
    if (other.other == Other::InteractiveAtLogon) interactive = folder.startAtLogon();
    // What a page settings or CSV run holds while it runs, and a preview run once it has gone on.
    if (other.other == Other::BatchRun) batchRun = std::make_unique<Os::InstanceLock>(kCopyName);
    for (const QString& output : {QStringLiteral("P"), QStringLiteral("PT"), QStringLiteral("C"), QStringLiteral("CT")}) {
      SCOPED_TRACE(std::string(other.name) + " / " + output.toStdString());
      takeLog();
      const ProgramFolder::Outcome run = folder.run({batchOf(output)});
      EXPECT_EQ(run.exitCode, 1);
      const QStringList log = takeLog();
      const bool refused = output == u"P" && other.other != Other::None;
      // The program that started the run reads the reason on standard error.
      EXPECT_EQ(run.standardError.contains(QString::fromUtf16(ModBatch::SecondCopy) + QStringLiteral("ＤＢ「ロモ」2！が実行中")),
                refused)
          << run.standardError.toStdString();
      EXPECT_EQ(countEnding(log, kRefused), refused ? 1 : 0) << log.join(u'\n').toStdString();
      EXPECT_EQ(countEnding(log, kWentOn), refused ? 0 : 1) << log.join(u'\n').toStdString();
    }
    if (interactive) {
      interactive->kill();
      interactive->waitForFinished();
    }
  }
}

// A preview run from cron, another session or su meets the copy the user runs on his desktop.
TEST_F(RunningCopyTest, APreviewRunMeetsTheOtherCopiesOfTheUserFromAnySession) {
  const QString batch = batchOf(QStringLiteral("P"));
  const std::vector<Session> sessions = sessionsOf(folder.environment(), folder.temp.file(QStringLiteral("sessions")));
  const std::unique_ptr<QProcess> interactive = folder.startAtLogon();
  for (const Session& session : sessions) {
    SCOPED_TRACE(session.name.toStdString());
    takeLog();
    EXPECT_EQ(folder.run({batch}, session.environment).exitCode, 1);
    const QStringList log = takeLog();
    EXPECT_EQ(countEnding(log, kRefused), 1) << log.join(u'\n').toStdString();
  }
  interactive->kill();
  interactive->waitForFinished();
}

// What can leave the user without a mark: a file where his mark folder belongs (as a home folder he may not
// write does), or a lock file that another user left where the folder was once open to others and holds locked.
// A run that goes on beside other copies goes on without its mark; a preview run is refused, the file named.
TEST_F(RunningCopyTest, WithoutAMarkOnlyAPreviewRunIsRefusedAndNamesWhy) {
  const QString marks = folder.temp.file(QStringLiteral("marks"));
  const QString lockFile = marks + QStringLiteral("/") + kCopyName + QStringLiteral(".lock");
  const struct {
    const char* name;
    QString named;  // what the preview run's error names, and why
    bool (*plant)(const QString& marks, const QString& lockFile, std::unique_ptr<ProcessAsUser>& planter);
  } cases[] = {
      {"no folder", marks + QStringLiteral(" は、フォルダではありません。"),
       [](const QString& marks, const QString&, std::unique_ptr<ProcessAsUser>&) {
         QFile file(marks);
         return file.open(QIODevice::WriteOnly);
       }},
      {"another user's lock file", lockFile + QStringLiteral(" は、他のユーザーのファイルです。"),
       [](const QString& marks, const QString& lockFile, std::unique_ptr<ProcessAsUser>& planter) {
         if (!QDir().mkdir(marks) || ::chmod(QFile::encodeName(marks).constData(), 0777) != 0) return false;
         planter = std::make_unique<ProcessAsUser>(kNobody, [&lockFile] {
           const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
           struct flock lock {};
           lock.l_type = F_WRLCK;
           lock.l_whence = SEEK_SET;
           const bool held = fd >= 0 && ::fchmod(fd, 0666) == 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
           return QByteArray(held ? "held" : "failed");
         });
         return planter->answer() == "held";
       }},
  };
  ASSERT_EQ(::chmod(QFile::encodeName(folder.temp.path()).constData(), 0755), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ProcessAsUser> planter;
    if (!c.plant(marks, lockFile, planter)) {
      EXPECT_NE(::geteuid(), 0u) << "only root can act as two users";
      continue;
    }
    QProcessEnvironment environment = folder.environment();
    environment.insert(QStringLiteral("ROMO_MARK_FOLDER"), marks);
    for (const QString& output : {QStringLiteral("P"), QStringLiteral("PT"), QStringLiteral("C"), QStringLiteral("CT")}) {
      SCOPED_TRACE(output.toStdString());
      takeLog();
      EXPECT_EQ(folder.run({batchOf(output)}, environment).exitCode, 1);
      const QStringList log = takeLog();
      const bool refused = output == u"P";
      EXPECT_EQ(countEnding(log, kWentOn), refused ? 0 : 1) << log.join(u'\n').toStdString();
      EXPECT_EQ(countEnding(log, kRefused), 0) << log.join(u'\n').toStdString();
      EXPECT_EQ(log.filter(c.named).size(), refused ? 1 : 0) << log.join(u'\n').toStdString();
    }
    planter.reset();
    QFile::remove(marks);
    QDir(marks).removeRecursively();
  }
}

// Two copies started at the same moment, again and again: two preview runs never both give way to each other,
// and page settings runs are never refused.
TEST_F(RunningCopyTest, OfTwoRunsStartedTogetherNeitherIsRefusedForTheOther) {
  for (const QString& output : {QStringLiteral("P"), QStringLiteral("PT")}) {
    const QString batch = batchOf(output);
    for (int round = 0; round < 50; ++round) {
      SCOPED_TRACE(output.toStdString() + " round " + std::to_string(round));
      takeLog();
      std::array<QProcess, 2> runs;
      for (QProcess& run : runs) {
        run.setProcessEnvironment(folder.environment());
        run.setWorkingDirectory(folder.dir.path());
      }
      for (QProcess& run : runs) run.start(folder.programPath(), {batch});
      for (QProcess& run : runs) {
        ASSERT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitCode(), 1);
      }
      const QStringList log = takeLog();
      const qsizetype refused = countEnding(log, kRefused);
      EXPECT_LE(refused, output == u"P" ? 1 : 0) << log.join(u'\n').toStdString();
      EXPECT_EQ(refused + countEnding(log, kWentOn), 2) << log.join(u'\n').toStdString();
    }
  }
}

}  // namespace
