#include "romo2/base/ModFnc.h"
#include "romo2/sql/ModOO4O.h"
#include "romo2/base/ModSub.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "romo2/base/Reporter.h"

namespace ModFnc {

qint16 DATA_COUNT(ProgramValues& values, const QString& fromAndWhere) {
  try {
    std::unique_ptr<Db::Recordset> rs;
    if (!ModOO4O::Rresultset(values, rs, QStringLiteral("select count(*) from ") + fromAndWhere)) return 0;
    const qint16 count = Vb::cInt(rs->Fields(0).Value());
    rs->Close();
    return count;
  } catch (const Vb::VbError& error) {
    const QString moduleName = QStringLiteral("ModFnc DATA_COUNT");
    ModSub::LogWrite(values, values.LogPrefix + moduleName, QStringLiteral("ERR"), ErrInfo::fromVbError(error));
    reporterOf(values).runtimeError(moduleName, error, Db::Dialect::Oracle);
    return 0;
  }
}

}  // namespace ModFnc
