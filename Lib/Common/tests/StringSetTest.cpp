#include "Common/CipherSetting.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"
#include "Common/cmfStringSet.h"
#include "TestSupport/VbErrorNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <optional>


namespace {

using Common::cmfStringSet;

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Points the setting at files of a private folder, the system's and the user's of earlier versions, so that a test
// can write them.
class CipherSettings : public ::testing::Test {
 protected:
  CipherSettings() { Common::setCipherSettingFiles(files); }
  ~CipherSettings() override { Common::setCipherSettingFiles(std::nullopt); }
  void write(const QString& key, const QVariant& value, bool earlier = false) {
    QSettings settings(earlier ? files.earlier : files.system, QSettings::IniFormat);
    settings.setValue(key, value);
  }
  TempDir dir;
  const Common::CipherSettingFiles files{dir.file(QStringLiteral("etc/Romo.conf")),
                                         dir.file(QStringLiteral("home/.config/Romo.conf"))};
  cmfStringSet strings;
};

TEST_F(CipherSettings, EncryptGivesFourDigitsPerCharacterUnderTheDefaultKey) {
  EXPECT_EQ(strings.Encrypt(QString()), QString());
  // 'k' + 7 = 0x72 meets 'A' 0x41 and the high byte of 'あ' (U+3042) stays.
  EXPECT_EQ(strings.Encrypt(QStringLiteral("A")), QStringLiteral("3300"));
  EXPECT_EQ(strings.Encrypt(QStringLiteral("あ")), QStringLiteral("3030"));

  const QString password = QStringLiteral("secret         ");
  const QString stored = strings.Encrypt(password);
  ASSERT_EQ(stored.size(), 60);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2}00){15}$")).match(stored).hasMatch())
      << stored.toStdString();
  // Trailing blanks count: users pad to 15 characters before comparing stored forms.
  EXPECT_NE(strings.Encrypt(QStringLiteral("secret")), stored);
  EXPECT_EQ(strings.Decrypt(stored), password);
}

TEST_F(CipherSettings, RoundTripsKeepSingleByteTextsOnly) {
  const QString ascii = QStringLiteral("Abc 123 ~!@#$%^&*()_+ longer than thirteen");
  EXPECT_EQ(strings.Decrypt(strings.Encrypt(ascii)), ascii);
  EXPECT_EQ(strings.EncryptDecrypt(strings.EncryptDecrypt(ascii)), ascii);
  EXPECT_EQ(strings.EncryptDecrypt(ascii).size(), ascii.size());
  EXPECT_NE(strings.Decrypt(strings.Encrypt(QStringLiteral("漢字"))), QStringLiteral("漢字"));
}

TEST_F(CipherSettings, DecryptOfDigitsThatAreNotHexadecimalIsATypeMismatch) {
  EXPECT_EQ(errorNumberOf([&] { strings.Decrypt(QStringLiteral("ZZ00")); }), Vb::ErrTypeMismatch);
  EXPECT_EQ(errorNumberOf([&] { strings.Decrypt(QStringLiteral("3300-100")); }), Vb::ErrTypeMismatch);
}

TEST_F(CipherSettings, TheSettingChangesTheKeyForEveryProgram) {
  const QString before = strings.Encrypt(QStringLiteral("password"));
  write(QStringLiteral("Common/CipherKey"), QStringLiteral("ABCDEFGHIJKLM"));
  write(QStringLiteral("Common/CipherOffset"), 0);
  // 'A' ^ 'A' = 0.
  EXPECT_EQ(strings.Encrypt(QStringLiteral("A")), QStringLiteral("0000"));
  EXPECT_NE(strings.Encrypt(QStringLiteral("password")), before);
}

// A setting of earlier versions in the user's own file that differs from the system's is named, never passed by:
// the passwords stored under it would no longer meet, and no two users' must differ. One that agrees is no fault.
TEST_F(CipherSettings, AnEarlierSettingOfTheUsersOwnThatDiffersIsNamed) {
  write(QStringLiteral("Common/CipherKey"), QStringLiteral("ABCDEFGHIJKLM"));
  const struct {
    const char* name;
    const char* key;
    QVariant value;
    bool refused;
  } cases[] = {
      {"the same key", "Common/CipherKey", QStringLiteral("ABCDEFGHIJKLM"), false},
      {"the default offset", "Common/CipherOffset", 7, false},
      {"another key", "Common/CipherKey", QStringLiteral("NOPQRSTUVWXYZ"), true},
      {"another offset", "Common/CipherOffset", 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(files.earlier);
    write(QString::fromLatin1(c.key), c.value, true);
    try {
      EXPECT_EQ(strings.Encrypt(QStringLiteral("A")), QStringLiteral("0900"));
      EXPECT_FALSE(c.refused);
    } catch (const Vb::VbError& e) {
      EXPECT_TRUE(c.refused);
      EXPECT_EQ(e.number(), Vb::ErrInvalidProperty);
      EXPECT_EQ(e.description(), QStringLiteral("暗号キーの設定は %1 から読みます。以前の版が読んだ %2 に、これと"
                                                "異なる設定があります。%1 に移すか、%2 から削除してください。")
                                     .arg(files.system, files.earlier));
    }
  }
}

TEST_F(CipherSettings, AMalformedSettingIsAnErrorNotAnotherKey) {
  struct Case {
    QVariant key;
    QVariant offset;
  };
  const Case cases[] = {
      {QStringLiteral("short"), QVariant()},          {QStringLiteral("ABCDEFGHIJKLMN"), QVariant()},
      {QStringLiteral("ABCDEFGHIJKL\t"), QVariant()}, {QStringLiteral("ABCDEFGHIJKLあ"), QVariant()},
      {QVariant(), QStringLiteral("seven")},          {QVariant(), -1},
      {QStringLiteral("~~~~~~~~~~~~~"), 130},  // 126 + 130 = 256
  };
  for (const Case& c : cases)
    EXPECT_EQ(errorNumberOf([&] { Common::parseCipherSetting(c.key, c.offset); }), Vb::ErrInvalidProperty)
        << c.key.toString().toStdString() << " / " << c.offset.toString().toStdString();
  EXPECT_EQ(Common::parseCipherSetting(QStringLiteral("~~~~~~~~~~~~~"), 129).offset, 129);

  // Refused naming the file it stands in: the system's, or the earlier one in the user's home.
  for (const bool earlier : {false, true}) {
    QFile::remove(files.system);
    QFile::remove(files.earlier);
    write(QStringLiteral("Common/CipherKey"), QStringLiteral("too short"), earlier);
    try {
      strings.Encrypt(QStringLiteral("x"));
      ADD_FAILURE() << "a malformed setting was taken";
    } catch (const Vb::VbError& e) {
      EXPECT_EQ(e.number(), Vb::ErrInvalidProperty);
      const QString file = earlier ? files.earlier : files.system;
      EXPECT_TRUE(e.description().startsWith(file + QStringLiteral(" の暗号キーの設定"))) << e.description().toStdString();
    }
  }
}

// A file at either path that does not read, or does not read as settings, is refused naming it and why: for those
// who cannot read it, the built-in key would stand in for the one it may hold. An empty file names no key.
TEST_F(CipherSettings, AFileThatStandsThereButDoesNotServeIsRefusedNamingItAndWhy) {
  const struct {
    const char* name;
    std::function<void(const QString&)> plant;
    QString refusal;  // %1: the file; empty: the built-in key serves
  } cases[] = {
      {"an empty file", [](const QString& file) { writeBytes(file, ""); }, QString()},
      {"a comment alone", [](const QString& file) { writeBytes(file, "; the site's key\n[Common]\n"); }, QString()},
      {"a folder", [](const QString& file) { QDir().mkpath(file); },
       QStringLiteral("暗号キーの設定を読めません。%1 は、フォルダです。")},
      {"a link that leads nowhere",
       [](const QString& file) { QFile::link(file + QStringLiteral(".gone"), file); },
       QStringLiteral("暗号キーの設定を読めません。%1 は、")},
      {"random bytes", [](const QString& file) { writeBytes(file, QByteArray("\x9c\x01[\xfe\n\x13\x88 \xe1\n", 10)); },
       QStringLiteral("暗号キーの設定を読めません。%1 は、設定ファイルの形式（[節] と 名前=値 の行）ではありません。")},
      {"a key before any section", [](const QString& file) { writeBytes(file, "CipherKey=ABCDEFGHIJKLM\n"); },
       QStringLiteral("%1 の CipherKey は暗号キーの設定として読まれません（[Common] の節の CipherKey と CipherOffset "
                      "だけが読まれます）。")},
      {"the section in other case", [](const QString& file) { writeBytes(file, "[common]\ncipheroffset=3\n"); },
       QStringLiteral("%1 の common/cipheroffset は暗号キーの設定として読まれません")},
  };
  int n = 0;
  for (const bool earlier : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (earlier ? " (earlier)" : " (system)"));
      // Files of their own: Qt keeps a file's parse while its size and time stay.
      const QString folder = dir.file(QStringLiteral("case%1").arg(++n));
      const Common::CipherSettingFiles caseFiles{folder + QStringLiteral("/etc/Romo.conf"),
                                                 folder + QStringLiteral("/home/.config/Romo.conf")};
      Common::setCipherSettingFiles(caseFiles);
      const QString file = earlier ? caseFiles.earlier : caseFiles.system;
      QDir().mkpath(QFileInfo(file).path());
      c.plant(file);
      // A second check in the same program, as at the logon box's second try, is refused the same.
      for (int check = 1; check <= 2; ++check) {
        try {
          EXPECT_EQ(strings.Encrypt(QStringLiteral("A")), QStringLiteral("3300"));
          EXPECT_TRUE(c.refusal.isEmpty()) << "check " << check;
        } catch (const Vb::VbError& e) {
          EXPECT_FALSE(c.refusal.isEmpty()) << e.description().toStdString();
          EXPECT_EQ(e.number(), Vb::ErrInvalidProperty);
          EXPECT_TRUE(e.description().startsWith(c.refusal.arg(file))) << e.description().toStdString();
        }
      }
    }
  }
}

// Root's file that only root may read (0600), or one in a folder an ordinary user may not search, refuses the
// ordinary user's check, while root's own goes on under the site's key.
TEST_F(CipherSettings, ASystemFileThatAnOrdinaryUserMayNotReadIsRefusedToHim) {
  for (const QString& folder : {dir.path(), QFileInfo(files.system).path()}) {
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  }
  write(QStringLiteral("Common/CipherKey"), QStringLiteral("ABCDEFGHIJKLM"));
  ASSERT_TRUE(QFile::setPermissions(files.system, QFile::ReadOwner | QFile::WriteOwner));
  const auto checkAsNobody = [this] {
    return runAsUser(kNobody, [this]() -> QByteArray {
      try {
        return strings.Encrypt(QStringLiteral("A")).toUtf8();
      } catch (const Vb::VbError& e) {
        return QByteArray::number(e.number()) + ' ' + e.description().toUtf8();
      }
    });
  };
  const std::optional<QByteArray> refused = checkAsNobody();
  if (!refused) GTEST_SKIP() << "this process cannot run as another user";
  EXPECT_EQ(QString::fromUtf8(*refused),
            QStringLiteral("380 暗号キーの設定を読めません。%1 は、読み込む権限がありません。").arg(files.system));
  // 'A' + 7 meets 'A'.
  EXPECT_EQ(strings.Encrypt(QStringLiteral("A")), QStringLiteral("0900"));

  ASSERT_TRUE(
      QFile::setPermissions(QFileInfo(files.system).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const std::optional<QByteArray> unsearchable = checkAsNobody();
  ASSERT_TRUE(unsearchable);
  EXPECT_EQ(QString::fromUtf8(*unsearchable),
            QStringLiteral("380 暗号キーの設定を読めません。%1 は、読み込む権限がありません。").arg(files.system));
}

TEST(HanZenCnv, KeepsDoubleByteCharactersWidensBlanksAndDropsTheRest) {
  ScriptedMessageService boxes;
  struct Case {
    QString in;
    QString out;
  };
  const Case cases[] = {
      {QStringLiteral("ab cd"), QStringLiteral("　")},
      {QStringLiteral("漢字，かな"), QStringLiteral("漢字、かな")},
      {QStringLiteral("ｱｲｳｴｵ"), QString()},
      {QStringLiteral("Ａ　Ｂ"), QStringLiteral("Ａ　Ｂ")},
      // A character the code page lacks becomes one byte "?" and goes.
      {QStringLiteral("漢한"), QStringLiteral("漢")},
      {QString(), QString()},
  };
  for (const Case& c : cases) {
    cmfStringSet strings;
    strings.setStringValue(c.in);
    EXPECT_TRUE(strings.HanZenCnv());
    EXPECT_EQ(strings.StringValue(), c.out) << c.in.toStdString();
  }
  EXPECT_TRUE(boxes.messages().isEmpty());
}

TEST(HanZenCnv, TooLongATextIsReportedAndLeftAlone) {
  EventLogCapture log;
  ScriptedMessageService boxes;
  cmfStringSet strings;
  const QString text(32768, QChar(0x3042));
  strings.setStringValue(text);
  EXPECT_FALSE(strings.HanZenCnv());
  EXPECT_EQ(strings.StringValue(), text);
  ASSERT_EQ(log.entries().size(), 1);
  EXPECT_TRUE(log.texts().first().endsWith(QStringLiteral("] cmfStringSet HanZenCnv(6 : オーバーフローしました。)")));
  EXPECT_EQ(boxes.lastMessage().text, QStringLiteral("実行時エラー：6\r\n\r\nオーバーフローしました。"));
  EXPECT_EQ(boxes.lastMessage().icon, Ui::Icon::Critical);
}

TEST(StringSet, FitsTheTextToTheColumnInBytes) {
  struct Case {
    QVariant value;
    int column;
    QString out;
  };
  const Case cases[] = {
      {QStringLiteral("abc  "), 10, QStringLiteral("abc       ")},
      {QStringLiteral("abcdefghijkl"), 10, QStringLiteral("abcdefghij")},
      {QStringLiteral("漢字か"), 10, QStringLiteral("漢字か    ")},
      // The cut would halve "か": its place becomes a blank, so the width stays.
      {QStringLiteral("漢字か"), 5, QStringLiteral("漢字 ")},
      {QStringLiteral("ｱｲｳ"), 2, QStringLiteral("ｱｲ")},
      {QVariant(), 3, QStringLiteral("   ")},
      {123, 5, QStringLiteral("123  ")},
      {QStringLiteral("abc"), 0, QString()},
  };
  for (const Case& c : cases) {
    cmfStringSet strings;
    strings.setCheckString(c.value);
    strings.setSetColumn(c.column);
    EXPECT_EQ(strings.StringSet(), c.out) << c.value.toString().toStdString() << " " << c.column;
  }
  cmfStringSet strings;
  strings.setSetColumn(-1);
  EXPECT_EQ(errorNumberOf([&] { strings.StringSet(); }), Vb::ErrInvalidCall);
}

}  // namespace
