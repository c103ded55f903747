#pragma once
// The one description of the system's tables (title store, catalogue, maintenance settings, users and
// permissions) from which the demo databases and the test fixtures are made.
#include <QList>
#include <QString>
#include <QStringList>

namespace DemoSchema {

enum class ColumnType { Text, Integer, Decimal, Date };

struct Column {
  QString name;
  ColumnType type = ColumnType::Text;
  int width = 0;  // characters of a text, digits of a decimal; 0 for integers and dates
  int scale = 0;  // decimals of a decimal
  bool notNull = false;
};

struct Table {
  QString name;
  QList<Column> columns;
  QStringList primaryKey;  // empty: no key
  QStringList index;       // a non-unique index over these columns, empty: none

  const Column* column(const QString& name) const;
  QStringList columnNames() const;
};

// The declared SQLite type of a column: VARCHAR(n), INTEGER, NUMERIC(p,s) or DATE.
QString declaredType(const Column& column);
// CREATE TABLE (and CREATE INDEX when the table has an index) statements of one table.
QStringList createStatements(const Table& table);

// The seven tables of the title store, in the order of their description.
const QList<Table>& definitionTables();
// FILE_TBL, KFIELD_TBL, MTTINF_TBL, MTFINF_TBL.
const QList<Table>& catalogueTables();
// USERINFO_TBL, SECURITY_TBL.
const QList<Table>& userTables();
// All of the above: every table of the system.
QList<Table> systemTables();
// The table of that name among the system tables (names compare without case); nullptr when absent.
const Table* systemTable(const QString& name);

}  // namespace DemoSchema
