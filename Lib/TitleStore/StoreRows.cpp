#include "TitleStore/StoreRows.h"

#include "TitleStore/StoreDb.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

namespace StoreRows {

QString T(const Db::Recordset& rs, int column) { return Vb::cStr(rs.Fields(column).Value()); }

QString T0(const Db::Recordset& rs, int column) {
  const QVariant& value = rs.Fields(column).Value();
  return value.isNull() ? QString() : Vb::cStr(value);
}

qint16 N16(const Db::Recordset& rs, int column) { return Vb::cInt(rs.Fields(column).Value()); }

qint32 N32(const Db::Recordset& rs, int column) { return Vb::cLng(rs.Fields(column).Value()); }

qint16 N0_16(const Db::Recordset& rs, int column, qint16 nullValue) {
  const QVariant& value = rs.Fields(column).Value();
  return value.isNull() ? nullValue : Vb::cInt(value);
}

qint32 N0_32(const Db::Recordset& rs, int column, qint32 nullValue) {
  const QVariant& value = rs.Fields(column).Value();
  return value.isNull() ? nullValue : Vb::cLng(value);
}

bool readTable(const StoreContext& store, const ErrorReporter& reporter, const QString& name, const QString& sql,
               const std::function<void(Db::Recordset&)>& read, const std::function<void()>& clear) {
  try {
    std::unique_ptr<Db::Recordset> rs = StoreDb::openOnDatabase(store, sql);
    read(*rs);
    rs->Close();
    return true;
  } catch (const Vb::VbError& error) {
    if (clear) clear();
    reporter.reportError(name, error);
    return false;
  }
}

}  // namespace StoreRows
