/*
 * Checks the VB string helpers: trimming, byte counts and byte-limited left parts in code page
 * 932, and the widening of ASCII.
 */
#include "Platform/Vb/VbString.h"

#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

namespace {

TEST(TrimTest, RemovesOnlyHalfWidthBlanks) {
  const struct {
    const char* in;
    const char* trim;
    const char* ltrim;
    const char* rtrim;
  } cases[] = {{"  a b  ", "a b", "a b  ", "  a b"},
               {"　a　", "　a　", "　a　", "　a　"},
               {" \ta\t ", "\ta\t", "\ta\t ", " \ta\t"},
               {"   ", "", "", ""},
               {"", "", "", ""},
               {" 　 ", "　", "　 ", " 　"}};
  for (const auto& c : cases) {
    const QString in = QString::fromUtf8(c.in);
    EXPECT_EQ(Vb::trim(in), QString::fromUtf8(c.trim)) << c.in;
    EXPECT_EQ(Vb::ltrim(in), QString::fromUtf8(c.ltrim)) << c.in;
    EXPECT_EQ(Vb::rtrim(in), QString::fromUtf8(c.rtrim)) << c.in;
  }
}

// Full-width characters count 2 bytes and half-width kana 1, so the seven half-width kana of the
// fifth case and its space make 8.
TEST(LenBTest, CountsCodePage932Bytes) {
  const struct {
    const char* text;
    int bytes;
  } cases[] = {{"", 0}, {"abc", 3}, {"日本", 4}, {"ｱｲｳ", 3}, {"ﾌﾟﾚﾋﾞｭｰ ", 8}, {"a日b", 4}, {"～", 2}};
  for (const auto& c : cases) EXPECT_EQ(Vb::lenB(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

// A double-byte character that would pass the limit is left out, so 3 bytes of 日本語 give only 日; a
// negative count raises an invalid procedure call.
TEST(LeftBTest, NeverSplitsADoubleByteCharacter) {
  const struct {
    const char* text;
    int bytes;
    const char* left;
  } cases[] = {{"abc", 2, "ab"},     {"abc", 5, "abc"},   {"日本語", 4, "日本"}, {"日本語", 3, "日"},
               {"a日本", 2, "a"},    {"ｱｲｳ", 2, "ｱｲ"},    {"abc", 0, ""},       {"", 3, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(Vb::leftB(QString::fromUtf8(c.text), c.bytes), QString::fromUtf8(c.left)) << c.text << c.bytes;
  }
  try {
    Vb::leftB(QStringLiteral("a"), -1);
    FAIL() << "no error";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrInvalidCall);
  }
}

// A space becomes the ideographic space; half-width kana and a tab are left as they are.
TEST(StrConvWideTest, WidensTheAsciiHalfOnly) {
  EXPECT_EQ(Vb::strConvWide(QStringLiteral("縦計10")), QStringLiteral("縦計１０"));
  EXPECT_EQ(Vb::strConvWide(QStringLiteral("A b!")), QStringLiteral("Ａ　ｂ！"));
  EXPECT_EQ(Vb::strConvWide(QStringLiteral("ｶﾅ\t")), QStringLiteral("ｶﾅ\t"));
}

}  // namespace
