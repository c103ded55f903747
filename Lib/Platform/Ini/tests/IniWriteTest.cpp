#include "Platform/Text/Cp932.h"
#include "Platform/Ini/IniFile.h"
#include "TestSupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct WriteCase {
  const char* name;
  QByteArray before;
  QString section;
  QString key;
  QByteArray value;
  QByteArray after;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyWhatTheWriteNeeds) {
  const WriteCase& c = GetParam();
  TempDir dir;
  const QString path = dir.write(u"t.ini"_qs, c.before);
  ASSERT_TRUE(Ini::writeString(path, c.section, c.key, c.value)) << c.name;
  EXPECT_EQ(dir.read(u"t.ini"_qs), c.after) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    ::testing::Values(
        WriteCase{"replaces the value in place", "; head\r\n[A]\r\nx = old  \r\ny=2\n\n[B]\r\nx=3\r\n", u"a"_qs,
                  u"X"_qs, "new", "; head\r\n[A]\r\nx = new  \r\ny=2\n\n[B]\r\nx=3\r\n"},
        WriteCase{"fills an empty value", "[A]\r\nx=\r\n", u"A"_qs, u"x"_qs, "v", "[A]\r\nx=v\r\n"},
        WriteCase{"empties a value", "[A]\r\nx=abc\r\n", u"A"_qs, u"x"_qs, "", "[A]\r\nx=\r\n"},
        WriteCase{"new key after the last key line of its section",
                  "[A]\r\nx=1\r\n\r\n; about B\r\n[B]\r\ny=2\r\n", u"A"_qs, u"z"_qs, "3",
                  "[A]\r\nx=1\r\nz=3\r\n\r\n; about B\r\n[B]\r\ny=2\r\n"},
        WriteCase{"new key in an empty section", "[A]\r\n[B]\r\n", u"A"_qs, u"k"_qs, "v", "[A]\r\nk=v\r\n[B]\r\n"},
        WriteCase{"new key after an unterminated last line", "[A]\r\nx=1", u"A"_qs, u"z"_qs, "3",
                  "[A]\r\nx=1\r\nz=3\r\n"},
        WriteCase{"new key after a comment-like list line", "[DB Connect]\r\nNO1=Main\r\n#NO2=Old\r\n",
                  u"DB Connect"_qs, u"NO2"_qs, "Test", "[DB Connect]\r\nNO1=Main\r\n#NO2=Old\r\nNO2=Test\r\n"},
        WriteCase{"new section at the end", "[A]\r\nx=1\r\n", u"B"_qs, u"k"_qs, "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{"new section after an unterminated line", "[A]\r\nx=1", u"B"_qs, u"k"_qs, "v",
                  "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{"first of two sections of a name", "[A]\r\nx=1\r\n[a]\r\nx=2\r\n", u"A"_qs, u"x"_qs, "9",
                  "[A]\r\nx=9\r\n[a]\r\nx=2\r\n"},
        WriteCase{"raw bytes unchanged", "[A]\r\nPassword=old\r\n", u"A"_qs, u"Password"_qs,
                  QByteArray("\x81\x40`\xFF\x01 ", 6), QByteArray("[A]\r\nPassword=\x81\x40`\xFF\x01 \r\n", 22)},
        WriteCase{"garbage elsewhere stays", QByteArray("\xFF\xFE\0junk\r\n[A]\r\nx=1\r\n", 19), u"A"_qs,
                  u"x"_qs, "2", QByteArray("\xFF\xFE\0junk\r\n[A]\r\nx=2\r\n", 19)}));

TEST(IniWriteFile, CreatesTheFileOnFirstWrite) {
  TempDir dir;
  const QString path = dir.file(u"Batch.ini"_qs);
  ASSERT_TRUE(Ini::writeText(path, u"Batch Information"_qs, u"DbName"_qs, u"本番"_qs));
  ASSERT_TRUE(Ini::writeText(path, u"Batch Information"_qs, u"UserID"_qs, u"user"_qs));
  EXPECT_EQ(dir.read(u"Batch.ini"_qs),
            "[Batch Information]\r\nDbName=" + Cp932::encode(u"本番"_qs) + "\r\nUserID=user\r\n");
  EXPECT_EQ(Ini::getText(path, u"batch information"_qs, u"dbname"_qs, {}, 256), u"本番"_qs);
}

TEST(IniWriteFile, FailsWithoutTouchingAnythingWhenTheFileCannotBeHandled) {
  TempDir dir;
  EXPECT_FALSE(Ini::writeString(dir.file(u"no/such/folder/t.ini"_qs), u"S"_qs, u"k"_qs, "v"));
  EXPECT_FALSE(Ini::writeString(dir.path(), u"S"_qs, u"k"_qs, "v"));  // a folder is no file
}

TEST(IniWriteFile, RefusesWhatALineCannotCarry) {
  const QByteArray before = "[A]\r\nx=1\r\n";
  struct Bad {
    QString section;
    QString key;
    QByteArray value;
  };
  const Bad cases[] = {{u"A"_qs, u"x"_qs, "a\r\nInjected=1"}, {u"A"_qs, u"x"_qs, QByteArray("a\0b", 3)},
                       {u"A"_qs, u"x"_qs, "a\nb"},           {u"A"_qs, u"a=b"_qs, "v"},
                       {u"A"_qs, u"[B]"_qs, "v"},            {u"A]x"_qs, u"k"_qs, "v"},
                       {u"A"_qs, u"  "_qs, "v"},             {u""_qs, u"k"_qs, "v"},
                       {u"A"_qs, u"k\r\n[B]"_qs, "v"}};
  for (const Bad& c : cases) {
    TempDir dir;
    const QString path = dir.write(u"t.ini"_qs, before);
    EXPECT_FALSE(Ini::writeString(path, c.section, c.key, c.value)) << c.key.toStdString();
    EXPECT_EQ(dir.read(u"t.ini"_qs), before);
  }
}

TEST(IniWriteFile, KeepsTheFileMode) {
  TempDir dir;
  const QString path = dir.write(u"t.ini"_qs, "[A]\r\nx=1\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_TRUE(Ini::writeString(path, u"A"_qs, u"x"_qs, "2"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(IniWriteFile, ListRewriteRoundTrips) {
  // The connection editor's move: rewrite NO3 .. NO1 with exchanged names, then read the list back.
  TempDir dir;
  const QString path = dir.write(u"DBCon.ini"_qs, "[DB Connect]\r\nNO1=Main\r\nNO2=Test\r\nNO3=Demo\r\n");
  ASSERT_TRUE(Ini::writeString(path, u"DB Connect"_qs, u"NO3"_qs, "Demo"));
  ASSERT_TRUE(Ini::writeString(path, u"DB Connect"_qs, u"NO2"_qs, "Main"));
  ASSERT_TRUE(Ini::writeString(path, u"DB Connect"_qs, u"NO1"_qs, "Test"));
  EXPECT_EQ(Ini::getSection(path, u"db connect"_qs, 1024), QByteArray("NO1=Test\0NO2=Main\0NO3=Demo\0", 27));
}

}  // namespace
