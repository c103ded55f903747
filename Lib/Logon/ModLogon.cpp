#include "Logon/ModLogon.h"

#include "AdoExecSQL/AdoExecSQL.h"
#include "Platform/Db/DatabaseOf.h"
#include "Querypipe/ExecSQL.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"
#include "Common/cmfStringSet.h"
#include "Logon/LogonSql.h"

namespace Logon {

ModLogon::ModLogon() = default;
ModLogon::~ModLogon() = default;

Common::cmfDispMessage& ModLogon::message() {
  if (!m_message) m_message = std::make_unique<Common::cmfDispMessage>();
  return *m_message;
}

Common::cmfErrorProcess& ModLogon::errorProcess() {
  if (!m_errorProcess) m_errorProcess = std::make_unique<Common::cmfErrorProcess>();
  return *m_errorProcess;
}

const Common::cmfStringSet& ModLogon::stringSet() {
  if (!m_stringSet) m_stringSet = std::make_unique<Common::cmfStringSet>();
  return *m_stringSet;
}

std::unique_ptr<Db::Recordset> ModLogon::openResultSet(const Db::DatabaseObject& database, const QString& kind,
                                                       const QString& sql) {
  switch (kindNumber(kind)) {
    case 0: {
      if (!m_execSql) m_execSql = std::make_unique<ExecSQL>();
      m_execSql->setDataBase(Db::databaseOf<Db::OraDatabase>(database));
      m_execSql->setSQLString(sql);
      return m_execSql->DynasetCreate();
    }
    case 1: {
      if (!m_adoExecSql) m_adoExecSql = std::make_unique<AdoExecSQL>();
      m_adoExecSql->setConnection(Db::databaseOf<Db::AdoConnection>(database));
      m_adoExecSql->setSQLText(sql);
      return m_adoExecSql->RecordsetCreate();
    }
    default:
      throw Vb::VbError(Vb::ErrInvalidCall);
  }
}

void ModLogon::reportError(const QString& kind, const Vb::VbError& failure, const QString& moduleName) {
  // A kind that is neither would show nothing: it takes the Oracle form, which shows the number.
  bool sqlServer = false;
  try {
    sqlServer = kindNumber(kind) == 1;
  } catch (const Vb::VbError&) {
    // Not a number: reported like Oracle.
  }
  Common::reportRunTimeError(errorProcess(), sqlServer, failure, moduleName);
}

qint16 kindNumber(const QString& kind) { return Vb::cInt(QVariant(kind)); }

QString textOf(const QVariant& value) { return value.isNull() ? QString() : Vb::cStr(value); }

std::optional<LogonGrant> checkLogon(ModLogon& module, const Db::DatabaseObject& database, const QString& kind,
                                     const QString& userName, const QString& password) {
  // A cipher setting refused is the site's fault, not the user's: no password could check under it.
  const QString stored = LogonSql::storedPassword(module.stringSet(), password);
  try {
    const QString sql = LogonSql::logonCheckSql(kindNumber(kind), userName, stored);
    const std::unique_ptr<Db::Recordset> rows = module.openResultSet(database, kind, sql);
    if (!rows || rows->Eof()) return std::nullopt;
    return LogonGrant{textOf(rows->Fields(QStringLiteral("UI_SECURITYGROUP")).Value()),
                      Vb::cInt(rows->Fields(QStringLiteral("UI_SECPATTERN")).Value())};
  } catch (const Vb::VbError&) {
    // Every failure, a null pattern or a kind without a database included, is simply no logon.
    return std::nullopt;
  }
}

}  // namespace Logon
