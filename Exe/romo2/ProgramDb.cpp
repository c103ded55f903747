#include "romo2/ProgramDb.h"

#include "AdoExecSQL/AdoExecSQL.h"
#include "Querypipe/ExecSQL.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbError.h"

namespace ProgramDb {

Db::OraDatabase& oraDatabase(const ProgramValues& values) {
  const auto* database = std::get_if<std::shared_ptr<Db::OraDatabase>>(&values.DbObject);
  if (!database || !*database) throw Vb::VbError(Vb::ErrObjectNotSet);
  return **database;
}

Db::AdoConnection& adoConnection(const ProgramValues& values) {
  const auto* connection = std::get_if<std::shared_ptr<Db::AdoConnection>>(&values.DbObject);
  if (!connection || !*connection) throw Vb::VbError(Vb::ErrObjectNotSet);
  return **connection;
}

ExecSQL& execSql(ProgramValues& values) {
  const auto* database = std::get_if<std::shared_ptr<Db::OraDatabase>>(&values.DbObject);
  if (!database || !*database) throw Vb::VbError(Vb::ErrObjectNotSet);
  if (!values.ExecSQLObject) values.ExecSQLObject = std::make_shared<ExecSQL>();
  values.ExecSQLObject->setDataBase(*database);
  return *values.ExecSQLObject;
}

AdoExecSQL& adoExecSql(ProgramValues& values) {
  const auto* connection = std::get_if<std::shared_ptr<Db::AdoConnection>>(&values.DbObject);
  if (!connection || !*connection) throw Vb::VbError(Vb::ErrObjectNotSet);
  if (!values.AdoExecSQLObject) values.AdoExecSQLObject = std::make_shared<AdoExecSQL>();
  values.AdoExecSQLObject->setConnection(*connection);
  return *values.AdoExecSQLObject;
}

std::unique_ptr<Db::Recordset> openReadOnly(ProgramValues& values, const QString& sql) {
  std::unique_ptr<Db::Recordset> set;
  if (values.DbMode == DbModeOracle) {
    ExecSQL& exec = execSql(values);
    exec.setSQLString(sql);
    set = exec.DynasetCreate();
  } else if (values.DbMode == DbModeSqlServer) {
    AdoExecSQL& exec = adoExecSql(values);
    exec.setSQLText(sql);
    set = exec.RecordsetCreate();
  }
  // A refused statement leaves no open result set; reading it is the caller's run-time error.
  if (!set || !set->isOpen()) throw Vb::VbError(Vb::ErrObjectNotSet);
  return set;
}

QString quoted(const QString& text) { return Db::sqlLiteral(text); }

}  // namespace ProgramDb
