#include "TitleStore/StoreDb.h"

#include "AdoExecSQL/AdoExecSQL.h"
#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "Querypipe/ExecSQL.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbError.h"

#include <optional>

namespace StoreDb {

Db::OraDatabase& oraDatabase(const StoreContext& store) {
  const auto* database = std::get_if<std::shared_ptr<Db::OraDatabase>>(&store.DbObject);
  if (!database || !*database) throw Vb::VbError(Vb::ErrObjectNotSet);
  return **database;
}

Db::AdoConnection& adoConnection(const StoreContext& store) {
  const auto* connection = std::get_if<std::shared_ptr<Db::AdoConnection>>(&store.DbObject);
  if (!connection || !*connection) throw Vb::VbError(Vb::ErrObjectNotSet);
  return **connection;
}

ExecSQL& execSql(StoreContext& store) {
  const auto* database = std::get_if<std::shared_ptr<Db::OraDatabase>>(&store.DbObject);
  if (!database || !*database) throw Vb::VbError(Vb::ErrObjectNotSet);
  if (!store.ExecSQLObject) store.ExecSQLObject = std::make_shared<ExecSQL>();
  store.ExecSQLObject->setDataBase(*database);
  return *store.ExecSQLObject;
}

AdoExecSQL& adoExecSql(StoreContext& store) {
  const auto* connection = std::get_if<std::shared_ptr<Db::AdoConnection>>(&store.DbObject);
  if (!connection || !*connection) throw Vb::VbError(Vb::ErrObjectNotSet);
  if (!store.AdoExecSQLObject) store.AdoExecSQLObject = std::make_shared<AdoExecSQL>();
  store.AdoExecSQLObject->setConnection(*connection);
  return *store.AdoExecSQLObject;
}

std::unique_ptr<Db::Recordset> openReadOnly(StoreContext& store, const QString& sql) {
  std::unique_ptr<Db::Recordset> set;
  std::optional<Vb::VbError> failure;
  if (store.dialect() == Db::Dialect::Oracle) {
    ExecSQL& exec = execSql(store);
    exec.setSQLString(sql);
    set = exec.DynasetCreate();
    failure = exec.lastFailure();
  } else if (store.dialect() == Db::Dialect::SqlServer) {
    AdoExecSQL& exec = adoExecSql(store);
    exec.setSQLText(sql);
    set = exec.RecordsetCreate();
    failure = exec.lastFailure();
  }
  // A refused statement leaves no open result set: the caller goes no further, and hears why it was refused.
  if (!set || !set->isOpen()) throw failure.value_or(Vb::VbError(Vb::ErrObjectNotSet));
  return set;
}

std::unique_ptr<Db::Recordset> openOnDatabase(const StoreContext& store, const QString& sql) {
  if (store.dialect() == Db::Dialect::Oracle) return oraDatabase(store).CreateDynaset(sql, Db::ORADYN_READONLY);
  if (store.dialect() == Db::Dialect::SqlServer) return ModConstSQLSVR::fncOpenRecordset(adoConnection(store), sql);
  // No result set: reading it is VB's "object variable not set".
  throw Vb::VbError(Vb::ErrObjectNotSet);
}

QString quoted(const StoreContext& store, const QString& text) { return Db::sqlLiteral(text, store.dialect()); }

QString quotedOrNull(const StoreContext& store, const QString& text) {
  return text.isEmpty() ? QStringLiteral("NULL") : quoted(store, text);
}

}  // namespace StoreDb
