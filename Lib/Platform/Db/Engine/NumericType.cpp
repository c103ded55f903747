#include "Platform/Db/Engine/NumericType.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Db::Sql {

namespace {

constexpr int kMaxPrecision = 38;

bool sqlServer(Dialect d) { return d == Dialect::SqlServer; }

NumericType exactOf(int precision, int scale) {
  NumericType t{NumericType::Kind::Exact};
  t.precision = precision;
  t.scale = scale;
  return t;
}

NumericType integerOf(NumericType::Integer integer) {
  NumericType t = exactOf(integer == NumericType::Integer::BigInt ? 19 : 10, 0);
  t.integer = integer;
  return t;
}

bool knownDecimal(const NumericType& t) { return t.precision >= 0 && t.scale >= 0; }

// What precedes the rules of two operands: a text or date makes no number, a double makes doubles, a null takes
// the other's type, a type unknown stays unknown. Nothing when both are exact numbers of known types.
std::optional<NumericType> decided(const NumericType& a, const NumericType& b) {
  using Kind = NumericType::Kind;
  if (a.kind == Kind::Other || b.kind == Kind::Other) return NumericType::other();
  if (a.kind == Kind::Approximate || b.kind == Kind::Approximate) return NumericType{Kind::Approximate};
  if (a.kind == Kind::Null) return b;
  if (b.kind == Kind::Null) return a;
  if (a.kind == Kind::Unknown || b.kind == Kind::Unknown) return NumericType{Kind::Unknown};
  return std::nullopt;
}

}  // namespace

NumericType NumericType::literal(const QString& written, Dialect dialect) {
  if (written.contains(u'e', Qt::CaseInsensitive)) {
    // SQL Server reads a literal with an exponent as a float; Oracle as a NUMBER.
    return sqlServer(dialect) ? NumericType{Kind::Approximate} : exactOf(-1, -1);
  }
  const qsizetype point = written.indexOf(u'.');
  const QString whole = (point < 0 ? written : written.left(point));
  qsizetype wholeDigits = whole.size();
  for (qsizetype i = 0; i < whole.size() && whole[i] == u'0'; ++i) --wholeDigits;
  const int scale = point < 0 ? 0 : int(written.size() - point - 1);
  NumericType t = exactOf(std::max(1, int(wholeDigits) + scale), scale);
  if (!sqlServer(dialect)) return t;
  // An integer within int's range is an int; a longer one a decimal of its digits.
  bool ok = false;
  const qlonglong value = written.toLongLong(&ok);
  if (point < 0 && ok && value <= std::numeric_limits<qint32>::max()) t.integer = Integer::Int;
  return t;
}

NumericType NumericType::declared(const Engine::ColumnType& type, Dialect dialect) {
  using ColumnKind = Engine::ColumnType::Kind;
  switch (type.kind) {
    case ColumnKind::Integer: {
      if (!sqlServer(dialect)) return exactOf(-1, -1);
      if (type.name == u"BIGINT") return integerOf(Integer::BigInt);
      NumericType t = integerOf(Integer::Int);
      if (type.name == u"SMALLINT") {
        t.precision = 5;
        t.narrowName = "smallint";
      } else if (type.name == u"TINYINT") {
        t.precision = 3;
        t.narrowName = "tinyint";
      }
      return t;
    }
    case ColumnKind::Decimal:
      return type.precision < 0 ? exactOf(-1, -1) : exactOf(type.precision, type.scale);
    case ColumnKind::Float:
      // Oracle's FLOAT and REAL are NUMBERs of a binary precision, worked out in decimal; only its BINARY_ types
      // are doubles.
      if (sqlServer(dialect) || type.name.startsWith(u"BINARY_")) return {Kind::Approximate};
      return exactOf(-1, -1);
    case ColumnKind::Text:
    case ColumnKind::NationalText:
    case ColumnKind::DateTime:
      return other();
    case ColumnKind::Other:
      break;
  }
  return {Kind::Unknown};
}

NumericType NumericType::null() {
  NumericType t = integerOf(Integer::Int);
  t.kind = Kind::Null;
  return t;
}

NumericType NumericType::arithmetic(QChar op, const NumericType& a, const NumericType& b, Dialect dialect) {
  if (const std::optional<NumericType> t = decided(a, b)) return *t;
  if (!sqlServer(dialect)) return exactOf(-1, -1);
  if (a.integer != Integer::None && b.integer != Integer::None) {
    return integerOf(a.integer == Integer::BigInt || b.integer == Integer::BigInt ? Integer::BigInt : Integer::Int);
  }
  if (!knownDecimal(a) || !knownDecimal(b)) return exactOf(-1, -1);
  const int p1 = a.precision;
  const int s1 = a.scale;
  const int p2 = b.precision;
  const int s2 = b.scale;
  int p = 0;
  int s = 0;
  if (op == u'+' || op == u'-') {
    const int whole = std::max(p1 - s1, p2 - s2);
    s = std::max(s1, s2);
    p = whole + s + 1;
    // The scale gives way to the whole digits.
    if (p > kMaxPrecision) s = std::max(0, kMaxPrecision - whole);
  } else if (op == u'%') {
    s = std::max(s1, s2);
    p = std::min(p1 - s1, p2 - s2) + s;
  } else {
    if (op == u'*') {
      p = p1 + p2 + 1;
      s = s1 + s2;
    } else {
      s = std::max(6, s1 + p2 + 1);
      p = p1 - s1 + s2 + s;
    }
    if (p > kMaxPrecision) {
      const int whole = p - s;
      s = whole < 32 ? std::min(s, kMaxPrecision - whole) : std::min(s, 6);
    }
  }
  return exactOf(std::min(p, kMaxPrecision), s);
}

NumericType NumericType::common(const NumericType& a, const NumericType& b) {
  if (const std::optional<NumericType> t = decided(a, b)) return *t;
  if (a.integer != Integer::None && b.integer != Integer::None) {
    return integerOf(a.integer == Integer::BigInt || b.integer == Integer::BigInt ? Integer::BigInt : Integer::Int);
  }
  if (!knownDecimal(a) || !knownDecimal(b)) return exactOf(-1, -1);
  const int s = std::max(a.scale, b.scale);
  return exactOf(std::min(kMaxPrecision, std::max(a.precision - a.scale, b.precision - b.scale) + s), s);
}

NumericType NumericType::sum() const {
  // SQL Server adds smallint and tinyint as int.
  if (narrowName) return integerOf(Integer::Int);
  if (kind != Kind::Exact || integer != Integer::None || !knownDecimal(*this)) return *this;
  return exactOf(kMaxPrecision, scale);
}

NumericType NumericType::average() const {
  if (narrowName) return integerOf(Integer::Int);
  if (kind != Kind::Exact || integer != Integer::None || !knownDecimal(*this)) return *this;
  return exactOf(kMaxPrecision, std::max(scale, 6));
}

Engine::ResultRule NumericType::resultRule(Dialect dialect) const {
  using Rule = Engine::ResultRule;
  if (!sqlServer(dialect)) return {};
  if (integer == Integer::Int) return {Rule::Kind::Int, 0};
  if (integer == Integer::BigInt) return {Rule::Kind::BigInt, 0};
  if (kind == Kind::Exact && knownDecimal(*this)) return {Rule::Kind::Decimal, scale};
  return {};
}

QString NumericType::sqlServerName() const {
  if (narrowName) return QString::fromLatin1(narrowName);
  if (integer == Integer::Int) return QStringLiteral("int");
  if (integer == Integer::BigInt) return QStringLiteral("bigint");
  if (kind != Kind::Exact || !knownDecimal(*this)) return {};
  return QStringLiteral("decimal(%1,%2)").arg(precision).arg(scale);
}

}  // namespace Db::Sql
