/*
 * Implements Currency's conversions, text and arithmetic on its 64-bit count of ten-thousandths.
 * Conversions pass through Decimal, which rounds to four places before the value is scaled into
 * the raw count. Arithmetic widens to 128 bits, and checked turns a result outside 64 bits into
 * VbError 6 instead of letting it wrap.
 */
#include "Platform/Vb/VbCurrency.h"

#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"

#include <limits>

namespace Vb {

namespace {

__extension__ typedef __int128 i128;

qint64 checked(i128 value) {
  if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min()) {
    throw VbError(ErrOverflow);
  }
  return static_cast<qint64>(value);
}

}  // namespace

// Through the decimal form of the double (its 15 significant digits), so that 0.00015 is a half and rounds
// to even as the run time does, whatever its binary neighbour.
Currency Currency::fromDouble(double value) { return fromDecimal(Decimal::fromDouble(value)); }

Currency Currency::fromVariant(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<Currency>()) return value.value<Currency>();
  return fromDecimal(Decimal::fromVariant(value));
}

Currency Currency::fromDecimal(const Decimal& value) {
  bool ok = false;
  // Four-place rounding, then times Scale, leaves a whole Decimal whose text toLongLong reads;
  // text beyond qint64 fails as overflow. 1.23456 rounds to 1.2346, raw 12346.
  const qint64 raw = (value.round(4) * Decimal(Scale)).toString().toLongLong(&ok);
  if (!ok) throw VbError(ErrOverflow);
  return Currency(raw);
}

QString Currency::toString() const {
  const bool negative = m_value < 0;
  const quint64 magnitude = negative ? 0ull - static_cast<quint64>(m_value) : static_cast<quint64>(m_value);
  QString text = QString::number(magnitude / Scale);
  const quint64 fraction = magnitude % Scale;
  if (fraction != 0) {
    // Padded to four places, then trailing zeros dropped: raw -1 gives "0001" and so "-0.0001".
    QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    text += QLatin1Char('.') + decimals;
  }
  return negative ? QLatin1Char('-') + text : text;
}

Currency Currency::operator-() const { return Currency(checked(-static_cast<i128>(m_value))); }

Currency operator+(Currency a, Currency b) {
  return Currency(checked(static_cast<i128>(a.m_value) + b.m_value));
}

Currency operator-(Currency a, Currency b) {
  return Currency(checked(static_cast<i128>(a.m_value) - b.m_value));
}

Currency operator*(Currency a, Currency b) {
  const i128 product = static_cast<i128>(a.m_value) * b.m_value;
  // Raws multiply to ten-thousandths squared, so one division by Scale restores the unit; 0.0015
  // times 0.5 is 15 times 5000, 75000, quotient 7 remainder 5000, an exact half, so the odd 7
  // rounds to 8.
  i128 quotient = product / Currency::Scale;
  const i128 remainder = product % Currency::Scale;
  const i128 twice = (remainder < 0 ? -remainder : remainder) * 2;
  if (twice > Currency::Scale || (twice == Currency::Scale && (quotient & 1) != 0)) {
    quotient += product < 0 ? -1 : 1;
  }
  return Currency(checked(quotient));
}

}  // namespace Vb
