#pragma once
// VB's Decimal: a 96-bit integer with a sign and a scale of 0 to 28 decimal places, exact in decimal.
//
// Results that do not fit 96 bits lose decimal places (rounded half to even, as the VB run time does); a
// result whose integer part does not fit throws VbError 6, a division by zero VbError 11.
#include <QString>
#include <QVariant>

#include <compare>
#include <concepts>
#include <optional>

namespace Vb {

class Decimal {
 public:
  static constexpr int MaxScale = 28;

  constexpr Decimal() = default;
  // Whole numbers convert implicitly, as in VB.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Decimal(T value)  // NOLINT(google-explicit-constructor)
      : Decimal(fromInteger(static_cast<qint64>(value))) {}

  // The value of a double through its 15 significant digits, as CDec does (CDec(0.1) is exactly 0.1).
  static Decimal fromDouble(double value);
  // A text in the IsNumeric form ("-1,234.50", " 1e3 "); nothing when it is not a number or does not fit.
  static std::optional<Decimal> fromString(const QString& text);
  // CDec: throws VbError 13 for what is not numeric, VbError 6 for what does not fit; Empty gives 0.
  static Decimal fromVariant(const QVariant& value);

  double toDouble() const;
  // Plain digits, no exponent, no trailing zeros after the decimal point: "1234.5", "-0.25", "0".
  QString toString() const;

  bool isZero() const { return m_low == 0 && m_high == 0; }
  bool isNegative() const { return m_negative && !isZero(); }
  int scale() const { return m_scale; }

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
  Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
  Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

  // Int: the greatest whole number not above the value; Fix: the value with its decimals dropped.
  Decimal floor() const;
  Decimal fix() const;
  // VB's Round: to the given decimal places, halves to even.
  Decimal round(int decimals = 0) const;
  // Rounding with halves away from zero, as Format shows a value.
  Decimal roundHalfAway(int decimals) const;

 private:
  friend struct DecimalAccess;
  static Decimal fromInteger(qint64 value);

  quint64 m_low = 0;   // the 96-bit mantissa: low 64 bits
  quint32 m_high = 0;  // and high 32 bits
  int m_scale = 0;
  bool m_negative = false;
};

}  // namespace Vb

Q_DECLARE_METATYPE(Vb::Decimal)
