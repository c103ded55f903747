#include "TestSupport/DemoStore.h"

#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/DbOpen.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/ResultRows.h"
#include "demo/Fixture/DemoDb.h"

DemoStore::DemoStore(Db::Dialect dialect) {
  path = DemoDb::create(dir.path(), dialect);
  session = open(store, path, dialect);
}

namespace {

QString demoConnectionString(const QString& path) {
  return QStringLiteral("Provider=SQLOLEDB;driver={SQL Server}; server=") + path + QStringLiteral(";DataBase=ROMODB;");
}

}  // namespace

DemoStore::DemoStore(Db::Dialect dialect, WatchedBackend::Counts counts) {
  path = DemoDb::create(dir.path(), dialect);
  store.DbMode = qint16(dialect);
  if (dialect == Db::Dialect::Oracle) {
    store.DbObject = std::make_shared<Db::OraDatabase>(std::make_unique<WatchedBackend>(
        Db::openOracleBackend(path, DemoDb::DbUser, DemoDb::DbPassword), counts, statements));
  } else {
    const QString connection = demoConnectionString(path);
    store.DbObject = std::make_shared<Db::AdoConnection>(
        std::make_unique<WatchedBackend>(Db::openSqlServerBackend(connection, DemoDb::DbUser, DemoDb::DbPassword, 15),
                                         counts, statements),
        connection);
  }
}

std::shared_ptr<Db::OraSession> DemoStore::open(StoreContext& store, const QString& path, Db::Dialect dialect) {
  if (dialect == Db::Dialect::Oracle) {
    auto session = std::make_shared<Db::OraSession>();
    store.DbMode = qint16(Db::Dialect::Oracle);
    store.DbObject = session->OpenDatabase(path, DemoDb::DbUser + u'/' + DemoDb::DbPassword, 0);
    return session;
  }
  store.DbMode = qint16(Db::Dialect::SqlServer);
  auto connection = std::make_shared<Db::AdoConnection>();
  connection->Open(demoConnectionString(path), DemoDb::DbUser, DemoDb::DbPassword);
  store.DbObject = connection;
  return nullptr;
}

QList<QVariantList> DemoStore::rows(const QString& sqliteSql) const { return sqliteRows(path, sqliteSql); }

void DemoStore::exec(const QString& sqliteSql) const { sqliteExec(path, sqliteSql); }

void RecordingReporter::reportError(const QString& name, const Vb::VbError& error) const {
  reports.push_back(Report{name, error.number()});
}
