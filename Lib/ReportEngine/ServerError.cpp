#include "ReportEngine/ServerError.h"

#include "Common/cmfErrorProcess.h"
#include "Platform/Vb/VbError.h"

void serverError(PreviewValues& pv, const Vb::VbError& error, const QString& moduleText) {
  pv.glngStatus = StatusIdle;
  if (!pv.ErrorProcess) pv.ErrorProcess = std::make_unique<Common::cmfErrorProcess>();
  Common::reportRunTimeError(*pv.ErrorProcess, false, error, moduleText);
}
