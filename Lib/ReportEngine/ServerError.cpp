#include "ReportEngine/ServerError.h"

#include "Common/cmfErrorProcess.h"
#include "Platform/Vb/VbError.h"

void serverError(PreviewValues& pv, const Vb::VbError& error, const QString& moduleText) {
  pv.glngStatus = StatusIdle;
  if (!pv.ErrorProcess) pv.ErrorProcess = std::make_unique<Common::cmfErrorProcess>();
  pv.ErrorProcess->setErrorCode(error.number());
  // The text says what the number cannot: the file and why it was refused.
  pv.ErrorProcess->setErrorText(error.description());
  pv.ErrorProcess->setModuleName(moduleText);
  pv.ErrorProcess->ErrDisp();
}
