#pragma once
// Rounds a number to a number of decimals in decimal arithmetic.
#include <QVariant>

#include <optional>

namespace Common {

class ValueSet {
 public:
  // Org rounded to Keta decimals (missing: 0) as Kubun says (missing: 3): 1 rounds up when the first dropped
  // digit is not 0, 2 truncates toward minus infinity, any other rounds half up. The result is a Vb::Decimal;
  // Org itself becomes the Decimal of its value. Org without a number gives the Integer 0 and stays as it
  // was. Throws Vb::VbError 11 for Keta below 0 and 6 for Keta above 9.
  QVariant Fix_Val(QVariant& Org, std::optional<qint16> Kubun = std::nullopt,
                   std::optional<qint16> Keta = std::nullopt) const;
};

}  // namespace Common
