#include "Platform/Db/Engine/StoredValue.h"

#include "Platform/Db/Engine/DateText.h"
#include "Platform/Db/Engine/Decimal.h"
#include "Platform/Db/Engine/EngineErrors.h"
#include "Platform/Text/Cp932.h"

#include <sqlite3.h>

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

std::string_view storedUtf8(sqlite3_value* v) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return text ? std::string_view(text, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

QString storedText(sqlite3_value* v) {
  const std::string_view utf8 = storedUtf8(v);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

Converted refused(const ServerError& error) { return refused(error.number(), error.text()); }

Converted notANumber(Dialect d) { return refused(invalidNumber(d)); }

Converted numericOverflow(Dialect d, const QString& sqlServerType) {
  return refused(d, 1426, QStringLiteral("ORA-01426: 数値オーバーフローです。"), 8115,
                 QStringLiteral("式をデータ型 %1 に変換中に、算術オーバーフロー エラーが発生しました。").arg(sqlServerType));
}

Converted precisionExceeded(Dialect d, const QString& sqlServerType) {
  return refused(d, 1438, QStringLiteral("ORA-01438: この列に許容される指定精度より大きな値です。"),
                 8115, QStringLiteral("式をデータ型 %1 に変換中に、算術オーバーフロー エラーが発生しました。").arg(sqlServerType));
}

// Oracle's CAST to an integer overflows as its arithmetic does; a column refuses the value by its precision.
Converted integerOverflow(Dialect d, Conversion how, const QString& sqlServerType) {
  return how == Conversion::Cast ? numericOverflow(d, sqlServerType) : precisionExceeded(d, sqlServerType);
}

// A number the value holds, or why it holds none: a text that is no number, or infinity, which is too large for any
// column.
struct NumberOf {
  std::optional<Decimal> value;
  bool overflow = false;
};

NumberOf numberOf(sqlite3_value* v) {
  return {decimalOf(v), sqlite3_value_type(v) == SQLITE_FLOAT && !std::isfinite(sqlite3_value_double(v))};
}

// SQL Server's integer types by their range; Oracle's INTEGER is a NUMBER(38), held here as 64 bits.
struct IntegerRange {
  std::int64_t low;
  std::int64_t high;
  QString sqlServerName;
};

IntegerRange integerRange(const QString& name, Dialect d) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (oracleRule(d) || name == u"BIGINT") return {kMin, kMax, QStringLiteral("bigint")};
  if (name == u"SMALLINT") return {-32768, 32767, QStringLiteral("smallint")};
  if (name == u"TINYINT") return {0, 255, QStringLiteral("tinyint")};
  return {-2147483648LL, 2147483647LL, QStringLiteral("int")};
}

// Oracle rounds a number into an integer; SQL Server cuts it, and refuses a text with a fraction.
Converted toInteger(sqlite3_value* v, const ColumnType& type, Dialect d, Conversion how) {
  const IntegerRange range = integerRange(type.name, d);
  if (sqlite3_value_type(v) == SQLITE_INTEGER) {
    const std::int64_t i = sqlite3_value_int64(v);
    if (i < range.low || i > range.high) return integerOverflow(d, how, range.sqlServerName);
    return integerValue(i);
  }
  const bool text = sqlite3_value_type(v) != SQLITE_FLOAT;
  const NumberOf n = numberOf(v);
  if (n.overflow) return numericOverflow(d, range.sqlServerName);
  if (!n.value || (!oracleRule(d) && text && !n.value->isWhole())) {
    return refused(d, 1722, QStringLiteral("ORA-01722: 数値が無効です。"), 245,
                   QStringLiteral("varchar の値 '%1' をデータ型 %2 に変換できませんでした。")
                       .arg(storedText(v), range.sqlServerName));
  }
  const Decimal whole = oracleRule(d) ? n.value->rounded(0) : n.value->truncated(0);
  const std::optional<std::int64_t> i = whole.toInteger();
  if (!i || *i < range.low || *i > range.high) return integerOverflow(d, how, range.sqlServerName);
  return integerValue(*i);
}

Converted fromDecimal(const Decimal& d, Dialect dialect) {
  if (const std::optional<std::int64_t> i = d.toInteger()) return integerValue(*i);
  const double real = d.toDouble();
  if (!std::isfinite(real)) return precisionExceeded(dialect, QStringLiteral("numeric"));
  return realValue(real);
}

// A decimal of the type's precision and scale, rounded half away from zero in decimal; any number where the type
// has no precision (NUMBER, FLOAT).
Converted toDecimal(sqlite3_value* v, const ColumnType& type, Dialect d) {
  const NumberOf n = numberOf(v);
  if (n.overflow) return numericOverflow(d, QStringLiteral("numeric"));
  if (!n.value) return notANumber(d);
  if (type.precision < 0) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return Converted();
    return fromDecimal(*n.value, d);
  }
  const Decimal rounded = n.value->rounded(type.scale);
  if (rounded.wholeDigits() > type.precision - type.scale) {
    return precisionExceeded(d, QStringLiteral("numeric"));
  }
  return fromDecimal(rounded, d);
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

Converted toText(sqlite3_value* v, const ColumnType& type, Dialect d, Conversion how, const QString& column) {
  const bool isText = sqlite3_value_type(v) == SQLITE_TEXT;
  const std::string_view utf8 = storedUtf8(v);
  // A number goes in as the text SQLite writes for it, which the column's affinity would give it anyway.
  auto same = [&] { return isText ? Converted() : textValue(QByteArray(utf8.data(), qsizetype(utf8.size()))); };
  if (type.length < 0 || utf8.size() <= size_t(type.length)) return same();
  const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  const qsizetype actual = lengthOf(text, type.kind);
  if (actual <= type.length) return same();
  if (how == Conversion::Store) {
    return refused(d, 12899,
                   QStringLiteral("ORA-12899: 列%1の値が大きすぎます(実際: %2、最大: %3)")
                       .arg(column)
                       .arg(actual)
                       .arg(type.length),
                   8152, QStringLiteral("文字列データまたはバイナリ データが切り捨てられます。"));
  }
  if (oracleRule(d)) return refused(25137, QStringLiteral("ORA-25137: データ値が範囲外です。"));
  return textValue(cutTo(text, type.kind, type.length));
}

Converted toDateTime(sqlite3_value* v, Dialect d) {
  const std::optional<DateTimeValue> date = parseDateText(storedUtf8(v));
  if (!date) {
    return refused(badDate(d));
  }
  return textValue(storedDateText(*date));
}

}  // namespace

std::optional<Decimal> decimalOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return Decimal::fromInteger(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return Decimal::fromDouble(sqlite3_value_double(v));
    case SQLITE_NULL:
      return std::nullopt;
    default:
      return Decimal::parse(storedUtf8(v));
  }
}

ColumnType ColumnType::parse(QStringView declared) {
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
  } else if (n.contains(u"MONEY")) {
    t.kind = Kind::Decimal;
    t.precision = 19;
    t.scale = 4;
  } else if (n.contains(u"REAL") || n.contains(u"FLOA") || n.contains(u"DOUB")) {
    t.kind = Kind::Float;
  }
  if (t.kind != Kind::Decimal) t.precision = -1;
  if (t.kind != Kind::Text && t.kind != Kind::NationalText) t.length = -1;
  return t;
}

Converted convert(sqlite3_value* v, const ColumnType& type, Dialect d, Conversion how, const QString& column) {
  const int valueType = sqlite3_value_type(v);
  if (valueType == SQLITE_NULL) return Converted();
  // Oracle holds no empty text: '' is null, whatever the column.
  if (oracleRule(d) && valueType == SQLITE_TEXT && sqlite3_value_bytes(v) == 0) return nullValue();
  switch (type.kind) {
    case ColumnType::Kind::Text:
    case ColumnType::Kind::NationalText:
      return toText(v, type, d, how, column);
    case ColumnType::Kind::Integer:
      return toInteger(v, type, d, how);
    case ColumnType::Kind::Decimal:
    case ColumnType::Kind::Float:
      return toDecimal(v, type, d);
    case ColumnType::Kind::DateTime:
      return toDateTime(v, d);
    case ColumnType::Kind::Other:
      break;
  }
  return Converted();
}

}  // namespace Db::Engine
