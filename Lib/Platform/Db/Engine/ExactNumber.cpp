#include "Platform/Db/Engine/ExactNumber.h"

#include "Platform/Db/Engine/StoredValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Db::Engine {

__extension__ typedef unsigned __int128 UInt128;

namespace {

constexpr int kMaxPower = 38;

struct PowersOfTen {
  Int128 value[kMaxPower + 1];
  constexpr PowersOfTen() : value() {
    value[0] = 1;
    for (int i = 1; i <= kMaxPower; ++i) value[i] = value[i - 1] * 10;
  }
};
constexpr PowersOfTen kPowers;

// The powers of ten a double holds exactly.
constexpr double kDoublePowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxDoublePower = 22;
// Below 2^53 an integer and its quotient by an exact power of ten are each rounded once, correctly.
constexpr Int128 kDoubleMantissa = Int128(1) << 53;
// A decimal of up to 15 significant digits reads back from the double nearest it.
constexpr Int128 kFifteenDigits = 1000000000000000;

Int128 magnitude(Int128 v) { return v < 0 ? -v : v; }

std::string digitsOf(Int128 v) {
  UInt128 m = v < 0 ? UInt128(0) - UInt128(v) : UInt128(v);
  if (m == 0) return "0";
  char buffer[48];
  int at = int(sizeof buffer);
  while (m > 0) {
    buffer[--at] = char('0' + int(m % 10));
    m /= 10;
  }
  return std::string(buffer + at, sizeof buffer - size_t(at));
}

int digitCount(Int128 m) {
  m = magnitude(m);
  int n = 1;
  while (n <= kMaxPower && m >= kPowers.value[n]) ++n;
  return n;
}

// m × 10^power into out; false when it overflows.
bool scaledUp(Int128 m, int power, Int128& out) {
  if (power < 0 || power > kMaxPower) return false;
  return !__builtin_mul_overflow(m, kPowers.value[power], &out);
}

// m / 10^power rounded half away from zero.
Int128 roundedDown(Int128 m, int power) {
  const Int128 divisor = kPowers.value[power];
  Int128 q = m / divisor;
  const Int128 rest = magnitude(m % divisor);
  if (2 * rest >= divisor) q += m < 0 ? -1 : 1;
  return q;
}

// The double a decimal text reads as, correctly rounded whatever the locale.
double readDouble(const std::string& text) {
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

// The powers of ten a long double of 64 bits of mantissa holds exactly: 5^27 < 2^63.
static_assert(std::numeric_limits<long double>::digits >= 64);
constexpr int kMaxLongDoublePower = 27;
struct LongDoublePowersOfTen {
  long double value[kMaxLongDoublePower + 1];
  constexpr LongDoublePowersOfTen() : value() {
    value[0] = 1;
    for (int i = 1; i <= kMaxLongDoublePower; ++i) value[i] = value[i - 1] * 10;
  }
};
constexpr LongDoublePowersOfTen kLongDoublePowers;
// The conversion of m and each of up to three divisions by a power are off by at most 2^-64 of the value, the
// widening by this slack by as much again: the slack holds all five.
constexpr long double kSlack = 1.0L / (1ULL << 61);

// The double nearest m × 10^-scale (scale not negative).
double nearestDouble(Int128 m, int scale) {
  if (magnitude(m) <= kDoubleMantissa && scale <= kMaxDoublePower) return double(m) / kDoublePowers[scale];
  // Worked out in a long double, the value is known within the slack: where all of that rounds to one double, that
  // one is the nearest; near the midpoint of two, its digits decide.
  if (scale <= 3 * kMaxLongDoublePower) {
    auto x = static_cast<long double>(m);
    int left = scale;
    for (; left > kMaxLongDoublePower; left -= kMaxLongDoublePower) x /= kLongDoublePowers.value[kMaxLongDoublePower];
    x /= kLongDoublePowers.value[left];
    const auto low = static_cast<double>(x * (1 - kSlack));
    if (low == static_cast<double>(x * (1 + kSlack))) return low;
  }
  std::string text = m < 0 ? "-" : "";
  text += digitsOf(m);
  text += 'e';
  text += std::to_string(-scale);
  return readDouble(text);
}

constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 × 2^52

// x is m × 10^-scale for the smallest scale with |m| < 10^15: the shortest decimal form of a double with up to 15
// significant digits.
bool fastForm(double x, Int128& m, int& scale) {
  for (int s = 0; s <= kMaxDoublePower; ++s) {
    const double up = x * kDoublePowers[s];
    if (!(std::fabs(up) < 1e15)) return false;
    // Rounded to a whole number by the addition's own rounding (below 2^51 the sum keeps no fraction); a tie rounds
    // to even, which is never x's number at this scale anyway.
    const double whole = (up + kRoundingShift) - kRoundingShift;
    const auto r = static_cast<long long>(whole);
    if (whole / kDoublePowers[s] == x) {
      m = r;
      scale = s;
      return true;
    }
  }
  return false;
}

}  // namespace

ResultRule ResultRule::fromCode(int code) {
  if (code >= 0) return {Kind::Decimal, code};
  if (code == -2) return {Kind::Int, 0};
  if (code == -3) return {Kind::BigInt, 0};
  return {};
}

int ResultRule::code() const {
  switch (kind) {
    case Kind::Decimal:
      return scale;
    case Kind::Int:
      return -2;
    case Kind::BigInt:
      return -3;
    case Kind::Number:
      break;
  }
  return -1;
}

// What the operations share: building a value, the fast forms, the rules.
struct ExactArithmetic {
  // m × 10^-scale, without trailing zeros after the point.
  static ExactNumber make(Int128 m, int scale, bool cutShort = false) {
    if (!cutShort) {
      while (scale > 0 && m % 10 == 0) {
        m /= 10;
        --scale;
      }
    }
    ExactNumber n;
    n.m_mantissa = m;
    n.m_scale = scale;
    n.m_cutShort = cutShort;
    return n;
  }

  static bool fast(const ExactNumber& n) { return n.m_fast && !n.m_cutShort; }

  static std::optional<ExactNumber> fastResult(Operation op, const ExactNumber& a, const ExactNumber& b,
                                               ResultRule rule, bool digitsNeeded, bool& zeroDivisor) {
    const Int128 ma = a.m_mantissa;
    const Int128 mb = b.m_mantissa;
    const int ka = a.m_scale;
    const int kb = b.m_scale;
    switch (op) {
      case Operation::Add:
      case Operation::Subtract:
      case Operation::Remainder: {
        const int k = std::max(ka, kb);
        Int128 x = 0;
        Int128 y = 0;
        if (!scaledUp(ma, k - ka, x) || !scaledUp(mb, k - kb, y)) return std::nullopt;
        Int128 r = 0;
        if (op == Operation::Remainder) {
          if (y == 0) {
            zeroDivisor = true;
            return std::nullopt;
          }
          return make(x % y, k);
        }
        if (op == Operation::Subtract ? __builtin_sub_overflow(x, y, &r) : __builtin_add_overflow(x, y, &r)) {
          return std::nullopt;
        }
        return make(r, k);
      }
      case Operation::Multiply: {
        Int128 r = 0;
        if (ka + kb > kMaxPower || __builtin_mul_overflow(ma, mb, &r)) return std::nullopt;
        return make(r, ka + kb);
      }
      case Operation::Divide:
        break;
    }
    if (mb == 0) {
      zeroDivisor = true;
      return std::nullopt;
    }
    if (rule.kind == ResultRule::Kind::Decimal) {
      // Cut at the scale: ma × 10^(scale + kb - ka) / mb.
      const int e = rule.scale + kb - ka;
      Int128 n = ma;
      Int128 d = mb;
      if (e >= 0 ? !scaledUp(ma, e, n) : !scaledUp(mb, -e, d)) return std::nullopt;
      return make(n / d, rule.scale);
    }
    // As many digits of the quotient as 128 bits give (at least 17 for a divisor of up to 19), and whether any are
    // left.
    if (digitCount(mb) > 19) return std::nullopt;
    const int e = 37 - digitCount(ma);
    Int128 n = 0;
    if (!scaledUp(magnitude(ma), e, n)) return std::nullopt;
    Int128 q = n / magnitude(mb);
    const bool rest = n % magnitude(mb) != 0;
    int k = ka - kb + e;
    if (rest && digitsNeeded) return std::nullopt;
    if (k < 0) {
      if (rest || !scaledUp(q, -k, q)) return std::nullopt;
      k = 0;
    }
    if ((ma < 0) != (mb < 0)) q = -q;
    // Cut short, the quotient lies between q and the next number of its last digit: where these two read as
    // different doubles, the one nearest it is not known from these digits, and the slow way works it out.
    if (rest && nearestDouble(q, k) != nearestDouble(q < 0 ? q - 1 : q + 1, k)) return std::nullopt;
    return make(q, k, rest);
  }

  static std::optional<Decimal> slowResult(Operation op, const Decimal& x, const Decimal& y, ResultRule rule) {
    switch (op) {
      case Operation::Add:
        return x + y;
      case Operation::Subtract:
        return x - y;
      case Operation::Multiply:
        return x * y;
      case Operation::Divide: {
        const std::optional<Decimal> q = Decimal::divided(x, y);
        if (q && rule.kind == ResultRule::Kind::Decimal) return q->truncated(rule.scale);
        return q;
      }
      case Operation::Remainder:
        break;
    }
    const std::optional<Decimal> q = Decimal::divided(x, y);
    if (!q) return std::nullopt;
    return x - q->truncated(0) * y;
  }

  // A result rounded to a SQL Server decimal's scale.
  static ExactNumber roundedTo(const ExactNumber& v, int scale) {
    if (v.m_fast && v.m_scale - scale <= kMaxPower) {
      if (v.m_scale <= scale) return v;
      return make(roundedDown(v.m_mantissa, v.m_scale - scale), scale);
    }
    return ExactNumber::fromDecimal(v.toDecimal().rounded(scale));
  }

  static ExactOutcome held(ExactNumber v, ResultRule rule) {
    ExactOutcome out;
    out.value = std::move(v);
    switch (rule.kind) {
      case ResultRule::Kind::Int:
      case ResultRule::Kind::BigInt: {
        const std::optional<std::int64_t> i = out.value.toInteger();
        const bool inInt = i && *i >= std::numeric_limits<std::int32_t>::min() &&
                           *i <= std::numeric_limits<std::int32_t>::max();
        if (!i || (rule.kind == ResultRule::Kind::Int && !inInt)) out.kind = ExactOutcome::Kind::Overflow;
        break;
      }
      case ResultRule::Kind::Decimal:
        if (out.value.wholeDigits() > rule.precision - rule.scale) out.kind = ExactOutcome::Kind::Overflow;
        break;
      case ResultRule::Kind::Number:
        // 128 bits hold no more than 39 whole digits.
        if (!out.value.m_fast && out.value.wholeDigits() > kOracleWholeDigits) out.kind = ExactOutcome::Kind::Overflow;
        break;
    }
    return out;
  }

  static ExactOutcome integerOperation(Operation op, std::int64_t x, std::int64_t y, ResultRule rule) {
    ExactOutcome out;
    std::int64_t r = 0;
    bool overflow = false;
    switch (op) {
      case Operation::Add:
        overflow = __builtin_add_overflow(x, y, &r);
        break;
      case Operation::Subtract:
        overflow = __builtin_sub_overflow(x, y, &r);
        break;
      case Operation::Multiply:
        overflow = __builtin_mul_overflow(x, y, &r);
        break;
      case Operation::Divide:
      case Operation::Remainder:
        if (y == 0) {
          out.kind = ExactOutcome::Kind::ZeroDivisor;
          return out;
        }
        overflow = op == Operation::Divide && x == std::numeric_limits<std::int64_t>::min() && y == -1;
        r = op == Operation::Divide ? (overflow ? 0 : x / y) : (y == -1 ? 0 : x % y);
        break;
    }
    if (overflow) {
      out.kind = ExactOutcome::Kind::Overflow;
      return out;
    }
    return held(ExactNumber::fromInteger(r), rule);
  }

  static ExactOutcome operate(Operation op, const ExactNumber& a, const ExactNumber& b, ResultRule rule,
                              bool digitsNeeded) {
    const bool whole = rule.kind == ResultRule::Kind::Int || rule.kind == ResultRule::Kind::BigInt;
    if (whole) {
      const std::optional<std::int64_t> x = a.toInteger();
      const std::optional<std::int64_t> y = b.toInteger();
      if (x && y) return integerOperation(op, *x, *y, rule);
      // A whole type holding a fraction (a text SQL Server read): worked out as a decimal of scale 0.
      ExactOutcome out = operate(op, a, b, {ResultRule::Kind::Decimal, 0}, digitsNeeded);
      if (out.kind != ExactOutcome::Kind::Value) return out;
      return held(std::move(out.value), rule);
    }
    ExactOutcome out;
    bool zeroDivisor = false;
    std::optional<ExactNumber> result;
    if (fast(a) && fast(b)) result = fastResult(op, a, b, rule, digitsNeeded, zeroDivisor);
    if (!result && !zeroDivisor) {
      const Decimal y = b.toDecimal();
      zeroDivisor = (op == Operation::Divide || op == Operation::Remainder) && y.isZero();
      if (!zeroDivisor) result = ExactNumber::fromDecimal(*slowResult(op, a.toDecimal(), y, rule));
    }
    if (zeroDivisor) {
      out.kind = ExactOutcome::Kind::ZeroDivisor;
      return out;
    }
    if (rule.kind == ResultRule::Kind::Decimal && op != Operation::Divide) {
      result = roundedTo(*result, rule.scale);
    }
    return held(std::move(*result), rule);
  }
};

std::optional<ExactNumber> ExactNumber::of(const StoredInput& value) {
  switch (value.storage()) {
    case StoredInput::Storage::Integer:
      return fromInteger(value.integerValue());
    case StoredInput::Storage::Real: {
      const double x = value.realValue();
      if (!std::isfinite(x)) return std::nullopt;
      Int128 m = 0;
      int scale = 0;
      if (fastForm(x, m, scale)) return ExactArithmetic::make(m, scale);
      return fromDecimal(*Decimal::fromDouble(x));
    }
    case StoredInput::Storage::Null:
      return std::nullopt;
    case StoredInput::Storage::Text:
    case StoredInput::Storage::Exact:
      break;
  }
  const std::optional<Decimal> d = Decimal::parse(value.utf8());
  if (!d) return std::nullopt;
  return fromDecimal(*d);
}

ExactNumber ExactNumber::fromDecimal(const Decimal& value) {
  // Up to 36 digits in 128 bits, as the fast operations take them.
  const int count = int(value.digits.size());
  const int lowPower = value.exponent - count;
  if (count <= 36 && lowPower >= -kMaxPower && lowPower <= 36 - count) {
    Int128 m = 0;
    for (const char c : value.digits) m = m * 10 + (c - '0');
    if (lowPower > 0) m *= kPowers.value[lowPower];
    return ExactArithmetic::make(value.negative ? -m : m, lowPower < 0 ? -lowPower : 0);
  }
  ExactNumber n;
  n.m_fast = false;
  n.m_decimal = value;
  return n;
}

ExactNumber ExactNumber::fromInteger(std::int64_t value) { return ExactArithmetic::make(value, 0); }

std::optional<std::int64_t> ExactNumber::toInteger() const {
  if (!m_fast) return m_decimal.toInteger();
  if (m_scale != 0 || m_cutShort || m_mantissa < std::numeric_limits<std::int64_t>::min() ||
      m_mantissa > std::numeric_limits<std::int64_t>::max()) {
    return std::nullopt;
  }
  return std::int64_t(m_mantissa);
}

double ExactNumber::toDouble() const { return m_fast ? nearestDouble(m_mantissa, m_scale) : m_decimal.toDouble(); }

Decimal ExactNumber::toDecimal() const {
  if (!m_fast) return m_decimal;
  Decimal d;
  if (m_mantissa == 0) return d;
  d.negative = m_mantissa < 0;
  d.digits = digitsOf(m_mantissa);
  d.exponent = int(d.digits.size()) - m_scale;
  while (d.digits.back() == '0') d.digits.pop_back();
  return d;
}

bool ExactNumber::heldExactly() const {
  if (m_cutShort) return false;
  if (toInteger()) return true;
  if (m_fast && magnitude(m_mantissa) < kFifteenDigits && m_scale <= kMaxDoublePower) return true;
  return Decimal::fromDouble(toDouble()) == toDecimal();
}

ExactNumber ExactNumber::rounded(int scale) const {
  if (m_fast && !m_cutShort && scale >= 0) return ExactArithmetic::roundedTo(*this, scale);
  // The digits dropped, counted in 64 bits: any int is a scale.
  const std::int64_t dropped = std::int64_t(m_scale) - scale;
  if (m_fast && !m_cutShort && dropped <= kMaxPower) {
    Int128 whole = 0;
    if (scaledUp(roundedDown(m_mantissa, int(dropped)), -scale, whole)) return ExactArithmetic::make(whole, 0);
  }
  return fromDecimal(toDecimal().rounded(scale));
}

bool ExactNumber::isZero() const { return m_fast ? m_mantissa == 0 && !m_cutShort : m_decimal.isZero(); }

bool ExactNumber::isNegative() const { return m_fast ? m_mantissa < 0 : m_decimal.negative; }

int ExactNumber::wholeDigits() const {
  if (!m_fast) return m_decimal.wholeDigits();
  if (m_mantissa == 0) return 0;
  return std::max(0, digitCount(m_mantissa) - m_scale);
}

namespace {

// An operand of the quick path as m × 10^-scale with |m| < 10^15.
bool quickForm(const QuickOperand& x, Int128& m, int& scale) {
  if (!x.integer) return std::isfinite(x.real) && fastForm(x.real, m, scale);
  if (x.whole <= -kFifteenDigits || x.whole >= kFifteenDigits) return false;
  m = x.whole;
  scale = 0;
  return true;
}

}  // namespace

std::optional<QuickResult> quickOperate(Operation op, QuickOperand a, QuickOperand b, ResultRule rule) {
  Int128 ma = 0;
  Int128 mb = 0;
  int ka = 0;
  int kb = 0;
  if (!quickForm(a, ma, ka) || !quickForm(b, mb, kb)) return std::nullopt;
  // Below 10^15 × 10^22 each aligned operand, and the product below 10^30: nothing overflows 128 bits.
  Int128 m = 0;
  int scale = 0;
  switch (op) {
    case Operation::Add:
    case Operation::Subtract: {
      scale = std::max(ka, kb);
      const Int128 x = ma * kPowers.value[scale - ka];
      const Int128 y = mb * kPowers.value[scale - kb];
      m = op == Operation::Add ? x + y : x - y;
      break;
    }
    case Operation::Multiply:
      m = ma * mb;
      scale = ka + kb;
      break;
    case Operation::Divide:
    case Operation::Remainder:
      return std::nullopt;
  }
  // Below 2^53 the value has at most 16 whole digits: within every rule's digits but a decimal's of scale past 22,
  // and within one correctly rounded division by an exact power of ten.
  if (magnitude(m) >= kDoubleMantissa || scale > kMaxDoublePower) return std::nullopt;
  switch (rule.kind) {
    case ResultRule::Kind::Int:
      if (scale != 0 || m < std::numeric_limits<std::int32_t>::min() || m > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      break;
    case ResultRule::Kind::BigInt:
      if (scale != 0) return std::nullopt;
      break;
    case ResultRule::Kind::Decimal:
      if (scale > rule.scale || rule.scale > kMaxDoublePower) return std::nullopt;
      break;
    case ResultRule::Kind::Number:
      break;
  }
  const auto mantissa = std::int64_t(m);
  QuickResult r;
  if (scale <= 18) {
    const auto power = std::int64_t(kPowers.value[scale]);
    if (mantissa % power == 0) {
      r.integer = true;
      r.whole = mantissa / power;
      return r;
    }
  } else if (mantissa == 0) {
    r.integer = true;
    return r;
  }
  r.real = double(mantissa) / kDoublePowers[scale];
  return r;
}

ExactOutcome operate(Operation op, const ExactNumber& a, const ExactNumber& b, ResultRule rule, bool digitsNeeded) {
  return ExactArithmetic::operate(op, a, b, rule, digitsNeeded);
}

ExactOutcome held(ExactNumber value, ResultRule rule) { return ExactArithmetic::held(std::move(value), rule); }

void ExactSum::add(const ExactNumber& value) {
  ++m_count;
  m_total = ExactArithmetic::operate(Operation::Add, m_total, value, {}, true).value;
}

bool ExactSum::addQuick(QuickOperand value) {
  Int128 m = 0;
  int scale = 0;
  if (!quickForm(value, m, scale)) return false;
  Int128 total = m_quick;
  const int common = std::max(scale, m_quickScale);
  if (__builtin_mul_overflow(total, kPowers.value[common - m_quickScale], &total) ||
      __builtin_mul_overflow(m, kPowers.value[common - scale], &m) || __builtin_add_overflow(total, m, &total)) {
    return false;
  }
  m_quick = total;
  m_quickScale = common;
  ++m_count;
  return true;
}

ExactNumber ExactSum::all() const {
  if (m_quick == 0) return m_total;
  return ExactArithmetic::operate(Operation::Add, m_total, ExactArithmetic::make(m_quick, m_quickScale), {}, true)
      .value;
}

ExactOutcome ExactSum::total(ResultRule rule) const { return ExactArithmetic::held(all(), rule); }

ExactOutcome ExactSum::average(ResultRule rule) const {
  // SQL Server adds an integer column's values in its own type.
  const ExactOutcome sum = total(rule);
  if (sum.kind != ExactOutcome::Kind::Value) return sum;
  return operate(Operation::Divide, all(), ExactNumber::fromInteger(m_count), rule, false);
}

}  // namespace Db::Engine
