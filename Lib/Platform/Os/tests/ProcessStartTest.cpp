#include "Platform/Os/ProcessStart.h"
#include "Platform/Os/StartReport.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

const QString kShell = u"/bin/sh"_s;

TEST(ProcessStart, SplitsACommandLineWithoutAShell) {
  EXPECT_EQ(Os::splitCommandLine(u"/opt/romo/Carryall user  *\tDB \"my title\" $HOME;rm"_s),
            QStringList({u"/opt/romo/Carryall"_s, u"user"_s, u"*"_s, u"DB"_s, u"my title"_s, u"$HOME;rm"_s}));
  EXPECT_TRUE(Os::splitCommandLine(u"  "_s).isEmpty());
}

TEST(ProcessStart, RunAndWaitGivesTheExitCode) {
  EXPECT_EQ(Os::runAndWait(kShell, {u"-c"_s, u"exit 0"_s}), 0);
  EXPECT_EQ(Os::runAndWait(kShell, {u"-c"_s, u"exit 3"_s}), 3);
  EXPECT_EQ(Os::runAndWait(kShell, {u"-c"_s, u"kill -9 $$"_s}), -1);
}

TEST(ProcessStart, RunAndWaitUsesTheFolderAndTheExtraEnvironment) {
  TempDir dir;
  QProcessEnvironment extra;
  extra.insert(u"ROMO_DB_PASSWORD"_s, u"secret"_s);
  ASSERT_EQ(Os::runAndWait(kShell, {u"-c"_s, u"pwd > where.txt; printf %s \"$ROMO_DB_PASSWORD\" > env.txt"_s},
                           dir.path(), extra),
            0);
  EXPECT_EQ(dir.read(u"where.txt"_s).trimmed(), QFile::encodeName(dir.path()));
  EXPECT_EQ(dir.read(u"env.txt"_s), "secret");
  EXPECT_FALSE(qEnvironmentVariableIsSet("ROMO_DB_PASSWORD"));
}

TEST(ProcessStart, AProgramThatCannotStartFails) {
  TempDir dir;
  try {
    Os::runAndWait(dir.file(u"Missing.exe"_s), {});
    ADD_FAILURE() << "no error";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrFileNotFound);
  }
  EXPECT_FALSE(Os::startDetached(dir.file(u"Missing.exe"_s), {}));
}

TEST(ProcessStart, StartDetachedDoesNotWait) {
  TempDir dir;
  // The child waits for a file that only appears after startDetached has returned; its answer appears whole.
  ASSERT_TRUE(Os::startDetached(
      kShell, {u"-c"_s, u"while [ ! -e go ]; do sleep 0.01; done; echo started > done.part; mv done.part done.txt"_s},
      dir.path()));
  dir.write(u"go"_s, "");
  QDeadlineTimer deadline(30000);
  while (!QFile::exists(dir.file(u"done.txt"_s)) && !deadline.hasExpired()) QThread::msleep(10);
  EXPECT_EQ(dir.read(u"done.txt"_s), "started\n");
}

// A program started in the background (the preview server) may live long after its starter: it must not hold
// the starter's output open, or a script reading a batch run's output would wait for the server's end.
TEST(ProcessStart, AProgramStartedInTheBackgroundHoldsNoneOfThisProgramsStreams) {
  TempDir dir;
  const QString streams = dir.file(u"streams.txt"_s);
  ASSERT_TRUE(Os::startInBackground(
      kShell, {u"-c"_s, u"s=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2); "
                            u"printf '%s\\n' \"$s\" > \"$0.part\"; mv \"$0.part\" \"$0\""_s,
               streams}));
  QDeadlineTimer deadline(30000);
  while (!QFile::exists(streams) && !deadline.hasExpired()) QThread::msleep(10);
  EXPECT_EQ(dir.read(u"streams.txt"_s), "/dev/null\n/dev/null\n/dev/null\n");
}

// The children of this process, as the system lists them, that have ended (or, with ended false, that run).
int children(bool ended) {
  int count = 0;
  for (const QString& task : QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile list(u"/proc/self/task/"_s + task + u"/children"_s);
    if (!list.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& pid : list.readAll().split(' ')) {
      QFile stat(u"/proc/"_s + QString::fromLatin1(pid.trimmed()) + u"/stat"_s);
      if (pid.trimmed().isEmpty() || !stat.open(QIODevice::ReadOnly)) continue;
      const QByteArray text = stat.readAll();
      if ((text.mid(text.lastIndexOf(')') + 2, 1) == "Z") == ended) ++count;
    }
  }
  return count;
}

int endedChildren() { return children(true); }

// Background programs are this program's children: each start collects those that have ended, so they never
// pile up in a program that starts servers all day.
TEST(ProcessStart, EndedBackgroundProgramsAreCollectedAtTheNextStart) {
  // What earlier tests started in the background ends first; the first start collects it.
  QDeadlineTimer earlier(30000);
  while (children(false) > 0 && !earlier.hasExpired()) QThread::msleep(10);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Os::startInBackground(kShell, {u"-c"_s, u"exit 0"_s}));
    QDeadlineTimer deadline(30000);
    while (endedChildren() == 0 && !deadline.hasExpired()) QThread::msleep(10);
    EXPECT_EQ(endedChildren(), 1) << i;
  }
  EXPECT_FALSE(Os::startInBackground(u"/nonexistent/program"_s, {}));
  EXPECT_EQ(endedChildren(), 0);
}

// A server that ends as it starts tells the client that started it why, on its standard error, and the client hears
// the end of the report at once.
TEST(ProcessStart, AProgramStartedWithAReportTellsItsStarterWhyItEnded) {
  std::unique_ptr<Os::StartReport> report;
  ASSERT_TRUE(Os::startInBackground(kShell, {u"-c"_s, u"echo \"no screen $ROMO_START_REPORT\" >&2; echo >&2; exit 1"_s},
                                    &report));
  ASSERT_TRUE(report);
  QDeadlineTimer deadline(30000);
  while (!report->ended() && !deadline.hasExpired()) QThread::msleep(10);
  EXPECT_TRUE(report->ended());
  EXPECT_EQ(report->text(), u"no screen 1"_s);
}

// Once its start is over, what the program writes goes nowhere: its starter may be gone long since, and the report
// ends there.
TEST(ProcessStart, WhatAProgramWritesOnceItsStartIsOverIsNotReported) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    ::setenv(Os::StartReportVariable, "1", 1);
    if (::write(STDERR_FILENO, "starting\n", 9) != 9) ::_exit(2);
    Os::startIsOver();
    if (::write(STDERR_FILENO, "serving\n", 8) != 8) ::_exit(2);
    ::_exit(std::getenv(Os::StartReportVariable) == nullptr ? 0 : 1);
  }
  ::close(ends[1]);
  Os::StartReport report(ends[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the variable stays for what the program starts";
  EXPECT_TRUE(report.ended());
  EXPECT_EQ(report.text(), u"starting"_s);
}

// A starter that stopped waiting for the report before the program's start is over (it ended, or gave up) does not
// end the program with a broken pipe at its next line; once its start is over, broken pipes are taken as before.
TEST(ProcessStart, AStarterThatStoppedWaitingDoesNotEndTheProgramWithABrokenPipe) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // No one reads the report any more.
  ::close(ends[0]);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
    ::setenv(Os::StartReportVariable, "1", 1);
    Os::startBegins();
    const bool refused = ::write(STDERR_FILENO, "starting\n", 9) < 0 && errno == EPIPE;
    Os::startIsOver();
    struct sigaction after {};
    ::sigaction(SIGPIPE, nullptr, &after);
    ::_exit(refused && after.sa_handler == SIG_DFL ? 0 : 1);
  }
  ::close(ends[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
