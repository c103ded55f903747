#pragma once
// What the translator needs to know about the database file: its tables and the declared types of their columns.
#include "Platform/Db/Engine/StoredValue.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Db::Sql {

// A table name that names no table of the file, or an owner or database the file does not accept.
struct UnknownTable {
  QString name;
};

class Schema {
 public:
  virtual ~Schema() = default;
  // The file's table for a name as written (OWNER.TABLE, db.owner.table, db..table, TABLE). Throws UnknownTable.
  virtual QString resolveTable(const QStringList& parts) const = 0;
  // The declared type of the column, or nothing when the table has no such column.
  virtual std::optional<QString> columnType(const QString& table, const QString& column) const = 0;
  // The table's columns in their order, for an INSERT that names none.
  virtual QStringList columnNames(const QString& table) const = 0;
  // The CREATE VIEW statement of a view of the file, as the file holds it; nothing for a table.
  virtual std::optional<QString> viewDefinition(const QString& table) const = 0;
  // About how many rows the table holds (its largest rowid) when an index of it (its primary key's among them)
  // begins with the column, so that a range of the column is found through the index; nothing otherwise. A schema
  // that knows of no index (a value without tables, the corpus) finds none.
  virtual std::optional<qint64> indexedRows(const QString& /*table*/, const QString& /*column*/) const {
    return std::nullopt;
  }
  // The column's declared type as the rule of stored values reads it in the dialect (Kind::Other for a column the
  // table lacks); a schema that serves many statements keeps it.
  virtual Engine::ColumnType storedType(const QString& table, const QString& column, Dialect dialect) const {
    const std::optional<QString> declared = columnType(table, column);
    return declared ? Engine::ColumnType::parse(*declared, dialect) : Engine::ColumnType();
  }
};

// How a value is treated where the servers convert implicitly: `+` of texts, dates compared with texts.
enum class ValueKind { Unknown, Text, Number, DateTime };

// Text for CHAR/CLOB/TEXT, DateTime for DATE/TIME, Number for INT/NUM/DEC/REAL/FLOA/DOUB/MONEY.
ValueKind kindOfDeclaredType(const QString& declaredType);

}  // namespace Db::Sql
