#pragma once
// Reading numbers out of text by the VB run time's two rules (IsNumeric and Val); shared by the conversions,
// Decimal and Format. Not for use outside this library.
#include <QByteArray>
#include <QStringView>

#include <optional>

namespace Vb::NumberText {

// A number read from text: value = digits x 10^exponent, or, for "&H"/"&O" forms, integerValue.
struct Parsed {
  bool negative = false;
  QByteArray digits;  // ASCII digits without leading zeros; empty for zero
  int exponent = 0;
  bool isInteger = false;  // an "&H"/"&O" form
  qint64 integerValue = 0;
};

// The whole text read by the IsNumeric rule (full-width forms read as their half-width ones, as the Japanese
// run time does); nothing when it is not numeric.
std::optional<Parsed> parseNumeric(QStringView text);

// The leading number of the text by the Val rule.
Parsed parseVal(QStringView text);

// The double nearest to the number; throws VbError 6 when it is beyond the double range.
double toDouble(const Parsed& number);

// The decimal digits of a double, 15 significant, as VB shows doubles: digits without leading or trailing
// zeros (empty for zero) and the power of ten of the last digit.
Parsed fromDouble(double value);

// Halves to even, as CInt, CLng and the conversion to Currency round.
double roundHalfEven(double value);

}  // namespace Vb::NumberText
