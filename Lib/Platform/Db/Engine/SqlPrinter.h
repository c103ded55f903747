#pragma once
// Translates one statement of the programs' dialect into SQLite SQL for the embedded engine.
//
// How the servers' implicit conversions are kept:
// - Every value an INSERT or UPDATE stores goes through the rule of the column's declared type, which converts it
//   or refuses it as the servers do (StoredValue.h): a literal the column takes once here, anything else through
//   romo_store() as each row is stored. CAST and CONVERT use the same rule.
// - Oracle's DECODE becomes a CASE that works out only the result it picks, as the server does.
// - Dates and times are stored as text "YYYY-MM-DD HH:MM:SS", with the fraction of a second the column's type keeps
//   (DateText.h). A column counts as a date when its declared type holds DATE or TIME; where such a column (or a
//   CAST to a date, SYSDATE, TO_DATE, GETDATE()) is compared with a text value, in a comparison, BETWEEN or IN, the
//   text goes through romo_datetime(), which reads 'yyyymmdd', 'yyyy/mm/dd' and 'yyyy-mm-dd' with or without a
//   time, as the servers convert a text to a date implicitly, and converts it to the date's own type as storing
//   does, so that a text and a stored value of the same instant are one text.
// - SQL Server's `+` is a concatenation when either operand is a text and neither is a number: a string literal, a
//   CONVERT or CAST to a character type, a string function (substring, left, right, upper, ...), a column whose
//   declared type holds CHAR, CLOB or TEXT, or another `+` or CASE that is a text by the same rule. Otherwise it is
//   an addition.
// - A text operand of + - * / beside a number is converted as the servers convert it: on Oracle to a NUMBER, on SQL
//   Server to the other operand's type (the type of lower precedence converts to the higher one's), refused when it
//   is no such number (ORA-01722; 245, 8114 or 8115).
// - A decimal literal is the double nearest its digits, as a column stores it from the same text: where SQLite would
//   read it one unit in the last place off, it is written as its digits divided by a power of ten.
// - Every + - * / of exact numbers (the servers' decimal and integer types, NUMBER, MONEY, a column whose type is
//   unknown, decimal literals), and SQL Server's %, is worked out in decimal (ExactNumber.h), wherever it stands:
//   select lists, conditions, groups, orders, joins, CASE, the null functions, ROUND. One operation is its own
//   function (romo_add, romo_subtract, romo_multiply, romo_divide, romo_remainder); a longer expression of them is
//   one call, romo_exact, of a program of its operations over its operands (ExactProgram.h), so that its length is
//   no limit; each operation is worked out as if alone. The operands' types are read here (NumericType.h):
//   Oracle divides to 40 digits; SQL Server keeps an int or bigint whole (a quotient cut, a result past the range
//   refused with 8115) and cuts a decimal quotient at the scale its rules give from the operands' precisions and
//   scales, rounding a product or sum whose scale they reduce. In a query the result is carried as the double
//   nearest it (or a 64-bit integer), which compares, sorts and prints as the server's value for every value of
//   up to 15 significant digits, and a zero divisor gives null, as titles rely on (so a divisor's guard that tests
//   the divisor itself against zero and null is worked out as the divisor alone). In a value an INSERT or UPDATE
//   stores a zero divisor raises as on the servers, and the value an exact column stores (the results of a CASE
//   or DECODE, the values of NVL, ISNULL and COALESCE, the value ROUND rounds, a sign) is handed on with all its
//   digits, so that the column's rule refuses what no double of the file holds.
// - An operand of FLOAT or REAL on SQL Server (of BINARY_FLOAT or BINARY_DOUBLE on Oracle, whose FLOAT is a NUMBER)
//   makes the operation SQLite's, on doubles, as do texts and dates.
// - SUM and AVG of exact numbers keep an exact total (SQLite's own sum is replaced, so that a view of the file adds
//   exactly too); SQL Server's SUM of an int is an int, its AVG of one an int cut toward zero, of a decimal of scale
//   s a decimal of scale max(s, 6), cut there. SUM of doubles adds doubles.
// - SQL Server's ISNULL gives its first argument's type: the replacement is converted to it.
// - A column of a derived table or a view has the type of what it selects (a view's is read from the SELECT the
//   file holds for it), so that every rule here holds for it as for a table's column of that type. A whole literal
//   among the results of a CASE, ISNULL or COALESCE is an int there, not a decimal of its digits.
// - Texts are compared and ordered by one rule (TextCollation.h), as a server of code page 932 does in binary order:
//   by the code page's bytes, 〜 − ‖ — ¢ £ ¬ and the code page's ～ － ∥ ― ￠ ￡ ￢ each as the one character the
//   code page holds, and on SQL Server with trailing blanks ignored (Oracle's VARCHAR2 counts them). The
//   collation goes where texts meet: a comparison of two texts (or a text and a value of a kind not known here),
//   IN, BETWEEN, a simple CASE, GROUP BY items that are texts (GROUP BY 2 and an alias by their item), MIN, MAX
//   and COUNT(DISTINCT) of texts; a SELECT DISTINCT of texts is grouped by its items' numbers instead, so that its
//   items keep their names and declared types. An ORDER BY item that is a text is sorted by the rule's sort key
//   of its item (ORDER BY 2 and an alias as well), worked out once for each row. Numbers and dates keep SQLite's order.
//   IN compares the sort keys, which are equal exactly where the rule finds texts equal. A comparison, BETWEEN or
//   IN list of an indexed text column with literals, and a join on one of a large table, goes after the binary
//   range that holds every text it finds (TextRange.h), which the index serves; where binary finds exactly what
//   the rule finds (on Oracle, = with a literal holding neither form, < and > with one of printable ASCII), it goes
//   alone. A query of one table's first rows by an indexed text column (TOP n ... ORDER BY it) reads them from the
//   binary range that holds them, which it works out as it runs from the first n texts in binary order. LIKE and
//   DECODE take the two forms as one as well.
// - A collation written in the statement holds in place of the rule's: every server collation orders texts by the
//   rule, and one named case-insensitive (_CI) folds cases as well.
// - Oracle's || treats a null operand as an empty text (null only when both are null); SQL Server's + of texts
//   gives null with a null operand, as SQLite's || does.
// - LIKE is case-sensitive on Oracle, and on SQL Server under a binary collation (COLLATE Japanese_BIN);
//   without one SQL Server's usual case-insensitive collation holds, while its = and < stay case-sensitive. SQL
//   Server's LIKE also reads [abc], [a-c] and [^a] as character classes, and ignores the trailing blanks of the value
//   it matches (the pattern's own count).
#include "Platform/Db/DbBackend.h"
#include "Platform/Db/Engine/SqlAst.h"
#include "Platform/Db/Engine/SqlSchema.h"

namespace Db::Sql {

struct Translation {
  enum class Kind { Query, Change, SetLockTimeout, ErrorQuery, Begin, Commit, Rollback };
  Kind kind = Kind::Query;
  QString sql;
  // Rows to lock (a locking SELECT) or to find free of others' locks (UPDATE, DELETE): "SELECT rowid FROM ...".
  QString lockTable;
  QString lockRowsSql;
  bool lockRequested = false;  // FOR UPDATE or WITH(ROWLOCK,UPDLOCK)
  bool update = false;         // an UPDATE, whose refusals the servers word as an update's
  bool noWait = false;         // Oracle NOWAIT
  int lockTimeout = -1;        // SetLockTimeout
};

// A function neither SQLite nor the engine's own functions provide in this dialect.
struct UnknownFunction {
  QString name;
};

// Throws SyntaxError, UnknownTable, UnknownFunction or OuterJoinError.
Translation translate(const QString& sql, Dialect dialect, const Schema& schema);

}  // namespace Db::Sql
