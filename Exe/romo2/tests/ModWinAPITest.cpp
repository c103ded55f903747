/*
 * Checks that the base settings file is read into ProgramValues, how its numbers are parsed, and
 * the failure message for a file that cannot be read. It also checks that profile values are cut
 * to 255, the null conversions, and the OS name. Each test writes its own ini into a TempDir.
 */
#include "romo2/base/modOS.h"
#include "romo2/base/ModWinAPI.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace ModWinAPITest {

// CRLF line ends. A second section repeats Log as "OFF"; the read below must keep the "off" of
// [Base Information].
QByteArray settings(const QByteArray& lineWide, const QByteArray& sumMode = "1") {
  return "[Base Information]\r\nLog=off\r\nLogFile=/tmp/romo2.log\r\nDbFile=/opt/romo/DBCon.ini\r\nSumMode=" + sumMode +
         "\r\nLineWide=" + lineWide + "\r\n[MstMnt Information]\r\nLog=OFF\r\n";
}

TEST(ModWinAPI, BaseInformationIsRead) {
  TempDir dir;
  ProgramValues values;
  ASSERT_TRUE(ModWinAPI::GetBaseInformation(dir.write("romo2.ini", settings("2")), values));
  EXPECT_EQ(values.IniLog, "off");
  EXPECT_EQ(values.IniLogFile, "/tmp/romo2.log");
  EXPECT_EQ(values.IniDbFile, "/opt/romo/DBCon.ini");
  EXPECT_EQ(values.IniSumMode, 1);
  EXPECT_EQ(values.Ptn.PrnSet.intLineWide, 2);
}

TEST(ModWinAPI, NumbersTakeTheLeadingNumberRoundedHalfToEven) {
  // LineWide gets 1 for zero, negatives, text or empty. Fractions round half to even (2.5 gives 2,
  // 3.5 gives 4). "4x" reads its leading 4. SumMode gets the same text, and none of these may fail
  // the read.
  const std::pair<const char*, qint16> cases[] = {{"0", 1},   {"-2", 1},  {"abc", 1}, {"", 1},
                                                  {"2.6", 3}, {"2.5", 2}, {"3.5", 4}, {"4x", 4}};
  for (const auto& [text, expected] : cases) {
    TempDir dir;
    ProgramValues values;
    ASSERT_TRUE(ModWinAPI::GetBaseInformation(dir.write("romo2.ini", settings(text, text)), values));
    EXPECT_EQ(values.Ptn.PrnSet.intLineWide, expected) << text;
  }
  TempDir dir;
  ProgramValues values;
  // Unlike LineWide's floor of 1, a SumMode with no number becomes 0.
  ModWinAPI::GetBaseInformation(dir.write("romo2.ini", settings("1", "abc")), values);
  EXPECT_EQ(values.IniSumMode, 0);
}

TEST(ModWinAPI, MissingFileOrOversizedNumberFails) {
  TempDir dir;
  ProgramValues values;
  EXPECT_FALSE(ModWinAPI::GetBaseInformation(dir.file("romo2.ini"), values));
  // A SumMode of 99999 fails the whole read even though the file exists.
  EXPECT_FALSE(ModWinAPI::GetBaseInformation(dir.write("romo2.ini", settings("1", "99999")), values));
}

// The message names the file and why when the profile reader refuses it: a file that is there but may not be read
// is no missing file.
TEST(ModWinAPI, TheMessageNamesARefusedFileAndWhy) {
  TempDir dir;
  // The base message is followed by a line naming the path and why it failed: not found, a folder,
  // or no read permission. A file that exists but holds bad values gets the base message alone.
  const QString message =
      "データベース接続用情報ファイルの読み込みに失敗しました。\r\nROMO2.INIが存在するか確認して下さい。";
  const QString missing = dir.file("romo2.ini");
  EXPECT_EQ(ModWinAPI::baseInformationMessage(missing), message + "\r\n" + missing + " は、見つかりません。");
  ASSERT_TRUE(QDir().mkdir(missing));
  EXPECT_EQ(ModWinAPI::baseInformationMessage(missing), message + "\r\n" + missing + " は、フォルダです。");
  ASSERT_TRUE(QDir().rmdir(missing));
  const QString wrong = dir.write("romo2.ini", settings("1", "99999"));
  EXPECT_EQ(ModWinAPI::baseInformationMessage(wrong), message);
  // Root ignores the mode bits, so the permission case cannot be produced and the rest is skipped.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ASSERT_EQ(::chmod(QFile::encodeName(wrong).constData(), 0), 0);
  ProgramValues values;
  EXPECT_FALSE(ModWinAPI::GetBaseInformation(wrong, values));
  EXPECT_EQ(ModWinAPI::baseInformationMessage(wrong), message + "\r\n" + wrong + " は、読み込む権限がありません。");
}

TEST(ModWinAPI, ProfileValuesAreCutTo255Bytes) {
  TempDir dir;
  const QString path = dir.write("a.ini", "[S]\r\nK=" + QByteArray(300, 'a') + "\r\n");
  // The 300-byte value comes back as its first 255 characters. A missing key gives the default
  // passed in.
  EXPECT_EQ(ModWinAPI::cmGetProfileIni(path, "S", "K", ""), QString(255, u'a'));
  EXPECT_EQ(ModWinAPI::cmGetProfileIni(path, "S", "none", "dflt"), "dflt");
}

TEST(ModWinAPI, NullConversions) {
  // cmTrimNull cuts at the first NUL. NullToCur keeps four decimals in raw, so 1.25 gives 12500. A
  // non-numeric text throws rather than giving 0.
  EXPECT_EQ(ModWinAPI::cmTrimNull(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("c")), "ab");
  EXPECT_EQ(ModWinAPI::NullToStr(QVariant()), "");
  EXPECT_EQ(ModWinAPI::NullToStr(QVariant(12)), "12");
  EXPECT_EQ(ModWinAPI::NullToCur(QVariant()).raw(), 0);
  EXPECT_EQ(ModWinAPI::NullToCur(QVariant(QStringLiteral("1.25"))).raw(), 12500);
  EXPECT_THROW(ModWinAPI::NullToCur(QVariant(QStringLiteral("x"))), Vb::VbError);
}

TEST(modOS, TheOsNameIsNeverAWindowsName) { EXPECT_EQ(modOS::GetOSVersion(), "OTHER"); }

}  // namespace ModWinAPITest
