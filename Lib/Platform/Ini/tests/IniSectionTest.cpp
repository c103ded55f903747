/*
 * Checks getSection's list form: each line of the section followed by a NUL. bufferSize also
 * counts the list's final NUL, which the returned bytes leave out.
 */
#include "Platform/Ini/IniFile.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds the expected list: each part gets its own NUL, and the list's final NUL is left out, as
// in what getSection returns.
QByteArray lines(std::initializer_list<QByteArray> parts) {
  QByteArray out;
  for (const QByteArray& p : parts) out += p + '\0';
  return out;
}

// The section is matched without case, and the list stops at the next section. The blank line is
// dropped, while lines starting with "#" or ";" and "Loose" (no "=") are kept. Blanks around the
// whole line go, and those around "=" stay.
TEST(IniSection, LinesInFileOrderWithCommentsAsText) {
  TempDir dir;
  const QString path = dir.write(
      u"DBCon.ini"_s, "[Main]\r\nUserID=x\r\n[db connect]\r\nNO1=Main\r\n#NO2=Old\r\n\r\n  NO3 = Test  \r\n"
                       ";note\r\nLoose\r\n[Main2]\r\nNO9=no\r\n");
  EXPECT_EQ(Ini::getSection(path, u"DB Connect"_s, 1024),
            lines({"NO1=Main", "#NO2=Old", "NO3 = Test", ";note", "Loose"}));
}

TEST(IniSection, MissingOrEmptySectionIsEmpty) {
  TempDir dir;
  const QString path = dir.write(u"t.ini"_s, "[Empty]\r\n\r\n[Other]\r\nk=v\r\n");
  EXPECT_TRUE(Ini::getSection(path, u"Empty"_s, 1024).isEmpty());
  EXPECT_TRUE(Ini::getSection(path, u"DB Connect"_s, 1024).isEmpty());
}

TEST(IniSection, LinesThatDoNotFitWholeAreDropped) {
  // Each line takes 100 bytes with its NUL; 1024 bytes hold 10 of them and the final NUL of the list.
  QByteArray file = "[S]\r\n";
  QByteArray expected;
  for (int i = 0; i < 12; ++i) {
    // "NO", two digits, "=" and 94 letters make 99 bytes, so each line takes 100 with its NUL.
    const QByteArray line = "NO" + QByteArray::number(10 + i) + '=' + QByteArray(94, 'a' + char(i));
    file += line + "\r\n";
    if (i < 10) expected += line + '\0';
  }
  file += "s=1\r\n";  // small enough to fit, but it stands after a line that did not
  TempDir dir;
  const QString path = dir.write(u"t.ini"_s, file);
  const QByteArray got = Ini::getSection(path, u"S"_s, 1024);
  // 10 lines of 100 bytes. The final NUL of the list is counted against the buffer but not
  // returned.
  EXPECT_EQ(got.size(), 1000);
  EXPECT_EQ(got, expected);
}

TEST(IniSection, ALineThatFillsTheBufferExactlyIsKept) {
  TempDir dir;
  const QByteArray line = "k=" + QByteArray(1020, 'z');  // 1022 bytes + NUL + final NUL = 1024
  const QString path = dir.write(u"t.ini"_s, "[S]\r\n" + line + "\r\n");
  EXPECT_EQ(Ini::getSection(path, u"S"_s, 1024), line + '\0');
  // One byte less leaves no room for the only line, so nothing fits.
  EXPECT_TRUE(Ini::getSection(path, u"S"_s, 1023).isEmpty());
}

}  // namespace
