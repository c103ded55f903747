#include "Platform/Text/Cp932.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Cp932, RoundTripsJapaneseAndAscii) {
  const QString cases[] = {u"abc"_s, u"あいう漢字"_s, u"ｱｲｳ"_s, u"～①㈱"_s, u""_s};
  for (const QString& s : cases) EXPECT_EQ(Cp932::decode(Cp932::encode(s)), s) << s.toStdString();
}

TEST(Cp932, ByteWidths) {
  EXPECT_EQ(Cp932::byteLength(u"abc"_s), 3);
  EXPECT_EQ(Cp932::byteLength(u"ｱｲｳ"_s), 3);  // half-width kana take one byte
  EXPECT_EQ(Cp932::byteLength(u"あい"_s), 4);
  EXPECT_TRUE(Cp932::isDoubleByte(u'漢'));
  EXPECT_FALSE(Cp932::isDoubleByte(u'ｱ'));
}

TEST(Cp932, KnownCodes) {
  EXPECT_EQ(Cp932::encode(u"あ"_s), QByteArray("\x82\xA0", 2));
  EXPECT_EQ(Cp932::encode(u"～"_s), QByteArray("\x81\x60", 2));  // the Microsoft table, not glibc's
}

TEST(Cp932, MissingCharacterBecomesQuestionMark) {
  EXPECT_EQ(Cp932::encode(u"a\u00E9b"_s), QByteArray("a?b"));
  EXPECT_EQ(Cp932::encode(u"\U0001F600"_s), QByteArray("?"));
}

TEST(Cp932, IsValidAcceptsWholeCharactersOnly) {
  struct Case {
    QByteArray bytes;
    bool valid;
  };
  const Case cases[] = {
      {QByteArray(), true},
      {QByteArray("abc"), true},
      {Cp932::encode(u"あいう～①ｱ"_s), true},
      {QByteArray("a\x1A" "b"), true},        // the control character itself is text
      {QByteArray("\x82\xA0\x82", 3), false},  // lead byte cut off at the end
      {QByteArray("\x82\x20", 2), false},      // lead byte followed by no trail byte
      {QByteArray("\x85\x40", 2), false},      // a double-byte code that names no character
  };
  for (const Case& c : cases) EXPECT_EQ(Cp932::isValid(c.bytes), c.valid) << c.bytes.toHex().toStdString();
}
