#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbError.h"
#include "DbCon/modAngou.h"
#include "TestSupport/VbErrorNumber.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

TEST(modAngou, KnownEncipheredForms) {
  struct Case {
    const char* what;
    QByteArray plain;
    QByteArray enciphered;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"one character is shifted by 1", "b", "a"},
      {"abc gives three grave accents", "abc", "```"},
      {"shifts 4,2,2,4 on the reversed text", "abcd", bytes({'d' - 4, 'c' - 2, 'b' - 2, 'a' - 4})},
      {"あ shifted by 1 is ぁ", Cp932::encode(u"あ"_s), Cp932::encode(u"ぁ"_s)},
      {"あ shifted by 2 is 0x82 0x9E, no character", Cp932::encode(u"あx"_s), bytes({'x' - 2, 0x82, 0x9E})},
      {"a double-byte code borrows from its lead byte", Cp932::encode(u"　"_s), bytes({0x81, 0x3F})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modAngou::pfEncode(c.plain), c.enciphered) << c.what;
    EXPECT_EQ(modAngou::pfDecode(c.enciphered), c.plain) << c.what;
  }
  // Codes are not kept in range: 0x01 at shift 2 gives -1, written as its 16-bit form.
  EXPECT_EQ(modAngou::pfEncode(bytes({'a', 1})), bytes({0xFF, 0xFF, 'a' - 2}));
}

TEST(modAngou, TwentyCharactersEndingInExclamationGiveCarriageReturnFirst) {
  const QByteArray plain = QByteArray(19, 'x') + '!';
  const QByteArray enciphered = modAngou::pfEncode(plain);
  ASSERT_EQ(enciphered.size(), 20);
  EXPECT_EQ(enciphered[0], '\r');
  EXPECT_EQ(modAngou::pfDecode(enciphered), plain);
}

TEST(modAngou, LengthLimitIs255Characters) {
  const QByteArray single255(255, 'z');
  EXPECT_EQ(modAngou::pfEncode(single255).size(),
            2 * 255 - 'z');                                    // shifts 1 .. 255: those above 'z' turn negative
  EXPECT_EQ(modAngou::pfDecode(single255).size(), 255 + 'z');  // sums above 255 take two bytes
  const QByteArray double255 = Cp932::encode(QString(255, u'漢'));
  EXPECT_EQ(modAngou::pfDecode(modAngou::pfEncode(double255)), double255);  // 510 bytes, 255 characters

  const QByteArray tooLong[] = {QByteArray(256, 'z'), Cp932::encode(QString(256, u'漢'))};
  for (const QByteArray& text : tooLong) {
    EXPECT_EQ(errorNumberOf([&] { modAngou::pfEncode(text); }), Vb::ErrOverflow);
    EXPECT_EQ(errorNumberOf([&] { modAngou::pfDecode(text); }), Vb::ErrOverflow);
    EXPECT_EQ(errorNumberOf([&] { modAngou::isReversible(text); }), Vb::ErrOverflow);
  }
}

TEST(modAngou, OrdinaryUserNamesAndPasswordsRoundTrip) {
  const QString texts[] = {u"scott"_s,          u"tiger"_s,   u"パスワード"_s,   u"ﾃｽﾄﾕｰｻﾞ"_s,
                           u"混在Mixed123ｶﾅ"_s, u"～①㈱髙"_s, QString(255, u'漢')};
  for (const QString& text : texts) {
    const QByteArray plain = Cp932::encode(text);
    EXPECT_TRUE(modAngou::isReversible(plain)) << text.toStdString();
    EXPECT_EQ(modAngou::pfDecode(modAngou::pfEncode(plain)), plain) << text.toStdString();
  }
}

TEST(modAngou, TellsWhenTheEncipheredFormReadsBackAsOtherCharacters) {
  struct Case {
    const char* what;
    QByteArray plain;
  };
  const Case cases[] = {
      // The last character is position 1 with shift 18: 0xB1 - 18 = 0x9F, a lead byte that swallows the next.
      {"half-width kana shifted onto a lead byte", QByteArray(17, 'a') + "\xB1"},
      // 0x01 at shift 2 gives -1, written 0xFF 0xFF, which reads back as two characters.
      {"negative single-byte code", bytes({'a', 1})},
      // 0x8140 at shift 65 gives 0x80FF, whose high byte is no lead byte.
      {"double-byte code shifted below the lead bytes", QByteArray(64, 'a') + Cp932::encode(u"　"_s)},
  };
  for (const Case& c : cases) EXPECT_FALSE(modAngou::isReversible(c.plain)) << c.what;
}

TEST(modAngou, StoredFormsThatNameNoCharacterDecodeToADefinedResult) {
  // A lead byte at the very end counts as a single-byte character with the byte's value.
  EXPECT_EQ(modAngou::pfDecode(bytes({0x82})), bytes({0x83}));
  // A single-byte code pushed above 255 becomes two bytes.
  EXPECT_EQ(modAngou::pfDecode(bytes({0xFF})), bytes({0x01, 0x00}));
}

// Every text of at most storableLength characters of a set stores (reversible, no NUL, CR or LF), and one of a
// character more does not: the limit is exact, so a message naming it tells the truth.
TEST(modAngou, StorableLengthIsTheExactLimitOfTheCharactersUsed) {
  const QString sets[] = {u"a4"_s, u" !"_s, u"abcXYZ019"_s, u"ｱｲｳｴｵ"_s, u"漢字表江"_s, u"aあ"_s};
  for (const QString& set : sets) {
    SCOPED_TRACE(set.toStdString());
    const int longest = modAngou::storableLength(Cp932::encode(set));
    ASSERT_GE(longest, 1);
    bool failsBeyond = false;
    for (int length = 1; length <= std::min(longest + 1, 255); ++length) {
      // Every character of the set at every position from the end, the others filled with its first.
      for (const QChar c : set) {
        for (int at = 0; at < length; ++at) {
          QString text(length, set.front());
          text[at] = c;
          const QByteArray plain = Cp932::encode(text);
          const QByteArray stored = modAngou::pfEncode(plain);
          const bool stores = modAngou::isReversible(plain) && !stored.contains('\0') && !stored.contains('\r') &&
                              !stored.contains('\n');
          if (length <= longest) {
            EXPECT_TRUE(stores) << length << " " << at;
          } else {
            failsBeyond = failsBeyond || !stores;
          }
        }
      }
    }
    EXPECT_TRUE(failsBeyond || longest == 255);
  }
  EXPECT_EQ(modAngou::storableLength(Cp932::encode(u"a4"_s)), 38);
}

TEST(modAngou, TextFormsWorkThroughCodePage932) {
  EXPECT_EQ(modAngou::pfEncode(u"abc"_s), u"```"_s);
  EXPECT_EQ(modAngou::pfDecode(modAngou::pfEncode(u"tiger"_s)), u"tiger"_s);
  EXPECT_EQ(modAngou::pfDecode(u"```"_s), u"abc"_s);
  EXPECT_EQ(modAngou::pfEncode(u"あ"_s), u"ぁ"_s);
  EXPECT_EQ(modAngou::pfDecode(u"ぁ"_s), u"あ"_s);
  EXPECT_EQ(modAngou::pfEncode(QString()), QString());
}

}  // namespace
