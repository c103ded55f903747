// A value is written to a profile file only in a form its reader gives back whole, else refused with the reason:
// over many generated values, with blanks, quotes, line ends and code-page edge characters at both ends and
// lengths around the reader's buffer.
#include "Platform/Ini/IniDocument.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Text/Cp932.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace IniStoredTextTest {
namespace {

// Pieces of generated values: blanks the reader trims and one it keeps (U+3000), both quotes, a Linux form the
// code page holds only as its own character, one it lacks, double-byte and half-width characters, and line ends.
const QString kPieces[] = {u" "_s, u"\t"_s, u"\u3000"_s, u"'"_s, u"\""_s, u"a"_s, u"顧客"_s, u"ｱ"_s, u"～"_s,
                           u"?"_s, u"="_s, u"["_s, u";"_s, u"〜"_s, u"𠮷"_s, u"\r"_s, u"\n"_s, QString(QChar(0))};
// The last five change on the way: they come rarely, so that most values are ones a file can hold.
constexpr int kChanging = 5;

class Generator {
 public:
  explicit Generator(unsigned seed) : m_random(seed) {}

  QString piece() {
    const int common = int(std::size(kPieces)) - kChanging;
    const int index = below(20) == 0 ? common + below(kChanging) : below(common);
    return kPieces[index];
  }
  // A few pieces at each end around a middle that is empty, short, or long enough to reach the buffer's end.
  QString value() {
    QString text;
    for (int i = below(3); i > 0; --i) text += piece();
    const int middle = below(4);
    const QString filler = below(2) == 0 ? u"x"_s : u"漢"_s;
    const int repeat = middle == 0 ? 0 : middle == 1 ? below(10) : 110 + below(150);
    text += filler.repeated(repeat);
    for (int i = below(3); i > 0; --i) text += piece();
    return text;
  }
  int bufferSize() { return below(3) == 0 ? 2 + below(40) : Ini::ReadBufferSize; }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

 private:
  std::mt19937 m_random;
};

bool blankOrQuote(QChar c) { return c == u' ' || c == u'\t' || c == u'\'' || c == u'"'; }

TEST(IniStoredText, EveryValueReadsBackOrIsRefusedWithItsReason) {
  TempDir dir;
  const QString path = dir.write(u"t.ini"_s, "[S]\r\nbefore=1\r\n");
  Generator generate(20261216);
  int written = 0;
  for (int i = 0; i < 600; ++i) {
    const QString text = generate.value();
    const int bufferSize = generate.bufferSize();
    SCOPED_TRACE(testing::Message() << "value " << text.toStdString() << " buffer " << bufferSize);
    const Ini::StoredText stored = Ini::storedText(text, u"x"_s, bufferSize);
    const QString characters = Ini::characterRefusal(text, u"x"_s);
    if (!characters.isEmpty()) {
      EXPECT_EQ(stored.refusal, characters);
      continue;
    }
    if (Cp932::byteLength(text) > bufferSize - 1) {
      EXPECT_EQ(stored.refusal, u"「%1」は長すぎてxに書き込めません（%2バイトまで）。"_s.arg(text).arg(bufferSize - 1));
      continue;
    }
    ASSERT_EQ(stored.refusal, QString());
    // A value the reader takes as it stands is written as it always was.
    const bool plain = text.isEmpty() || (!blankOrQuote(text.front()) && !blankOrQuote(text.back()));
    if (plain) {
      EXPECT_EQ(stored.bytes, Cp932::encode(text));
    }
    ++written;
    QString reason;
    ASSERT_TRUE(Ini::writeText(path, u"S"_s, u"k"_s, text, &reason)) << reason.toStdString();
    EXPECT_EQ(Ini::getText(path, u"S"_s, u"k"_s, u"d"_s, bufferSize), text);
  }
  // The generator reaches all three outcomes.
  EXPECT_GT(written, 100);
}

// The same for the bytes a writer makes itself (the connection file's enciphered values).
TEST(IniStoredText, EveryByteValueReadsBackOrHasNoForm) {
  const char kBytes[] = {' ', '\t', '\'', '"', 'a', '=', '\x82', '\xa0', '\0', '\r', '\n'};
  TempDir dir;
  const QString path = dir.write(u"t.ini"_s, "");
  Generator generate(59);
  int written = 0;
  for (int i = 0; i < 500; ++i) {
    QByteArray value;
    for (int n = generate.below(4) == 0 ? 250 + generate.below(10) : generate.below(8); n > 0; --n)
      value += kBytes[generate.below(generate.below(10) == 0 ? int(std::size(kBytes)) : int(std::size(kBytes)) - 3)];
    const int bufferSize = generate.bufferSize();
    SCOPED_TRACE(testing::Message() << "value " << value.toHex().toStdString() << " buffer " << bufferSize);
    const std::optional<QByteArray> form = Ini::storedValue(value, bufferSize);
    const bool holdable = !value.contains('\0') && !value.contains('\r') && !value.contains('\n') &&
                          value.size() <= bufferSize - 1;
    ASSERT_EQ(form.has_value(), holdable);
    if (!form) continue;
    ++written;
    ASSERT_TRUE(Ini::writeString(path, u"S"_s, u"k"_s, *form));
    EXPECT_EQ(Ini::getString(path, u"S"_s, u"k"_s, "d", bufferSize), value);
  }
  EXPECT_GT(written, 100);
}

// A writer with a form of its own (a condition value between apostrophes) is checked with its own reader; where
// that form does not give the text back, the refusal says what the reader would give instead.
TEST(IniStoredText, ReadBackWithAFormOfItsOwnSaysWhatTheReaderGives) {
  const Ini::Reader reader = [](const Ini::IniDocument& document, int bufferSize) {
    return Cp932::decode(Ini::valueIn(document, u"S"_s, u"k"_s, {}, bufferSize));
  };
  const auto check = [&reader](const QString& text, const QByteArray& form) {
    return Ini::readBack(text, text, {form}, u"S"_s, u"k"_s, reader, u"x"_s, Ini::ReadBufferSize);
  };
  EXPECT_EQ(check(u" a"_s, " a").refusal, u"「 a」はxから「a」と読み返されるため書き込めません。"_s);
  EXPECT_EQ(check(u"'a'"_s, "'a'").refusal, u"「'a'」はxから「a」と読み返されるため書き込めません。"_s);
  // A value cut at the buffer's end and at a blank of its own is still told apart.
  const QString long256 = QString(255, u'a') + u" "_s;
  EXPECT_EQ(check(long256, Cp932::encode(long256)).refusal,
            u"「"_s + long256 + u"」はxから「"_s + QString(255, u'a') + u"」と読み返されるため書き込めません。"_s);
  const QString long257 = QString(256, u'a') + u"b"_s;
  EXPECT_EQ(check(long257, Cp932::encode(long257)).refusal,
            u"「"_s + long257 + u"」は長すぎてxに書き込めません（255バイトまで）。"_s);
  const Ini::StoredText quoted = check(u" a"_s, "' a'");
  EXPECT_EQ(quoted.refusal, QString());
  EXPECT_EQ(quoted.bytes, "' a'");
}

}  // namespace
}  // namespace IniStoredTextTest
