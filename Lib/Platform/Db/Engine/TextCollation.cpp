#include "Platform/Db/Engine/TextCollation.h"

#include "Platform/Text/Cp932.h"

#include <sqlite3.h>

#include <QChar>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <vector>

namespace Db::Engine {

namespace {

// The key a character is ordered by. A single byte b of the code page comes as b * 256, so that it orders against
// a double-byte code as its byte against the lead byte; a character the code page lacks, and then a byte that
// starts no UTF-8 character, come after every code.
constexpr quint32 LackedCharacter = 0x10000;
constexpr quint32 StrayByte = 0x120000;
constexpr quint32 BlankKey = quint32(u' ') << 8;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

quint32 keyOf(char32_t c, const std::array<quint16, 0x10000>& codes) {
  if (c < 0x10000) {
    const quint16 code = codes[c];
    if (code != Cp932::NoCode) return code < 0x100 ? quint32(code) << 8 : code;
  }
  return LackedCharacter + c;
}

// The key of the character at p, which moves past it.
quint32 nextKey(const unsigned char*& p, const unsigned char* end, bool caseless,
                const std::array<quint16, 0x10000>& codes) {
  const unsigned char lead = *p;
  if (lead < 0x80) {
    ++p;
    return keyOf(caseless ? QChar::toCaseFolded(char32_t(lead)) : lead, codes);
  }
  // Most characters after ASCII are three bytes long: kana and kanji.
  if (lead >= 0xE0 && lead < 0xF0 && end - p >= 3 && isContinuation(p[1]) && isContinuation(p[2])) {
    const char32_t c = char32_t(lead & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    p += 3;
    return keyOf(caseless ? QChar::toCaseFolded(c) : c, codes);
  }
  const int length = lead >= 0xC2 && lead < 0xE0   ? 2
                     : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4
                                                   : 0;
  if (length == 0 || end - p < length) {
    ++p;
    return StrayByte + lead;
  }
  char32_t c = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (!isContinuation(p[i])) {
      ++p;
      return StrayByte + lead;
    }
    c = c << 6 | (p[i] & 0x3F);
  }
  p += length;
  return keyOf(caseless ? QChar::toCaseFolded(c) : c, codes);
}

// A character's key in a sort key: a single byte of the code page is never the lead byte of a double-byte code,
// so the bytes of the codes order as their keys do and none begins another; a character the code page lacks, and
// then a stray byte, come as 0xFF, never a code's first byte, and the rest of the key in three bytes.
template <typename Put>
void putCharacter(quint32 key, Put put) {
  if (key >= LackedCharacter) {
    const quint32 rest = key - LackedCharacter;
    put(0xFF);
    put(rest >> 16);
    put((rest >> 8) & 0xFF);
    put(rest & 0xFF);
  } else {
    put(key >> 8);
    if ((key & 0xFF) != 0) put(key & 0xFF);
  }
}

// Blank-padded keys cannot be compared padded, so each byte comes as a 16-bit unit 4 * b, and a run of blanks
// before any other character as a unit that compares as a blank against that of any byte: the one below the
// blank's when the character after the run comes before a blank, then the run's length, longer later; the one
// above when it comes after, then the length, longer earlier. Trailing blanks are left out and the key ends in the
// blank's own unit, which stands for blanks without end.
constexpr quint16 BlanksBeforeLower = 4 * 0x20 - 1;
constexpr quint16 PaddedEnd = 4 * 0x20;
constexpr quint16 BlanksBeforeHigher = 4 * 0x20 + 1;

unsigned char* putUnit(unsigned char* out, quint32 unit) {
  out[0] = static_cast<unsigned char>(unit >> 8);
  out[1] = static_cast<unsigned char>(unit);
  return out + 2;
}

// The most bytes a text's sort key takes: a byte of the text gives at most four, a stray byte, and in units twice
// that; a run of blanks gives six for each blank at most.
qsizetype keyCapacity(qsizetype textBytes) { return 8 * textBytes + 2; }

// Writes the text's sort key at out, which holds keyCapacity bytes of it; gives the key's end.
unsigned char* writeSortKey(QByteArrayView text, TextOrder order, unsigned char* out) {
  static const std::array<quint16, 0x10000>& codes = Cp932::unitCodes();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = p + text.size();
  if (!order.blankPadded) {
    const auto put = [&out](quint32 b) { *out++ = static_cast<unsigned char>(b); };
    while (p < end) putCharacter(nextKey(p, end, order.caseless, codes), put);
    return out;
  }
  quint32 blanks = 0;
  while (p < end) {
    const quint32 k = nextKey(p, end, order.caseless, codes);
    if (k == BlankKey) {
      ++blanks;
      continue;
    }
    if (blanks > 0) {
      // The character's first byte, or 0xFF for one the code page lacks.
      const bool lower = (k >> 8) < 0x20;
      out = putUnit(out, lower ? BlanksBeforeLower : BlanksBeforeHigher);
      const quint32 count = lower ? blanks : ~blanks;
      out = putUnit(out, count >> 16);
      out = putUnit(out, count & 0xFFFF);
      blanks = 0;
    }
    putCharacter(k, [&out](quint32 b) { out = putUnit(out, 4 * b); });
  }
  return putUnit(out, PaddedEnd);
}

// The sort key function of an order on one connection. A query orders mostly by names that many rows share (a
// customer's, a product's), so the keys of the texts met last are kept, by a hash of the text, and given again.
class SortKeys {
 public:
  explicit SortKeys(TextOrder order) : m_order(order) {}

  void put(sqlite3_context* context, QByteArrayView text) {
    Kept& kept = m_kept[slotOf(text)];
    if (kept.held && QByteArrayView(kept.text.data(), qsizetype(kept.text.size())) == text) {
      sqlite3_result_blob64(context, kept.key.data(), kept.key.size(), SQLITE_TRANSIENT);
      return;
    }
    const qsizetype capacity = keyCapacity(text.size());
    if (capacity > Longest) {
      std::vector<unsigned char> key(static_cast<size_t>(capacity));
      const unsigned char* const end = writeSortKey(text, m_order, key.data());
      sqlite3_result_blob64(context, key.data(), sqlite3_uint64(end - key.data()), SQLITE_TRANSIENT);
      return;
    }
    kept.key.resize(size_t(capacity));
    const unsigned char* const end = writeSortKey(text, m_order, kept.key.data());
    kept.key.resize(size_t(end - kept.key.data()));
    kept.text.assign(text.begin(), text.end());
    kept.held = true;
    sqlite3_result_blob64(context, kept.key.data(), kept.key.size(), SQLITE_TRANSIENT);
  }

 private:
  // A text's place among the kept: by its length and its first and last eight bytes, which tell names apart at
  // little cost.
  static size_t slotOf(QByteArrayView text) {
    quint64 h = quint64(text.size());
    if (text.size() >= 8) {
      h ^= qFromUnaligned<quint64>(text.data()) * 0x9E3779B97F4A7C15ULL;
      h ^= qFromUnaligned<quint64>(text.data() + text.size() - 8) * 0xC2B2AE3D27D4EB4FULL;
    } else {
      for (const char c : text) h = h * 31 + static_cast<unsigned char>(c);
    }
    return size_t((h * 0x9E3779B97F4A7C15ULL) >> 58);
  }
  // Keys of longer texts are worked out each time, so that what is kept stays small.
  static constexpr qsizetype Longest = 1024;
  struct Kept {
    bool held = false;
    std::vector<char> text;
    std::vector<unsigned char> key;
  };
  TextOrder m_order;
  std::array<Kept, 64> m_kept;  // as many as slotOf gives
};

void putSortKey(sqlite3_context* context, int, sqlite3_value** args) {
  if (sqlite3_value_type(args[0]) != SQLITE_TEXT) {
    sqlite3_result_value(context, args[0]);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  static_cast<SortKeys*>(sqlite3_user_data(context))->put(context, QByteArrayView(text, sqlite3_value_bytes(args[0])));
}

// How many bytes the two texts begin with alike: eight at a time while they last, and the rest in one step of
// eight or four read back from their end (codes are short), where the first difference is the first of all.
qsizetype commonLength(const unsigned char* p, const unsigned char* q, qsizetype length) {
  const auto firstDifference = [](auto x, auto y, qsizetype at) { return at + std::countr_zero(x ^ y) / 8; };
  if (length >= 8) {
    qsizetype same = 0;
    for (; same + 8 <= length; same += 8) {
      const quint64 x = qFromLittleEndian<quint64>(p + same);
      const quint64 y = qFromLittleEndian<quint64>(q + same);
      if (x != y) return firstDifference(x, y, same);
    }
    if (same == length) return length;
    const quint64 x = qFromLittleEndian<quint64>(p + length - 8);
    const quint64 y = qFromLittleEndian<quint64>(q + length - 8);
    return x != y ? firstDifference(x, y, length - 8) : length;
  }
  if (length >= 4) {
    quint32 x = qFromLittleEndian<quint32>(p);
    quint32 y = qFromLittleEndian<quint32>(q);
    if (x != y) return firstDifference(x, y, 0);
    x = qFromLittleEndian<quint32>(p + length - 4);
    y = qFromLittleEndian<quint32>(q + length - 4);
    return x != y ? firstDifference(x, y, length - 4) : length;
  }
  qsizetype same = 0;
  while (same < length && p[same] == q[same]) ++same;
  return same;
}

// compareTexts past the bytes the texts begin with alike, where they part at a character after ASCII, one of them
// ends, or cases are folded: the keys are worked out from the character they part in.
[[gnu::noinline]] int compareParted(QByteArrayView a, QByteArrayView b, qsizetype same, TextOrder order) {
  const auto* p = reinterpret_cast<const unsigned char*>(a.data());
  const auto* q = reinterpret_cast<const unsigned char*>(b.data());
  const unsigned char* const pEnd = p + a.size();
  const unsigned char* const qEnd = q + b.size();
  while (same > 0 && ((same < a.size() && isContinuation(p[same])) || (same < b.size() && isContinuation(q[same])))) {
    --same;
  }
  p += same;
  q += same;
  static const std::array<quint16, 0x10000>& codes = Cp932::unitCodes();
  while (p < pEnd && q < qEnd) {
    const quint32 x = nextKey(p, pEnd, order.caseless, codes);
    const quint32 y = nextKey(q, qEnd, order.caseless, codes);
    if (x != y) return x < y ? -1 : 1;
  }
  if (p == pEnd && q == qEnd) return 0;
  const bool aLonger = p < pEnd;
  if (!order.blankPadded) return aLonger ? 1 : -1;
  const unsigned char*& rest = aLonger ? p : q;
  const unsigned char* const restEnd = aLonger ? pEnd : qEnd;
  while (rest < restEnd) {
    const quint32 k = nextKey(rest, restEnd, order.caseless, codes);
    if (k != BlankKey) return (k > BlankKey) == aLonger ? 1 : -1;
  }
  return 0;
}

// Texts mostly part after a common beginning, or not at all: that goes byte for byte.
int compareUtf8(QByteArrayView a, QByteArrayView b, TextOrder order) {
  const auto* p = reinterpret_cast<const unsigned char*>(a.data());
  const auto* q = reinterpret_cast<const unsigned char*>(b.data());
  const qsizetype same = commonLength(p, q, std::min(a.size(), b.size()));
  if (same == a.size() && same == b.size()) return 0;
  // The code page keeps ASCII as it is, before every other character: two ASCII characters part as their bytes.
  if (!order.caseless && same < a.size() && same < b.size() && p[same] < 0x80 && q[same] < 0x80) {
    return p[same] < q[same] ? -1 : 1;
  }
  return compareParted(a, b, same, order);
}

// The collation, which SQLite calls at each comparison of a lookup: compareUtf8 is worked into it.
int compareCollated(void* order, int aLength, const void* a, int bLength, const void* b) {
  return compareUtf8(QByteArrayView(static_cast<const char*>(a), aLength),
                     QByteArrayView(static_cast<const char*>(b), bLength), *static_cast<const TextOrder*>(order));
}

constexpr TextOrder Orders[] = {{false, false}, {false, true}, {true, false}, {true, true}};

}  // namespace

TextOrder textOrder(Dialect dialect, bool caseless) { return {dialect == Dialect::SqlServer, caseless}; }

QLatin1StringView collationName(TextOrder order) {
  if (order.blankPadded) {
    return order.caseless ? QLatin1StringView("romo_cp932_padded_ci") : QLatin1StringView("romo_cp932_padded");
  }
  return order.caseless ? QLatin1StringView("romo_cp932_ci") : QLatin1StringView("romo_cp932");
}

int compareTexts(QByteArrayView a, QByteArrayView b, TextOrder order) { return compareUtf8(a, b, order); }

QByteArray sortKey(QByteArrayView text, TextOrder order) {
  QByteArray key(keyCapacity(text.size()), Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(key.data());
  key.truncate(writeSortKey(text, order, out) - out);
  return key;
}

QLatin1StringView sortKeyName(TextOrder order) {
  if (order.blankPadded) {
    return order.caseless ? QLatin1StringView("romo_cp932_padded_ci_key") : QLatin1StringView("romo_cp932_padded_key");
  }
  return order.caseless ? QLatin1StringView("romo_cp932_ci_key") : QLatin1StringView("romo_cp932_key");
}

bool registerCollations(sqlite3* db) {
  for (const TextOrder& order : Orders) {
    // The names are literals, ended by their NUL.
    auto* data = const_cast<TextOrder*>(&order);
    if (sqlite3_create_collation_v2(db, collationName(order).data(), SQLITE_UTF8, data, compareCollated, nullptr) !=
        SQLITE_OK) {
      return false;
    }
    // The connection owns the function's kept keys, and frees them with it (or at once, when it refuses it).
    if (sqlite3_create_function_v2(
            db, sortKeyName(order).data(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
            std::make_unique<SortKeys>(order).release(), putSortKey, nullptr, nullptr,
            [](void* keys) { delete static_cast<SortKeys*>(keys); }) != SQLITE_OK) {
      return false;
    }
  }
  return true;
}

}  // namespace Db::Engine
