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

struct sqlite3_value;

namespace Db::Engine {

// A column's declared type, or the type a CAST names.
struct ColumnType {
  enum class Kind { Text, NationalText, Integer, Decimal, Float, DateTime, Other };
  Kind kind = Kind::Other;
  QString name;        // upper case, without its arguments: VARCHAR2, INT, NUMERIC
  int length = -1;     // Text: code page 932 bytes; NationalText: UTF-16 units; -1: no limit
  int precision = -1;  // Decimal: digits in all; -1: no limit
  int scale = 0;       // Decimal: digits after the point

  // "VARCHAR(6)", "NUMERIC(9,2)", "VARCHAR2(20 CHAR)", "INTEGER", "DATE", "TEXT"; arguments left out mean no limit.
  static ColumnType parse(QStringView declared);
};

// Storing refuses a text that is too long; a CAST cuts it on SQL Server and refuses it with another error on
// Oracle. Overflows differ in number on Oracle.
enum class Conversion { Store, Cast };

// The value as the column holds it, or the server's refusal.
struct Converted {
  enum class Kind { Same, Null, Integer, Real, Text, Refused };
  Kind kind = Kind::Same;
  std::int64_t integer = 0;
  double real = 0;
  QByteArray text;  // UTF-8
  int errorNumber = 0;
  QString errorText;
};

// The number a value holds, in decimal: a text read with blanks around it, a double by its shortest form. Nothing
// for null, a text that is no number, or infinity.
std::optional<Decimal> decimalOf(sqlite3_value* value);

// column names the column in a refusal ("TABLE"."COLUMN"); unused by a CAST.
Converted convert(sqlite3_value* value, const ColumnType& type, Dialect dialect, Conversion how,
                  const QString& column = QString());

}  // namespace Db::Engine
