#include "romo2/sql/ModOO4O.h"

#include "AdoExecSQL/AdoExecSQL.h"
#include "Querypipe/ExecSQL.h"
#include "romo2/base/ModSub.h"
#include "TitleStore/StoreDb.h"
#include "Platform/Vb/VbCurrency.h"
#include "romo2/base/Reporter.h"
#include "Platform/Vb/VbError.h"

namespace ModOO4O {

namespace {

const QString kModuleName = QStringLiteral("modOO4O Rresultset");

std::unique_ptr<Db::Recordset> run(ProgramValues& values, const QString& sql) {
  if (values.dialect() == Db::Dialect::Oracle) {
    ExecSQL& exec = StoreDb::execSql(values);
    exec.setSQLString(sql);
    if (!exec.Execute()) return nullptr;
    return exec.UpdateDynasetCreate();
  }
  if (values.dialect() == Db::Dialect::SqlServer) {
    AdoExecSQL& exec = StoreDb::adoExecSql(values);
    exec.setSQLText(sql);
    if (!exec.SQLExecute()) return nullptr;
    return exec.UpdateRecordsetCreate();
  }
  return nullptr;
}

void reportError(const ProgramValues& values, const Vb::VbError& error) {
  ModSub::LogWrite(values, values.LogPrefix + kModuleName, QStringLiteral("ERR"), ErrInfo::fromVbError(error));
  reporterOf(values).runtimeError(kModuleName, error, values.dialect().value_or(Db::Dialect::Oracle));
}

}  // namespace

bool Rresultset(ProgramValues& values, std::unique_ptr<Db::Recordset>& rs, const QString& sql) {
  try {
    std::unique_ptr<Db::Recordset> set = run(values, sql);
    // The second call can still find the statement refused; only an open set is a result.
    if (!set || !set->isOpen()) return false;
    rs = std::move(set);
    return true;
  } catch (const Vb::VbError& error) {
    reportError(values, error);
    return false;
  }
}

}  // namespace ModOO4O
