// The batch information file reader on any file, over a fixed connection file: the run's keys, its connection
// entry and the condition values.
#include "Platform/Text/Cp932.h"
#include "demo/Fixture/SettingsFiles.h"
#include "fuzz/FuzzSupport.h"
#include "romo2/batch/ModBatch.h"

#include <QFile>

namespace {

constexpr int kConditions = 3;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Protected passwords open with a key of this process's own, never the user's.
  qputenv("ROMO_SECRET_KEY_FILE", QFile::encodeName(Fuzz::folder() + QStringLiteral("/config/romo/secret.key")));
  SettingsFiles::writeConnections(Fuzz::folder(), Fuzz::folder() + QStringLiteral("/ora.db"),
                                  Fuzz::folder() + QStringLiteral("/sql.db"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = Fuzz::writeFile(QStringLiteral("bat.ini"), Fuzz::bytes(data, size));
  ProgramValues values;
  values.LogPrefix = QStringLiteral("fuzz:");
  values.IniLogFile = Fuzz::folder() + QStringLiteral("/romo2.log");
  values.IniDbFile = Fuzz::folder() + QStringLiteral("/DBCon.ini");
  for (int n = 0; n < kConditions; ++n) values.Ptn.CndTbl.append(CndRec());

  ModBatch::ExecParameterGet(values, path);
  ModBatch::chgCnd(values, path);
  for (const CndRec& condition : values.Ptn.CndTbl) {
    for (const QString& value : {condition.strStmVal1, condition.strStmVal2}) {
      if (Cp932::byteLength(value) > 255) Fuzz::fail(QStringLiteral("a condition value longer than 255 bytes"));
    }
  }
  return 0;
}
