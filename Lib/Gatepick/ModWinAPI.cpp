#include "Gatepick/ModWinAPI.h"

#include "DbCon/DBConFile.h"
#include "DbCon/DbLogin.h"
#include "Gatepick/GatepickMessages.h"
#include "Gatepick/ModFuc.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"

namespace Gatepick::ModWinAPI {

namespace {

bool readFailure(ConnectState& state, const QString& text = ReadFailure) {
  state.message.setMessageString(text);
  state.message.DispMsgCritical();
  return false;
}

bool allFilled(std::initializer_list<const QString*> values) {
  for (const QString* value : values) {
    if (value->isEmpty()) return false;
  }
  return true;
}

}  // namespace

bool GetDBConnect(ConnectState& state, const QString& name) {
  try {
    if (const QString failure = ModFuc::fileReadFailure(state.filePath); !failure.isEmpty()) {
      return readFailure(state, failure);
    }
    if (Vb::trim(name).isEmpty()) return readFailure(state);

    const DBConFile::DBConEntry entry = DBConFile::readEntry(state.filePath, name, ProfileBufferSize);
    state.dbUser = entry.UserID;
    state.dbPassword = entry.Password;
    SetServiceName(state, entry.ServiceName, entry.DBMode);

    const qint16 kind = Vb::cInt(QVariant(state.dbKind));
    if (kind == 0) {
      if (!allFilled({&state.dbUser, &state.dbPassword, &state.serviceName, &state.dbKind})) return readFailure(state);
    } else if (kind == 1) {
      if (!allFilled({&state.dbPassword, &state.dbUser, &state.server, &state.databaseName, &state.dbKind})) {
        return readFailure(state);
      }
    }
    return true;
  } catch (const Vb::VbError& e) {
    ModFuc::ErrLogWrite(state, QStringLiteral("Public Sub GetDBConnect"), QStringLiteral("ERR"),
                        ErrInfo::fromVbError(e));
    state.message.setMessageString(SettingsFailure);
    state.message.DispMsgCritical();
    return false;
  }
}

void SetServiceName(ConnectState& state, const QString& serviceName, const QString& kind) {
  state.serviceName = serviceName;
  state.dbKind = kind;
  if (Vb::cInt(QVariant(kind)) != 1) return;
  const DbLogin::SqlServerService parts = DbLogin::splitService(serviceName, DbLogin::ServerBlanks::Trimmed);
  state.server = parts.server;
  state.databaseName = parts.database;
}

}  // namespace Gatepick::ModWinAPI
