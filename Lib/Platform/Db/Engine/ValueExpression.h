#pragma once
// Whether a text is one value that the engine can work out in the dialect, for SQL that is written into another
// statement where a value stands.
#include "Platform/Db/Engine/StoredValue.h"
#include "Platform/Db/SqlText.h"

#include <QString>

#include <optional>

namespace Db::Engine {

// True when the text is one expression that reads no table: "SELECT " + text is one SELECT of one unnamed value and
// nothing more, which the engine translates and SQLite prepares with the engine's functions (it is never run). A
// statement separator, a comment, a second statement, a subquery, a column, an aggregate or a function the dialect
// lacks refuse it, as does a condition where a value stands (1 = 1, 1 IN (1,2), NOT x, a LIKE b, x IS NULL): the
// servers have no truth values, and take a condition only as the WHEN of a searched CASE.
bool isValueExpression(const QString& text, Dialect dialect);

// What the value gives, run by the engine, as a statement would store it in a column of the type: the value as the
// column holds it, or the server's refusal (a failure of one of its functions too). Nothing when the text is no
// value expression.
std::optional<Converted> storedValue(const QString& text, Dialect dialect, const ColumnType& type);

}  // namespace Db::Engine
