#pragma once
// VB's Currency: a 64-bit integer count of ten-thousandths.
//
// Conversions round to four decimal places with halves to even, as the VB run time does; a value outside the
// range throws VbError 6.
#include <QString>
#include <QVariant>

#include <compare>

namespace Vb {

class Decimal;

class Currency {
 public:
  static constexpr qint64 Scale = 10000;

  constexpr Currency() = default;

  static Currency fromDouble(double value);
  static Currency fromDecimal(const Decimal& value);
  static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
  // CCur: numbers, numeric texts, Decimals; throws VbError 13 for what is not numeric, VbError 94 for Null;
  // Empty gives 0.
  static Currency fromVariant(const QVariant& value);

  qint64 raw() const { return m_value; }
  double toDouble() const { return static_cast<double>(m_value) / Scale; }
  // As CStr writes it: "1234.5", "-0.0001", "0".
  QString toString() const;

  Currency operator-() const;
  friend Currency operator+(Currency a, Currency b);
  friend Currency operator-(Currency a, Currency b);
  // The product rounded to four places, halves to even.
  friend Currency operator*(Currency a, Currency b);
  Currency& operator+=(Currency other) { return *this = *this + other; }
  Currency& operator-=(Currency other) { return *this = *this - other; }

  friend constexpr auto operator<=>(Currency a, Currency b) = default;

 private:
  constexpr explicit Currency(qint64 raw) : m_value(raw) {}
  qint64 m_value = 0;
};

}  // namespace Vb

Q_DECLARE_METATYPE(Vb::Currency)
