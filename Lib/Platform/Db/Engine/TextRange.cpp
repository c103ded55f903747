#include "Platform/Db/Engine/TextRange.h"

#include "Platform/Text/Cp932.h"

#include <sqlite3.h>

#include <QtEndian>

#include <array>
#include <bitset>
#include <cstring>

namespace Db::Engine {

namespace {

// The units whose code another unit shares: the two forms of a character.
const std::bitset<0x10000>& twoFormUnits() {
  static const std::bitset<0x10000> units = [] {
    const std::array<quint16, 0x10000>& codes = Cp932::unitCodes();
    std::bitset<0x10000> seen;
    std::bitset<0x10000> shared;
    for (const quint16 code : codes) {
      if (code == Cp932::NoCode) continue;
      if (seen[code]) shared[code] = true;
      seen[code] = true;
    }
    std::bitset<0x10000> found;
    for (size_t u = 0; u < codes.size(); ++u) found[u] = codes[u] != Cp932::NoCode && shared[codes[u]];
    return found;
  }();
  return units;
}

// Where the first character of the UTF-8 text that has two forms starts, or the text's size. Every such character
// lies after ASCII and below U+10000: two or three bytes long.
qsizetype firstTwoForm(QByteArrayView text) {
  const std::bitset<0x10000>& twoForms = twoFormUnits();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const qsizetype size = text.size();
  const auto continues = [&](qsizetype i) { return i < size && (p[i] & 0xC0) == 0x80; };
  qsizetype i = 0;
  // Keys and codes are mostly ASCII, which holds no such character: eight bytes at a time while they last.
  while (i + 8 <= size && (qFromUnaligned<quint64>(p + i) & 0x8080808080808080ULL) == 0) i += 8;
  while (i < size) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      ++i;
    } else if (lead >= 0xC2 && lead < 0xE0 && continues(i + 1)) {
      if (twoForms[char16_t((lead & 0x1F) << 6 | (p[i + 1] & 0x3F))]) return i;
      i += 2;
    } else if (lead >= 0xE0 && lead < 0xF0 && continues(i + 1) && continues(i + 2)) {
      if (twoForms[char16_t((lead & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F))]) return i;
      i += 3;
    } else {
      ++i;
    }
  }
  return size;
}

qsizetype withoutTrailingBlanks(QByteArrayView text) {
  qsizetype size = text.size();
  while (size > 0 && text[size - 1] == ' ') --size;
  return size;
}

// After every text that begins with a text of valid UTF-8 followed by any character: U+10FFFF, the last one.
constexpr QByteArrayView LastCharacter = "\xF4\x8F\xBF\xBF";

// equalRange as the length of the text's beginning that is its from, and what follows that beginning in its
// below, so that a function of each row writes both without building them.
struct EqualShape {
  qsizetype from;
  QByteArrayView after;
  bool exact;
};

// Equal texts are the same bytes up to the first character of two forms, where either form may stand; on SQL
// Server blanks may follow the text, and only blanks: those lie below the text followed by "!", the character
// after the blank. Binary finds the same text alone below it followed by a NUL.
EqualShape equalShape(QByteArrayView text, TextOrder order) {
  const qsizetype twoForm = firstTwoForm(text);
  if (twoForm < text.size()) return {twoForm, LastCharacter, false};
  if (!order.blankPadded) return {text.size(), QByteArrayView("\0", 1), true};
  return {withoutTrailingBlanks(text), "!", false};
}

QByteArrayView bytesOf(sqlite3_value* value) {
  return {reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value)};
}

const TextOrder& orderOf(sqlite3_context* context) {
  return *static_cast<const TextOrder*>(sqlite3_user_data(context));
}

// The two functions of an order, for one value each: equalRange's from, or with Below its below.
template <bool Below>
void putBound(sqlite3_context* context, int, sqlite3_value** args) {
  const int type = sqlite3_value_type(args[0]);
  if (type == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  if (type != SQLITE_TEXT) {
    if constexpr (Below) {
      sqlite3_result_zeroblob(context, 0);
    } else {
      sqlite3_result_text(context, "", 0, SQLITE_STATIC);
    }
    return;
  }
  const QByteArrayView text = bytesOf(args[0]);
  const EqualShape shape = equalShape(text, orderOf(context));
  if constexpr (!Below) {
    sqlite3_result_text64(context, text.data(), sqlite3_uint64(shape.from), SQLITE_TRANSIENT, SQLITE_UTF8);
    return;
  }
  const qsizetype size = shape.from + shape.after.size();
  // SQLite copies the bound into memory of its own, which is cheap for a short one.
  std::array<char, 256> shortBound;
  QByteArray longBound;
  char* bound = shortBound.data();
  if (size > qsizetype(shortBound.size())) {
    longBound.resize(size);
    bound = longBound.data();
  }
  std::memcpy(bound, text.data(), size_t(shape.from));
  std::memcpy(bound + shape.from, shape.after.data(), size_t(shape.after.size()));
  sqlite3_result_text64(context, bound, sqlite3_uint64(size), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The two functions of orderRange of an order, for the one value a statement finds as it runs: its from, or with
// Below its below; null where the range has no such bound.
template <bool Below>
void putOrderBound(sqlite3_context* context, int, sqlite3_value** args) {
  if (sqlite3_value_type(args[0]) != SQLITE_TEXT) {
    sqlite3_result_null(context);
    return;
  }
  const BinaryRange range = orderRange(bytesOf(args[0]), orderOf(context));
  const std::optional<QByteArray> bound = Below ? range.below : std::optional(range.from);
  if (!bound || bound->isEmpty()) {
    sqlite3_result_null(context);
    return;
  }
  sqlite3_result_text64(context, bound->constData(), sqlite3_uint64(bound->size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Those that are not caseless.
constexpr TextOrder CaseSensitiveOrders[] = {{false, false}, {true, false}};

}  // namespace

BinaryRange equalRange(QByteArrayView text, TextOrder order) {
  const EqualShape shape = equalShape(text, order);
  const QByteArray from = text.first(shape.from).toByteArray();
  return {from, from + shape.after, shape.exact};
}

// Texts that part at a printable ASCII character part there in both orders alike; the range is that of the text's
// beginning made of such characters (on SQL Server without its trailing blanks, which a shorter text is read as
// having), up to the next text of that length.
BinaryRange orderRange(QByteArrayView text, TextOrder order) {
  qsizetype printable = 0;
  while (printable < text.size() && text[printable] >= ' ' && text[printable] < '\x7F') ++printable;
  QByteArray beginning =
      text.first(order.blankPadded ? withoutTrailingBlanks(text.first(printable)) : printable).toByteArray();
  const bool exact = !order.blankPadded && printable == text.size();
  if (beginning.isEmpty()) return {{}, std::nullopt, exact};
  QByteArray next = beginning;
  ++next.back();
  return {beginning, next, exact};
}

QLatin1StringView rangeFromName(TextOrder order) {
  return order.blankPadded ? QLatin1StringView("romo_cp932_padded_from") : QLatin1StringView("romo_cp932_from");
}

QLatin1StringView rangeBelowName(TextOrder order) {
  return order.blankPadded ? QLatin1StringView("romo_cp932_padded_below") : QLatin1StringView("romo_cp932_below");
}

QLatin1StringView orderFromName(TextOrder order) {
  return order.blankPadded ? QLatin1StringView("romo_cp932_padded_order_from")
                           : QLatin1StringView("romo_cp932_order_from");
}

QLatin1StringView orderBelowName(TextOrder order) {
  return order.blankPadded ? QLatin1StringView("romo_cp932_padded_order_below")
                           : QLatin1StringView("romo_cp932_order_below");
}

bool registerTextRanges(sqlite3* db) {
  for (const TextOrder& order : CaseSensitiveOrders) {
    // The names are literals, ended by their NUL.
    auto* data = const_cast<TextOrder*>(&order);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (sqlite3_create_function_v2(db, rangeFromName(order).data(), 1, flags, data, putBound<false>, nullptr, nullptr,
                                   nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, rangeBelowName(order).data(), 1, flags, data, putBound<true>, nullptr, nullptr,
                                   nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, orderFromName(order).data(), 1, flags, data, putOrderBound<false>, nullptr,
                                   nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, orderBelowName(order).data(), 1, flags, data, putOrderBound<true>, nullptr,
                                   nullptr, nullptr) != SQLITE_OK) {
      return false;
    }
  }
  return true;
}

}  // namespace Db::Engine
