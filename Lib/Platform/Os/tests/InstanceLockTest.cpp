#include "TestSupport/EnvGuard.h"
#include "Platform/Os/InstanceLock.h"
#include "Platform/Os/PrivateFolder.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/LockstepPrograms.h"
#include "TestSupport/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray lineOf(QProcess& program) {
  while (!program.canReadLine() && program.waitForReadyRead()) {
  }
  return program.readLine().trimmed();
}

class InstanceLockTest : public ::testing::Test {
 protected:
  TempDir runtime;
  EnvGuard env{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
};

// A copy alone beside another copy of each kind, in another process, and after that copy has let go or died.
TEST_F(InstanceLockTest, ACopyRunsAloneOnlyWhileNoOtherCopyOfTheSameProgramRuns) {
  for (const char* kind : {"beside", "alone"}) {
    SCOPED_TRACE(kind);
    LockstepPrograms other;
    ASSERT_TRUE(other.start(QStringLiteral(ROMO_TEST_HOLDER), {{u"romo2"_s, QString::fromLatin1(kind)}}));
    EXPECT_EQ(other.step(), QStringList{u"held"_s});
    EXPECT_EQ(Os::InstanceLock::alone(u"romo2"_s), nullptr);
    EXPECT_NE(Os::InstanceLock::alone(u"Rowkeep"_s), nullptr);
    // A copy beside others starts whatever runs.
    EXPECT_NO_THROW(Os::InstanceLock(u"romo2"_s));
    EXPECT_EQ(other.step(), QStringList{u"released"_s});
    EXPECT_NE(Os::InstanceLock::alone(u"romo2"_s), nullptr);
    ASSERT_TRUE(other.finish());
  }

  QProcess killed;
  killed.start(QStringLiteral(ROMO_TEST_HOLDER), {u"romo2"_s, u"beside"_s});
  ASSERT_EQ(lineOf(killed), "READY");
  killed.write("\n");
  ASSERT_EQ(lineOf(killed), "held");
  EXPECT_EQ(Os::InstanceLock::alone(u"romo2"_s), nullptr);
  killed.kill();
  ASSERT_TRUE(killed.waitForFinished());
  EXPECT_NE(Os::InstanceLock::alone(u"romo2"_s), nullptr);
}

TEST_F(InstanceLockTest, AMarkInTheSameProcessCountsAsAnotherCopyAndAloneStaysAMarkForOthers) {
  {
    const Os::InstanceLock beside(u"romo2"_s);
    EXPECT_EQ(Os::InstanceLock::alone(u"romo2"_s), nullptr);
  }
  const std::unique_ptr<Os::InstanceLock> first = Os::InstanceLock::alone(u"romo2"_s);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Os::InstanceLock::alone(u"romo2"_s), nullptr);
  EXPECT_NO_THROW(Os::InstanceLock(u"romo2"_s));
}

// Two copies that each must run alone try at the same moment, many times: exactly one gets its mark each time.
TEST_F(InstanceLockTest, OfTwoCopiesTryingAloneAtOnceExactlyOneStarts) {
  LockstepPrograms copies;
  ASSERT_TRUE(copies.start(QStringLiteral(ROMO_TEST_HOLDER), {{u"romo2"_s, u"alone"_s}, {u"romo2"_s, u"alone"_s}}));
  for (int round = 0; round < 200; ++round) {
    const QStringList taken = copies.step();
    ASSERT_EQ(taken.count(u"held"_s), 1) << round << ": " << taken.join(u' ').toStdString();
    ASSERT_EQ(taken.count(u"refused"_s), 1) << round << ": " << taken.join(u' ').toStdString();
    copies.step();
  }
  ASSERT_TRUE(copies.finish());
}

TEST_F(InstanceLockTest, TheFolderIsPrivate) {
  const Os::InstanceLock self(u"romo2"_s);
  const QDir folder(runtime.path() + u"/romo"_s);
  EXPECT_EQ(folder.entryList(QDir::Files), QStringList{u"romo2.lock"_s});
  EXPECT_EQ(QFile::permissions(folder.path()) & 0x0077, QFileDevice::Permissions());
}

// A process that keeps its start's mark sees, when it starts again under another runtime folder, the copies
// that run there.
TEST_F(InstanceLockTest, TheMarkForTheProcessIsTheOneOfTheRuntimeFolderItStartsUnder) {
  EXPECT_TRUE(Os::InstanceLock::holdAloneForProcess(u"Tunedesk"_s));
  EXPECT_TRUE(Os::InstanceLock::holdAloneForProcess(u"Tunedesk"_s));
  TempDir elsewhere;
  const EnvGuard xdg("XDG_RUNTIME_DIR", QFile::encodeName(elsewhere.path()));
  LockstepPrograms other;
  ASSERT_TRUE(other.start(QStringLiteral(ROMO_TEST_HOLDER), {{u"Tunedesk"_s, u"alone"_s}}));
  EXPECT_EQ(other.step(), QStringList{u"held"_s});
  EXPECT_FALSE(Os::InstanceLock::holdAloneForProcess(u"Tunedesk"_s));
  EXPECT_EQ(other.step(), QStringList{u"released"_s});
  ASSERT_TRUE(other.finish());
}

// What leaves the user a runtime folder he cannot use: su keeps another user's, one that others may write to, a
// file or another user's folder where its romo folder belongs, or it is gone.
struct UnusableRuntime {
  const char* name;
  // Spoils the folder runtime, made for the case; the folder XDG_RUNTIME_DIR is then to name, or nothing when
  // this user cannot make the case.
  QString (*spoil)(const QString& runtime);
};

QString anotherUsersRuntimeFolder(const QString& runtime) {
  if (::geteuid() == 0) return ::chown(QFile::encodeName(runtime).constData(), 65534, 65534) == 0 ? runtime : QString();
  // An ordinary user owns no folder of another user's; the root folder is one.
  return QFileInfo(QDir::rootPath()).ownerId() != ::geteuid() ? QDir::rootPath() : QString();
}

const UnusableRuntime kUnusableRuntimes[] = {
    {"AnotherUsersRuntimeFolder", anotherUsersRuntimeFolder},
    {"OthersMayWriteToIt",
     [](const QString& runtime) {
       return ::chmod(QFile::encodeName(runtime).constData(), 0770) == 0 ? runtime : QString();
     }},
    {"FileInItsPlace",
     [](const QString& runtime) {
       QFile file(runtime + u"/romo"_s);
       return file.open(QIODevice::WriteOnly) ? runtime : QString();
     }},
    {"AnotherUsersFolderInItsPlace",
     [](const QString& runtime) {
       const QString romo = runtime + u"/romo"_s;
       return QDir().mkdir(romo) && ::chown(QFile::encodeName(romo).constData(), 65534, 65534) == 0 ? runtime
                                                                                                     : QString();
     }},
    {"FolderGone", [](const QString& runtime) { return QDir(runtime).removeRecursively() ? runtime : QString(); }},
};

void PrintTo(const UnusableRuntime& c, std::ostream* os) { *os << c.name; }

class UnusableRuntimeTest : public ::testing::TestWithParam<UnusableRuntime> {};

// Programs of one user that meet an unusable runtime folder all fall back to his private temporary folder, so
// that a copy that must run alone still sees the others.
TEST_P(UnusableRuntimeTest, FallsBackToThePrivateTempFolderForEveryProgram) {
  TempDir temp;
  const EnvGuard tmp("TMPDIR", QFile::encodeName(temp.path()));
  TempDir spoiled;
  const QString runtime = GetParam().spoil(spoiled.path());
  if (runtime.isEmpty()) GTEST_SKIP() << "this user cannot make the case";
  const EnvGuard xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  const QString fallback = temp.file(u"romo-"_s + QString::number(::geteuid()));
  EXPECT_EQ(Os::runtimeFolder(), fallback);

  LockstepPrograms other;
  ASSERT_TRUE(other.start(QStringLiteral(ROMO_TEST_HOLDER), {{u"romo2"_s, u"alone"_s}}));
  EXPECT_EQ(other.step(), QStringList{u"held"_s});
  EXPECT_EQ(Os::InstanceLock::alone(u"romo2"_s), nullptr);
  EXPECT_EQ(QDir(fallback).entryList(QDir::Files), QStringList{u"romo2.lock"_s});
  EXPECT_EQ(other.step(), QStringList{u"released"_s});
  ASSERT_TRUE(other.finish());
  EXPECT_FALSE(QFileInfo(runtime + u"/romo/romo2.lock"_s).exists());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableRuntimeTest, ::testing::ValuesIn(kUnusableRuntimes),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the temporary folder cannot be used either, the error names both folders and why.
TEST_F(InstanceLockTest, WithNoFolderToUseTheErrorNamesTheFolders) {
  TempDir temp;
  const EnvGuard tmp("TMPDIR", QFile::encodeName(temp.path()));
  const QString fallback = temp.write(u"romo-"_s + QString::number(::geteuid()), "not a folder");
  ASSERT_TRUE(QFile(runtime.file(u"romo"_s)).open(QIODevice::WriteOnly));
  try {
    Os::InstanceLock(u"romo2"_s);
    ADD_FAILURE() << "a mark without a folder";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrPathAccess);
    EXPECT_TRUE(e.description().startsWith(Vb::errorText(Vb::ErrPathAccess))) << e.what();
    EXPECT_TRUE(e.description().contains(runtime.file(u"romo"_s))) << e.what();
    EXPECT_TRUE(e.description().contains(fallback)) << e.what();
  }
}

}  // namespace
