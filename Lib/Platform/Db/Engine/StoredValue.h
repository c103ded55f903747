#pragma once
// How a value becomes a value of a column type, as a Japanese Oracle or SQL Server converts it: when a statement
// stores it in a column (INSERT, UPDATE) and in CAST and CONVERT. SQLite itself ignores a column's width and keeps
// a value's own type, so every value an INSERT or UPDATE stores goes through here.
#include "Platform/Db/DbBackend.h"
#include "Platform/Db/Engine/Decimal.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

struct sqlite3_value;

namespace Db::Engine {

// A column's declared type, or the type a CAST names.
struct ColumnType {
  enum class Kind { Text, NationalText, Integer, Decimal, Float, DateTime, Other };
  Kind kind = Kind::Other;
  QString name;        // upper case, without its arguments: VARCHAR2, INT, NUMERIC
  int length = -1;     // Text: code page 932 bytes; NationalText: UTF-16 units; -1: no limit
  int precision = -1;  // Decimal: digits in all; DateTime: digits of a second's fraction; -1: no limit, the default
  int scale = 0;       // Decimal: digits after the point

  // "VARCHAR(6)", "NUMERIC(9,2)", "VARCHAR2(20 CHAR)", "INTEGER", "DATE", "TEXT"; arguments left out mean no limit,
  // but for NUMERIC and DECIMAL, which are the dialect's default decimal: 38 digits on Oracle, 18 on SQL Server,
  // none after the point. Oracle's NUMBER without them takes any number.
  static ColumnType parse(QStringView declared, Dialect dialect);
};

// Storing refuses a text that is too long; a CAST cuts it on SQL Server and refuses it with another error on
// Oracle. Overflows differ in number on Oracle. SQL Server writes a value of type int, smallint or tinyint that a
// CAST to a text cannot hold as "*" (CastOfInteger), and refuses any other number: a bigint
// (CastOfBigInteger) as an expression, a decimal (an integer literal beyond int among them) as numeric.
enum class Conversion { Store, Cast, CastOfInteger, CastOfBigInteger };

// A value to convert: one that SQLite holds, or a literal of a statement, converted before the statement runs.
class StoredInput {
 public:
  // Exact: a number in decimal digits that the exact arithmetic of a stored value hands on as a BLOB, so that the
  // rule takes it for a number and not for a text, through CASE and an INSERT's SELECT too (the engine stores no
  // BLOB).
  enum class Storage { Null, Integer, Real, Text, Exact };
  explicit StoredInput(sqlite3_value* value);
  static StoredInput null();
  static StoredInput integer(std::int64_t value);
  static StoredInput real(double value);
  static StoredInput text(QByteArray utf8);

  Storage storage() const { return m_storage; }
  std::int64_t integerValue() const;
  double realValue() const;
  // The text, or a number as SQLite writes it, or an exact number's digits.
  std::string_view utf8() const;

 private:
  StoredInput() = default;
  sqlite3_value* m_value = nullptr;
  Storage m_storage = Storage::Null;
  std::int64_t m_integer = 0;
  double m_real = 0;
  QByteArray m_text;
};

// The value as the column holds it, or the server's refusal.
struct Converted {
  enum class Kind { Same, Null, Integer, Real, Text, Refused };
  Kind kind = Kind::Same;
  std::int64_t integer = 0;
  double real = 0;
  QByteArray text;  // UTF-8
  int errorNumber = 0;
  QString errorText;
  // A text refused as too long for its column: its length and the column's, in the column's units (code page
  // bytes, or the characters of a national type); 0 for any other refusal.
  int length = 0;
  int limit = 0;
};

// The number a value holds, in decimal: a text read with blanks around it, a double by its shortest form (which is
// the decimal the rule stored), an exact number as it is. Nothing for null, a text that is no number, or
// infinity.
std::optional<Decimal> decimalOf(const StoredInput& value);

// column names the column in a refusal ("TABLE"."COLUMN"); unused by a CAST. A decimal is held exactly, as a
// 64-bit integer or as a double that reads back as the same decimal: one that neither holds is refused, naming
// the column, rather than stored changed. FLOAT and REAL hold the double nearest to the number, as the servers
// round it to their binary precision.
Converted convert(const StoredInput& value, const ColumnType& type, Dialect dialect, Conversion how,
                  const QString& column = QString());

}  // namespace Db::Engine
