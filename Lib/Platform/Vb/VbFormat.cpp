/*
 * Dispatches Format by the value's type to the date and number writers of FormatParts. The
 * QVariant entry sends Decimal and Currency to their own overloads, date types through parseDate,
 * and whole-number types straight to their exact digits. Other non-text values go through cDbl,
 * and text tries a date reading first and a number reading second. Each typed overload then makes
 * the same three-way choice: an empty pattern gives the value's own text, a date pattern goes to
 * formatDate through a date serial, and any other pattern goes to formatNumber as decimal digits.
 */
#include "Platform/Vb/VbFormat.h"

#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormatParts.h"
#include "Platform/Vb/VbNumberText.h"
#include "Platform/Vb/VbVariant.h"

#include <optional>

namespace Vb {

namespace {

using FormatParts::formatDate;
using FormatParts::formatNumber;
using FormatParts::isDatePattern;

// Gives the exact digits of a 64-bit integer, so values above 2^53, such as 9007199254740993,
// never pass through double. The parse result is dereferenced without a check.
NumberText::Parsed digitsOf(qint64 value) { return *NumberText::parseNumeric(QString::number(value)); }

QDateTime dateOfSerial(double serial) {
  const auto dateTime = fromDateSerial(serial);
  if (!dateTime) throw VbError(ErrOverflow);
  return *dateTime;
}

bool isTextValue(const QVariant& value) {
  return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray ||
         value.typeId() == QMetaType::QChar;
}

bool isDateValue(const QVariant& value) {
  return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime ||
         value.typeId() == QMetaType::QTime;
}

}  // namespace

QString format(const QVariant& value, const QString& pattern) {
  if (isNullOrEmpty(value)) return {};
  if (value.metaType() == QMetaType::fromType<Decimal>()) return format(value.value<Decimal>(), pattern);
  if (value.metaType() == QMetaType::fromType<Currency>()) return format(value.value<Currency>(), pattern);
  if (isDateValue(value)) {
    const auto dateTime = parseDate(value);
    return dateTime ? format(*dateTime, pattern) : QString();
  }
  // Integer types with a number pattern keep their exact digits. With an empty or date pattern,
  // and for every other non-text type, the value goes through cDbl to the double overload.
  if (!isTextValue(value)) {
    switch (value.typeId()) {
      case QMetaType::Int:
      case QMetaType::Short:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::UInt:
      case QMetaType::UShort:
      case QMetaType::UChar:
      case QMetaType::SChar:
      case QMetaType::Char:
        if (!pattern.isEmpty() && !isDatePattern(pattern)) return formatNumber(digitsOf(value.toLongLong()), pattern);
        break;
      default:
        break;
    }
    return format(cDbl(value), pattern);
  }

  // Text: a number when it reads as one, a date when it reads as one, otherwise itself.
  const QString text = value.toString();
  if (pattern.isEmpty()) return text;
  // A date reading wins over a number reading, so a text that reads as both is formatted through
  // its date serial when the pattern is a number pattern.
  if (const auto dateTime = parseDate(value)) {
    return isDatePattern(pattern) ? formatDate(*dateTime, pattern)
                                  : formatNumber(NumberText::fromDouble(dateSerial(*dateTime)), pattern);
  }
  if (const auto number = parseNumber(text)) {
    if (!isDatePattern(pattern)) return formatNumber(NumberText::fromDouble(*number), pattern);
    const auto dateTime = fromDateSerial(*number);
    // Unlike the double overload, a number text whose serial has no date comes back unchanged
    // instead of throwing VbError 6.
    return dateTime ? formatDate(*dateTime, pattern) : text;
  }
  return text;
}

QString format(double value, const QString& pattern) {
  if (pattern.isEmpty()) return cStr(value);
  if (isDatePattern(pattern)) return formatDate(dateOfSerial(value), pattern);
  return formatNumber(NumberText::fromDouble(value), pattern);
}

QString format(const Decimal& value, const QString& pattern) {
  if (pattern.isEmpty()) return value.toString();
  if (isDatePattern(pattern)) return formatDate(dateOfSerial(value.toDouble()), pattern);
  // toString writes plain digits with no exponent, so this parse keeps every decimal place
  // exactly.
  return formatNumber(*NumberText::parseNumeric(value.toString()), pattern);
}

QString format(const Currency& value, const QString& pattern) {
  if (pattern.isEmpty()) return value.toString();
  if (isDatePattern(pattern)) return formatDate(dateOfSerial(value.toDouble()), pattern);
  return formatNumber(*NumberText::parseNumeric(value.toString()), pattern);
}

QString format(const QDate& value, const QString& pattern) { return format(QDateTime(value, QTime(0, 0)), pattern); }

QString format(const QDateTime& value, const QString& pattern) {
  if (!value.isValid()) return {};
  if (pattern.isEmpty()) return cStr(QVariant(value));
  if (isDatePattern(pattern)) return formatDate(value, pattern);
  return formatNumber(NumberText::fromDouble(dateSerial(value)), pattern);
}

QString numberPattern(int decimals, bool grouping) {
  QString pattern = grouping ? QStringLiteral("#,##0") : QStringLiteral("#0");
  if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
  return pattern;
}

}  // namespace Vb
