// The line a process was started through: the processes that started it, nearest first, up to the first of
// another user or of a program in another folder; nothing for a process that has ended.
#include "Platform/Os/ProcessLine.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <csignal>

#include <linux/sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

// Starts a sleeping program under the id given, as the system gives the id of an ended process to a later one;
// -1 with errno set when it cannot (only root may choose an id).
pid_t startUnderId(pid_t id) {
  pid_t ids[] = {id};
  clone_args args{};
  args.set_tid = reinterpret_cast<std::uintptr_t>(ids);
  args.set_tid_size = 1;
  args.exit_signal = SIGCHLD;
  const long started = ::syscall(SYS_clone3, &args, sizeof args);
  if (started == 0) {
    ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return static_cast<pid_t>(started);
}

// A process that got the id of one of the line after it ended is none of the line: a window of that later
// process is not the caller's.
TEST(ProcessLine, AProcessThatGotTheIdOfAnEndedOneIsNoneOfTheLine) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can start a process under an id of its choosing";
  StartedChain chain;
  ASSERT_GT(chain.child, 0);
  const QList<Os::ProcessMark> line = Os::processLine(chain.child);
  ASSERT_FALSE(line.isEmpty());
  const auto id = pid_t(chain.child);
  ::kill(id, SIGKILL);
  chain.child = 0;
  ASSERT_TRUE(chain.shell.waitForFinished());
  // Any later process starts at least a clock tick later.
  QThread::msleep(50);
  const pid_t later = startUnderId(id);
  if (later < 0 && errno == EPERM) GTEST_SKIP() << "this system lets no process choose the id of its child";
  ASSERT_EQ(later, id) << "errno " << errno;
  const std::optional<Os::ProcessMark> now = Os::processNow(id);
  ::kill(later, SIGKILL);
  ::waitpid(later, nullptr, 0);
  ASSERT_TRUE(now);
  EXPECT_FALSE(line.contains(*now));
}

}  // namespace
