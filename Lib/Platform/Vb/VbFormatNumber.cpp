/*
 * Writes a number, held as decimal digits times a power of ten, by a number pattern without using
 * binary floating point. formatNumber picks the section by sign and zero and passes on only the
 * magnitude. formatWithSection reads the section into integer and fraction tokens, shifts the
 * exponent for "%" and scaling commas, rounds half away from zero with roundedDigits, and lays the
 * digits into the places.
 */
#include "Platform/Vb/VbFormatParts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Vb::FormatParts {

namespace {

using NumberText::Parsed;

enum class Kind { Zero, Hash, Point, Comma, Literal };

struct Token {
  Kind kind;
  QString text;  // for literals
};

struct NumberSection {
  std::vector<Token> integerPart;   // before the decimal point
  std::vector<Token> fractionPart;  // after it
  bool hasPoint = false;
  bool grouping = false;
  int percent = 0;        // each "%" multiplies by 100
  int thousandsScale = 0;  // each "," right of the last integer place divides by 1000
};

bool isPlace(const Token& t) { return t.kind == Kind::Zero || t.kind == Kind::Hash; }

NumberSection readNumberSection(const QString& section) {
  NumberSection s;
  std::vector<Token> tokens;
  for (qsizetype i = 0; i < section.size(); ++i) {
    const QChar c = section.at(i);
    if (c == QLatin1Char('"')) {
      const qsizetype close = section.indexOf(QLatin1Char('"'), i + 1);
      const qsizetype end = close < 0 ? section.size() : close;
      tokens.push_back({Kind::Literal, section.mid(i + 1, end - i - 1)});
      i = end;
    } else if (c == QLatin1Char('\\')) {
      if (i + 1 < section.size()) tokens.push_back({Kind::Literal, QString(section.at(++i))});
    } else if (c == QLatin1Char('0')) {
      tokens.push_back({Kind::Zero, {}});
    } else if (c == QLatin1Char('#')) {
      tokens.push_back({Kind::Hash, {}});
    } else if (c == QLatin1Char('.') && !s.hasPoint) {
      s.hasPoint = true;
      tokens.push_back({Kind::Point, {}});
    } else if (c == QLatin1Char(',') && !s.hasPoint) {
      tokens.push_back({Kind::Comma, {}});
    } else {
      if (c == QLatin1Char('%')) ++s.percent;
      tokens.push_back({Kind::Literal, QString(c)});
    }
  }

  // Commas before the first digit place are dropped, commas between places turn grouping on, and
  // commas left after the last place scale. For example, "#,##0,," both groups and divides by a
  // million.
  bool afterPoint = false;
  bool placeSeen = false;
  int pendingCommas = 0;
  for (const Token& t : tokens) {
    if (t.kind == Kind::Point) {
      afterPoint = true;
      continue;
    }
    if (afterPoint) {
      s.fractionPart.push_back(t);
      continue;
    }
    if (t.kind == Kind::Comma) {
      if (placeSeen) ++pendingCommas;
      continue;
    }
    if (isPlace(t)) {
      // A comma between digit places groups thousands.
      if (pendingCommas > 0) s.grouping = true;
      pendingCommas = 0;
      placeSeen = true;
    }
    s.integerPart.push_back(t);
  }
  s.thousandsScale = pendingCommas;
  return s;
}

// Adds one to a string of decimal digits.
void increment(QByteArray& digits) {
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return;
    }
  }
  digits.prepend('1');
}

// The value rounded half away from zero to the given places, split into integer digits (no leading zeros)
// and exactly `places` fraction digits.
std::pair<QByteArray, QByteArray> roundedDigits(const Parsed& number, int places) {
  QByteArray scaled;  // the value times 10^places, as a whole number
  // Example: digits "12345" with exponent -3 (12.345) and 2 places give shift -1 and keep 4, so
  // "1234" is rounded up by the '5' to "1235", which splits into "12" and "35". For 0.005, keep is
  // 0, the empty string increments to "1", and padding makes it "01".
  const int shift = number.exponent + places;
  if (shift >= 0) {
    scaled = number.digits + QByteArray(number.digits.isEmpty() ? 0 : shift, '0');
  } else {
    const qsizetype keep = number.digits.size() + shift;
    if (keep >= 0) {
      scaled = number.digits.left(keep);
      if (number.digits.at(keep) >= '5') increment(scaled);
    }
  }
  // Pads so the fraction has exactly `places` digits. Once leading zeros are stripped, a value
  // below one has an empty integer part, and the "0" places then write its zeros.
  if (scaled.size() < places) scaled.prepend(QByteArray(places - scaled.size(), '0'));
  QByteArray integer = scaled.left(scaled.size() - places);
  const QByteArray fraction = scaled.right(places);
  qsizetype lead = 0;
  while (lead < integer.size() && integer.at(lead) == '0') ++lead;
  integer.remove(0, lead);
  return {integer, fraction};
}

QString groupThousands(const QString& digits) {
  QString out;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(',');
    out += digits.at(i);
  }
  return out;
}

QString formatWithSection(Parsed number, const QString& pattern) {
  const NumberSection s = readNumberSection(pattern);
  // Each "%" adds two to the exponent and each scaling comma subtracts three. For example, 0.125
  // with "0%" becomes 12.5, which rounds to "13%".
  number.exponent += 2 * s.percent - 3 * s.thousandsScale;
  int places = 0;
  for (const Token& t : s.fractionPart) places += isPlace(t) ? 1 : 0;
  const auto [integer, fraction] = roundedDigits(number, places);

  int integerPlaces = 0;
  for (const Token& t : s.integerPart) integerPlaces += isPlace(t) ? 1 : 0;
  // Digits beyond the places stand in front of the first place.
  const qsizetype overflow = std::max<qsizetype>(0, integer.size() - integerPlaces);

  QString out;
  // Grouping gathers every integer digit into one string so commas fall across the overflow digits
  // too. Literals before the first place go in front and all others after the digits. For 1234567
  // with "#,##0", the overflow "123" and the places "4567" become "1,234,567".
  if (s.grouping) {
    QString digits = QString::fromLatin1(integer.left(overflow));
    QString before;
    QString after;
    int place = 0;
    for (const Token& t : s.integerPart) {
      if (t.kind == Kind::Literal) {
        (place == 0 ? before : after) += t.text;
        continue;
      }
      const qsizetype index = integer.size() - integerPlaces + place++;
      // A place to the left of the value's digits shows "0" for a zero place and nothing for "#",
      // so 5 with "#,##0" gives "5".
      if (index >= 0) digits += QLatin1Char(integer.at(index));
      else if (t.kind == Kind::Zero) digits += QLatin1Char('0');
    }
    out = before + groupThousands(digits) + after;
  } else {
    int place = 0;
    for (const Token& t : s.integerPart) {
      if (t.kind == Kind::Literal) {
        out += t.text;
        continue;
      }
      if (place == 0) out += QString::fromLatin1(integer.left(overflow));
      const qsizetype index = integer.size() - integerPlaces + place++;
      if (index >= 0) out += QLatin1Char(integer.at(index));
      else if (t.kind == Kind::Zero) out += QLatin1Char('0');
    }
    // With no integer places, as in ".00", the integer digits follow any literals, so 12.5 gives
    // "12.50" and 0.5 gives ".50".
    if (integerPlaces == 0) out += QString::fromLatin1(integer);
  }

  if (s.hasPoint) {
    out += QLatin1Char('.');
    int place = 0;
    for (const Token& t : s.fractionPart) {
      if (t.kind == Kind::Literal) {
        out += t.text;
        continue;
      }
      // A "#" place shows its digit only when a non-zero digit or a "0" place follows (or it is one).
      bool shown = false;
      int later = 0;
      for (const Token& u : s.fractionPart) {
        if (!isPlace(u)) continue;
        // later counts places, so it indexes fraction, which has exactly one digit per place. For
        // example, 1.50 with "0.0#" hides the last place and gives "1.5".
        if (later >= place && (u.kind == Kind::Zero || fraction.at(later) != '0')) shown = true;
        ++later;
      }
      if (shown) out += QLatin1Char(fraction.at(place));
      ++place;
    }
  }
  return out;
}

}  // namespace

QString formatNumber(const NumberText::Parsed& number, const QString& pattern) {
  const QStringList sections = sectionsOf(pattern);
  // Zero is an empty digit string, and a zero that carries a negative sign does not count as
  // negative.
  const bool zero = number.digits.isEmpty();
  const bool negative = number.negative && !zero;
  // The zero section is used only when there are three sections and the third is non-empty, and it
  // gets a plain zero. A negative section gets the magnitude, so its own text must show the sign:
  // -5 with "0;(0)" gives "(5)".
  if (zero && sections.size() >= 3 && !sections.at(2).isEmpty()) {
    return formatWithSection(NumberText::Parsed{}, sections.at(2));
  }
  NumberText::Parsed magnitude = number;
  magnitude.negative = false;
  if (negative && sections.size() >= 2 && !sections.at(1).isEmpty()) {
    return formatWithSection(magnitude, sections.at(1));
  }
  // A negative value keeps its sign even when it rounds to zero ("-0"), as the run time writes it.
  const QString text = formatWithSection(magnitude, sections.at(0));
  return negative ? QLatin1Char('-') + text : text;
}

}  // namespace Vb::FormatParts
