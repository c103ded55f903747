#include "Platform/Text/Cp932.h"
#include "TestSupport/LinuxText.h"

#include <gtest/gtest.h>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <map>
#include <memory>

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

// The Linux forms go out as the code page's own characters, which read back as those characters; a character the
// code page lacks goes out as "?" and the encoder says how many and which came first.
TEST(Cp932, LinuxTextGoesOutAsTheCodePageHoldsItAndALostCharacterIsCounted) {
  for (const LinuxText::Case& c : LinuxText::kCases) {
    SCOPED_TRACE(c.name);
    const QString text = u"ab"_s + c.string() + u"c"_s + c.string();
    Cp932::Substitutions lost;
    EXPECT_EQ(Cp932::encode(text, &lost), "ab" + c.bytes + "c" + c.bytes);
    EXPECT_EQ(lost.count, c.lost ? 2 : 0);
    EXPECT_EQ(lost.first, c.lost);
    EXPECT_EQ(lost.firstAt, c.lost ? text.indexOf(QString::fromUcs4(&c.lost, 1)) : -1);
    EXPECT_EQ(Cp932::byteLength(text), 3 + 2 * c.bytes.size());
    // Whatever the code page made of it, the text does not read back as it was.
    EXPECT_EQ(Cp932::firstChange(text), 2 + c.string().indexOf(c.lost ? QString::fromUcs4(&c.lost, 1) : c.string()));
  }
  // Decoding gives the code page's characters, as it always did.
  EXPECT_EQ(Cp932::decode(QByteArray("\x81\x60\x81\x7C\x81\x61\x81\x5C\x81\x91\x81\x92\x81\xCA")), u"～－∥―￠￡￢"_s);
}

// The code page holds each Linux form and its own character as one: both come to the code page's form, which is
// what reading the code page gives; nothing else changes, and every other character is no such pair.
TEST(Cp932, TheTwoFormsOfACharacterComeToTheCodePagesForm) {
  const QString linux = u"〜−‖—¢£¬"_s;
  const QString own = u"～－∥―￠￡￢"_s;
  EXPECT_EQ(Cp932::codePageForms(u"a"_s + linux + u"漢ｱ"_s), u"a"_s + own + u"漢ｱ"_s);
  EXPECT_EQ(Cp932::codePageForms(own), own);
  EXPECT_EQ(Cp932::codePageForms(linux), Cp932::decode(Cp932::encode(linux)));
  for (const QChar one : linux + own) {
    EXPECT_TRUE(Cp932::hasTwoFormCharacter(u"x"_s + one)) << QString(one).toStdString();
  }
  for (const QString& other : {u""_s, u"~-|"_s, u"ー‐"_s, u"あ漢ｱ①"_s}) {
    EXPECT_FALSE(Cp932::hasTwoFormCharacter(other)) << other.toStdString();
  }
}

TEST(Cp932, FirstChangeFindsTheFirstCharacterThatDoesNotReadBack) {
  EXPECT_EQ(Cp932::firstChange(QString()), -1);
  EXPECT_EQ(Cp932::firstChange(u"あ～①㈱ｱ?"_s), -1);
  EXPECT_EQ(Cp932::firstChange(u"r\U00020BB7〜.csv"_s), 1);
  // A lone surrogate is no character at all.
  EXPECT_EQ(Cp932::firstChange(u"x"_s + QChar(0xD800) + u"y"_s), 1);
  EXPECT_EQ(Cp932::codePointName(0x301C), u"U+301C"_s);
  EXPECT_EQ(Cp932::codePointName(0xE9), u"U+00E9"_s);
  EXPECT_EQ(Cp932::codePointName(0x20BB7), u"U+20BB7"_s);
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

// The codes texts are compared by: the code page's bytes, the two forms of each character the Linux desk writes its
// own way sharing one code, and no other two units sharing one.
TEST(Cp932, UnitCodesAreTheCodePageBytesWithTheTwoFormsAsOne) {
  const std::array<quint16, 0x10000>& codes = Cp932::unitCodes();
  const struct {
    char16_t unit;
    quint16 code;
  } cases[] = {{u'A', 0x41},     {u'\\', 0x5C},   {u'~', 0x7E},    {u'ｱ', 0xB1},    {u'あ', 0x82A0},
               {u'株', 0x8A94},  {u'京', 0x8B9E}, {u'〜', 0x8160}, {u'～', 0x8160}, {u'−', 0x817C},
               {u'－', 0x817C},  {u'‖', 0x8161}, {u'∥', 0x8161}, {u'—', 0x815C}, {u'―', 0x815C},
               {u'¢', 0x8191},   {u'￠', 0x8191}, {u'£', 0x8192}, {u'￡', 0x8192}, {u'¬', 0x81CA},
               {u'￢', 0x81CA},  {u'①', 0x8740}, {u'é', Cp932::NoCode}, {0xD800, Cp932::NoCode}};
  for (const auto& c : cases) EXPECT_EQ(codes[c.unit], c.code) << Cp932::codePointName(c.unit).toStdString();
  std::map<quint16, int> units;
  for (const quint16 code : codes) {
    if (code != Cp932::NoCode) ++units[code];
  }
  int shared = 0;
  for (const auto& [code, count] : units) {
    EXPECT_LE(count, 2) << code;
    if (count == 2) ++shared;
  }
  EXPECT_EQ(shared, 7);
  // Single bytes, JIS X 0208, NEC's and IBM's rows that the code page gives back: well over 7,000 characters.
  EXPECT_GT(units.size(), 7000u);
}

namespace {

void countSubstitution(const void* context, UConverterFromUnicodeArgs* args, const UChar* units, int32_t length,
                       UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* err) {
  if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
    ++*static_cast<int*>(const_cast<void*>(context));
  }
  UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, codePoint, reason, err);
}

// The whole text through ICU's converter of the code page at once, "?" for what it lacks: the answer the encoder
// gives character by character.
QByteArray convertedWhole(const QString& text, int& substituted) {
  substituted = 0;
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, void (*)(UConverter*)> conv(ucnv_open("windows-31j", &status), ucnv_close);
  ucnv_setSubstChars(conv.get(), "?", 1, &status);
  ucnv_setFromUCallBack(conv.get(), countSubstitution, &substituted, nullptr, nullptr, &status);
  const QString forms = Cp932::codePageForms(text);
  QByteArray out(2 * forms.size() + 4, Qt::Uninitialized);
  out.resize(ucnv_fromUChars(conv.get(), out.data(), int32_t(out.size()), reinterpret_cast<const UChar*>(forms.utf16()),
                             int32_t(forms.size()), &status));
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  return out;
}

}  // namespace

// Every unit, between an ASCII letter and a double-byte character, comes out as the converter writes the whole
// text: the code page's bytes, a fallback's, "?" counted, or nothing for what it drops; a lone surrogate included.
TEST(Cp932, EveryUnitIsWrittenAsTheConverterWritesTheWholeText) {
  int mismatches = 0;
  for (char32_t u = 0; u < 0x10000; ++u) {
    const QString text = u"a"_s + QChar(char16_t(u)) + u"あ"_s;
    int substituted = 0;
    const QByteArray expected = convertedWhole(text, substituted);
    Cp932::Substitutions lost;
    const QByteArray written = Cp932::encode(text, &lost);
    if (written == expected && lost.count == substituted && (lost.count == 0) == (lost.firstAt < 0)) continue;
    if (++mismatches <= 10) {
      ADD_FAILURE() << Cp932::codePointName(u).toStdString() << ": " << written.toHex().toStdString() << " "
                    << lost.count << ", the converter: " << expected.toHex().toStdString() << " " << substituted;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Which character was lost first, and where, through pairs and lone halves of surrogates, controls the converter
// writes otherwise and characters it drops.
TEST(Cp932, EncodingPlacesTheFirstLostCharacter) {
  const struct {
    const char* name;
    QString text;
    QByteArray bytes;
    int count;
    char32_t first;
    qsizetype firstAt;
  } cases[] = {
      {"empty", u""_s, "", 0, 0, -1},
      {"ASCII", u"Ab-9,\"\r\n"_s, "Ab-9,\"\r\n", 0, 0, -1},
      {"kanji, kana and a Linux form", u"表ｱ〜x"_s, "\x95\x5C\xB1\x81\x60x", 0, 0, -1},
      {"pair after a kanji", u"表\U0001F600x\U00020BB7"_s, "\x95\x5C?x?", 2, U'\U0001F600', 1},
      {"lone high half before a letter", QString(QChar(0xD800)) + u"a"_s, "?a", 1, 0xD800, 0},
      {"lone high half at the end", u"a"_s + QChar(0xD800), "a?", 1, 0xD800, 1},
      {"lone low half after a kanji", u"表"_s + QChar(0xDC00), "\x95\x5C?", 1, 0xDC00, 1},
      {"halves the wrong way round", QString(QChar(0xDC00)) + QChar(0xD800), "??", 2, 0xDC00, 0},
      {"accented letter after a Linux form", u"〜é"_s, "\x81\x60?", 1, U'é', 1},
      {"controls among kanji", u"表\x1A\x1C\x7F"_s, "\x95\x5C\x7F\x1A\x1C", 0, 0, -1},
      {"zero-width space dropped, yet counted", u"a\u200Bb\u00E9"_s, "ab?", 2, 0x200B, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cp932::Substitutions lost;
    EXPECT_EQ(Cp932::encode(c.text, &lost), c.bytes);
    EXPECT_EQ(lost.count, c.count);
    EXPECT_EQ(lost.first, c.first);
    EXPECT_EQ(lost.firstAt, c.firstAt);
  }
}
