#include "Platform/Vb/VbConvert.h"

#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbNumberText.h"
#include "Platform/Vb/VbVariant.h"

#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Vb {

namespace {

const QDate& dayZero() {
  static const QDate date(1899, 12, 30);
  return date;
}

constexpr double MinSerial = -657434.0;  // 100/1/1
constexpr double MaxSerial = 2958465.0;  // 9999/12/31

bool isTextType(const QVariant& value) {
  return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray ||
         value.typeId() == QMetaType::QChar;
}

bool isDateType(const QVariant& value) {
  return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime ||
         value.typeId() == QMetaType::QTime;
}

QDateTime dateTimeOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QDate:
      return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
      return QDateTime(dayZero(), value.toTime());
    default:
      return value.toDateTime();
  }
}


// The number of any value that CDbl accepts.
double numberOf(const QVariant& value) {
  if (isEmpty(value)) return 0.0;
  if (isNull(value)) throw VbError(ErrInvalidUseOfNull);
  if (value.metaType() == QMetaType::fromType<Decimal>()) return value.value<Decimal>().toDouble();
  if (value.metaType() == QMetaType::fromType<Currency>()) return value.value<Currency>().toDouble();
  if (isDateType(value)) return dateSerial(dateTimeOf(value));
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? -1.0 : 0.0;
  if (isTextType(value)) {
    const auto parsed = NumberText::parseNumeric(value.toString());
    if (!parsed) throw VbError(ErrTypeMismatch);
    return NumberText::toDouble(*parsed);
  }
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok) throw VbError(ErrTypeMismatch);
  return number;
}

QString dateText(const QDateTime& dateTime) {
  const QTime time = dateTime.time();
  const QString timePart = QStringLiteral("%1:%2:%3")
                               .arg(time.hour())
                               .arg(time.minute(), 2, 10, QLatin1Char('0'))
                               .arg(time.second(), 2, 10, QLatin1Char('0'));
  if (dateTime.date() == dayZero()) return timePart;
  const QString datePart = dateTime.date().toString(QStringLiteral("yyyy/MM/dd"));
  if (time == QTime(0, 0)) return datePart;
  return datePart + QLatin1Char(' ') + timePart;
}

std::optional<QTime> timeOf(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
  const auto match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QTime time(match.captured(1).toInt(), match.captured(2).toInt(),
                   match.captured(3).isEmpty() ? 0 : match.captured(3).toInt());
  if (!time.isValid()) return std::nullopt;
  return time;
}

std::optional<QDate> dateOf(const QString& text) {
  static const QRegularExpression numeric(QStringLiteral("^(\\d{1,4})([/-])(\\d{1,2})(?:\\2(\\d{1,2}))?$"));
  static const QRegularExpression kanji(QStringLiteral("^(\\d{1,4})年(\\d{1,2})月(?:(\\d{1,2})日)?$"));
  auto match = numeric.match(text);
  int dayGroup = 4;
  if (!match.hasMatch()) {
    match = kanji.match(text);
    dayGroup = 3;
    if (!match.hasMatch()) return std::nullopt;
  }
  const QString yearText = match.captured(1);
  int year = yearText.toInt();
  // Two-digit years read as the run time's window does: 00-29 this century, 30-99 the last.
  if (yearText.size() <= 2) year += year < 30 ? 2000 : 1900;
  if (year < 100) return std::nullopt;
  const int month = dayGroup == 4 ? match.captured(3).toInt() : match.captured(2).toInt();
  const QString dayText = match.captured(dayGroup);
  const QDate date(year, month, dayText.isEmpty() ? 1 : dayText.toInt());
  if (!date.isValid()) return std::nullopt;
  return date;
}

__extension__ typedef unsigned __int128 WideUnsigned;

// Room for any general form of a double: sign, seventeen digits, point and exponent.
using NumberChars = std::array<char, 48>;

// The fifteen-digit general form of a value written without exponent (ten to the -4th up to ten to the 15th),
// by exact integer arithmetic: the value is m * 2^q, and its fifteen leading digits are m * 10^s / 2^-q rounded
// half to even, with s chosen so that they make a number of fifteen digits. Null for any other value, else the
// end of the text written from the start of text.
char* fifteenDigitText(double value, NumberChars& text) {
  constexpr int Precision = 15;
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-5 && magnitude < 1e15)) return nullptr;
  // The value is normal: its 53-bit mantissa and the power of two of a fraction between 1/2 and 1 are its bits.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int binaryExponent = static_cast<int>(bits >> 52) - 1022;
  const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
  // The value lies between 2^-17 and 2^50: the shift is 3 to 69.
  const int shift = 53 - binaryExponent;
  static constexpr std::array<std::uint64_t, 20> powers = [] {
    std::array<std::uint64_t, 20> table{1};
    for (std::size_t i = 1; i < table.size(); ++i) table[i] = table[i - 1] * 10;
    return table;
  }();
  const std::uint64_t lowest = powers[Precision - 1];
  // The power of ten of the leading digit, or one below it: the value's binary power times log10(2).
  int exponent = ((binaryExponent - 1) * 1233) >> 12;
  WideUnsigned scaled = 0;
  std::uint64_t digits = 0;
  for (int tries = 0;; ++tries) {
    const int scale = Precision - 1 - exponent;
    if (scale < 0 || scale >= static_cast<int>(powers.size()) || tries == 3) return nullptr;
    scaled = WideUnsigned(mantissa) * powers[static_cast<std::size_t>(scale)];
    digits = static_cast<std::uint64_t>(scaled >> shift);
    if (digits < lowest) {
      --exponent;
    } else if (digits >= powers[Precision]) {
      ++exponent;
    } else {
      break;
    }
  }
  const WideUnsigned rest = scaled - (WideUnsigned(digits) << shift);
  const WideUnsigned half = WideUnsigned(1) << (shift - 1);
  if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
  if (digits == powers[Precision]) {
    digits = lowest;
    ++exponent;
  }
  if (exponent < -4 || exponent >= Precision) return nullptr;
  // The fifteen figures, two at a time from the last.
  static constexpr std::array<char, 200> pairs = [] {
    std::array<char, 200> table{};
    for (std::size_t i = 0; i < 100; ++i) {
      table[2 * i] = static_cast<char>('0' + i / 10);
      table[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return table;
  }();
  std::array<char, Precision> figures{};
  for (std::size_t at = Precision - 1; at > 0; at -= 2) {
    const std::size_t pair = 2 * static_cast<std::size_t>(digits % 100);
    digits /= 100;
    figures[at - 1] = pairs[pair];
    figures[at] = pairs[pair + 1];
  }
  figures[0] = static_cast<char>('0' + digits);
  int count = Precision;
  while (count > 1 && figures[static_cast<std::size_t>(count - 1)] == '0') --count;
  // The point after the leading digits, or zeros before them.
  char* out = text.data();
  if (value < 0) *out++ = '-';
  const int whole = exponent + 1;
  if (whole <= 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = whole; i < 0; ++i) *out++ = '0';
  }
  for (int i = 0; i < std::max(count, whole); ++i) {
    if (i == whole && whole > 0) *out++ = '.';
    *out++ = i < count ? figures[static_cast<std::size_t>(i)] : '0';
  }
  return out;
}

// VB's general number form: the significant digits given, no trailing zeros, exponent form beyond them and
// below ten to the -4th ("1E+16", "1E-05"), written the same whatever the process locale. Returns the end of
// the text written from the start of text.
char* generalText(double value, int precision, NumberChars& text) {
  if (value == 0.0) {  // also -0
    text[0] = '0';
    return text.data() + 1;
  }
  if (precision == 15) {
    if (char* end = fifteenDigitText(value, text)) return end;
  }
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, precision);
  // The exponent's e, and inf and nan, in capitals as VB writes them.
  for (char* c = text.data(); c != result.ptr; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  return result.ptr;
}

QString generalText(double value, int precision) {
  NumberChars text{};
  return QString::fromLatin1(text.data(), generalText(value, precision, text) - text.data());
}

// The ASCII text from first to last, written into the buffer text holds when it holds it alone.
void assignAscii(QString& text, const char* first, const char* last) {
  text.resize(last - first);
  QChar* out = text.data();
  for (; first != last; ++first) *out++ = QLatin1Char(*first);
}

qint64 roundedInRange(const QVariant& value, double low, double high) {
  const double rounded = NumberText::roundHalfEven(numberOf(value));
  if (!(rounded >= low && rounded <= high)) throw VbError(ErrOverflow);
  return static_cast<qint64>(rounded);
}

}  // namespace

double val(const QString& text) { return NumberText::toDouble(NumberText::parseVal(text)); }

std::optional<double> parseNumber(const QString& text) {
  const auto parsed = NumberText::parseNumeric(text);
  if (!parsed) return std::nullopt;
  try {
    return NumberText::toDouble(*parsed);
  } catch (const VbError&) {
    return std::nullopt;  // beyond the double range: numeric in form, but no double holds it
  }
}

bool isNumeric(const QVariant& value) {
  if (isEmpty(value)) return true;
  if (isNull(value) || isDateType(value)) return false;
  if (isTextType(value)) return NumberText::parseNumeric(value.toString()).has_value();
  if (value.metaType() == QMetaType::fromType<Decimal>() || value.metaType() == QMetaType::fromType<Currency>()) {
    return true;
  }
  bool ok = false;
  value.toDouble(&ok);
  return ok;
}

std::optional<QDateTime> parseDate(const QVariant& value) {
  if (isDateType(value)) {
    const QDateTime dateTime = dateTimeOf(value);
    if (!dateTime.isValid()) return std::nullopt;
    return dateTime;
  }
  if (!isTextType(value)) return std::nullopt;
  const QString text = value.toString().trimmed();
  if (const auto time = timeOf(text)) return QDateTime(dayZero(), *time);
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  const auto date = dateOf(blank < 0 ? text : text.left(blank));
  if (!date) return std::nullopt;
  if (blank < 0) return QDateTime(*date, QTime(0, 0));
  const auto time = timeOf(text.mid(blank + 1).trimmed());
  if (!time) return std::nullopt;
  return QDateTime(*date, *time);
}

bool isDate(const QVariant& value) { return parseDate(value).has_value(); }

double dateSerial(const QDateTime& dateTime) {
  const double days = static_cast<double>(dayZero().daysTo(dateTime.date()));
  const double fraction = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
  return days >= 0 ? days + fraction : days - fraction;
}

std::optional<QDateTime> fromDateSerial(double serial) {
  if (!(serial >= MinSerial && serial < MaxSerial + 1.0)) return std::nullopt;
  const double days = std::trunc(serial);
  // VB keeps whole seconds: the time of day is rounded to the nearest one.
  qint64 seconds = std::llround(std::fabs(serial - days) * 86400.0);
  QDate date = dayZero().addDays(static_cast<qint64>(days));
  if (seconds >= 86400) {
    seconds -= 86400;
    date = date.addDays(serial >= 0 ? 1 : -1);
  }
  return QDateTime(date, QTime(0, 0).addSecs(seconds));
}

qint16 cInt(const QVariant& value) { return static_cast<qint16>(roundedInRange(value, -32768.0, 32767.0)); }

qint32 cLng(const QVariant& value) {
  return static_cast<qint32>(roundedInRange(value, -2147483648.0, 2147483647.0));
}

qint16 cInt(double value) { return cInt(QVariant(value)); }

qint32 cLng(double value) { return cLng(QVariant(value)); }

double cDbl(const QVariant& value) { return numberOf(value); }

QString cStr(double value) { return generalText(value, 15); }

void setCStr(QString& text, double value) {
  NumberChars chars{};
  assignAscii(text, chars.data(), generalText(value, 15, chars));
}

void setCStr(QString& text, qint64 value) {
  std::array<char, 20> chars{};
  assignAscii(text, chars.data(), std::to_chars(chars.data(), chars.data() + chars.size(), value).ptr);
}

QString cStr(const QVariant& value) {
  if (isEmpty(value)) return {};
  if (isNull(value)) throw VbError(ErrInvalidUseOfNull);
  if (value.metaType() == QMetaType::fromType<Decimal>()) return value.value<Decimal>().toString();
  if (value.metaType() == QMetaType::fromType<Currency>()) return value.value<Currency>().toString();
  if (isDateType(value)) return dateText(dateTimeOf(value));
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
      return cStr(value.toDouble());
    case QMetaType::Float:
      return generalText(static_cast<double>(value.toFloat()), 7);
    default:
      return value.toString();
  }
}

QString str(double value) {
  const QString text = cStr(value);
  return value < 0 ? text : QLatin1Char(' ') + text;
}

}  // namespace Vb
