// The line file: code page 932 lines ended by CR LF, put in place only whole.
#include "CsvFormat/CsvLineFile.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/LinkedWrites.h"
#include "TestSupport/HeldDatabase.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/WriteFailure.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

TEST(CsvLineFileTest, WritesCodePage932LinesOnlyWhenCommitted) {
  TempDir dir;
  const QString path = dir.file("out.CSV");
  {
    CsvLineFile file(path);
    file.writeLine(QStringLiteral("表,a"));
    file.writeFields({QStringLiteral("1"), QStringLiteral("\"x\"")});
    EXPECT_FALSE(QFile::exists(path));
    file.commit();
  }
  EXPECT_EQ(dir.read("out.CSV"), QByteArray("\x95\x5C,a\r\n1,\"x\"\r\n"));
}

// A character the code page lacks goes out as "?" and is counted, the first with its line and field, whether a
// line comes as fields or joined (a comma inside quotes parts no fields) and whether its text was met before.
TEST(CsvLineFileTest, CountsTheCharactersWrittenAsQuestionMarksAndPlacesTheFirst) {
  TempDir dir;
  const QString path = dir.file("out.CSV");
  CsvLineFile file(path);
  file.writeLine(QStringLiteral("〜,¢"));
  EXPECT_EQ(file.substitutionNote(), QString());
  file.writeLine(QStringLiteral("\"a,b\",c,x\U0001F600"));
  file.writeFields({QStringLiteral("\U00020BB7"), QStringLiteral("\U0001F600")});
  file.writeFields({QStringLiteral("\U0001F600")});
  file.commit();
  EXPECT_EQ(dir.read("out.CSV"), QByteArray("\x81\x60,\x81\x91\r\n\"a,b\",c,x?\r\n?,?\r\n?\r\n"));
  EXPECT_EQ(file.substitutions().count, 4);
  EXPECT_EQ(file.substitutions().first, U'\U0001F600');
  EXPECT_EQ(file.substitutions().line, 2);
  EXPECT_EQ(file.substitutions().field, 3);
  EXPECT_EQ(file.substitutionNote(), QStringLiteral("CSVファイル ") + path +
                                         QStringLiteral(" に コードページ932にない文字 4 文字を「?」で出力しました。"
                                                        "最初は 2 行目 3 列目の U+1F600 です。"));
}

// Lines go to the file in the order written, whole, however their widths meet the write buffer: short lines by the
// thousand, and one line longer than the buffer itself.
TEST(CsvLineFileTest, EveryLineComesWholeAcrossTheWriteBuffer) {
  TempDir dir;
  const QString path = dir.file("out.CSV");
  QByteArray expected;
  {
    CsvLineFile file(path);
    for (int i = 0; i < 5000; ++i) {
      file.writeFields({QString::number(i), QStringLiteral("表ｱ"), QString(i % 7, u'x')});
      expected += QByteArray::number(i) + ",\x95\x5C\xB1," + QByteArray(i % 7, 'x') + "\r\n";
      if (i == 2500) {
        file.writeLine(QString(50000, u'表') + QStringLiteral(",a"));
        expected += QByteArray("\x95\x5C").repeated(50000) + ",a\r\n";
      }
    }
    file.commit();
  }
  EXPECT_EQ(dir.read("out.CSV"), expected);
}

TEST(CsvLineFileTest, AFileTheDiskCutShortNeverTakesTheTargetsPlace) {
  TempDir dir;
  const QString path = dir.write("out.CSV", "earlier");
  CsvLineFile file(path);
  for (int i = 0; i < 100; ++i) file.writeLine(QString(40, u'x'));
  {
    // Every line fits the write buffer; only putting the file in place meets the limit.
    const FileSizeLimit full(2000);
    EXPECT_THROW(file.commit(), Vb::VbError);
  }
  EXPECT_EQ(dir.read("out.CSV"), "earlier");
}

TEST(CsvLineFileTest, ATargetAnotherProgramLockedWhileTheFileWasWrittenStaysAsItIs) {
  TempDir dir;
  const QString path = dir.write("out.CSV", "earlier");
  {
    CsvLineFile file(path);
    file.writeLine(QStringLiteral("a,b"));
    const HeldDatabase office(path, HeldDatabase::Through::WholeFileLock);
    ASSERT_TRUE(office.held());
    try {
      file.commit();
      ADD_FAILURE() << "the locked file was replaced";
    } catch (const Vb::VbError& error) {
      EXPECT_EQ(error.number(), Vb::ErrPermissionDenied);
      EXPECT_EQ(error.description(),
                QStringLiteral("書き込みできません。 (") + path + QStringLiteral(" は、他のプログラムが使用中です。)"));
    }
  }
  EXPECT_EQ(dir.read("out.CSV"), "earlier");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.CSV")});
}

// Every failure names the file, or the folder that kept it from being made, and says why; the earlier file keeps
// its bytes and mode.
class CsvLineFileFailure : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(CsvLineFileFailure, NamesTheFileAndWhyAndLeavesTheEarlierFile) {
  TempDir dir;
  WriteFailureScene scene(GetParam(), dir.path(), QStringLiteral("out.CSV"));
  if (scene.skippedAsRoot()) GTEST_SKIP() << "root writes whatever the modes say";
  EXPECT_TRUE(scene.refuses([&] {
    CsvLineFile file(scene.target());
    for (int i = 0; i < 100; ++i) file.writeLine(QString(40, u'x'));
    scene.diskFull(1000);
    file.commit();
  }));
  EXPECT_TRUE(scene.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Failures, CsvLineFileFailure, ::testing::ValuesIn(EveryWriteFailure), writeFailureName);

// A CSV written over the user's private one stays private; a new one is the group's in a folder it shares. Links
// are taken as an ordinary open takes them.
TEST(CsvLineFileTest, TheFileTakesTheModeOfTheFileItReplacesOrOfTheFolder) {
  TempDir dir;
  const auto write = [](const QString& path) {
    CsvLineFile file(path);
    file.writeLine(QStringLiteral("1,2"));
    file.commit();
  };
  EXPECT_TRUE(writesTheRightModes(dir.path(), QStringLiteral("out.csv"), Os::NewFileMode::Ordinary, "a,b\r\n", write));
  EXPECT_TRUE(writesThroughLinksAsAnOpenWould(dir.path(), QStringLiteral("out.csv"), "a,b\r\n", write));
}

// The folder and the name checked before the file is written are those the finished file is put at, as an open
// takes the path: a ".." after a link leads up from where the link leads, and a link at the name leads to the
// name it holds.
TEST(CsvLineFileTest, TheChecksBeforeWritingLookWhereTheFileGoes) {
  TempDir dir;
  for (const char* folder : {"a", "b", "b/c", "b/sub"}) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
  }
  ASSERT_TRUE(QFile::link(dir.file("b/c"), dir.file("a/link")));
  // a/sub is not there; b/sub, where the kernel takes a/link/../sub, is.
  {
    CsvLineFile file(dir.file("a/link/../sub/out.csv"));
    file.writeLine(QStringLiteral("1,2"));
    file.commit();
  }
  EXPECT_EQ(dir.read("b/sub/out.csv"), "1,2\r\n");

  // A name no folder takes is refused before a line is written, not when the file is put in place.
  const QString tooLong = dir.file(QStringLiteral("b/") + QString(300, u'x') + QStringLiteral(".csv"));
  ASSERT_TRUE(QFile::link(tooLong, dir.file("out.csv")));
  try {
    CsvLineFile file(dir.file("out.csv"));
    ADD_FAILURE() << "a file the folder cannot name was begun";
  } catch (const Vb::VbError& error) {
    EXPECT_EQ(error.number(), Vb::ErrPathAccess);
    EXPECT_EQ(error.description(), Vb::errorText(Vb::ErrPathAccess) + QStringLiteral(" (") + tooLong +
                                       QStringLiteral(" は、名前が長すぎます。)"));
  }
}

}  // namespace
