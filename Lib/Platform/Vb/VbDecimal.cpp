#include "Platform/Vb/VbDecimal.h"

#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbNumberText.h"
#include "Platform/Vb/VbVariant.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Vb {

namespace {

__extension__ typedef unsigned __int128 u128;

// Every mantissa stays below two to the 96th, the 96 bits Decimal stores.
constexpr u128 MantissaLimit = static_cast<u128>(1) << 96;

// Ten to the 0th up to the 19th, the largest that fits 64 bits, so wider powers are applied in
// steps of 19.
constexpr std::array<quint64, 20> Pow10 = {1ull,
                                           10ull,
                                           100ull,
                                           1000ull,
                                           10000ull,
                                           100000ull,
                                           1000000ull,
                                           10000000ull,
                                           100000000ull,
                                           1000000000ull,
                                           10000000000ull,
                                           100000000000ull,
                                           1000000000000ull,
                                           10000000000000ull,
                                           100000000000000ull,
                                           1000000000000000ull,
                                           10000000000000000ull,
                                           100000000000000000ull,
                                           1000000000000000000ull,
                                           10000000000000000000ull};

// A 256-bit unsigned integer: room for a 96-bit mantissa times another, or times ten to the 28th.
struct U256 {
  // Limbs from least significant: w[0] holds the lowest 64 bits.
  std::array<quint64, 4> w{};

  static U256 from(u128 v) {
    U256 r;
    r.w[0] = static_cast<quint64>(v);
    r.w[1] = static_cast<quint64>(v >> 64);
    return r;
  }
  bool isZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
  // Below two to the 96th: nothing in the top two limbs and under 32 bits in w[1].
  bool fitsMantissa() const { return w[3] == 0 && w[2] == 0 && w[1] < (1ull << 32); }
  u128 low128() const { return (static_cast<u128>(w[1]) << 64) | w[0]; }

  void mulSmall(quint64 m) {
    u128 carry = 0;
    for (auto& limb : w) {
      // A carry out of the top limb is dropped.
      const u128 t = static_cast<u128>(limb) * m + carry;
      limb = static_cast<quint64>(t);
      carry = t >> 64;
    }
  }
  quint64 divSmall(quint64 d) {
    u128 rem = 0;
    for (int i = 3; i >= 0; --i) {
      const u128 cur = (rem << 64) | w[static_cast<size_t>(i)];
      w[static_cast<size_t>(i)] = static_cast<quint64>(cur / d);
      rem = cur % d;
    }
    return static_cast<quint64>(rem);
  }
  void addSmall(quint64 a) {
    for (auto& limb : w) {
      const quint64 before = limb;
      limb += a;
      if (limb >= before) return;
      a = 1;
    }
  }
  friend U256 operator+(const U256& a, const U256& b) {
    U256 r;
    u128 carry = 0;
    for (size_t i = 0; i < 4; ++i) {
      const u128 t = static_cast<u128>(a.w[i]) + b.w[i] + carry;
      r.w[i] = static_cast<quint64>(t);
      carry = t >> 64;
    }
    return r;
  }
  // a - b for a >= b.
  friend U256 operator-(const U256& a, const U256& b) {
    U256 r;
    quint64 borrow = 0;
    for (size_t i = 0; i < 4; ++i) {
      const quint64 t = a.w[i] - b.w[i];
      // A limb borrows out when b's limb is larger, or when the incoming borrow wraps a zero
      // difference.
      const quint64 borrowOut = (a.w[i] < b.w[i]) || (t < borrow) ? 1 : 0;
      r.w[i] = t - borrow;
      borrow = borrowOut;
    }
    return r;
  }
  friend std::strong_ordering operator<=>(const U256& a, const U256& b) {
    for (int i = 3; i >= 0; --i) {
      const auto k = static_cast<size_t>(i);
      if (a.w[k] != b.w[k]) return a.w[k] <=> b.w[k];
    }
    return std::strong_ordering::equal;
  }

  static U256 product(u128 a, u128 b) {
    const std::array<quint64, 2> x = {static_cast<quint64>(a), static_cast<quint64>(a >> 64)};
    const std::array<quint64, 2> y = {static_cast<quint64>(b), static_cast<quint64>(b >> 64)};
    U256 r;
    for (size_t i = 0; i < 2; ++i) {
      u128 carry = 0;
      for (size_t j = 0; j < 2; ++j) {
        const u128 t = static_cast<u128>(x[i]) * y[j] + r.w[i + j] + carry;
        r.w[i + j] = static_cast<quint64>(t);
        carry = t >> 64;
      }
      r.w[i + 2] = static_cast<quint64>(carry);
    }
    return r;
  }
};

void scaleUp(U256& v, int k) {
  while (k > 0) {
    // Ten to the k, at most 19 powers at a time.
    const int step = std::min(k, 19);
    v.mulSmall(Pow10[static_cast<size_t>(step)]);
    k -= step;
  }
}

enum class Rounding { HalfEven, HalfAway, Truncate };

// v / 10^k, rounded; only the first dropped digit and whether any later one is non-zero decide.
U256 divideRounded(U256 v, int k, Rounding mode) {
  if (k <= 0) return v;
  bool sticky = false;
  // All but the last dropped digit are divided out first, noting any non-zero one; the last is
  // then taken alone. For 12345 and k 2 the first step leaves 1234, remainder 5, the second 123
  // with last digit 4, so 123; for 125 and k 1 a last 5 with nothing after and an even 12 stays
  // 12.
  for (int remaining = k - 1; remaining > 0;) {
    const int step = std::min(remaining, 19);
    sticky |= v.divSmall(Pow10[static_cast<size_t>(step)]) != 0;
    remaining -= step;
  }
  const quint64 last = v.divSmall(10);
  bool up = false;
  switch (mode) {
    case Rounding::HalfEven:
      up = last > 5 || (last == 5 && (sticky || (v.w[0] & 1) != 0));
      break;
    case Rounding::HalfAway:
      up = last >= 5;
      break;
    case Rounding::Truncate:
      break;
  }
  if (up) v.addSmall(1);
  return v;
}

// Whether any of the lowest k decimal digits is non-zero.
bool hasRemainder(U256 v, int k) {
  for (int remaining = k; remaining > 0;) {
    const int step = std::min(remaining, 19);
    if (v.divSmall(Pow10[static_cast<size_t>(step)]) != 0) return true;
    remaining -= step;
  }
  return false;
}

}  // namespace

// Helpers that read and build Decimal's fields directly, shared by the operators below.
struct DecimalAccess {
  static u128 mantissa(const Decimal& d) { return (static_cast<u128>(d.m_high) << 64) | d.m_low; }

  static Decimal make(u128 mantissa, int scale, bool negative) {
    Decimal d;
    d.m_low = static_cast<quint64>(mantissa);
    d.m_high = static_cast<quint32>(mantissa >> 64);
    d.m_scale = scale;
    // Zero is never negative, so -0 compares equal to 0 and prints without a sign.
    d.m_negative = negative && mantissa != 0;
    return d;
  }

  // Fits a wide result into 96 bits and at most 28 places, dropping places with rounding half to even.
  static Decimal reduce(const U256& mantissa, int scale, bool negative) {
    // Starts by dropping only the places beyond MaxScale and drops one more each pass until the
    // rounded mantissa fits 96 bits; needing more places than the scale has means the whole part
    // is too large. A scale two past MaxScale starts at k 2.
    int k = std::max(0, scale - Decimal::MaxScale);
    for (;; ++k) {
      if (k > scale) throw VbError(ErrOverflow);
      const U256 r = divideRounded(mantissa, k, Rounding::HalfEven);
      if (r.fitsMantissa()) return make(r.low128(), scale - k, negative);
    }
  }

  static Decimal fromParsed(const NumberText::Parsed& p) {
    if (p.isInteger) return Decimal(p.integerValue);
    if (p.digits.isEmpty()) return {};
    // Digits beyond what any Decimal holds only decide rounding; fifty keep that exact enough.
    const QByteArray digits = p.digits.left(50);
    int exponent = p.exponent + static_cast<int>(p.digits.size() - digits.size());
    // Digits plus exponent is how many come before the point; more than 29 exceed any 96-bit
    // mantissa.
    if (digits.size() + exponent > 29) throw VbError(ErrOverflow);
    U256 m;
    for (const char c : digits) {
      m.mulSmall(10);
      m.addSmall(static_cast<quint64>(c - '0'));
    }
    // A non-negative exponent multiplies up to a whole number at scale 0; otherwise its negation
    // is the scale, so digits 125 with exponent -2 give mantissa 125 at scale 2, 1.25.
    if (exponent >= 0) {
      scaleUp(m, exponent);
      exponent = 0;
    }
    return reduce(m, -exponent, p.negative);
  }

  static Decimal rounded(const Decimal& d, int decimals, Rounding mode) {
    if (decimals < 0) throw VbError(ErrInvalidCall);
    // Values with no more places than asked come back unchanged, so round(4) of 1.5 keeps scale 1.
    if (decimals >= d.m_scale) return d;
    const U256 r = divideRounded(U256::from(mantissa(d)), d.m_scale - decimals, mode);
    return reduce(r, decimals, d.m_negative);
  }
};

Decimal Decimal::fromInteger(qint64 value) {
  const bool negative = value < 0;
  const quint64 magnitude = negative ? 0ull - static_cast<quint64>(value) : static_cast<quint64>(value);
  return DecimalAccess::make(magnitude, 0, negative);
}

Decimal Decimal::fromDouble(double value) {
  if (!std::isfinite(value)) throw VbError(ErrOverflow);
  return DecimalAccess::fromParsed(NumberText::fromDouble(value));
}

std::optional<Decimal> Decimal::fromString(const QString& text) {
  const auto parsed = NumberText::parseNumeric(text);
  if (!parsed) return std::nullopt;
  try {
    return DecimalAccess::fromParsed(*parsed);
  } catch (const VbError&) {
    return std::nullopt;
  }
}

Decimal Decimal::fromVariant(const QVariant& value) {
  if (isEmpty(value)) return {};
  if (isNull(value)) throw VbError(ErrInvalidUseOfNull);
  if (value.metaType() == QMetaType::fromType<Decimal>()) return value.value<Decimal>();
  if (value.metaType() == QMetaType::fromType<Currency>()) {
    // The raw count is ten-thousandths, so it becomes the mantissa at scale 4 with no rounding.
    const qint64 raw = value.value<Currency>().raw();
    const quint64 magnitude = raw < 0 ? 0ull - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    return DecimalAccess::make(magnitude, 4, raw < 0);
  }
  switch (value.typeId()) {
    case QMetaType::Bool:
      return Decimal(value.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
      return Decimal(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
      // Unsigned 64-bit values go in as their magnitude, without passing through a signed integer.
      return DecimalAccess::make(value.toULongLong(), 0, false);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
      const auto parsed = NumberText::parseNumeric(value.toString());
      if (!parsed) throw VbError(ErrTypeMismatch);
      return DecimalAccess::fromParsed(*parsed);
    }
    default:
      // Other types, doubles among them, go through cDbl and so through fromDouble's decimal form.
      return fromDouble(cDbl(value));
  }
}

double Decimal::toDouble() const {
  const QByteArray text = toString().toLatin1();
  double value = 0.0;
  std::from_chars(text.constData(), text.constData() + text.size(), value);
  return value;
}

QString Decimal::toString() const {
  u128 m = DecimalAccess::mantissa(*this);
  // The digits are written from the right: at most 29 of them and the zeros before the point, the point and
  // the sign.
  char text[2 * MaxScale + 8];
  char* const end = text + sizeof text;
  char* first = end;
  do {
    *--first = static_cast<char>('0' + static_cast<int>(m % 10));
    m /= 10;
  } while (m != 0);
  while (end - first <= m_scale) *--first = '0';
  char* last = end;
  if (m_scale > 0) {
    char* const point = end - m_scale;
    // The whole digits move one left to open the point's slot, 0005 becoming 0.005; trailing zeros
    // then go, and a bare point too, so 1.50 prints 1.5 and 2.00 prints 2.
    std::move(first, point, first - 1);
    --first;
    *(point - 1) = '.';
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
  }
  if (isNegative()) *--first = '-';
  return QString::fromLatin1(first, last - first);
}

Decimal Decimal::operator-() const {
  return DecimalAccess::make(DecimalAccess::mantissa(*this), m_scale, !m_negative);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  const int scale = std::max(a.m_scale, b.m_scale);
  // Scales at most nine apart, as sums of amounts are: both mantissas at the common scale fit 128 bits, and a
  // result that still fits 96 bits is exact, with nothing to round.
  if (scale - std::min(a.m_scale, b.m_scale) <= 9) {
    const u128 x = DecimalAccess::mantissa(a) * Pow10[static_cast<size_t>(scale - a.m_scale)];
    const u128 y = DecimalAccess::mantissa(b) * Pow10[static_cast<size_t>(scale - b.m_scale)];
    // Like signs keep a's; unlike signs take the larger magnitude's. For 1.5 plus -2.25, x is 150
    // and y 225, so the result is 75 at scale 2 with b's sign, -0.75.
    const bool negative = a.isNegative() == b.isNegative() || x >= y ? a.isNegative() : b.isNegative();
    const u128 result = a.isNegative() == b.isNegative() ? x + y : x >= y ? x - y : y - x;
    // A sum of 96 bits or more falls through to the wide path, where reduce drops places to fit.
    if (result < MantissaLimit) return DecimalAccess::make(result, scale, negative);
  }
  U256 x = U256::from(DecimalAccess::mantissa(a));
  U256 y = U256::from(DecimalAccess::mantissa(b));
  scaleUp(x, scale - a.m_scale);
  scaleUp(y, scale - b.m_scale);
  if (a.isNegative() == b.isNegative()) return DecimalAccess::reduce(x + y, scale, a.isNegative());
  if (x >= y) return DecimalAccess::reduce(x - y, scale, a.isNegative());
  return DecimalAccess::reduce(y - x, scale, b.isNegative());
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  const U256 product = U256::product(DecimalAccess::mantissa(a), DecimalAccess::mantissa(b));
  // Scales add: 1.5 times 1.5 is 15 times 15, 225 at scale 2, 2.25; reduce rounds any excess
  // places away.
  return DecimalAccess::reduce(product, a.m_scale + b.m_scale, a.isNegative() != b.isNegative());
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  const u128 divisor = DecimalAccess::mantissa(b);
  if (divisor == 0) throw VbError(ErrDivisionByZero);
  const bool negative = a.isNegative() != b.isNegative();
  const u128 dividend = DecimalAccess::mantissa(a);
  u128 quotient = dividend / divisor;
  u128 remainder = dividend % divisor;
  // The integer quotient first; scale is a's places minus b's.
  int scale = a.m_scale - b.m_scale;
  // Long division, one digit at a time, as far as the 96 bits and 28 places allow.
  while (scale < 0) {
    const u128 r10 = remainder * 10;
    quotient = quotient * 10 + r10 / divisor;
    remainder = r10 % divisor;
    ++scale;
    if (quotient >= MantissaLimit) throw VbError(ErrOverflow);
  }
  // Digits continue while a remainder is left and places remain, stopping before the quotient
  // would reach two to the 96th.
  while (remainder != 0 && scale < Decimal::MaxScale) {
    const u128 r10 = remainder * 10;
    const u128 next = quotient * 10 + r10 / divisor;
    if (next >= MantissaLimit) break;
    quotient = next;
    remainder = r10 % divisor;
    ++scale;
  }
  const u128 twice = remainder * 2;
  // The remainder against half the divisor rounds half to even.
  if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) ++quotient;
  if (quotient >= MantissaLimit) {
    if (scale == 0) throw VbError(ErrOverflow);
    // Rounding up can just reach two to the 96th; then one place is dropped, halves rounded up.
    quotient = (quotient + 5) / 10;
    --scale;
  }
  return DecimalAccess::make(quotient, scale, negative);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  // Unlike signs order by sign alone; zero is never negative, so this holds for it too.
  if (a.isNegative() != b.isNegative()) {
    return a.isNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  const int scale = std::max(a.m_scale, b.m_scale);
  U256 x = U256::from(DecimalAccess::mantissa(a));
  U256 y = U256::from(DecimalAccess::mantissa(b));
  scaleUp(x, scale - a.m_scale);
  scaleUp(y, scale - b.m_scale);
  // For two negatives the larger magnitude is the smaller value.
  return a.isNegative() ? y <=> x : x <=> y;
}

Decimal Decimal::fix() const { return DecimalAccess::rounded(*this, 0, Rounding::Truncate); }

Decimal Decimal::floor() const {
  const Decimal whole = fix();
  // A negative value with any non-zero dropped digit goes one lower: -1.5 fixes to -1 and floors
  // to -2.
  if (isNegative() && hasRemainder(U256::from(DecimalAccess::mantissa(*this)), m_scale)) return whole - 1;
  return whole;
}

Decimal Decimal::round(int decimals) const { return DecimalAccess::rounded(*this, decimals, Rounding::HalfEven); }

Decimal Decimal::roundHalfAway(int decimals) const {
  return DecimalAccess::rounded(*this, decimals, Rounding::HalfAway);
}

}  // namespace Vb
