#pragma once
// The field catalogue read from the open database: on Oracle through a read-only dynaset, on SQL Server
// through the recordset opener. Nothing is cached: every lookup is one query.
#include "TitleStore/KFieldCatalogue.h"

#include <QVariantList>

#include <memory>

namespace Db {
class AdoConnection;
class OraDatabase;
}  // namespace Db

class KFieldCatalogueDb final : public KFieldCatalogue {
 public:
  explicit KFieldCatalogueDb(std::shared_ptr<Db::OraDatabase> database);
  explicit KFieldCatalogueDb(std::shared_ptr<Db::AdoConnection> connection);

  KFieldInfo getKField(const QString& tableNo, const QString& fieldNo) override;
  QString getKFieldName(const QString& tableNo, const QString& fieldNo) override;

 private:
  // The dialect of the database it reads: Oracle's through a database object, SQL Server's through a connection.
  Db::Dialect dialect() const;
  // The first columns of the statement's first row; empty when it has no row or the query fails.
  QVariantList firstRow(const QString& statement, int columns);

  std::shared_ptr<Db::OraDatabase> m_database;
  std::shared_ptr<Db::AdoConnection> m_connection;
};
