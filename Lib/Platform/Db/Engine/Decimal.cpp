/*
 * Exact decimal numbers held as a sign, a string of significant digits and a power of ten, with
 * conversions to and from text, doubles and integers, and the four operations done on digit
 * strings. parse and scaled build a value, and normalise strips its trailing zeros so each number
 * has one form. cut serves both rounding and truncation by keeping exponent + scale digits. Each
 * operator first rounds its operands through significant, lines their digits up at the lower
 * lowPower, works on the bare magnitudes, and hands the digits and their power to scaled, which
 * strips leading zeros and rounds again.
 */
#include "Platform/Db/Engine/Decimal.h"

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Db::Engine {

namespace {

bool isNumberBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent this far out is beyond any column and any double; clamping keeps the arithmetic in int.
constexpr int kExponentLimit = 100000;

// Magnitudes: strings of decimal digits, most significant first.

std::string_view withoutLeadingZeros(std::string_view m) {
  // All zeros give an empty view, which compareMagnitudes and scaled take as zero.
  const size_t first = m.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : m.substr(first);
}

int compareMagnitudes(std::string_view a, std::string_view b) {
  a = withoutLeadingZeros(a);
  b = withoutLeadingZeros(b);
  // Once leading zeros are gone, the longer magnitude is the larger: "0123" against "99" compares
  // "123" with "99" and gives 1.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

std::string addMagnitudes(std::string_view a, std::string_view b) {
  std::string sum;
  int carry = 0;
  // Works from the last digit up, and runs one column further while a carry is left: "95" + "7"
  // gives 2 carry 1, then 0 carry 1, then 1, reversed to "102".
  for (size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
    const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
    const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    const int digit = x + y + carry;
    sum += char('0' + digit % 10);
    carry = digit / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return sum;
}

// a - b for a not below b.
std::string subtractMagnitudes(std::string_view a, std::string_view b) {
  std::string difference;
  int borrow = 0;
  // The difference keeps a's length, so leading zeros can remain ("100" - "1" is "099"); scaled
  // strips them.
  for (size_t i = 0; i < a.size(); ++i) {
    const int x = a[a.size() - 1 - i] - '0';
    const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    int digit = x - y - borrow;
    borrow = digit < 0 ? 1 : 0;
    if (digit < 0) digit += 10;
    difference += char('0' + digit);
  }
  std::reverse(difference.begin(), difference.end());
  return difference;
}

std::string multiplyMagnitudes(std::string_view a, std::string_view b) {
  std::vector<int> columns(a.size() + b.size(), 0);
  for (size_t i = 0; i < a.size(); ++i) {
    // The product of a[i] and b[j] falls in column i + j + 1, which leaves column 0 for the final
    // carry; "12" × "3" fills columns 0, 3, 6 and gives "036".
    for (size_t j = 0; j < b.size(); ++j) columns[i + j + 1] += (a[i] - '0') * (b[j] - '0');
  }
  for (size_t k = columns.size() - 1; k > 0; --k) {
    columns[k - 1] += columns[k] / 10;
    columns[k] %= 10;
  }
  std::string product;
  for (const int digit : columns) product += char('0' + digit);
  return product;
}

// The whole quotient of a by b (b not zero), by long division.
std::string divideMagnitudes(std::string_view a, std::string_view b) {
  std::string quotient;
  std::string rest;
  for (const char c : a) {
    rest += c;
    rest = std::string(withoutLeadingZeros(rest));
    char digit = '0';
    // rest stays below ten times b, so the subtractions make one digit: "125" / "5" gives "025",
    // its leading zero kept.
    while (compareMagnitudes(rest, b) >= 0) {
      rest = subtractMagnitudes(rest, b);
      ++digit;
    }
    quotient += digit;
  }
  return quotient;
}

}  // namespace

std::optional<Decimal> Decimal::parse(std::string_view text) {
  size_t i = 0;
  size_t end = text.size();
  while (i < end && isNumberBlank(text[i])) ++i;
  while (end > i && isNumberBlank(text[end - 1])) --end;
  Decimal d;
  if (i < end && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  bool anyDigit = false;
  bool seenPoint = false;
  int pointAt = 0;
  for (; i < end; ++i) {
    const char c = text[i];
    if (isDecimalDigit(c)) {
      anyDigit = true;
      // Leading zeros are not stored; each one after the point moves the point one place left, so
      // ".05" gives digits "5" and exponent -1.
      if (d.digits.empty() && c == '0') {
        if (seenPoint) --pointAt;
        continue;
      }
      d.digits += c;
      if (!seenPoint) ++pointAt;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;
  long exponent = 0;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    // An e with nothing after it, or with only a sign, makes the text invalid.
    if (i == end) return std::nullopt;
    // Clamping while reading keeps exponent * 10 from overflowing, however many digits follow.
    for (; i < end && isDecimalDigit(text[i]); ++i) exponent = std::min<long>(exponent * 10 + (text[i] - '0'), kExponentLimit);
    if (negativeExponent) exponent = -exponent;
  }
  if (i != end) return std::nullopt;
  // "-12.50" reaches here with digits "1250" and exponent 2, which normalise turns into "125",
  // that is 0.125 × 10^2.
  d.exponent = int(std::clamp<long>(long(pointAt) + exponent, -kExponentLimit, kExponentLimit));
  d.normalise();
  return d;
}

std::optional<Decimal> Decimal::fromDouble(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // The shortest text that reads back as the same double; it may carry an exponent such as
  // "1e+20", which parse reads.
  const QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
  return parse(std::string_view(text.constData(), size_t(text.size())));
}

Decimal Decimal::fromInteger(std::int64_t value) {
  const std::string text = std::to_string(value);
  // std::to_string always gives a valid integer text, so parse never returns nothing here.
  return *parse(text);
}

void Decimal::normalise() {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  // Zero gets a single form, not negative and with exponent 0, so the defaulted == finds all zeros
  // equal.
  if (digits.empty()) {
    negative = false;
    exponent = 0;
  }
}

Decimal Decimal::cut(int scale, bool roundHalfUp) const {
  // keep counts the significant digits that stay: 12.345 ("12345", exponent 2) at scale 2 keeps 4,
  // and its fifth digit 5 rounds it up to 12.35.
  const long keep = long(exponent) + scale;
  if (keep >= long(digits.size())) return *this;
  Decimal d;
  d.negative = negative;
  d.exponent = exponent;
  // The first dropped digit decides; when keep is negative, every digit lies below the place kept
  // and the value becomes zero.
  const bool up = roundHalfUp && keep >= 0 && digits[size_t(keep)] >= '5';
  if (keep > 0) d.digits = digits.substr(0, size_t(keep));
  if (up) {
    size_t n = d.digits.size();
    while (n > 0 && d.digits[n - 1] == '9') d.digits[--n] = '0';
    if (n > 0) {
      ++d.digits[n - 1];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  d.normalise();
  return d;
}

Decimal Decimal::rounded(int scale) const { return cut(scale, true); }

Decimal Decimal::truncated(int scale) const { return cut(scale, false); }

std::optional<std::int64_t> Decimal::toInteger() const {
  // More than 19 whole digits cannot fit; a 19-digit value above the int64 range is caught by
  // strtoll's ERANGE.
  if (!isWhole() || wholeDigits() > 19) return std::nullopt;
  const std::string t = text();
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(t.c_str(), &end, 10);
  if (errno == ERANGE) return std::nullopt;
  return std::int64_t(value);
}

double Decimal::toDouble() const {
  if (isZero()) return 0.0;
  // Written with an exponent so that a value far out becomes infinity or zero rather than a string of zeros.
  std::string t = negative ? "-0." : "0.";
  t += digits;
  t += 'e' + std::to_string(exponent);
  return QByteArray::fromStdString(t).toDouble();
}

Decimal Decimal::scaled(bool negative, const std::string& magnitude, long lowPower) {
  Decimal d;
  d.negative = negative;
  d.digits = std::string(withoutLeadingZeros(magnitude));
  // The exponent is the digit count plus the power of the last digit: "036" at lowPower -1 becomes
  // "36" with exponent 1, that is 3.6.
  d.exponent = int(std::clamp<long>(long(d.digits.size()) + lowPower, -kExponentLimit, kExponentLimit));
  d.normalise();
  return d.significant();
}

// The scale is chosen so that exponent + scale, the count of digits cut keeps, equals
// kArithmeticDigits.
Decimal Decimal::significant() const { return rounded(kArithmeticDigits - exponent); }

Decimal Decimal::operator-() const {
  Decimal d = *this;
  d.negative = !negative && !isZero();
  return d;
}

Decimal operator+(const Decimal& left, const Decimal& right) {
  const Decimal a = left.significant();
  const Decimal b = right.significant();
  if (a.isZero()) return b;
  if (b.isZero()) return a;
  // An operand below the last digit the other keeps, by more than a digit, leaves it as it is once rounded; this
  // also keeps the aligned digits short.
  if (a.exponent - b.exponent > Decimal::kArithmeticDigits + 1) return a;
  if (b.exponent - a.exponent > Decimal::kArithmeticDigits + 1) return b;
  // Operands line up at the lower power: 1.5 + 0.25 pads "15" to "150" against "25", and the sum
  // "175" at power -2 is 1.75.
  const int low = std::min(a.lowPower(), b.lowPower());
  const std::string x = a.digits + std::string(size_t(a.lowPower() - low), '0');
  const std::string y = b.digits + std::string(size_t(b.lowPower() - low), '0');
  if (a.negative == b.negative) return Decimal::scaled(a.negative, addMagnitudes(x, y), low);
  // With opposite signs the larger magnitude gives the sign; equal magnitudes subtract to zeros,
  // which scaled turns into an unsigned zero.
  const bool aLarger = compareMagnitudes(x, y) >= 0;
  return Decimal::scaled(aLarger ? a.negative : b.negative,
                         aLarger ? subtractMagnitudes(x, y) : subtractMagnitudes(y, x), low);
}

Decimal operator*(const Decimal& left, const Decimal& right) {
  const Decimal a = left.significant();
  const Decimal b = right.significant();
  if (a.isZero() || b.isZero()) return Decimal();
  // The powers of the last digits add: 1.2 × 0.3 is "12" × "3" = "036" at power -2, that is 0.36.
  return Decimal::scaled(a.negative != b.negative, multiplyMagnitudes(a.digits, b.digits),
                         long(a.lowPower()) + b.lowPower());
}

std::optional<Decimal> Decimal::divided(const Decimal& left, const Decimal& right) {
  const Decimal a = left.significant();
  const Decimal b = right.significant();
  if (b.isZero()) return std::nullopt;
  if (a.isZero()) return Decimal();
  // Enough zeros after the dividend that the whole quotient holds a digit beyond those kept, which rounds them.
  const size_t zeros = size_t(std::max<long>(0, long(kArithmeticDigits) + 2 + long(b.digits.size()) - long(a.digits.size())));
  const std::string quotient = divideMagnitudes(a.digits + std::string(zeros, '0'), b.digits);
  // For 1 / 3 the dividend is "1" followed by 42 zeros, and the quotient is a zero then 42 threes
  // at power -42, which scaled rounds to 40 threes after the point.
  return scaled(a.negative != b.negative, quotient, long(a.lowPower()) - b.lowPower() - long(zeros));
}

std::string Decimal::text() const {
  if (isZero()) return "0";
  std::string t = negative ? "-" : "";
  // There are three layouts: below 1 (0.05 from "5", exponent -1), whole with trailing zeros (1200
  // from "12", exponent 4), or a point inside the digits (12.5 from "125", exponent 2).
  if (exponent <= 0) {
    t += "0.";
    t.append(size_t(-exponent), '0');
    t += digits;
  } else if (size_t(exponent) >= digits.size()) {
    t += digits;
    t.append(size_t(exponent) - digits.size(), '0');
  } else {
    t += digits.substr(0, size_t(exponent));
    t += '.';
    t += digits.substr(size_t(exponent));
  }
  return t;
}

}  // namespace Db::Engine
