#include "Platform/Db/Engine/Decimal.h"

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Db::Engine {

namespace {

bool isNumberBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent this far out is beyond any column and any double; clamping keeps the arithmetic in int.
constexpr int kExponentLimit = 100000;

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
    if (i == end) return std::nullopt;
    for (; i < end && isDecimalDigit(text[i]); ++i) exponent = std::min<long>(exponent * 10 + (text[i] - '0'), kExponentLimit);
    if (negativeExponent) exponent = -exponent;
  }
  if (i != end) return std::nullopt;
  d.exponent = int(std::clamp<long>(long(pointAt) + exponent, -kExponentLimit, kExponentLimit));
  d.normalise();
  return d;
}

std::optional<Decimal> Decimal::fromDouble(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
  return parse(std::string_view(text.constData(), size_t(text.size())));
}

Decimal Decimal::fromInteger(std::int64_t value) {
  const std::string text = std::to_string(value);
  return *parse(text);
}

void Decimal::normalise() {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) {
    negative = false;
    exponent = 0;
  }
}

Decimal Decimal::cut(int scale, bool roundHalfUp) const {
  const long keep = long(exponent) + scale;
  if (keep >= long(digits.size())) return *this;
  Decimal d;
  d.negative = negative;
  d.exponent = exponent;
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

std::string Decimal::text() const {
  if (isZero()) return "0";
  std::string t = negative ? "-" : "";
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
