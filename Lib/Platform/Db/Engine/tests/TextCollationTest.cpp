// The order of texts, by pairs whose order is worked out by hand from their code page 932 bytes.
#include "Platform/Db/Engine/TextCollation.h"

#include "Platform/Text/Cp932.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Db::Engine::TextOrder;

int sign(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

// As SQLite compares two BLOBs: byte for byte, then the shorter first.
int compareBytes(const QByteArray& a, const QByteArray& b) {
  const int bytes = std::memcmp(a.constData(), b.constData(), size_t(std::min(a.size(), b.size())));
  return bytes != 0 ? bytes : a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

TEST(TextCollation, OrdersByTheCodePageBytes) {
  const TextOrder binary{false, false};
  const TextOrder padded{true, false};
  const TextOrder caseless{true, true};
  const struct {
    const char* a;
    const char* b;
    TextOrder order;
    int expected;
  } cases[] = {
      {"株", "京", binary, -1},         // 8A94 before 8B9E
      {"ｱ", "ア", binary, 1},           // B1 after the lead byte 83
      {"ｱ", "纊", binary, -1},          // B1 before the lead byte ED (ED40)
      {"A〜−‖", "A～－∥", binary, 0},  // the two forms as one
      {"—¢£¬", "―￠￡￢", padded, 0},
      {"é", "ｱ", binary, 1},            // a character the code page lacks after every one it holds
      {"é", "è", binary, 1},            // and by its code point among those
      {"😀", "é", binary, 1},
      {"\xff", "😀", binary, 1},        // a byte that starts no character after every character
      {"abc", "abc ", binary, -1},
      {"abc", "abc  ", padded, 0},
      {"abc", "abc\t", padded, 1},      // the shorter as if filled with blanks: a blank after a tab
      {"abc\t", "abc", padded, -1},
      {"abc", "abd", padded, -1},
      {"abc", "ABC", padded, 1},
      {"abc〜 ", "ＡＢＣ～", caseless, -1},  // full-width letters are other letters, after 61
      {"ａｂｃ〜 ", "ＡＢＣ～", caseless, 0},
      {"abc〜", "ABC～ ", caseless, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sign(Db::Engine::compareTexts(c.a, c.b, c.order)), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(sign(Db::Engine::compareTexts(c.b, c.a, c.order)), -c.expected) << c.b << " / " << c.a;
  }
}

// Texts alike up to any place in their first twenty bytes and alike after it part there, whichever way their common
// beginning is read: by their bytes only where both characters there are ASCII, by their codes where the bytes
// order otherwise (株 and 京, ￠ and ｱ, which part at a continuation byte), as one where they are the two forms of a
// character or the two cases of a letter. A text that runs on past another is ordered by what follows.
TEST(TextCollation, TextsPartWhereTheyDiffer) {
  const TextOrder binary{false, false};
  const TextOrder padded{true, false};
  const TextOrder caseless{false, true};
  const struct {
    QByteArray a;
    QByteArray b;
    TextOrder order;
    int expected;
  } parts[] = {
      {"B", "!", binary, 1},
      {QByteArray("\0", 1), "\x01", binary, -1},
      {"\x1f", " ", padded, -1},
      {"株", "京", binary, -1},  // E6 A0 AA (8A94) and E4 BA AC (8B9E)
      {"￠", "ｱ", binary, -1},   // EF BF A0 (8191) and EF BD B1 (B1)
      {"〜", "～", padded, 0},
      {"q", "Q", caseless, 0},
      {"\xff", "\x80", binary, 1},
  };
  const QByteArray alike = "0123456789abcdefghij";
  for (qsizetype before = 0; before <= alike.size(); ++before) {
    for (const qsizetype after : {0, 1, 3, 7, 12}) {
      for (const auto& c : parts) {
        const QByteArray a = alike.first(before) + c.a + alike.last(after);
        const QByteArray b = alike.first(before) + c.b + alike.last(after);
        EXPECT_EQ(sign(Db::Engine::compareTexts(a, b, c.order)), c.expected) << a.toHex(' ').toStdString();
        EXPECT_EQ(sign(Db::Engine::compareTexts(b, a, c.order)), -c.expected) << b.toHex(' ').toStdString();
      }
    }
    const struct {
      QByteArray rest;
      TextOrder order;
      int expected;
    } runsOn[] = {
        {" ", binary, 1}, {"  ", padded, 0}, {QByteArray("\0", 1), padded, -1}, {"\t", padded, -1}, {"!", padded, 1},
    };
    for (const auto& c : runsOn) {
      const QByteArray text = alike.first(before);
      EXPECT_EQ(sign(Db::Engine::compareTexts(text + c.rest, text, c.order)), c.expected) << before;
      EXPECT_EQ(sign(Db::Engine::compareTexts(text, text + c.rest, c.order)), -c.expected) << before;
    }
  }
}

// The sort key writes a code as its bytes: that orders as the codes do only while no single byte is a lead byte and
// no code begins with 0xFF, which the key gives the characters the code page lacks.
TEST(TextCollation, NoSingleByteCodeIsALeadByte) {
  const std::array<quint16, 0x10000>& codes = Cp932::unitCodes();
  std::bitset<0x100> singles;
  std::bitset<0x100> leads;
  for (const quint16 code : codes) {
    if (code == Cp932::NoCode) continue;
    if (code < 0x100) {
      singles.set(code);
    } else {
      leads.set(code >> 8);
      EXPECT_NE(code & 0xFF, 0) << std::hex << code;
    }
  }
  EXPECT_TRUE((singles & leads).none());
  EXPECT_FALSE(singles.test(0xFF) || leads.test(0xFF));
}

// Sort keys compared byte for byte order generated texts as compareTexts does in every order, and are equal exactly
// where it finds the texts equal. The pieces are those on which the orders turn: blanks and what sorts below them,
// case, the two forms of a character, one byte and two, the controls the converter moves, characters the code page
// lacks and broken UTF-8.
TEST(TextCollation, SortKeysOrderAsTheTextsDo) {
  const char* const pieces[] = {
      " ", " ", " ", "\t", "\x1a", "\x1c", "\x1f", "\x7f", "!", "a", "A", "b", "z", "Z", "ｱ", "ｶ", "株", "京", "〜",
      "～", "−", "－", "ａ", "Ａ", "é", "É", "😀", "\xff", "\x80", "\xe3\x81", "\xc3",
  };
  std::mt19937 random(932);
  std::uniform_int_distribution<int> length(0, 5);
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
  std::vector<QByteArray> texts;
  for (int i = 0; i < 400; ++i) {
    QByteArray text;
    for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
    texts.push_back(text);
  }
  for (const TextOrder order : {TextOrder{false, false}, TextOrder{false, true}, TextOrder{true, false},
                                TextOrder{true, true}}) {
    std::vector<QByteArray> keys;
    for (const QByteArray& text : texts) keys.push_back(Db::Engine::sortKey(text, order));
    int equal = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = 0; j < texts.size(); ++j) {
        const int expected = sign(Db::Engine::compareTexts(texts[i], texts[j], order));
        equal += expected == 0 && i != j;
        ASSERT_EQ(sign(compareBytes(keys[i], keys[j])), expected)
            << texts[i].toHex(' ').toStdString() << " / " << texts[j].toHex(' ').toStdString() << " in order "
            << order.blankPadded << order.caseless;
      }
    }
    // Texts equal under the order without being the same bytes came up.
    EXPECT_GT(equal, 0);
  }
}

}  // namespace
