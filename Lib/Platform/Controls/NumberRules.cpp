/*
 * Parses typed numbers, formats numbers with a fixed count of decimals, and reads the integer
 * places, decimal places and separator use from the first section of a format pattern.
 */
#include "Platform/Controls/NumberRules.h"

#include <QRegularExpression>

#include "Platform/Vb/VbFormat.h"

namespace Controls {

std::optional<double> parseNumber(const QString& text) {
  static const QRegularExpression shape(
      QStringLiteral(R"(^\s*[+-]?(\d{1,3}(,\d{3})+|\d*)(\.\d*)?\s*$)"));
  const auto m = shape.match(text);
  if (!m.hasMatch()) return std::nullopt;
  QString plain = text.trimmed();
  plain.remove(QLatin1Char(','));
  // The pattern also matches "", "-" and ".", which hold no digit and give no number.
  if (!plain.contains(QRegularExpression(QStringLiteral("\\d")))) return std::nullopt;
  bool ok = false;
  const double v = plain.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

namespace {

// VB's Format rounds half away from zero on the decimal digits shown, which is the rounding the cells show.
QString formatted(double value, int decimals, bool separators) {
  QString text = Vb::format(value, Vb::numberPattern(decimals, separators));
  // A negative value that rounds to zero is zero, not "-0".
  if (text.startsWith(QLatin1Char('-')) && text.count(QRegularExpression(QStringLiteral("[1-9]"))) == 0)
    text.remove(0, 1);
  return text;
}

}  // namespace

QString plainNumber(double value, int decimals) { return formatted(value, decimals, false); }

QString shownNumber(double value, int decimals, bool separators) { return formatted(value, decimals, separators); }

PatternShape patternShape(const QString& pattern) {
  PatternShape shape;
  const QString first = pattern.section(QLatin1Char(';'), 0, 0);
  bool afterPoint = false;
  // Example: "#,##0.00" counts 4 integer digits and 2 decimals, and sets separators.
  for (QChar c : first) {
    if (c == QLatin1Char('.')) {
      afterPoint = true;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      (afterPoint ? shape.decimals : shape.integerDigits) += 1;
    } else if (c == QLatin1Char(',') && !afterPoint) {
      shape.separators = true;
    }
  }
  return shape;
}

}  // namespace Controls
