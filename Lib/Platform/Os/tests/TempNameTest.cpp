#include "TestSupport/EnvGuard.h"
#include "TestSupport/TempDir.h"
#include "Platform/Os/TempName.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

class TempNameTest : public ::testing::Test {
 protected:
  TempDir tmp;
  EnvGuard env{"TMPDIR", QFile::encodeName(tmp.path())};
  QString privateFolder() const { return tmp.file(u"romo-"_qs + QString::number(::geteuid())); }
};

TEST_F(TempNameTest, MakesAPrivateEmptyFileWithThePrefix) {
  const Os::HeldTempFile heldA(u"QZK"_qs);
  const Os::HeldTempFile heldB(u"QZKLONG"_qs);
  const QString a = heldA.path();
  const QString b = heldB.path();
  EXPECT_NE(a, b);
  const QRegularExpression shape(u"^QZK[A-Za-z0-9]{6}\\.TMP$"_qs);
  for (const QString& f : {a, b}) {
    const QFileInfo info(f);
    EXPECT_TRUE(shape.match(info.fileName()).hasMatch()) << f.toStdString();
    EXPECT_EQ(info.absolutePath(), privateFolder());
    EXPECT_EQ(info.size(), 0);
    EXPECT_EQ(modeOf(f), 0600u);
  }
  EXPECT_EQ(modeOf(privateFolder()), 0700u);
}

TEST_F(TempNameTest, AnOpenFolderIsMadePrivateAndALinkIsRefused) {
  ASSERT_TRUE(QDir().mkdir(privateFolder()));
  ASSERT_EQ(::chmod(QFile::encodeName(privateFolder()).constData(), 0777), 0);
  Os::HeldTempFile(u"QZK"_qs);
  EXPECT_EQ(modeOf(privateFolder()), 0700u);

  ASSERT_TRUE(QDir(privateFolder()).removeRecursively());
  ASSERT_TRUE(QDir().mkdir(tmp.file(u"elsewhere"_qs)));
  ASSERT_TRUE(QFile::link(tmp.file(u"elsewhere"_qs), privateFolder()));
  try {
    Os::HeldTempFile(u"QZK"_qs);
    ADD_FAILURE() << "a linked folder was used";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrPathAccess);
  }
  EXPECT_TRUE(QDir(tmp.file(u"elsewhere"_qs)).isEmpty());
}

TEST_F(TempNameTest, TheWorkDatabaseIsCopiedUnderTheDerivedNameExclusively) {
  const QString templ = tmp.write(u"romo2.DLL"_qs, "template bytes");
  const Os::HeldTempFile tempFile(u"QZK"_qs);
  const QString work = tempFile.path().chopped(4) + u".MDB"_qs;
  ASSERT_TRUE(Os::copyFileExclusive(templ, work));
  EXPECT_EQ(tmp.read(QDir(tmp.path()).relativeFilePath(work)), "template bytes");
  EXPECT_EQ(modeOf(work), 0600u);

  EXPECT_FALSE(Os::copyFileExclusive(templ, work));  // exists already
  const QString victim = tmp.write(u"victim"_qs, "keep");
  const QString link = tmp.file(u"link.MDB"_qs);
  ASSERT_TRUE(QFile::link(victim, link));
  EXPECT_FALSE(Os::copyFileExclusive(templ, link));
  EXPECT_EQ(tmp.read(u"victim"_qs), "keep");
  EXPECT_FALSE(Os::copyFileExclusive(tmp.file(u"missing.DLL"_qs), tmp.file(u"x.MDB"_qs)));
  EXPECT_FALSE(QFile::exists(tmp.file(u"x.MDB"_qs)));
}

// What a killed run leaves: its temporary file and a work database with a journal beside it.
QStringList plantKilledRun(const QString& folder, const QString& stem) {
  QStringList files;
  for (const QString& suffix : {u".TMP"_qs, u".MDB"_qs, u".MDB-journal"_qs}) {
    QFile file(QDir(folder).filePath(stem + suffix));
    if (!file.open(QIODevice::WriteOnly)) ADD_FAILURE() << file.fileName().toStdString();
    files << file.fileName();
  }
  return files;
}

TEST_F(TempNameTest, StaleFilesOfEndedRunsAreRemovedAndHeldOnesStay) {
  const Os::HeldTempFile live(u"QZK"_qs);
  const QString folder = privateFolder();
  const QStringList liveWork = plantKilledRun(folder, QFileInfo(live.path()).completeBaseName());
  const QStringList dead = plantKilledRun(folder, u"QZKab12CD"_qs);
  // Names the system never makes, a link to a file elsewhere, and a file of the naming outside the folder.
  const QStringList foreign = plantKilledRun(folder, u"QZKab12C"_qs) + plantKilledRun(folder, u"XYZab12CD"_qs) +
                              plantKilledRun(folder, u"QZKab12C_"_qs);
  const QString victim = tmp.write(u"victim"_qs, "keep");
  ASSERT_TRUE(QFile::link(victim, QDir(folder).filePath(u"QZKlink00.TMP"_qs)));
  const QStringList outside = plantKilledRun(tmp.path(), u"QZKout000"_qs);

  // The leftovers a caller names are removed only inside the folder.
  const QString outsideWork = tmp.write(u"outside.MDB"_qs, "keep");
  Os::removeStaleTempFiles(u"QZK"_qs, [&](const QString& tempFile) {
    const QString stem = tempFile.chopped(4);
    return QStringList{stem + u".MDB"_qs, stem + u".MDB-journal"_qs, outsideWork};
  });

  for (const QString& f : dead) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
  for (const QString& f : liveWork + foreign + outside) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
  EXPECT_TRUE(QFileInfo(QDir(folder).filePath(u"QZKlink00.TMP"_qs)).isSymLink());
  EXPECT_EQ(tmp.read(u"victim"_qs), "keep");
  EXPECT_EQ(tmp.read(u"outside.MDB"_qs), "keep");
}

}  // namespace
