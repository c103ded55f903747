#include "Platform/Db/Engine/StoredValue.h"

#include "Platform/Db/DateColumn.h"
#include "Platform/Db/Engine/DateText.h"
#include "Platform/Db/Engine/Decimal.h"
#include "Platform/Db/Engine/EngineErrors.h"
#include "Platform/Text/Cp932.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace Db::Engine {

namespace {

bool oracleRule(Dialect d) { return d == Dialect::Oracle; }

Converted refused(int number, const QString& text) {
  Converted c;
  c.kind = Converted::Kind::Refused;
  c.errorNumber = number;
  c.errorText = text;
  return c;
}

Converted refused(Dialect d, int oracle, const QString& oracleText, int sqlServer, const QString& sqlServerText) {
  return oracleRule(d) ? refused(oracle, oracleText) : refused(sqlServer, sqlServerText);
}

Converted nullValue() {
  Converted c;
  c.kind = Converted::Kind::Null;
  return c;
}

Converted textValue(QByteArray utf8) {
  Converted c;
  c.kind = Converted::Kind::Text;
  c.text = std::move(utf8);
  return c;
}

Converted integerValue(std::int64_t i) {
  Converted c;
  c.kind = Converted::Kind::Integer;
  c.integer = i;
  return c;
}

Converted realValue(double d) {
  Converted c;
  c.kind = Converted::Kind::Real;
  c.real = d;
  return c;
}

using Storage = StoredInput::Storage;

QString storedText(const StoredInput& v) {
  const std::string_view utf8 = v.utf8();
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A text the servers read as a number with an exponent ("1e2"): SQL Server's integer and decimal types refuse it.
bool hasExponent(const StoredInput& v) { return v.utf8().find_first_of("eE") != std::string_view::npos; }

// An empty or blank text, which SQL Server converts to 0 for its integer types, FLOAT, MONEY and SMALLMONEY, and to
// 1900-01-01 00:00:00 for its date types.
bool blankOnSqlServer(const StoredInput& v, Dialect d) {
  return !oracleRule(d) && v.storage() == Storage::Text &&
         v.utf8().find_first_not_of(' ') == std::string_view::npos;
}

Converted refused(const ServerError& error) { return refused(error.number(), error.text()); }

Converted notANumber(Dialect d) { return refused(invalidNumber(d)); }

Converted numericOverflow(Dialect d, const QString& sqlServerType) {
  return refused(arithmeticOverflow(d, sqlServerType));
}

Converted precisionExceeded(Dialect d, const QString& sqlServerType) {
  return refused(d, 1438, QStringLiteral("ORA-01438: この列に許容される指定精度より大きな値です。"),
                 8115, QStringLiteral("式をデータ型 %1 に変換中に、算術オーバーフロー エラーが発生しました。").arg(sqlServerType));
}

// A number the value holds, or why it holds none: a text that is no number, or infinity, which is too large for any
// column.
struct NumberOf {
  std::optional<Decimal> value;
  bool overflow = false;
};

NumberOf numberOf(const StoredInput& v) {
  return {decimalOf(v), v.storage() == Storage::Real && !std::isfinite(v.realValue())};
}

// SQL Server's integer types by their range.
struct IntegerRange {
  std::int64_t low;
  std::int64_t high;
  QString sqlServerName;
};

IntegerRange integerRange(const QString& name) {
  if (name == u"BIGINT") {
    return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
            QStringLiteral("bigint")};
  }
  if (name == u"SMALLINT") return {-32768, 32767, QStringLiteral("smallint")};
  if (name == u"TINYINT") return {0, 255, QStringLiteral("tinyint")};
  return {-2147483648LL, 2147483647LL, QStringLiteral("int")};
}

// SQL Server cuts a number into an integer, and refuses a text with a fraction.
Converted toInteger(const StoredInput& v, const ColumnType& type, Dialect d) {
  const IntegerRange range = integerRange(type.name);
  if (v.storage() == Storage::Integer) {
    const std::int64_t i = v.integerValue();
    if (i < range.low || i > range.high) return numericOverflow(d, range.sqlServerName);
    return integerValue(i);
  }
  if (blankOnSqlServer(v, d)) return integerValue(0);
  const NumberOf n = numberOf(v);
  if (n.overflow) return numericOverflow(d, range.sqlServerName);
  if (!n.value || (v.storage() == Storage::Text && (!n.value->isWhole() || hasExponent(v)))) {
    return refused(245, QStringLiteral("varchar の値 '%1' をデータ型 %2 に変換できませんでした。")
                            .arg(storedText(v), range.sqlServerName));
  }
  const std::optional<std::int64_t> i = n.value->truncated(0).toInteger();
  if (!i || *i < range.low || *i > range.high) return numericOverflow(d, range.sqlServerName);
  return integerValue(*i);
}

// SQLite holds a number as a 64-bit integer or a double: a decimal that neither holds exactly (more digits than a
// double keeps) is refused, naming the column, rather than stored as another number.
Converted fromDecimal(const Decimal& d, Dialect dialect, const QString& column) {
  if (const std::optional<std::int64_t> i = d.toInteger()) return integerValue(*i);
  const double real = d.toDouble();
  if (!std::isfinite(real)) return precisionExceeded(dialect, QStringLiteral("numeric"));
  if (Decimal::fromDouble(real) != d) return refused(inexactNumber(dialect, column, QString::fromStdString(d.text())));
  return realValue(real);
}

// Whether a number lies outside what SQL Server's MONEY or SMALLMONEY holds: ranges narrower than their digits.
bool outsideMoneyRange(const Decimal& value, const QString& typeName) {
  const bool small = typeName.endsWith(u"SMALLMONEY");
  const Decimal high = *Decimal::parse(small ? "214748.3647" : "922337203685477.5807");
  const Decimal low = *Decimal::parse(small ? "-214748.3648" : "-922337203685477.5808");
  const Decimal over = value - high;
  const Decimal under = value - low;
  return (!over.negative && !over.isZero()) || (under.negative && !under.isZero());
}

// A decimal of the type's precision and scale, rounded half away from zero in decimal; any number where the type
// has no precision (Oracle's NUMBER). SQL Server reads no exponent in a text it converts to a decimal.
Converted toDecimal(const StoredInput& v, const ColumnType& type, Dialect d, const QString& column) {
  if (blankOnSqlServer(v, d) && type.name.endsWith(u"MONEY")) return integerValue(0);
  const NumberOf n = numberOf(v);
  if (n.overflow) return numericOverflow(d, QStringLiteral("numeric"));
  if (!n.value || (!oracleRule(d) && v.storage() == Storage::Text && hasExponent(v))) return notANumber(d);
  if (type.precision < 0) {
    if (v.storage() == Storage::Integer || v.storage() == Storage::Real) return Converted();
    return fromDecimal(*n.value, d, column);
  }
  const Decimal rounded = n.value->rounded(type.scale);
  if (rounded.wholeDigits() > type.precision - type.scale) {
    return precisionExceeded(d, QStringLiteral("numeric"));
  }
  if (!oracleRule(d) && type.name.endsWith(u"MONEY") && outsideMoneyRange(rounded, type.name)) {
    return numericOverflow(d, type.name.toLower());
  }
  return fromDecimal(rounded, d, column);
}

// FLOAT and REAL hold a number the servers round to a double: a text or an exact number of any length becomes the
// nearest double; a number SQLite holds stays as it is.
Converted toFloat(const StoredInput& v, Dialect d) {
  if (blankOnSqlServer(v, d)) return realValue(0);
  const NumberOf n = numberOf(v);
  if (n.overflow) return numericOverflow(d, QStringLiteral("numeric"));
  if (!n.value) return notANumber(d);
  if (v.storage() == Storage::Integer || v.storage() == Storage::Real) return Converted();
  const double real = n.value->toDouble();
  if (!std::isfinite(real)) return numericOverflow(d, QStringLiteral("numeric"));
  return realValue(real);
}

// The length of a text as the type counts it; only computed when the UTF-8 form is longer than the limit, since no
// character takes more code page bytes or UTF-16 units than UTF-8 bytes.
qsizetype lengthOf(const QString& text, ColumnType::Kind kind) {
  return kind == ColumnType::Kind::Text ? Cp932::byteLength(text) : text.size();
}

// The longest start of the text that the type holds in length, never cutting a character in two.
QByteArray cutTo(const QString& text, ColumnType::Kind kind, int length) {
  qsizetype used = 0;
  qsizetype end = 0;
  while (end < text.size()) {
    const qsizetype next = end + (text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1);
    const qsizetype width = lengthOf(text.mid(end, next - end), kind);
    if (used + width > length) break;
    used += width;
    end = next;
  }
  return text.left(end).toUtf8();
}

// SQL Server's CAST of a number to a text too short for it: "*" for a value of type int, smallint or tinyint in a
// CHAR or VARCHAR, an overflow for any other.
Converted numberTooLong(const StoredInput& v, const ColumnType& type, Conversion how) {
  if (how == Conversion::CastOfInteger && type.kind == ColumnType::Kind::Text && type.length > 0) {
    return textValue(QByteArrayLiteral("*"));
  }
  const QString from = how == Conversion::CastOfInteger      ? QStringLiteral("int")
                       : how == Conversion::CastOfBigInteger ? QStringLiteral("式")
                       : v.storage() == Storage::Real        ? QStringLiteral("float")
                                                             : QStringLiteral("numeric");
  return refused(8115, QStringLiteral("%1 をデータ型 %2 に変換中に、算術オーバーフロー エラーが発生しました。")
                           .arg(from, type.kind == ColumnType::Kind::Text ? QStringLiteral("varchar")
                                                                            : QStringLiteral("nvarchar")));
}

Converted toText(const StoredInput& v, const ColumnType& type, Dialect d, Conversion how, const QString& column) {
  const bool isText = v.storage() == Storage::Text;
  const std::string_view utf8 = v.utf8();
  // A number goes in as the text SQLite writes for it, which the column's affinity would give it anyway.
  auto same = [&] { return isText ? Converted() : textValue(QByteArray(utf8.data(), qsizetype(utf8.size()))); };
  if (type.length < 0 || utf8.size() <= size_t(type.length)) return same();
  const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  const qsizetype actual = lengthOf(text, type.kind);
  if (actual <= type.length) return same();
  if (how == Conversion::Store) {
    Converted tooLong = refused(d, 12899,
                                QStringLiteral("ORA-12899: 列%1の値が大きすぎます(実際: %2、最大: %3)")
                                    .arg(column)
                                    .arg(actual)
                                    .arg(type.length),
                                8152, QStringLiteral("文字列データまたはバイナリ データが切り捨てられます。"));
    tooLong.length = int(actual);
    tooLong.limit = type.length;
    return tooLong;
  }
  if (oracleRule(d)) return refused(25137, QStringLiteral("ORA-25137: データ値が範囲外です。"));
  if (!isText) return numberTooLong(v, type, how);
  return textValue(cutTo(text, type.kind, type.length));
}


// SQL Server's SMALLDATETIME holds minutes: 29.999 seconds and more round up to the next minute, 29.998 and less
// down.
DateTimeValue nearestMinute(const DateTimeValue& value) {
  const QTime minute(value.time.hour(), value.time.minute());
  if (value.time.second() * 1000 + value.nanoseconds / 1000000 < 29999) return {value.date, minute};
  const QTime next = minute.addSecs(60);
  return {next < minute ? value.date.addDays(1) : value.date, next};
}

// SQL Server's DATETIME holds three hundredths of a second, shown to the millisecond as .000, .003 and .007: a
// fraction rounds to the nearest (.992 to .994 to .993, .995 to .998 to .997, .999 to the next second).
DateTimeValue nearestDatetimeTick(const DateTimeValue& value) {
  const std::int64_t tick = (std::int64_t(value.nanoseconds) * 300 + 500000000) / 1000000000;
  if (tick == 300) return roundedFraction({value.date, value.time, 999999999}, 0);
  return {value.date, value.time, int((tick * 10 + 1) / 3) * 1000000};
}

// The value as a column of the type holds its time: SQL Server's DATETIME2 and DATETIMEOFFSET round the fraction to
// their scale (7 digits by default), Oracle's TIMESTAMP to its own (6 by default); Oracle's DATE holds no fraction
// and cuts it, as the server does with a timestamp. SQL Server's DATE holds no time at all, and a CAST to it drops
// the time; but a file keeps the time written into such a column before, to the second, and so does any value
// stored into one now: a row a program writes back unchanged keeps its time, and cutting the fraction never changes
// the day the server keeps.
DateTimeValue heldTime(const DateTimeValue& value, const ColumnType& type, Dialect d, Conversion how) {
  const bool timestamp = oracleRule(d) ? type.name.startsWith(u"TIMESTAMP")
                                       : type.name == u"DATETIME2" || type.name == u"DATETIMEOFFSET";
  if (timestamp) {
    const int scale = type.precision >= 0 ? std::min(type.precision, 9) : oracleRule(d) ? 6 : 7;
    return roundedFraction(value, scale);
  }
  if (!oracleRule(d) && type.name == u"SMALLDATETIME") return nearestMinute(value);
  if (!oracleRule(d) && type.name == u"DATE" && how != Conversion::Store) return {value.date, QTime(0, 0)};
  if (!oracleRule(d) && type.name == u"DATETIME") return nearestDatetimeTick(value);
  return {value.date, value.time};
}

// The most digits of a second's fraction a text may give SQL Server's date type, as its literal formats allow them:
// DATETIME three, DATETIME2 and DATETIMEOFFSET seven; no limit for the others, whose formats say none.
int sqlServerFractionDigits(const ColumnType& type) {
  if (type.name == u"DATETIME") return 3;
  if (type.name == u"DATETIME2" || type.name == u"DATETIMEOFFSET") return 7;
  return std::numeric_limits<int>::max();
}

Converted toDateTime(const StoredInput& v, const ColumnType& type, Dialect d, Conversion how) {
  // A type of the kind that is none of the dialect's date types takes the value as it is.
  const std::optional<DateSpan> span = dateSpan(type.name, d);
  // SQL Server reads an empty or blank text as 1900-01-01 for each of its date types.
  if (blankOnSqlServer(v, d) && span) return textValue(storedDateText({QDate(1900, 1, 1), QTime(0, 0)}));
  const std::optional<DateTimeValue> parsed = parseDateText(v.utf8());
  if (!parsed || (!oracleRule(d) && span && parsed->digits > sqlServerFractionDigits(type))) {
    return refused(badDate(d));
  }
  const DateTimeValue date = heldTime(*parsed, type, d, how);
  if (span && !span->holds(date.date, date.time)) return refused(dateOutOfRange(d, type.name.toLower()));
  return textValue(storedDateText(date));
}

}  // namespace

StoredInput::StoredInput(sqlite3_value* value) : m_value(value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      m_storage = Storage::Integer;
      break;
    case SQLITE_FLOAT:
      m_storage = Storage::Real;
      break;
    case SQLITE_NULL:
      m_storage = Storage::Null;
      break;
    case SQLITE_BLOB:
      m_storage = Storage::Exact;
      break;
    default:
      m_storage = Storage::Text;
      break;
  }
}

StoredInput StoredInput::null() { return StoredInput(); }

StoredInput StoredInput::integer(std::int64_t value) {
  StoredInput v;
  v.m_storage = Storage::Integer;
  v.m_integer = value;
  v.m_text = QByteArray::number(qlonglong(value));
  return v;
}

StoredInput StoredInput::real(double value) {
  StoredInput v;
  v.m_storage = Storage::Real;
  v.m_real = value;
  // The text SQLite itself writes for a double.
  char text[64];
  sqlite3_snprintf(int(sizeof text), text, "%!.15g", value);
  v.m_text = QByteArray(text);
  return v;
}

StoredInput StoredInput::text(QByteArray utf8) {
  StoredInput v;
  v.m_storage = Storage::Text;
  v.m_text = std::move(utf8);
  return v;
}

std::int64_t StoredInput::integerValue() const { return m_value ? sqlite3_value_int64(m_value) : m_integer; }

double StoredInput::realValue() const { return m_value ? sqlite3_value_double(m_value) : m_real; }

std::string_view StoredInput::utf8() const {
  if (!m_value) return std::string_view(m_text.constData(), size_t(m_text.size()));
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(m_value));
  return text ? std::string_view(text, size_t(sqlite3_value_bytes(m_value))) : std::string_view();
}

std::optional<Decimal> decimalOf(const StoredInput& v) {
  switch (v.storage()) {
    case Storage::Integer:
      return Decimal::fromInteger(v.integerValue());
    case Storage::Real:
      return Decimal::fromDouble(v.realValue());
    case Storage::Null:
      return std::nullopt;
    case Storage::Text:
    case Storage::Exact:
      break;
  }
  return Decimal::parse(v.utf8());
}

ColumnType ColumnType::parse(QStringView declared, Dialect dialect) {
  ColumnType t;
  const qsizetype open = declared.indexOf(u'(');
  t.name = declared.left(open).trimmed().toString().toUpper();
  if (open >= 0) {
    const qsizetype close = declared.indexOf(u')', open);
    const QStringView inside = declared.mid(open + 1, close < 0 ? -1 : close - open - 1);
    int index = 0;
    for (const QStringView part : inside.split(u',')) {
      // Oracle's length semantics follow the number: "20 CHAR" counts characters, "20 BYTE" bytes.
      const QStringView trimmed = part.trimmed();
      const qsizetype blank = trimmed.indexOf(u' ');
      bool ok = false;
      const int n = trimmed.left(blank).toInt(&ok);
      if (ok && index == 0) t.precision = t.length = n;
      if (ok && index == 1) t.scale = n;
      if (index == 0 && blank >= 0 && trimmed.mid(blank).trimmed().compare(u"CHAR", Qt::CaseInsensitive) == 0) {
        t.kind = Kind::NationalText;
      }
      ++index;
    }
  }
  const QString& n = t.name;
  if (n.contains(u"DATE") || n.contains(u"TIME")) {
    t.kind = Kind::DateTime;
  } else if (n.contains(u"CHAR") || n.contains(u"CLOB") || n.contains(u"TEXT")) {
    if (n.startsWith(u'N')) t.kind = Kind::NationalText;
    if (t.kind != Kind::NationalText) t.kind = Kind::Text;
    if (n.contains(u"CLOB") || n.contains(u"TEXT")) t.length = -1;
  } else if (n.contains(u"INT")) {
    t.kind = Kind::Integer;
  } else if (n.contains(u"NUM") || n.contains(u"DEC")) {
    t.kind = Kind::Decimal;
    if (open < 0 && n != u"NUMBER") t.precision = oracleRule(dialect) ? 38 : 18;
  } else if (n.contains(u"MONEY")) {
    t.kind = Kind::Decimal;
    t.precision = 19;
    t.scale = 4;
  } else if (n.contains(u"REAL") || n.contains(u"FLOA") || n.contains(u"DOUB")) {
    t.kind = Kind::Float;
  }
  // A date type's argument is the digits of its fraction of a second.
  if (t.kind != Kind::Decimal && t.kind != Kind::DateTime) t.precision = -1;
  if (t.kind != Kind::Text && t.kind != Kind::NationalText) t.length = -1;
  return t;
}

Converted convert(const StoredInput& v, const ColumnType& type, Dialect d, Conversion how, const QString& column) {
  if (v.storage() == Storage::Null) return Converted();
  // Oracle holds no empty text: '' is null, whatever the column.
  if (oracleRule(d) && v.storage() == Storage::Text && v.utf8().empty()) return nullValue();
  switch (type.kind) {
    case ColumnType::Kind::Text:
    case ColumnType::Kind::NationalText:
      return toText(v, type, d, how, column);
    case ColumnType::Kind::Integer: {
      if (!oracleRule(d)) return toInteger(v, type, d);
      // Oracle's integer types are a NUMBER(38). A CAST of a number past every NUMBER overflows as the arithmetic
      // does.
      if (how != Conversion::Store) {
        const std::optional<Decimal> n = decimalOf(v);
        if (n && n->wholeDigits() > kOracleWholeDigits) return numericOverflow(d, QString());
      }
      ColumnType number = type;
      number.precision = 38;
      number.scale = 0;
      return toDecimal(v, number, d, column);
    }
    case ColumnType::Kind::Decimal:
      return toDecimal(v, type, d, column);
    case ColumnType::Kind::Float:
      return toFloat(v, d);
    case ColumnType::Kind::DateTime:
      return toDateTime(v, type, d, how);
    case ColumnType::Kind::Other:
      break;
  }
  return Converted();
}

}  // namespace Db::Engine
