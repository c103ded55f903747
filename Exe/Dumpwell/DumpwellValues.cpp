#include "Dumpwell/DumpwellValues.h"

#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"

const QString DumpwellValues::Title = QStringLiteral("設定情報出力");

DumpwellValues::DumpwellValues() = default;
DumpwellValues::~DumpwellValues() = default;

Common::cmfDispMessage& DumpwellValues::message() {
  if (!m_message) {
    m_message = std::make_unique<Common::cmfDispMessage>();
    m_message->setMsgTitle(Title);
  }
  return *m_message;
}

Common::cmfErrorProcess& DumpwellValues::errorProcess() {
  if (!m_errorProcess) {
    m_errorProcess = std::make_unique<Common::cmfErrorProcess>();
    m_errorProcess->setMsgTitle(Title);
  }
  return *m_errorProcess;
}

void DumpwellValues::reportError(qint64 number, const QString& moduleName) {
  Common::reportRunTimeError(errorProcess(), false, number, moduleName);
}
