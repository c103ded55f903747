// The binary ranges that hold every text a comparison under the order finds, over generated texts.
#include "Platform/Db/Engine/TextRange.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Db::Engine::BinaryRange;
using Db::Engine::TextOrder;

// As SQLite's BINARY collation compares two texts.
int compareBytes(const QByteArray& a, const QByteArray& b) {
  const int bytes = std::memcmp(a.constData(), b.constData(), size_t(std::min(a.size(), b.size())));
  return bytes != 0 ? (bytes < 0 ? -1 : 1) : a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool within(const QByteArray& text, const BinaryRange& range) {
  return compareBytes(text, range.from) >= 0 && (!range.below || compareBytes(text, *range.below) < 0);
}

std::string hex(const QByteArray& text) { return text.toHex(' ').toStdString(); }

// Literals are texts of a statement, valid UTF-8; the texts they are compared with may be anything a file holds.
// The pieces are those on which the orders and the ranges turn: blanks and what sorts below and just above them,
// the last printable ASCII character and DEL, the two forms of a character, one byte and two, characters the code
// page lacks and broken UTF-8.
TEST(TextRange, HoldsEveryTextTheOrderFinds) {
  const std::vector<QByteArray> literalPieces = {" ", " ", "\t", "!", "~", "\x7f", "a", "b", "A", "0", "ｱ", "株",
                                                 "〜", "～", "¢", "￠", "é", "😀"};
  std::vector<QByteArray> textPieces = literalPieces;
  textPieces.insert(textPieces.end(), {"\xff", "\x80", "\xe3\x81", QByteArray(1, '\0')});
  std::mt19937 random(932);
  const auto generate = [&](const std::vector<QByteArray>& pieces, int count) {
    std::uniform_int_distribution<int> length(0, 4);
    std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
    std::vector<QByteArray> texts;
    for (int i = 0; i < count; ++i) {
      QByteArray text;
      for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
      texts.push_back(text);
    }
    return texts;
  };
  const std::vector<QByteArray> literals = generate(literalPieces, 300);
  const std::vector<QByteArray> texts = generate(textPieces, 600);
  for (const TextOrder order : {TextOrder{false, false}, TextOrder{true, false}}) {
    int bounded = 0;
    for (const QByteArray& literal : literals) {
      const BinaryRange equal = Db::Engine::equalRange(literal, order);
      const BinaryRange ordered = Db::Engine::orderRange(literal, order);
      bounded += !ordered.from.isEmpty() && ordered.below;
      for (const QByteArray& text : texts) {
        const int rule = Db::Engine::compareTexts(text, literal, order);
        const std::string pair = hex(text) + " / " + hex(literal) + (order.blankPadded ? " padded" : "");
        // Each bound that the order's answer requires holds.
        const bool inEqual = rule != 0 || within(text, equal);
        const bool exactEqual = !equal.exact || (rule == 0) == (text == literal);
        const bool fromHolds = rule < 0 || compareBytes(text, ordered.from) >= 0;
        const bool belowHolds = rule > 0 || !ordered.below || compareBytes(text, *ordered.below) < 0;
        const bool exactOrder = !ordered.exact || (rule < 0 ? -1 : rule > 0 ? 1 : 0) == compareBytes(text, literal);
        ASSERT_TRUE(inEqual && exactEqual && fromHolds && belowHolds && exactOrder)
            << pair << ": " << inEqual << exactEqual << fromHolds << belowHolds << exactOrder;
      }
    }
    // Many literals begin with printable ASCII and get both bounds.
    EXPECT_GT(bounded, int(literals.size()) / 5);
  }
}

}  // namespace
