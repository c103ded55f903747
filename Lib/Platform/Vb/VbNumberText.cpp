#include "Platform/Vb/VbNumberText.h"

#include "Platform/Vb/VbError.h"

#include <QString>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace Vb::NumberText {

namespace {

// The Japanese run time reads full-width digits, signs and letters in numbers as their ASCII forms.
QString foldWidth(QStringView text) {
  // The output has the input's length because each character maps to exactly one character, so
  // positions stay aligned.
  QString out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0xFF01 && c <= 0xFF5E) {
      // U+FF01..U+FF5E are the full-width forms of '!'..'~'. Subtracting 0xFEE0 gives ASCII, e.g.
      // U+FF10 becomes '0' (0x30).
      out[i] = QChar(static_cast<char16_t>(c - 0xFEE0));
    } else if (c == 0x3000) {
      out[i] = QLatin1Char(' ');
    } else {
      out[i] = text[i];
    }
  }
  return out;
}

bool isBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

int digitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  // 99 is above any base, so a character that is no hex digit fails the test below. A digit too
  // large for the base also gives -1: '9' in base 8.
  int v = 99;
  if (u >= '0' && u <= '9') v = u - '0';
  else if (u >= 'a' && u <= 'f') v = u - 'a' + 10;
  else if (u >= 'A' && u <= 'F') v = u - 'A' + 10;
  return v < base ? v : -1;
}

// "&H" values of up to 16 bits are Integers and wrap to negative, as in VB (&HFFFF is -1); longer ones are Longs.
qint64 wrapHexOct(quint64 value) {
  // 0xFFFF becomes quint16 65535 and then qint16 -1. 0x10000 stays 65536, and 0xFFFFFFFF becomes
  // qint32 -1.
  if (value <= 0xFFFF) return static_cast<qint16>(static_cast<quint16>(value));
  return static_cast<qint32>(static_cast<quint32>(value));
}

// Drops leading and trailing zeros so that equal numbers read alike.
void normalize(Parsed& p) {
  // Example: digits "012300" with exponent -2 lose one leading zero and then two trailing zeros,
  // which add 2 to the exponent, giving "123" x 10^0.
  qsizetype lead = 0;
  while (lead < p.digits.size() && p.digits.at(lead) == '0') ++lead;
  p.digits.remove(0, lead);
  qsizetype end = p.digits.size();
  while (end > 0 && p.digits.at(end - 1) == '0') --end;
  p.exponent += static_cast<int>(p.digits.size() - end);
  p.digits.truncate(end);
  // Every zero ends as empty digits with exponent 0, however many zeros or which exponent the text
  // had.
  if (p.digits.isEmpty()) p.exponent = 0;
}

// Caps the accumulated exponent so that a long run of exponent digits cannot overflow int.
constexpr int ExponentLimit = 100000;

}  // namespace

std::optional<Parsed> parseNumeric(QStringView input) {
  const QString text = foldWidth(input);
  qsizetype i = 0;
  qsizetype end = text.size();
  while (i < end && isBlank(text.at(i))) ++i;
  while (end > i && isBlank(text.at(end - 1))) --end;
  // Empty or blank-only text is not numeric.
  if (i == end) return std::nullopt;

  Parsed p;
  if (text.at(i) == QLatin1Char('&')) {
    ++i;
    int base = 8;
    if (i < end && (text.at(i) == QLatin1Char('H') || text.at(i) == QLatin1Char('h'))) {
      base = 16;
      ++i;
    } else if (i < end && (text.at(i) == QLatin1Char('O') || text.at(i) == QLatin1Char('o'))) {
      ++i;
    }
    // "&", "&H" and "&O" with no digits after them are not numeric.
    if (i == end) return std::nullopt;
    quint64 value = 0;
    for (; i < end; ++i) {
      const int d = digitValue(text.at(i), base);
      if (d < 0) return std::nullopt;
      value = value * static_cast<quint64>(base) + static_cast<quint64>(d);
      // Checked after every digit, so the value never grows past 32 bits before failing:
      // "&H1FFFFFFFF" is rejected.
      if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    p.isInteger = true;
    p.integerValue = wrapHexOct(value);
    return p;
  }

  if (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')) {
    p.negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  int digitCount = 0;
  for (; i < end; ++i) {
    const QChar c = text.at(i);
    // Only ASCII digits are taken. Commas in the integer part are dropped wherever they stand, so
    // "1,234" reads as 1234.
    if (c.isDigit() && c.unicode() < 0x80) {
      p.digits.append(static_cast<char>(c.unicode()));
      ++digitCount;
    } else if (c != QLatin1Char(',')) {
      break;
    }
  }
  // The fraction takes no commas: in "1.234,5" the comma is left over and the final check rejects
  // the text.
  if (i < end && text.at(i) == QLatin1Char('.')) {
    for (++i; i < end && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9'; ++i) {
      p.digits.append(static_cast<char>(text.at(i).unicode()));
      --p.exponent;
      ++digitCount;
    }
  }
  // At least one digit is needed on either side of the point: "-" and "." fail, ".5" and "5."
  // pass.
  if (digitCount == 0) return std::nullopt;
  if (i < end && (text.at(i) == QLatin1Char('E') || text.at(i) == QLatin1Char('e') ||
                  text.at(i) == QLatin1Char('D') || text.at(i) == QLatin1Char('d'))) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
      negativeExponent = text.at(i) == QLatin1Char('-');
      ++i;
    }
    int exponent = 0;
    const qsizetype start = i;
    for (; i < end && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9'; ++i) {
      exponent = std::min(exponent * 10 + (text.at(i).unicode() - '0'), ExponentLimit);
    }
    // An exponent letter with no digits after it fails: "1e" is not numeric.
    if (i == start) return std::nullopt;
    p.exponent += negativeExponent ? -exponent : exponent;
  }
  // Any leftover character makes the whole text non-numeric: "12a", "1 2".
  if (i != end) return std::nullopt;
  normalize(p);
  return p;
}

Parsed parseVal(QStringView input) {
  // Val skips blanks, tabs and line feeds wherever they stand.
  QString text = foldWidth(input);
  text.removeIf([](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); });
  const qsizetype end = text.size();
  qsizetype i = 0;
  Parsed p;
  if (i < end && text.at(i) == QLatin1Char('&')) {
    ++i;
    int base = 8;
    if (i < end && (text.at(i) == QLatin1Char('H') || text.at(i) == QLatin1Char('h'))) {
      base = 16;
      ++i;
    } else if (i < end && (text.at(i) == QLatin1Char('O') || text.at(i) == QLatin1Char('o'))) {
      ++i;
    }
    quint64 value = 0;
    for (; i < end; ++i) {
      const int d = digitValue(text.at(i), base);
      // Val stops at the first character that is no digit of the base; "&H" alone reads as 0.
      if (d < 0) break;
      value = value * static_cast<quint64>(base) + static_cast<quint64>(d);
      if (value > 0xFFFFFFFFull) throw VbError(ErrOverflow);
    }
    p.isInteger = true;
    p.integerValue = wrapHexOct(value);
    return p;
  }
  if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
    p.negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  const auto isDigit = [&](qsizetype k) { return k < end && text.at(k).unicode() >= '0' && text.at(k).unicode() <= '9'; };
  // No commas are taken here, so "1,234" gives 1.
  for (; isDigit(i); ++i) p.digits.append(static_cast<char>(text.at(i).unicode()));
  if (i < end && text.at(i) == QLatin1Char('.')) {
    for (++i; isDigit(i); ++i) {
      p.digits.append(static_cast<char>(text.at(i).unicode()));
      --p.exponent;
    }
  }
  // An exponent is read only after at least one digit. The index it reaches is not written back,
  // so "1e" adds 0 and reads as 1.
  if (!p.digits.isEmpty() && i < end &&
      QStringLiteral("EeDd").contains(text.at(i))) {
    qsizetype k = i + 1;
    bool negativeExponent = false;
    if (k < end && (text.at(k) == QLatin1Char('+') || text.at(k) == QLatin1Char('-'))) {
      negativeExponent = text.at(k) == QLatin1Char('-');
      ++k;
    }
    int exponent = 0;
    for (; isDigit(k); ++k) exponent = std::min(exponent * 10 + (text.at(k).unicode() - '0'), ExponentLimit);
    p.exponent += negativeExponent ? -exponent : exponent;
  }
  normalize(p);
  return p;
}

// Builds "digits e exponent" text and lets from_chars round it to the nearest double. Example:
// digits "15" with exponent -1 give "15e-1", which is 1.5; the sign is applied afterwards.
double toDouble(const Parsed& number) {
  if (number.isInteger) return static_cast<double>(number.integerValue);
  if (number.digits.isEmpty()) return 0.0;
  const QByteArray text = number.digits + 'e' + QByteArray::number(number.exponent);
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.constData(), text.constData() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large is VB's overflow.
    if (number.exponent < 0) return 0.0;
    throw VbError(ErrOverflow);
  }
  if (ec != std::errc() || std::isinf(value)) throw VbError(ErrOverflow);
  return number.negative ? -value : value;
}

Parsed fromDouble(double value) {
  Parsed p;
  if (value == 0.0 || !std::isfinite(value)) return p;
  std::array<char, 64> buffer{};
  // Scientific form with 14 digits after the point gives 15 significant digits, e.g. 0.1+0.2 gives
  // "3.00000000000000e-01".
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, 14);
  const QByteArray text(buffer.data(), result.ptr - buffer.data());
  const qsizetype e = text.indexOf('e');
  qsizetype start = 0;
  if (text.at(0) == '-') {
    p.negative = true;
    start = 1;
  }
  p.digits = text.mid(start, e - start);
  p.digits.remove(1, 1);  // the decimal point after the first digit
  // The 14 digits after the point shift the power of ten. "3.00000000000000e-01" gives digits
  // "300000000000000" and exponent -15, which normalize turns into "3" and -1.
  p.exponent = text.mid(e + 1).toInt() - 14;
  normalize(p);
  return p;
}

// Fractions other than an exact half round to the nearer integer. An exact half goes to the even
// neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives -2.
double roundHalfEven(double value) {
  const double lower = std::floor(value);
  const double diff = value - lower;
  if (diff > 0.5) return lower + 1.0;
  if (diff < 0.5) return lower;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace Vb::NumberText
