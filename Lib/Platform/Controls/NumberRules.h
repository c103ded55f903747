#pragma once
// Number text as the number cells and number inputs take and show it: parsing typed text, the plain
// value text without separators, the shown text, and the digit shape of a format pattern.
#include <optional>

#include <QString>

namespace Controls {

// "-1,234.5", " 12 ", "+3", ".5": a number; separators are taken only between digits of the integer part.
// Anything else (letters, two points, an empty text) gives no number.
std::optional<double> parseNumber(const QString& text);

// The value rounded half away from zero to `decimals` places, written with a point and no separators
// ("1234.50" for 2 decimals, "-3" for 0).
QString plainNumber(double value, int decimals);

// The shown form: the plain form, with thousands separators when asked.
QString shownNumber(double value, int decimals, bool separators);

// Integer and decimal digit places of the first section of a pattern such as "###0.00" or "#,##0".
struct PatternShape {
  int integerDigits = 0;
  int decimals = 0;
  bool separators = false;
};
PatternShape patternShape(const QString& pattern);

}  // namespace Controls
