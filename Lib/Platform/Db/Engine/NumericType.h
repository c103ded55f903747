#pragma once
// The servers' type of a number in a statement, as far as the translator can tell from columns, CASTs and literals:
// whether its arithmetic is exact (decimal and integer types) or the binary one of doubles, and on SQL Server its
// integer type or a decimal's precision and scale, which decide a quotient's scale and the refusal of an overflow.
#include "Platform/Db/Engine/ExactNumber.h"
#include "Platform/Db/Engine/StoredValue.h"

#include <QString>

namespace Db::Sql {

struct NumericType {
  enum class Kind {
    Exact,        // a decimal or integer type
    Approximate,  // SQL Server's FLOAT and REAL, Oracle's BINARY_FLOAT and BINARY_DOUBLE
    Null,         // the NULL literal, which takes the type of what it stands with
    Unknown,      // a number of a type the translator cannot know (a scalar subquery's): worked out exactly
    Other         // a text, a date, a condition
  };
  enum class Integer { None, Int, BigInt };

  Kind kind = Kind::Unknown;
  Integer integer = Integer::None;  // SQL Server's integer types (smallint and tinyint count as int)
  int precision = -1;               // SQL Server: the digits of a decimal, or of an integer type taken as one
  int scale = -1;
  // SQL Server's smallint or tinyint, which count as int but hold less: its name, for a value converted into it.
  const char* narrowName = nullptr;

  static NumericType literal(const QString& written, Dialect dialect);
  static NumericType declared(const Engine::ColumnType& type, Dialect dialect);
  static NumericType other() { return {Kind::Other}; }
  static NumericType null();
  // The result of a op b (+ - * / %).
  static NumericType arithmetic(QChar op, const NumericType& a, const NumericType& b, Dialect dialect);
  // The type of values that stand for one another: the results of a CASE, COALESCE's values.
  static NumericType common(const NumericType& a, const NumericType& b);
  // SUM's and AVG's result over values of this type.
  NumericType sum() const;
  NumericType average() const;

  bool exact() const { return kind == Kind::Exact || kind == Kind::Unknown || kind == Kind::Null; }
  // The rule a value of this type is held to (ExactNumber.h): Oracle's NUMBER, SQL Server's int, bigint or decimal
  // of its scale, or NUMBER where the scale is unknown.
  Engine::ResultRule resultRule(Dialect dialect) const;
  // SQL Server's type name for a CAST to it ("int", "decimal(9,2)"); empty where there is none to name.
  QString sqlServerName() const;
};

}  // namespace Db::Sql
