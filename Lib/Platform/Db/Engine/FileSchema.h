#pragma once
// The tables and owner/database names of one engine file, read through its connection and cached.
#include "Platform/Db/Engine/SqlSchema.h"

#include <QHash>
#include <QSet>

struct sqlite3;

namespace Db::Engine {

class FileSchema : public Sql::Schema {
 public:
  FileSchema(sqlite3* db, bool sqlServer);
  QString resolveTable(const QStringList& parts) const override;
  std::optional<QString> columnType(const QString& table, const QString& column) const override;
  QStringList columnNames(const QString& table) const override;
  std::optional<QString> viewDefinition(const QString& table) const override;
  std::optional<qint64> indexedRows(const QString& table, const QString& column) const override;
  Engine::ColumnType storedType(const QString& table, const QString& column, Dialect dialect) const override;

 private:
  void loadTables() const;
  void loadQualifiers() const;
  struct Columns {
    QStringList names;             // in the table's order
    QHash<QString, QString> types;  // upper-case name -> declared type
    mutable QHash<QString, ColumnType> stored[2];  // upper-case name -> declared type as stored values read it, by dialect
    QSet<QString> indexed;                          // upper-case names of the columns an index begins with
    qint64 rows = 0;                                // the largest rowid, about the rows held
  };
  const Columns& columnsOf(const QString& table) const;
  bool accepted(const QString& kind, const QString& name) const;

  sqlite3* m_db;
  bool m_sqlServer;
  mutable QSet<QString> m_qualifiers;  // "kind\nNAME" of romo_meta's owners and databases
  mutable bool m_qualifiersLoaded = false;
  mutable QHash<QStringList, QString> m_resolved;             // table name as written -> name in the file
  mutable QHash<QString, QString> m_tables;                   // upper-case name -> name in the file
  mutable QHash<QString, QString> m_views;                    // name in the file -> its CREATE VIEW statement
  mutable QHash<QString, Columns> m_columns;
};

}  // namespace Db::Engine
