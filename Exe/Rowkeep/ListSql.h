#pragma once
// The statements of the table list and the data list, for the database kind in use: the table lookups, the field
// catalogue, the list query with its display expressions, the search condition and the key condition of a row.
// Every value reaches the SQL as a checked number literal or a quoted text with its apostrophes doubled.
#include "Platform/Db/DbBackend.h"
#include "Rowkeep/RowkeepValues.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace ListSql {

// The catalogue entry of the table named on the command line: the qualified name itself when it holds a dot,
// else the part of F_TBL after its first dot.
QString tableInfoSql(const QString& targetTable, Db::Dialect dialect);
// The maintenance switches of a table open for maintenance.
QString maintenanceSql(const QString& fNo, Db::Dialect dialect);
// Every table open for maintenance, in F_NO order.
QString tableListSql(Db::Dialect dialect);

// The number of catalogue fields of the table (REC_COUNT).
QString columnCountSql(const QString& fNo, Db::Dialect dialect);
// The catalogue fields with their maintenance settings and field security, in display order.
QString catalogueSql(const QString& fNo, Db::Dialect dialect);
// The application user's security pattern.
QString secPatternSql(const QString& userName, Db::Dialect dialect);

// A column name quoted for the database kind.
QString column(const QString& field, Db::Dialect dialect);
// The FROM name of a catalogue table name, quoted alike in every statement: "OWNER"."TABLE" on Oracle,
// [database].[owner].[table] on SQL Server.
QString tableName(const QString& catalogueName, Db::Dialect dialect);
// The display expression of one field by its type code: dates held as digit texts and date-times come back as
// "yyyy/mm/dd", "yyyy/mm" and "yyyy/mm/dd hh:nn:ss" (SQL Server: "yyyy-mm-dd hh:nn:ss"); null stays null.
QString selectColumn(const QString& type, const QString& field, Db::Dialect dialect);
// "select <list> from <table> [where <condition> ]order by <keys>"; an empty condition leaves the where out.
QString listSql(const QString& selectList, const QString& table, const QString& where, const QString& orderBy);

// A numeric value as SQL: "null" for no value, the number's plain text for a number or a numeric text; a text
// that is no number is "null" too, so it can only match nothing.
QString numberLiteral(const QVariant& value);
// The text escaped for a LIKE with " escape '\' ": "\", "%" and "_", and on SQL Server "[" as well.
QString escapeLike(const QString& text, Db::Dialect dialect);

// What the six search inputs hold.
struct SearchValues {
  QVariant numFrom;
  QVariant numTo;
  QString txtFrom;
  QString txtTo;
  QVariant dateFrom;  // a QDate, or null
  QVariant dateTo;
};

// The search field's condition (ending in one blank, without "where"), or the empty text for none. Nothing when
// the mode and type give no condition at all: the previous condition then stays. Two bounds are an inclusive
// range, one bound is equality.
std::optional<QString> makeWhere(const QString& field, const QString& type, qint16 mode, const SearchValues& values,
                                 Db::Dialect dialect);

// The condition that names one row by all its key fields; cellText(k) is the text of grid column k of the row.
QString keyCondition(const std::vector<FieldDefRec>& fields, const std::function<QString(int)>& cellText,
                     Db::Dialect dialect);

}  // namespace ListSql
