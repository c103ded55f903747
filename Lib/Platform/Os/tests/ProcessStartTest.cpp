#include "Platform/Os/ProcessStart.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kShell = u"/bin/sh"_qs;

TEST(ProcessStart, SplitsACommandLineWithoutAShell) {
  EXPECT_EQ(Os::splitCommandLine(u"/opt/romo/Carryall user  *\tDB \"my title\" $HOME;rm"_qs),
            QStringList({u"/opt/romo/Carryall"_qs, u"user"_qs, u"*"_qs, u"DB"_qs, u"my title"_qs, u"$HOME;rm"_qs}));
  EXPECT_TRUE(Os::splitCommandLine(u"  "_qs).isEmpty());
}

TEST(ProcessStart, RunAndWaitGivesTheExitCode) {
  EXPECT_EQ(Os::runAndWait(kShell, {u"-c"_qs, u"exit 0"_qs}), 0);
  EXPECT_EQ(Os::runAndWait(kShell, {u"-c"_qs, u"exit 3"_qs}), 3);
  EXPECT_EQ(Os::runAndWait(kShell, {u"-c"_qs, u"kill -9 $$"_qs}), -1);
}

TEST(ProcessStart, RunAndWaitUsesTheFolderAndTheExtraEnvironment) {
  TempDir dir;
  QProcessEnvironment extra;
  extra.insert(u"ROMO_DB_PASSWORD"_qs, u"secret"_qs);
  ASSERT_EQ(Os::runAndWait(kShell, {u"-c"_qs, u"pwd > where.txt; printf %s \"$ROMO_DB_PASSWORD\" > env.txt"_qs},
                           dir.path(), extra),
            0);
  EXPECT_EQ(dir.read(u"where.txt"_qs).trimmed(), QFile::encodeName(dir.path()));
  EXPECT_EQ(dir.read(u"env.txt"_qs), "secret");
  EXPECT_FALSE(qEnvironmentVariableIsSet("ROMO_DB_PASSWORD"));
}

TEST(ProcessStart, AProgramThatCannotStartFails) {
  TempDir dir;
  try {
    Os::runAndWait(dir.file(u"Missing.exe"_qs), {});
    ADD_FAILURE() << "no error";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrFileNotFound);
  }
  EXPECT_FALSE(Os::startDetached(dir.file(u"Missing.exe"_qs), {}));
}

TEST(ProcessStart, StartDetachedDoesNotWait) {
  TempDir dir;
  // The child waits for a file that only appears after startDetached has returned.
  ASSERT_TRUE(Os::startDetached(
      kShell, {u"-c"_qs, u"while [ ! -e go ]; do sleep 0.01; done; echo started > done.txt"_qs}, dir.path()));
  dir.write(u"go"_qs, "");
  QDeadlineTimer deadline(30000);
  while (!QFile::exists(dir.file(u"done.txt"_qs)) && !deadline.hasExpired()) QThread::msleep(10);
  QThread::msleep(50);
  EXPECT_EQ(dir.read(u"done.txt"_qs), "started\n");
}

}  // namespace
