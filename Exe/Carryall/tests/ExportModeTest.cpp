// The transfer file takes the mode and group of the file it replaces, or a new file's where none stood, and is
// reached through links as an ordinary open would reach it.
#include "Carryall/TransferExport.h"
#include "Carryall/TransferSchema.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/LinkedWrites.h"
#include "TestSupport/SpecialFiles.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

TEST(ExportMode, TheFileTakesTheModeOfTheFileItReplacesOrOfTheFolder) {
  TempDir dir;
  const QString templatePath = dir.file("Carryall.DLL");
  TransferSchema::createTemplate(templatePath);
  const auto exportTo = [&templatePath](const QString& output) {
    TransferExport::WorkFile(templatePath, output).place();
  };
  EXPECT_TRUE(writesTheRightModes(dir.path(), "titles.mdb", Os::NewFileMode::Ordinary, "earlier", exportTo));
  EXPECT_TRUE(writesThroughLinksAsAnOpenWould(dir.path(), "titles.mdb", "earlier", exportTo));
}

// The work file is made beside the file the link leads to: a rename never crosses file systems.
TEST(ExportMode, AnExportThroughALinkToAnotherFileSystemWritesTheFileThere) {
  TempDir dir;
  QTemporaryDir other(QStringLiteral("/dev/shm/carryall-XXXXXX"));
  struct stat here {};
  struct stat there {};
  if (!other.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &here) != 0 ||
      ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const QString templatePath = dir.file("Carryall.DLL");
  TransferSchema::createTemplate(templatePath);
  const QString target = QDir(other.path()).filePath("titles.mdb");
  const QString link = dir.file("titles.mdb");
  ASSERT_TRUE(QFile::link(target, link));
  TransferExport::WorkFile(templatePath, link).place();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  QFile written(target);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.read(16).startsWith("SQLite format 3"));
  EXPECT_EQ(QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"titles.mdb"});
}

// An export named as a FIFO gives its reader the transfer file, as an open would, and leaves the FIFO and nothing
// beside it.
TEST(ExportMode, AnExportIntoAFifoGivesItsReaderTheFile) {
  TempDir dir;
  const QString templatePath = dir.file("Carryall.DLL");
  TransferSchema::createTemplate(templatePath);
  FifoReader reader(dir.file("titles.mdb"));
  ASSERT_TRUE(reader.made());
  TransferExport::WorkFile(templatePath, dir.file("titles.mdb")).place();
  EXPECT_TRUE(reader.bytes().startsWith("SQLite format 3"));
  EXPECT_TRUE(S_ISFIFO(kindOf(dir.file("titles.mdb")).mode));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"Carryall.DLL", "titles.mdb"}));
}

}  // namespace
