/*
 * Tests Protect through its public functions, each test with a key path in a fresh TempDir reached
 * through ROMO_SECRET_KEY_FILE. SetUp points at romo/secret.key, which does not exist yet, so the
 * first protect makes it. useKey switches the variable mid-test to stand for another user, a
 * missing key or an unsafe file. open gathers unprotect's text, ok and error so each case checks
 * them together.
 */
#include "TestSupport/EnvGuard.h"
#include "Platform/Protect/Protect.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Every test works with a key file of its own in a folder that does not exist yet.
class ProtectTest : public ::testing::Test {
 protected:
  QString keyPath(const QString& name = QStringLiteral("romo/secret.key")) const { return dir.file(name); }
  void useKey(const QString& path) {
    env.reset();  // the old guard restores its value before the new one sets the variable
    env = std::make_unique<EnvGuard>("ROMO_SECRET_KEY_FILE", QFile::encodeName(path));
  }
  void SetUp() override { useKey(keyPath()); }

  static mode_t modeOf(const QString& path) {
    struct stat st {};
    // lstat reads a symbolic link's own mode, not its target's.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    // Masking with 07777 drops the file type bits, leaving a mode to compare with 0600 or 0700.
    return st.st_mode & 07777;
  }

  TempDir dir;
  std::unique_ptr<EnvGuard> env;
};

struct Opened {
  QString text;
  bool ok;
  QString error;
};

Opened open(const QString& value) {
  // ok starts false, so a true value can only come from unprotect.
  Opened o{{}, false, {}};
  o.text = Protect::unprotect(value, &o.ok, &o.error);
  return o;
}

TEST_F(ProtectTest, RoundTripsAnyTextInAProfileSafeForm) {
  // The empty text gives the smallest box: 40 bytes, or 56 base64 characters. The 200 kanji make
  // 600 UTF-8 bytes.
  const QString texts[] = {u""_s, u"abc"_s, u"ﾊﾟｽﾜｰﾄﾞ漢字～①"_s, u"a;b\"c'd=e\r\n"_s, QString(200, u'鍵')};
  // Only the base64 alphabet and up to two pad characters may follow the mark.
  const QRegularExpression profileSafe(u"^ROMO1:[A-Za-z0-9+/]+={0,2}$"_s);
  for (const QString& text : texts) {
    const QString value = Protect::protect(text);
    EXPECT_TRUE(profileSafe.match(value).hasMatch()) << value.toStdString();
    EXPECT_TRUE(Protect::isProtected(value));
    const Opened opened = open(value);
    EXPECT_TRUE(opened.ok) << opened.error.toStdString();
    EXPECT_EQ(opened.text, text);
  }
}

TEST_F(ProtectTest, SameTextGivesADifferentFormEachTime) {
  // The random nonce makes each value differ.
  EXPECT_NE(Protect::protect(u"secret"_s), Protect::protect(u"secret"_s));
}

TEST_F(ProtectTest, KeyFileIsMadePrivateOnFirstUse) {
  ASSERT_FALSE(QFile::exists(keyPath()));
  Protect::protect(u"x"_s);
  EXPECT_EQ(modeOf(keyPath()), 0600u);
  EXPECT_EQ(QFile(keyPath()).size(), 32);
  EXPECT_EQ(modeOf(dir.file(u"romo"_s)), 0700u);
  // Hidden entries are listed too, so a left-over temporary key file would show up here.
  EXPECT_EQ(QDir(dir.file(u"romo"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"secret.key"_s});
}

TEST_F(ProtectTest, PlainValuePassesThroughWithoutAKey) {
  // These are near misses of the mark: no colon, lower case, and a leading space. startsWith
  // matches only the exact prefix.
  const QString values[] = {u"password"_s, u""_s, u"ﾊﾟｽ"_s, u"ROMO1"_s, u"romo1:abc"_s, u" ROMO1:abc"_s};
  for (const QString& value : values) {
    const Opened opened = open(value);
    EXPECT_TRUE(opened.ok) << value.toStdString();
    EXPECT_EQ(opened.text, value);
  }
  // Plain values never load a key, so no key file is made.
  EXPECT_FALSE(QFile::exists(keyPath()));
}

TEST_F(ProtectTest, DamagedProtectedValueFailsInsteadOfPassingAsPlain) {
  const QString value = Protect::protect(u"secret"_s);
  QString flipped = value;
  // Index 10 is the fifth base64 character, which lies in the nonce's bytes, so the box no longer
  // opens.
  flipped[10] = flipped[10] == u'A' ? u'B' : u'A';
  // A value cut short loses three bytes and fails the MAC. The bare mark and the 39 bytes fall
  // below Overhead. The bad characters and the trailing ";" abort base64 decoding.
  const QString damaged[] = {flipped, value.left(value.size() - 4), u"ROMO1:"_s, u"ROMO1:!!!!"_s,
                             u"ROMO1:"_s + QString::fromLatin1(QByteArray(39, 'x').toBase64()), value + u";"_s};
  for (const QString& bad : damaged) {
    const Opened opened = open(bad);
    EXPECT_FALSE(opened.ok) << bad.toStdString();
    EXPECT_TRUE(opened.text.isEmpty());
    EXPECT_FALSE(opened.error.isEmpty());
  }
}

TEST_F(ProtectTest, AnotherUsersKeyCannotOpenTheValue) {
  const QString value = Protect::protect(u"secret"_s);
  useKey(keyPath(u"other/secret.key"_s));
  // Protecting once makes the second key file.
  Protect::protect(u"mine"_s);
  // The MAC check fails under the other key.
  EXPECT_FALSE(open(value).ok);
}

TEST_F(ProtectTest, MissingKeyFailsAndIsNotMadeByReading) {
  const QString value = Protect::protect(u"secret"_s);
  useKey(keyPath(u"none/secret.key"_s));
  const Opened opened = open(value);
  EXPECT_FALSE(opened.ok);
  EXPECT_TRUE(opened.error.contains(keyPath(u"none/secret.key"_s)));
  // Reading passes create as false, so the missing file stays missing.
  EXPECT_FALSE(QFile::exists(keyPath(u"none/secret.key"_s)));
}

TEST_F(ProtectTest, UnsafeKeyFileIsRefused) {
  const QString value = Protect::protect(u"secret"_s);
  const QString good = keyPath();
  struct Case {
    const char* name;
    std::function<QString()> make;  // makes the unsafe key file and returns its path
  };
  // There are four refusals: a link to the good key, a copy open to group and others, a 31-byte
  // file, and the romo folder itself, which opens read-only but is no regular file.
  const Case cases[] = {
      {"symbolic link",
       [&] {
         const QString link = keyPath(u"link.key"_s);
         QFile::link(good, link);
         return link;
       }},
      {"readable by others",
       [&] {
         const QString copy = keyPath(u"open.key"_s);
         // Setting 0644 on the copy opens it to group and others, while its key bytes stay valid.
         QFile::copy(good, copy);
         ::chmod(QFile::encodeName(copy).constData(), 0644);
         return copy;
       }},
      {"wrong length",
       [&] {
         // The file is set to 0600 afterwards, so only its length is wrong.
         const QString path = dir.write(u"short.key"_s, QByteArray(31, 'k'));
         ::chmod(QFile::encodeName(path).constData(), 0600);
         return path;
       }},
      {"folder", [&] { return keyPath(u"romo"_s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useKey(c.make());
    try {
      // The file exists, so protect does not create one and goes straight to the refusal.
      Protect::protect(u"x"_s);
      ADD_FAILURE() << "an unsafe key file was used";
    } catch (const Vb::VbError& e) {
      EXPECT_EQ(e.number(), Vb::ErrPathAccess);
    }
    // unprotect turns the same refusal into ok being false rather than a throw.
    EXPECT_FALSE(open(value).ok);
  }
}

}  // namespace
