#include "Platform/Os/WholeFile.h"

#include "Platform/Os/SystemError.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/WriteFailure.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

mode_t modeOf(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(WholeFile, GivesEachNewModeAndKeepsTheEarlierFilesModeAndGroup) {
  TempDir dir;
  for (const Os::NewFileMode mode : {Os::NewFileMode::Ordinary, Os::NewFileMode::GroupReadable,
                                     Os::NewFileMode::Private}) {
    const QString base = dir.file(u"kind%1"_s.arg(int(mode)));
    EXPECT_TRUE(writesTheRightModes(base, u"f.ini"_s, mode, "earlier",
                                    [mode](const QString& path) { Os::writeWholeFile(path, "written", mode); }));
  }
}

// Over many earlier modes and umasks: a replaced file keeps its mode, a new ordinary file gets the umask's, and
// the bytes are the ones written.
TEST(WholeFile, ModesOverGeneratedCases) {
  TempDir dir;
  QRandomGenerator random(59);
  const mode_t oldMask = ::umask(0);
  for (int i = 0; i < 300; ++i) {
    // Umasks and modes that leave the owner reading and writing, so the bytes can be looked at; set-ID and sticky
    // bits among the modes, group and others at random.
    const mode_t mask = random.bounded(0200);
    const mode_t earlier = 0600 | random.bounded(010000);
    const QString path = dir.file(u"g%1"_s.arg(i));
    const QByteArray bytes = QByteArray::number(random.generate64());
    const bool replacing = random.bounded(2) == 1;
    if (replacing) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.close();
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), earlier), 0);
    }
    const mode_t expected = replacing ? modeOf(path) : 0666 & ~mask;
    ::umask(mask);
    Os::writeWholeFile(path, bytes);
    ::umask(0);
    EXPECT_EQ(modeOf(path), expected) << std::oct << "earlier " << earlier << " umask " << mask << " replacing "
                                      << replacing;
    EXPECT_EQ(dir.read(u"g%1"_s.arg(i)), bytes);
  }
  ::umask(oldMask);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 300);
}

// A link keeps leading to the file, which takes the new bytes with its mode.
TEST(WholeFile, WritesThroughALink) {
  TempDir dir;
  const QString target = dir.write(u"target.csv"_s, "old");
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
  const QString link = dir.file(u"link.csv"_s);
  ASSERT_TRUE(QFile::link(target, link));
  Os::writeWholeFile(link, "new");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(dir.read(u"target.csv"_s), "new");
  EXPECT_EQ(modeOf(target), 0600u);
}

// A file dropped before its commit leaves nothing, the earlier file as it was.
TEST(WholeFile, ADroppedFileLeavesTheEarlierOne) {
  TempDir dir;
  const QString path = dir.write(u"out.csv"_s, "earlier");
  {
    Os::WholeFile file(path);
    file.write("half");
  }
  EXPECT_EQ(dir.read(u"out.csv"_s), "earlier");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"out.csv"_s});
}

// A run that ends on the way (killed) leaves nothing beside the file, which stays as it was.
TEST(WholeFile, ARunEndedOnTheWayLeavesNothing) {
  TempDir dir;
  const QString path = dir.write(u"out.csv"_s, "earlier");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Os::WholeFile file(path);
    file.write("half");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(dir.read(u"out.csv"_s), "earlier");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"out.csv"_s});
}

// Every reason a file cannot be written is in the user's words: an errno without words of its own is named by its
// number and symbol, never only by a VB error number.
TEST(WholeFile, ReasonsAreJapanese) {
  for (int error = 1; error < 134; ++error) {
    const QString reason = SystemError::fileReason(error);
    EXPECT_TRUE(reason.startsWith(u" は、"_s) && reason.endsWith(u"。"_s)) << error << reason.toStdString();
    EXPECT_FALSE(reason.contains(QString::fromLocal8Bit(std::strerror(error)))) << error << reason.toStdString();
    // The reason a system error adds to another message is in the same words.
    const QString added = SystemError::vbError(Vb::ErrDeviceIo, error).description();
    EXPECT_FALSE(added.contains(QRegularExpression(u"[A-Za-z]+ [A-Za-z]+"_s))) << error << added.toStdString();
  }
  EXPECT_EQ(SystemError::reason(ENOSPC), u"ディスクの空き容量が不足しています"_s);
  EXPECT_EQ(SystemError::reason(EBUSY), u"システムのエラー 16（EBUSY）"_s);
  EXPECT_EQ(SystemError::fileReason(EBUSY), u" は、システムのエラー 16（EBUSY）のため使用できません。"_s);
  EXPECT_EQ(SystemError::readReason(EACCES), u" は、読み込む権限がありません。"_s);
}

class WholeFileFailure : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(WholeFileFailure, NamesTheFileAndWhyAndLeavesTheEarlierFile) {
  TempDir dir;
  WriteFailureScene scene(GetParam(), dir.path(), u"romo2.ini"_s);
  if (scene.skippedAsRoot()) GTEST_SKIP() << "root writes whatever a mode says";
  EXPECT_TRUE(scene.refuses([&] {
    Os::WholeFile file(scene.target());
    scene.diskFull(100);
    file.write(QByteArray(1000, 'x'));
    file.commit();
  }));
  EXPECT_TRUE(scene.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Failures, WholeFileFailure, ::testing::ValuesIn(EveryWriteFailure), writeFailureName);

}  // namespace
