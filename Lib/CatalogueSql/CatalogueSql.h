#pragma once
// What the catalogue may hold as SQL that the table maintenance program runs under every user's login: a
// master reference query (MTFINF_TBL.K_MREF_SQL) and an SQL default (K_DEFAULT with K_DEFTYPE 1). The program
// that stores them refuses anything else, and the program that runs them checks again, with these same rules.
#include "Platform/Db/SqlText.h"
#include "Platform/Text/TooLong.h"

#include <QString>

#include <optional>

namespace CatalogueSql {

// A master query is one SELECT statement: it begins with SELECT, holds no statement separator and no INTO (a
// SELECT INTO writes a table on SQL Server). Field placeholders "[" + column + "]" may stand anywhere, inside
// literals too. Blank or unreadable text (an open literal or comment, a character outside SQL) is refused.
bool isMasterQuery(const QString& sql);

// An SQL default is one expression of the dialect that the engine can work out without reading a table, such as
// SYSDATE or TO_CHAR(SYSDATE,'YYYYMMDD') on Oracle, GETDATE() or CONVERT(varchar(8),GETDATE(),112) on SQL Server:
// written as a value into the row's INSERT or UPDATE, it may hold no statement separator, comment, subquery,
// aggregate, condition (1 = 1) or second statement.
bool isDefaultExpression(const QString& text, Db::Dialect dialect);

// The value that a field's stored default (K_DEFAULT, with K_DEFTYPE 1 when sql) puts into its column, as the table
// maintenance program writes it into a row: a number field's default as it stands whatever its kind, an SQL default
// as it stands, a fixed default of a date and time field (an eight-digit date yyyymmdd) as that day, any other fixed
// default as a text literal. Nothing when the default is no value of that form: a default written as it stands that
// is no default expression (isDefaultExpression), a fixed date and time that is no eight-digit date.
std::optional<QString> defaultValueSql(const QString& text, bool sql, const QString& typeCode, Db::Dialect dialect);

// Why a field's stored default cannot go into its column as the table maintenance program writes it: it is no value
// of its form (defaultValueSql gives nothing), or its column refuses what it gives, with the server's words; a
// text too long for the column is told by its limit and size in both dialects (tooLong), not in the server's words.
// columnType is the column's own declared type as the database gives it ("DATETIME2(0)", "NUMBER(10,2)"); where it
// could not be read (empty), the type the catalogue's type code and digits stand for is taken.
struct DefaultRefusal {
  bool noValue = false;
  QString reason;
  std::optional<Cp932::TooLong> tooLong;
};
// Nothing when the default goes in.
std::optional<DefaultRefusal> defaultRefusal(const QString& text, bool sql, const QString& typeCode,
                                             const QString& keta, const QString& columnType, Db::Dialect dialect);

}  // namespace CatalogueSql
