#include "TitlePick/ModFunc.h"

#include "AdoExecSQL/AdoExecSQL.h"
#include "Platform/Db/DatabaseOf.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"
#include "Querypipe/ExecSQL.h"
#include "TitlePick/TransferValues.h"

namespace ModFunc {

namespace {

std::unique_ptr<Db::Recordset> run(TransferValues& values, const QString& sql) {
  if (values.dialect() == Db::Dialect::Oracle) {
    ExecSQL& exec = values.execSql();
    exec.setDataBase(Db::databaseOf<Db::OraDatabase>(values.DataBase));
    exec.setSQLString(sql);
    if (!exec.Execute()) return nullptr;
    return exec.UpdateDynasetCreate();
  }
  if (values.dialect() == Db::Dialect::SqlServer) {
    AdoExecSQL& exec = values.adoExecSql();
    exec.setConnection(Db::databaseOf<Db::AdoConnection>(values.DataBase));
    exec.setSQLText(sql);
    if (!exec.SQLExecute()) return nullptr;
    return exec.UpdateRecordsetCreate();
  }
  return nullptr;
}

}  // namespace

QString FncNullStr(const QVariant& value) {
  if (Vb::isNull(value)) return QStringLiteral("NULL");
  return Vb::cStr(value);
}

QString FncSqlStr(const QVariant& value, Db::Dialect dialect) {
  if (Vb::isNull(value)) return QStringLiteral("NULL");
  const QString text = Vb::cStr(value);
  if (text.isEmpty()) return QStringLiteral("NULL");
  return Db::sqlLiteral(text, dialect);
}

qint16 DATA_COUNT(TransferValues& values, const QString& fromAndWhere) {
  try {
    std::unique_ptr<Db::Recordset> rs;
    if (!Rresultset(values, rs, QStringLiteral("select count(*) from ") + fromAndWhere)) return 0;
    return Vb::cInt(QVariant(Vb::cStr(rs->Fields(0).Value())));
  } catch (const Vb::VbError& error) {
    values.reportErrorCode(error, QStringLiteral("ModFunc DATA_COUNT"));
    return 0;
  }
}

bool Rresultset(TransferValues& values, std::unique_ptr<Db::Recordset>& rs, const QString& sql) {
  try {
    std::unique_ptr<Db::Recordset> set = run(values, sql);
    // The second run can still find the statement refused; only an open set is a result.
    if (!set || !set->isOpen()) return false;
    rs = std::move(set);
    return true;
  } catch (const Vb::VbError& error) {
    values.reportError(error, QStringLiteral("ModFunc Rresultset"));
    return false;
  }
}

}  // namespace ModFunc
