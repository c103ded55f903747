#include "Rowkeep/RowkeepDb.h"

#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "Platform/Vb/VbError.h"

namespace RowkeepDb {

std::unique_ptr<Db::Recordset> openReadOnly(RowkeepValues& values, const QString& sql) {
  if (const auto* oracle = std::get_if<std::shared_ptr<Db::OraDatabase>>(&values.DbObject)) {
    return (*oracle)->CreateDynaset(sql, ReadOnlyNoCache);
  }
  if (const auto* ado = std::get_if<std::shared_ptr<Db::AdoConnection>>(&values.DbObject)) {
    return ModConstSQLSVR::fncOpenRecordset(**ado, sql);
  }
  throw Vb::VbError(Vb::ErrObjectNotSet);
}

}  // namespace RowkeepDb
