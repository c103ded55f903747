#include "TestSupport/EnvGuard.h"
#include "Platform/Os/InstanceLock.h"
#include "TestSupport/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A second process holding the mark of a program.
std::unique_ptr<QProcess> startHolder(const QString& program) {
  auto holder = std::make_unique<QProcess>();
  holder->start(QStringLiteral(ROMO_TEST_HOLDER), {program});
  if (!holder->waitForStarted() || !holder->waitForReadyRead() || holder->readLine().trimmed() != "held")
    ADD_FAILURE() << "holder did not start";
  return holder;
}

class InstanceLockTest : public ::testing::Test {
 protected:
  TempDir runtime;
  EnvGuard env{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
};

TEST_F(InstanceLockTest, SeesAnotherLiveCopyOfTheSameProgramOnly) {
  auto other = startHolder(u"romo2"_s);
  Os::InstanceLock self(u"romo2"_s);
  Os::InstanceLock unrelated(u"Rowkeep"_s);
  EXPECT_TRUE(self.otherCopyRunning());
  EXPECT_FALSE(unrelated.otherCopyRunning());

  other->closeWriteChannel();
  ASSERT_TRUE(other->waitForFinished());
  EXPECT_EQ(other->exitCode(), 0);
  EXPECT_FALSE(self.otherCopyRunning());
}

TEST_F(InstanceLockTest, ACopyThatDiedDoesNotCountAndItsMarkIsRemoved) {
  auto other = startHolder(u"Rowkeep"_s);
  other->kill();
  ASSERT_TRUE(other->waitForFinished());
  const QDir folder(runtime.path() + u"/romo"_s);
  EXPECT_EQ(folder.entryList({u"Rowkeep.*.lock"_s}, QDir::Files).size(), 1);

  Os::InstanceLock self(u"Rowkeep"_s);
  EXPECT_FALSE(self.otherCopyRunning());
  EXPECT_EQ(folder.entryList({u"Rowkeep.*.lock"_s}, QDir::Files).size(), 1);  // only our own
}

TEST_F(InstanceLockTest, TheMarkGoesWithTheObjectAndTheFolderIsPrivate) {
  {
    Os::InstanceLock self(u"romo2"_s);
    EXPECT_FALSE(self.otherCopyRunning());
  }
  const QDir folder(runtime.path() + u"/romo"_s);
  EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty());
  EXPECT_EQ(QFile::permissions(folder.path()) & 0x0077, QFileDevice::Permissions());
}

}  // namespace
