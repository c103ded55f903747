#include "ReportEngine/ServerError.h"

#include "Common/cmfErrorProcess.h"
#include "Platform/Vb/VbError.h"

void serverError(PreviewValues& pv, int number, const QString& moduleText) {
  pv.glngStatus = StatusIdle;
  if (!pv.ErrorProcess) pv.ErrorProcess = std::make_unique<Common::cmfErrorProcess>();
  pv.ErrorProcess->setErrorCode(number);
  pv.ErrorProcess->setModuleName(moduleText);
  pv.ErrorProcess->ErrDisp();
}

void serverError(PreviewValues& pv, const Vb::VbError& error, const QString& moduleText) {
  serverError(pv, error.number(), moduleText);
}
