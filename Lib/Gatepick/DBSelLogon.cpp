#include "Gatepick/DBSelLogon.h"

#include <QApplication>

#include "Gatepick/ConnectState.h"
#include "Logon/LogonSql.h"
#include "Gatepick/ModFuc.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "Gatepick/frmConnect.h"

DBSelLogon::DBSelLogon() : m_state(std::make_unique<Gatepick::ConnectState>()) {}

DBSelLogon::~DBSelLogon() = default;

void DBSelLogon::setDBMode(const QString& value) { m_dbMode = Vb::cInt(QVariant(value)); }

bool DBSelLogon::DBGatepickShow() {
  Gatepick::ConnectState& state = *m_state;
  try {
    state.typedUserName = LogonSql::fitTyped(QString());
    state.typedPassword = LogonSql::fitTyped(QString());
    state.dbUser.clear();
    state.dbPassword.clear();
    state.serviceName.clear();
    state.entryName.clear();
    state.filePath = m_filePath;
    state.logFilePath = m_logFilePath;
    state.logWriter = m_logWriter;
    state.dbKind = QString::number(m_dbMode);

    // A file the readers refuse lists no entries: it is as good as missing, but the user hears why.
    if (const QString failure = Gatepick::ModFuc::fileReadFailure(m_filePath); !failure.isEmpty()) {
      Gatepick::ModFuc::showPlainCritical(failure);
      return false;
    }

    {
      // It belongs to the window it was opened from, if any, which the window manager then keeps behind it.
      Gatepick::frmConnect form(state, QApplication::activeWindow());
      form.exec();
    }

    m_logonName = Vb::rtrim(state.entryName);
    m_uid = Vb::rtrim(state.dbUser);
    m_pwd = Vb::rtrim(state.dbPassword);
    m_dbn = Vb::rtrim(state.serviceName);
    m_userName = Vb::rtrim(state.typedUserName);
    m_passWord = Vb::rtrim(state.typedPassword);
    m_level = Vb::rtrim(state.group);
    m_secPattern = state.pattern;
    m_dataBase = state.database;
    m_session = state.session;

    // The cancel button empties the kind.
    if (state.dbKind.isEmpty()) return false;
    m_dbMode = Vb::cInt(QVariant(state.dbKind));
    return true;
  } catch (const Vb::VbError& e) {
    Gatepick::ModFuc::ErrLogWrite(state, QStringLiteral("DBSelLogon DBGatepickShow"), QStringLiteral("ERR"),
                                  Gatepick::ErrInfo::fromVbError(e));
    return false;
  }
}
