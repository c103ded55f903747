#include "TestSupport/EnvGuard.h"
#include "TestSupport/TempDir.h"
#include "Platform/Os/TempName.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

unsigned modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

class TempNameTest : public ::testing::Test {
 protected:
  TempDir tmp;
  EnvGuard env{"TMPDIR", QFile::encodeName(tmp.path())};
  QString privateFolder() const { return tmp.file(u"romo-"_s + QString::number(::geteuid())); }
};

TEST_F(TempNameTest, MakesAPrivateEmptyFileWithThePrefix) {
  const Os::HeldTempFile heldA(u"QZK"_s);
  const Os::HeldTempFile heldB(u"QZKLONG"_s);
  const QString a = heldA.path();
  const QString b = heldB.path();
  EXPECT_NE(a, b);
  const QRegularExpression shape(u"^QZK[A-Za-z0-9]{6}\\.TMP$"_s);
  for (const QString& f : {a, b}) {
    const QFileInfo info(f);
    EXPECT_TRUE(shape.match(info.fileName()).hasMatch()) << f.toStdString();
    EXPECT_EQ(info.absolutePath(), privateFolder());
    EXPECT_EQ(info.size(), 0);
    EXPECT_EQ(modeOf(f), 0600u);
  }
  EXPECT_EQ(modeOf(privateFolder()), 0700u);
}

// An open folder is made private; a link in its place, which another user can plant where all may write, is
// passed by for a folder of the user's own beside it.
TEST_F(TempNameTest, AnOpenFolderIsMadePrivateAndALinkIsPassedBy) {
  ASSERT_TRUE(QDir().mkdir(privateFolder()));
  ASSERT_EQ(::chmod(QFile::encodeName(privateFolder()).constData(), 0777), 0);
  Os::HeldTempFile(u"QZK"_s);
  EXPECT_EQ(modeOf(privateFolder()), 0700u);

  ASSERT_TRUE(QDir(privateFolder()).removeRecursively());
  ASSERT_TRUE(QDir().mkdir(tmp.file(u"elsewhere"_s)));
  ASSERT_TRUE(QFile::link(tmp.file(u"elsewhere"_s), privateFolder()));
  const Os::HeldTempFile file(u"QZK"_s);
  const QString folder = QFileInfo(file.path()).path();
  EXPECT_TRUE(folder.startsWith(privateFolder() + u'-')) << folder.toStdString();
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_TRUE(QDir(tmp.file(u"elsewhere"_s)).isEmpty());
  QFile::remove(file.path());
}

// On a file system that cannot lock (over NFS without its lock service) no file can be held: the one made is
// removed at once, without another try, and the folder is named with why, as the running-copy marks name theirs.
TEST_F(TempNameTest, AFileSystemWithoutLocksLeavesNoFileAndSaysWhy) {
  const QString pdf = tmp.file(u"pdf"_s);
  ASSERT_TRUE(QDir().mkdir(pdf));
  const struct {
    const char* name;
    QStringList arguments;
    QString folder;
  } cases[] = {
      {"the private temp folder", {u"QZK"_s}, privateFolder()},
      {"a folder of the caller's", {pdf, u".romo-print-"_s, u".part"_s}, pdf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LD_PRELOAD"_s, QStringLiteral(ROMO_TEST_NO_LOCK_SERVICE));
    QProcess maker;
    maker.setProcessEnvironment(environment);
    maker.start(QStringLiteral(ROMO_TEST_TEMP_FILE_MAKER), c.arguments);
    ASSERT_TRUE(maker.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(maker.readAllStandardOutput()).trimmed(),
              u"error "_s + Vb::errorText(Vb::ErrPathAccess) + u" ("_s + c.folder +
                  u" は、ファイルシステムがロックを扱えないため使用できません。)"_s);
    const QStringList left = QDir(c.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << left.size() << " files: " << left.value(0).toStdString();
  }
}

// What a killed run leaves: its temporary file and a work database with a journal beside it.
QStringList plantKilledRun(const QString& folder, const QString& stem) {
  QStringList files;
  for (const QString& suffix : {u".TMP"_s, u".MDB"_s, u".MDB-journal"_s}) {
    QFile file(QDir(folder).filePath(stem + suffix));
    if (!file.open(QIODevice::WriteOnly)) ADD_FAILURE() << file.fileName().toStdString();
    files << file.fileName();
  }
  return files;
}

TEST_F(TempNameTest, StaleFilesOfEndedRunsAreRemovedAndHeldOnesStay) {
  const Os::HeldTempFile live(u"QZK"_s);
  const QString folder = privateFolder();
  const QStringList liveWork = plantKilledRun(folder, QFileInfo(live.path()).completeBaseName());
  const QStringList dead = plantKilledRun(folder, u"QZKab12CD"_s);
  // Names the system never makes, a link to a file elsewhere, and a file of the naming outside the folder.
  const QStringList foreign = plantKilledRun(folder, u"QZKab12C"_s) + plantKilledRun(folder, u"XYZab12CD"_s) +
                              plantKilledRun(folder, u"QZKab12C_"_s);
  const QString victim = tmp.write(u"victim"_s, "keep");
  ASSERT_TRUE(QFile::link(victim, QDir(folder).filePath(u"QZKlink00.TMP"_s)));
  const QStringList outside = plantKilledRun(tmp.path(), u"QZKout000"_s);

  // The leftovers a caller names are removed only inside the folder.
  const QString outsideWork = tmp.write(u"outside.MDB"_s, "keep");
  Os::removeStaleTempFiles(u"QZK"_s, [&](const QString& tempFile) {
    const QString stem = tempFile.chopped(4);
    return QStringList{stem + u".MDB"_s, stem + u".MDB-journal"_s, outsideWork};
  });

  for (const QString& f : dead) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
  for (const QString& f : liveWork + foreign + outside) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
  EXPECT_TRUE(QFileInfo(QDir(folder).filePath(u"QZKlink00.TMP"_s)).isSymLink());
  EXPECT_EQ(tmp.read(u"victim"_s), "keep");
  EXPECT_EQ(tmp.read(u"outside.MDB"_s), "keep");
}

}  // namespace
