#include "Platform/Text/Cp932.h"
#include "Platform/Ini/IniFile.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/LinkedWrites.h"
#include "TestSupport/LinuxText.h"
#include "TestSupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>
#include <tuple>

using namespace Qt::StringLiterals;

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
  const QString path = dir.write(u"t.ini"_s, c.before);
  ASSERT_TRUE(Ini::writeString(path, c.section, c.key, c.value)) << c.name;
  EXPECT_EQ(dir.read(u"t.ini"_s), c.after) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    ::testing::Values(
        WriteCase{"replaces the value in place", "; head\r\n[A]\r\nx = old  \r\ny=2\n\n[B]\r\nx=3\r\n", u"a"_s,
                  u"X"_s, "new", "; head\r\n[A]\r\nx = new  \r\ny=2\n\n[B]\r\nx=3\r\n"},
        WriteCase{"fills an empty value", "[A]\r\nx=\r\n", u"A"_s, u"x"_s, "v", "[A]\r\nx=v\r\n"},
        WriteCase{"empties a value", "[A]\r\nx=abc\r\n", u"A"_s, u"x"_s, "", "[A]\r\nx=\r\n"},
        WriteCase{"new key after the last key line of its section",
                  "[A]\r\nx=1\r\n\r\n; about B\r\n[B]\r\ny=2\r\n", u"A"_s, u"z"_s, "3",
                  "[A]\r\nx=1\r\nz=3\r\n\r\n; about B\r\n[B]\r\ny=2\r\n"},
        WriteCase{"new key in an empty section", "[A]\r\n[B]\r\n", u"A"_s, u"k"_s, "v", "[A]\r\nk=v\r\n[B]\r\n"},
        WriteCase{"new key after an unterminated last line", "[A]\r\nx=1", u"A"_s, u"z"_s, "3",
                  "[A]\r\nx=1\r\nz=3\r\n"},
        WriteCase{"new key after a comment-like list line", "[DB Connect]\r\nNO1=Main\r\n#NO2=Old\r\n",
                  u"DB Connect"_s, u"NO2"_s, "Test", "[DB Connect]\r\nNO1=Main\r\n#NO2=Old\r\nNO2=Test\r\n"},
        WriteCase{"new section at the end", "[A]\r\nx=1\r\n", u"B"_s, u"k"_s, "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{"new section after an unterminated line", "[A]\r\nx=1", u"B"_s, u"k"_s, "v",
                  "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{"first of two sections of a name", "[A]\r\nx=1\r\n[a]\r\nx=2\r\n", u"A"_s, u"x"_s, "9",
                  "[A]\r\nx=9\r\n[a]\r\nx=2\r\n"},
        WriteCase{"raw bytes unchanged", "[A]\r\nPassword=old\r\n", u"A"_s, u"Password"_s,
                  QByteArray("\x81\x40`\xFF\x01 ", 6), QByteArray("[A]\r\nPassword=\x81\x40`\xFF\x01 \r\n", 22)},
        WriteCase{"garbage elsewhere stays", QByteArray("\xFF\xFE\0junk\r\n[A]\r\nx=1\r\n", 19), u"A"_s,
                  u"x"_s, "2", QByteArray("\xFF\xFE\0junk\r\n[A]\r\nx=2\r\n", 19)}));

TEST(IniWriteFile, CreatesTheFileOnFirstWrite) {
  TempDir dir;
  const QString path = dir.file(u"Batch.ini"_s);
  ASSERT_TRUE(Ini::writeText(path, u"Batch Information"_s, u"DbName"_s, u"本番"_s));
  ASSERT_TRUE(Ini::writeText(path, u"Batch Information"_s, u"UserID"_s, u"user"_s));
  EXPECT_EQ(dir.read(u"Batch.ini"_s),
            "[Batch Information]\r\nDbName=" + Cp932::encode(u"本番"_s) + "\r\nUserID=user\r\n");
  EXPECT_EQ(Ini::getText(path, u"batch information"_s, u"dbname"_s, {}, 256), u"本番"_s);
}

TEST(IniWriteFile, FailsNamingTheFileAndWhyWhenTheFileCannotBeHandled) {
  TempDir dir;
  const struct {
    QString file;
    QString reason;
  } cases[] = {{dir.file(u"no/such/folder/t.ini"_s), dir.file(u"no/such/folder"_s) + u" は、見つかりません。"_s},
               {dir.path(), dir.path() + u" は、フォルダです。"_s}};  // a folder is no file
  for (const auto& c : cases) {
    QString reason;
    EXPECT_FALSE(Ini::writeString(c.file, u"S"_s, u"k"_s, "v", &reason));
    EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
  }
  // A file that may not grow fails as on a full disk, and keeps what it held.
  const QString path = dir.write(u"t.ini"_s, "[S]\r\nk=1\r\n");
  QString reason;
  {
    const FileSizeLimit limit(16);
    EXPECT_FALSE(Ini::writeString(path, u"S"_s, u"k"_s, QByteArray(64, 'v'), &reason));
  }
  EXPECT_TRUE(reason.contains(path + u" は、ファイルの大きさの上限を超えるため書き込めません。"_s)) << reason.toStdString();
  EXPECT_EQ(dir.read(u"t.ini"_s), "[S]\r\nk=1\r\n");
  // What a line cannot carry has no system reason.
  reason = u"stale"_s;
  EXPECT_FALSE(Ini::writeString(path, u"S"_s, u"a=b"_s, "v", &reason));
  EXPECT_EQ(reason, QString());
}

TEST(IniWriteFile, RefusesWhatALineCannotCarry) {
  const QByteArray before = "[A]\r\nx=1\r\n";
  struct Bad {
    QString section;
    QString key;
    QByteArray value;
  };
  const Bad cases[] = {{u"A"_s, u"x"_s, "a\r\nInjected=1"}, {u"A"_s, u"x"_s, QByteArray("a\0b", 3)},
                       {u"A"_s, u"x"_s, "a\nb"},           {u"A"_s, u"a=b"_s, "v"},
                       {u"A"_s, u"[B]"_s, "v"},            {u"A]x"_s, u"k"_s, "v"},
                       {u"A"_s, u"  "_s, "v"},             {u""_s, u"k"_s, "v"},
                       {u"A"_s, u"k\r\n[B]"_s, "v"}};
  for (const Bad& c : cases) {
    TempDir dir;
    const QString path = dir.write(u"t.ini"_s, before);
    EXPECT_FALSE(Ini::writeString(path, c.section, c.key, c.value)) << c.key.toStdString();
    EXPECT_EQ(dir.read(u"t.ini"_s), before);
  }
}

// A profile file is read back: a text the code page would change (a Linux form becomes the code page's own
// character, a character it lacks becomes "?") is refused with its reason, in a value or a name, the file as it was.
TEST(IniWriteFile, WriteTextRefusesATextThatWouldNotReadBack) {
  const QByteArray before = "[A]\r\nx=1\r\n";
  for (const LinuxText::Case& c : LinuxText::kCases) {
    SCOPED_TRACE(c.name);
    const QString text = u"a"_s + c.string();
    for (const auto& [section, key, value] : {std::tuple(u"A"_s, u"x"_s, text), std::tuple(u"A"_s, text, u"v"_s),
                                              std::tuple(text, u"x"_s, u"v"_s)}) {
      TempDir dir;
      const QString path = dir.write(u"t.ini"_s, before);
      QString reason;
      EXPECT_FALSE(Ini::writeText(path, section, key, value, &reason));
      EXPECT_EQ(reason, Ini::textRefusal(text, u"t.ini"_s));
      EXPECT_TRUE(reason.startsWith(u"「"_s + text + u"」"_s)) << reason.toStdString();
      EXPECT_EQ(dir.read(u"t.ini"_s), before);
    }
  }
  EXPECT_EQ(Ini::textRefusal(u"r〜.csv"_s, u"バッチ情報ファイル"_s),
            u"「r〜.csv」にはバッチ情報ファイルに書き込めない文字「〜」(U+301C) が含まれています。"_s);
  EXPECT_EQ(Ini::textRefusal(u"a\U00020BB7"_s, u"x"_s), u"「a\U00020BB7」にはxに書き込めない文字「\U00020BB7」(U+20BB7) が含まれています。"_s);
  EXPECT_EQ(Ini::textRefusal(u"～－∥―￠￡￢?"_s, u"x"_s), QString());

  TempDir dir;
  const QString path = dir.write(u"t.ini"_s, before);
  ASSERT_TRUE(Ini::writeText(path, u"A"_s, u"x"_s, u"～－∥―￠￡￢"_s));
  EXPECT_EQ(Ini::getText(path, u"A"_s, u"x"_s, QString(), 64), u"～－∥―￠￡￢"_s);
}

// A line of the file ends at a NUL, a CR or an LF: a text holding one is refused by name as well, the first
// character that would not read back named, whichever reason it has.
TEST(IniWriteFile, WriteTextRefusesATextALineCannotCarryByName) {
  const QByteArray before = "[A]\r\nx=1\r\n";
  const QString nul(QChar(u'\0'));
  const struct {
    QString text;
    QString named;
  } cases[] = {
      {u"a"_s + nul + u"b"_s, nul + u"」(U+0000)"_s},
      {u"a\r\nInjected=1"_s, u"\r」(U+000D)"_s},
      {u"a\nb"_s, u"\n」(U+000A)"_s},
      {u"a〜\nb"_s, u"〜」(U+301C)"_s},
      {u"a\n〜"_s, u"\n」(U+000A)"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(Ini::textRefusal(c.text, u"x"_s),
              u"「"_s + c.text + u"」にはxに書き込めない文字「"_s + c.named + u" が含まれています。"_s);
    TempDir dir;
    const QString path = dir.write(u"t.ini"_s, before);
    QString reason;
    EXPECT_FALSE(Ini::writeText(path, u"A"_s, u"x"_s, c.text, &reason));
    EXPECT_EQ(reason, Ini::textRefusal(c.text, u"t.ini"_s));
    EXPECT_EQ(dir.read(u"t.ini"_s), before);
  }
}

// The reader trims blanks, takes one enclosing pair of quotes off and gives at most 255 bytes: a value it would
// change at an end stands between double quotes, one longer than it gives is refused by name, the file as it was.
TEST(IniWriteFile, WriteTextWritesTheFormThatReadsBackOrRefusesByLength) {
  const QString long255 = u"漢"_s.repeated(127) + u"x"_s;
  const QString long304 = u"/tmp/x"_s + u"売"_s.repeated(147) + u".csv"_s;
  const struct {
    const char* name;
    QString value;
    QByteArray line;  // the key line written; empty when the value is refused
  } cases[] = {
      {"LeadingBlank", u" 顧客一覧"_s, "k=\"" + Cp932::encode(u" 顧客一覧"_s) + '"'},
      {"TrailingTab", u"a\t"_s, "k=\"a\t\""},
      {"Apostrophes", u"'/tmp/x/gq.csv'"_s, "k=\"'/tmp/x/gq.csv'\""},
      {"DoubleQuotes", u"\"商品別売上\""_s, "k=\"" + Cp932::encode(u"\"商品別売上\""_s) + '"'},
      {"OneQuote", u"\"a"_s, "k=\"a"},
      {"FullWidthBlank", u"\u3000a"_s, "k=" + Cp932::encode(u"\u3000a"_s)},
      {"Plain", u"a b"_s, "k=a b"},
      {"Bytes255", long255, "k=" + Cp932::encode(long255)},
      {"Bytes256", long255 + u"y"_s, {}},
      {"Bytes304", long304, {}},
  };
  const QByteArray before = "[A]\r\nx=1\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const QString path = dir.write(u"t.ini"_s, before);
    QString reason;
    if (c.line.isEmpty()) {
      EXPECT_FALSE(Ini::writeText(path, u"A"_s, u"k"_s, c.value, &reason));
      EXPECT_EQ(reason, u"「"_s + c.value + u"」は長すぎてt.iniに書き込めません（255バイトまで）。"_s);
      EXPECT_EQ(dir.read(u"t.ini"_s), before);
      continue;
    }
    ASSERT_TRUE(Ini::writeText(path, u"A"_s, u"k"_s, c.value, &reason)) << reason.toStdString();
    EXPECT_EQ(dir.read(u"t.ini"_s), before + c.line + "\r\n");
    EXPECT_EQ(Ini::getText(path, u"A"_s, u"k"_s, QString(), Ini::ReadBufferSize), c.value);
  }
}

TEST(IniWriteFile, KeepsTheFileMode) {
  TempDir dir;
  const QString path = dir.write(u"t.ini"_s, "[A]\r\nx=1\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_TRUE(Ini::writeString(path, u"A"_s, u"x"_s, "2"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(IniWriteFile, ListRewriteRoundTrips) {
  // The connection editor's move: rewrite NO3 .. NO1 with exchanged names, then read the list back.
  TempDir dir;
  const QString path = dir.write(u"DBCon.ini"_s, "[DB Connect]\r\nNO1=Main\r\nNO2=Test\r\nNO3=Demo\r\n");
  ASSERT_TRUE(Ini::writeString(path, u"DB Connect"_s, u"NO3"_s, "Demo"));
  ASSERT_TRUE(Ini::writeString(path, u"DB Connect"_s, u"NO2"_s, "Main"));
  ASSERT_TRUE(Ini::writeString(path, u"DB Connect"_s, u"NO1"_s, "Test"));
  EXPECT_EQ(Ini::getSection(path, u"db connect"_s, 1024), QByteArray("NO1=Test\0NO2=Main\0NO3=Demo\0", 27));
}

// A settings file written by a member with a private umask stays readable by the group that shares its folder;
// links are taken as an ordinary open takes them.
TEST(IniWriteFile, TheFileTakesTheModeOfTheFileItReplacesOrOfTheFolder) {
  TempDir dir;
  const auto write = [](const QString& path) {
    QString reason;
    if (!Ini::writeText(path, u"S"_s, u"k"_s, u"2"_s, &reason)) throw std::runtime_error(reason.toStdString());
  };
  EXPECT_TRUE(writesTheRightModes(dir.path(), u"romo2.ini"_s, Os::NewFileMode::Ordinary, "[S]\r\nk=1\r\n", write));
  EXPECT_TRUE(writesThroughLinksAsAnOpenWould(dir.path(), u"romo2.ini"_s, "[S]\r\nk=1\r\n", write));
}

}  // namespace
