#include "fuzz/DemoEngine.h"

#include "demo/Fixture/DemoDb.h"
#include "fuzz/FuzzSupport.h"

namespace Fuzz {

QString demoFile(Db::Dialect dialect) {
  static const QString oracle = DemoDb::create(folder(), Db::Dialect::Oracle, {.salesRows = 40, .quickLogin = true});
  static const QString sqlServer =
      DemoDb::create(folder(), Db::Dialect::SqlServer, {.salesRows = 40, .quickLogin = true});
  return dialect == Db::Dialect::Oracle ? oracle : sqlServer;
}

}  // namespace Fuzz
