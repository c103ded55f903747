/*
 * Checks getString, getSection, readFile, getText and writeString against files written into a
 * temporary directory. A table of ReadCase rows drives one parameterised test: each row gives a
 * file's bytes, the names asked for, a default, a buffer size and the bytes expected, and the test
 * writes the file and reads one value. Further tests cover paths that are not readable profile
 * files, damaged content, code page 932 decoding, and reading again after a change in place.
 */
#include "Platform/Text/Cp932.h"
#include "Platform/Ini/IniFile.h"
#include "TestSupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

using namespace Qt::StringLiterals;

namespace {

// One row of the table. bufferSize counts the NUL the platform function keeps for itself, so
// expected holds at most bufferSize - 1 bytes.
struct ReadCase {
  const char* name;
  QByteArray file;
  QString section;
  QString key;
  QByteArray defaultValue;
  int bufferSize;
  QByteArray expected;
};

QByteArray repeat(char c, int n) { return QByteArray(n, c); }

// Lets gtest print a row by its name in failure output instead of dumping the row's fields.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, ReturnsTheValueAsTheProfileFunctionDoes) {
  const ReadCase& c = GetParam();
  TempDir dir;
  const QString path = dir.write(u"t.ini"_s, c.file);
  const QByteArray got = Ini::getString(path, c.section, c.key, c.defaultValue, c.bufferSize);
  EXPECT_EQ(got, c.expected) << c.name << ": got [" << got.toStdString() << "]";
}

// Lines end in CR LF, and there are blanks around "LogFile" and its value; the rows for names
// without case, missing keys and sections, and defaults share this file.
const QByteArray kBase = "[Base Information]\r\nLog=OFF\r\nLogFile = /var/log/romo.log \r\n";

// The cut rows follow bufferSize - 1. With 256, 255 bytes fit. So 254 x's followed by the two
// bytes 0x82 0xA0 would need 256, and that character is dropped whole. 253 x's leave room for it.
// 0xB1 is a single byte, so 254 + 1 gives 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(
        ReadCase{"names without case", kBase, u"base INFORMATION"_s, u"logfile"_s, "", 256, "/var/log/romo.log"},
        ReadCase{"blanks around the value", "[S]\r\nk = \t a  b \t\r\n", u"S"_s, u"k"_s, "", 256, "a  b"},
        ReadCase{"blanks around names", "  [ S ]  \r\n   k   =v\r\n", u"S"_s, u" k "_s, "", 256, "v"},
        ReadCase{"double quotes", "[S]\r\nk=\"abc\"\r\n", u"S"_s, u"k"_s, "", 256, "abc"},
        ReadCase{"single quotes keep doubled inner ones", "[S]\r\nk='it''s'\r\n", u"S"_s, u"k"_s, "", 256,
                 "it''s"},
        ReadCase{"only one pair", "[S]\r\nk=\"\"x\"\"\r\n", u"S"_s, u"k"_s, "", 256, "\"x\""},
        ReadCase{"quotes after trimming, blanks inside kept", "[S]\r\nk=  '  a  '  \r\n", u"S"_s, u"k"_s, "",
                 256, "  a  "},
        ReadCase{"unmatched quotes stay", "[S]\r\nk=\"abc'\r\n", u"S"_s, u"k"_s, "", 256, "\"abc'"},
        ReadCase{"a lone quote stays", "[S]\r\nk=\"\r\n", u"S"_s, u"k"_s, "", 256, "\""},
        ReadCase{"empty quotes", "[S]\r\nk=''\r\n", u"S"_s, u"k"_s, "d", 256, ""},
        ReadCase{"empty value is not the default", "[S]\r\nk=\r\n", u"S"_s, u"k"_s, "d", 256, ""},
        ReadCase{"missing key gives the default", kBase, u"Base Information"_s, u"DbFile"_s, "def", 256, "def"},
        ReadCase{"missing section gives the default", kBase, u"Other"_s, u"Log"_s, "def", 256, "def"},
        ReadCase{"default loses trailing blanks only", kBase, u"Other"_s, u"Log"_s, "  d  ", 256, "  d"},
        ReadCase{"default is cut too", kBase, u"Other"_s, u"Log"_s, "abcdef", 4, "abc"},
        ReadCase{"key of another section is not found", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n", u"B"_s, u"k"_s, "d",
                 256, "d"},
        ReadCase{"first section of a name wins", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", u"A"_s, u"k"_s, "", 256, "1"},
        ReadCase{"first key of a name wins", "[A]\r\nk=1\r\nK=2\r\n", u"A"_s, u"k"_s, "", 256, "1"},
        ReadCase{"a line without = is no key", "[A]\r\nk\r\n", u"A"_s, u"k"_s, "d", 256, "d"},
        ReadCase{"a comment is no key", "[A]\r\n;k=1\r\n", u"A"_s, u"k"_s, "d", 256, "d"},
        ReadCase{"value keeps later =", "[A]\r\nk=a=b\r\n", u"A"_s, u"k"_s, "", 256, "a=b"},
        ReadCase{"LF line ends", "[A]\nk=1\nj=2\n", u"A"_s, u"j"_s, "", 256, "2"},
        ReadCase{"no line end at the end", "[A]\r\nk=last", u"A"_s, u"k"_s, "", 256, "last"},
        ReadCase{"a NUL ends the line", QByteArray("[A]\r\nk=ab\0cd\r\n", 14), u"A"_s, u"k"_s, "", 256, "ab"},
        ReadCase{"300 bytes come back as 255", "[A]\r\nk=" + repeat('x', 300) + "\r\n", u"A"_s, u"k"_s, "",
                 256, repeat('x', 255)},
        ReadCase{"600 bytes come back as 511", "[A]\r\nk=" + repeat('y', 600) + "\r\n", u"A"_s, u"k"_s, "",
                 512, repeat('y', 511)},
        ReadCase{"a double-byte character at the cut is dropped whole",
                 "[A]\r\nk=" + repeat('x', 254) + "\x82\xA0" + "\r\n", u"A"_s, u"k"_s, "", 256, repeat('x', 254)},
        ReadCase{"a double-byte character that fits is kept", "[A]\r\nk=" + repeat('x', 253) + "\x82\xA0z\r\n",
                 u"A"_s, u"k"_s, "", 256, repeat('x', 253) + "\x82\xA0"},
        ReadCase{"half-width kana take one byte", "[A]\r\nk=" + repeat('x', 254) + "\xB1\xB2\r\n", u"A"_s,
                 u"k"_s, "", 256, repeat('x', 254) + "\xB1"},
        ReadCase{"a buffer of one byte holds nothing", kBase, u"Base Information"_s, u"Log"_s, "", 1, ""},
        ReadCase{"names in code page 932", "[\x90\xDA\x91\xB1]\r\n\x83\x86\x81\x5B\x83\x55=\x83\x66\r\n",
                 u"接続"_s, u"ユーザ"_s, "", 256, "\x83\x66"}));

// The five paths are a missing file, a directory, a FIFO, /dev/zero (not a regular file), and a
// regular file whose key lies past MaxFileBytes. Each reads as empty, and readFile gives a reason
// for each.
TEST(IniReadFile, MissingUnreadableOrNoProfileFileGivesTheDefault) {
  TempDir dir;
  const QString fifo = dir.file(u"fifo.ini"_s);
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // A key after more bytes than a profile file may hold.
  const QString huge = dir.write(u"huge.ini"_s, "[S]\r\n" + QByteArray(Ini::MaxFileBytes, ';') + "\r\nk=v\r\n");
  // dir.path() is the directory itself, so no file is read.
  const QString files[] = {dir.file(u"none.ini"_s), dir.path(), fifo, u"/dev/zero"_s, huge};
  for (const QString& file : files) {
    EXPECT_EQ(Ini::getString(file, u"S"_s, u"k"_s, "d", 256), "d") << file.toStdString();
    EXPECT_TRUE(Ini::getSection(file, u"S"_s, 1024).isEmpty()) << file.toStdString();
    QString reason;
    EXPECT_FALSE(Ini::readFile(file, &reason)) << file.toStdString();
    EXPECT_FALSE(reason.isEmpty());
  }
  // writeString reads the file before writing, so the FIFO it refuses to read is not written
  // either.
  EXPECT_FALSE(Ini::writeString(fifo, u"S"_s, u"k"_s, "v"));
}

// Bytes that are not valid profile lines come before and inside section A, and the key after them
// must still be found.
TEST(IniReadFile, GarbageAndVeryLongLinesDoNotHideGoodKeys) {
  TempDir dir;
  QByteArray garbage;
  // 37 is odd, so every run of 256 steps takes each byte value once, including NUL, CR, LF and
  // lead bytes without a trail byte.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 37) % 256);
  // The 768 KiB line of lead bytes keeps the whole file under MaxFileBytes (1 MiB), so the file is
  // parsed rather than refused. "[[[" is no section header, and "]]]=" is a key line with the
  // value empty.
  const QByteArray file = garbage + "\r\n[A]\r\n" + QByteArray(768 * 1024, '\x81') + "\r\n" + garbage +
                          "\r\n[[[\r\n]]]=\r\nk=good\r\n";
  const QString path = dir.write(u"bad.ini"_s, file);
  EXPECT_EQ(Ini::getString(path, u"A"_s, u"k"_s, "", 256), "good");
  EXPECT_EQ(Ini::getString(path, u"A"_s, u"missing"_s, "d", 256), "d");
  // The list with its final NUL must fit the 1024-byte buffer, so the bytes returned are at most
  // 1023.
  EXPECT_LE(Ini::getSection(path, u"A"_s, 1024).size(), 1023);
}

TEST(IniReadFile, TextFormDecodesCodePage932) {
  TempDir dir;
  const QString path = dir.write(u"t.ini"_s, "[S]\r\nk=" + Cp932::encode(u"データ～①"_s) + "\r\n");
  EXPECT_EQ(Ini::getText(path, u"s"_s, u"K"_s, {}, 256), u"データ～①"_s);
  EXPECT_EQ(Ini::getText(path, u"s"_s, u"none"_s, u"既定"_s, 256), u"既定"_s);
  EXPECT_EQ(Ini::getText(path, u"s"_s, u"k"_s, {}, 6), u"デー"_s);  // 5 bytes allowed: two characters
}

// A parsed file is reused only while it is unchanged: a change in place by another writer, of the same size
// and inode, is read at once, whether the file was written just now or long ago.
TEST(IniReread, AChangeInPlaceIsSeenAtOnce) {
  TempDir dir;
  const QString path = dir.write(u"t.ini"_s, "[s]\r\nk=one\r\n");
  // Opening ReadWrite does not truncate. Every value here has three bytes, so each rewrite leaves
  // the file at 12 bytes on the same inode and changes only its content.
  const auto rewrite = [&path](const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
  };
  EXPECT_EQ(Ini::getString(path, u"s"_s, u"k"_s, {}, 64), "one");
  rewrite("[s]\r\nk=two\r\n");
  EXPECT_EQ(Ini::getString(path, u"s"_s, u"k"_s, {}, 64), "two");

  // Sets the file's times far in the past. The first read after this may parse the file, and the
  // second may reuse what was parsed.
  const utimbuf longAgo{1000000000, 1000000000};
  ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &longAgo), 0);
  EXPECT_EQ(Ini::getString(path, u"s"_s, u"k"_s, {}, 64), "two");
  EXPECT_EQ(Ini::getString(path, u"s"_s, u"k"_s, {}, 64), "two");
  rewrite("[s]\r\nk=six\r\n");
  EXPECT_EQ(Ini::getString(path, u"s"_s, u"k"_s, {}, 64), "six");
  // The program's own write must be seen by the next read, just as the outside rewrites are.
  EXPECT_TRUE(Ini::writeString(path, u"s"_s, u"k"_s, "ten"));
  EXPECT_EQ(Ini::getString(path, u"s"_s, u"k"_s, {}, 64), "ten");
}

}  // namespace
