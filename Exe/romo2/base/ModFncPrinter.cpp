#include "romo2/base/ModFnc.h"
#include "romo2/base/ModSub.h"
#include "romo2/base/ProgramValues.h"
#include "Common/cmfDispMessage.h"

namespace ModFnc {

bool fncGetDefaultPrinter(ProgramValues& values, const QString& printerName) {
  if (!printerName.isEmpty()) return true;
  const QString message = QStringLiteral("プリンタが組み込まれていません。");
  if (values.RunMode == RunInteractive) {
    Common::cmfDispMessage box;
    box.setMsgTitle(kProgramTitle.toString());
    box.setMessageString(message);
    box.DispMsgExclamation();
  }
  ModSub::LogRefusal(values, message, QStringLiteral("ERR"));
  return false;
}

}  // namespace ModFnc
