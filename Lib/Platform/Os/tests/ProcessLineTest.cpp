// The line a process was started through: the processes that started it, nearest first, up to the first of
// another user or of a program in another folder; nothing for a process that has ended.
#include "Platform/Os/ProcessLine.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A shell that starts a sleeping child and says its id; run as the given user when one is given.
struct StartedChain {
  QProcess shell;
  qint64 child = 0;

  explicit StartedChain(std::optional<uid_t> user = std::nullopt) {
    if (user) {
      shell.setChildProcessModifier([uid = *user] {
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(111);
      });
    }
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 30 & echo $!; wait")});
    if (shell.waitForStarted() && shell.waitForReadyRead()) child = shell.readLine().trimmed().toLongLong();
  }
  ~StartedChain() {
    if (child > 0) ::kill(pid_t(child), SIGKILL);
    shell.waitForFinished();
  }
};

QList<qint64> idsOf(const QList<Os::ProcessMark>& line) {
  QList<qint64> ids;
  for (const Os::ProcessMark& mark : line) ids.append(mark.id);
  return ids;
}

// The sleeping child and the shell are programs of the system's folder; the test program that started the shell
// stands in another, as a terminal that started the system's programs does.
TEST(ProcessLine, RunsFromTheProcessUpThroughThoseThatStartedItInItsProgramsFolder) {
  StartedChain chain;
  ASSERT_GT(chain.child, 0);
  const QList<Os::ProcessMark> line = Os::processLine(chain.child);
  EXPECT_EQ(idsOf(line), (QList<qint64>{chain.child, chain.shell.processId()}));
  for (const Os::ProcessMark& mark : line) EXPECT_EQ(Os::processNow(mark.id), mark);
  ASSERT_EQ(line.size(), 2);
  EXPECT_LE(line[1].started, line[0].started);
  EXPECT_EQ(idsOf(Os::processLine(::getpid())), QList<qint64>{::getpid()});

  const Os::ProcessMark child = line.first();
  ::kill(pid_t(chain.child), SIGKILL);
  chain.child = 0;
  ASSERT_TRUE(chain.shell.waitForFinished());
  EXPECT_EQ(Os::processNow(child.id), std::nullopt);
  EXPECT_TRUE(Os::processLine(child.id).isEmpty());
  EXPECT_TRUE(Os::processLine(0).isEmpty());
}

TEST(ProcessLine, EndsBeforeAProcessOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to start a process as the user nobody";
  StartedChain chain(65534);
  ASSERT_GT(chain.child, 0) << chain.shell.readAllStandardError().toStdString();
  EXPECT_EQ(idsOf(Os::processLine(chain.child)), (QList<qint64>{chain.child, chain.shell.processId()}));
}

}  // namespace
