#include "Logon/lgoLogonShow.h"

#include "Logon/LogonSql.h"
#include "Logon/ModLogon.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "Logon/frmLogon.h"

lgoLogonShow::lgoLogonShow() : m_module(std::make_unique<Logon::ModLogon>()) {}

lgoLogonShow::~lgoLogonShow() = default;

Logon::frmLogon* lgoLogonShow::form() {
  if (!m_form) m_form = std::make_unique<Logon::frmLogon>(*m_module);
  return m_form.get();
}

bool lgoLogonShow::LogonCheck() {
  bool result = false;
  std::unique_ptr<Db::Recordset> rows;
  try {
    const QString sql =
        LogonSql::logonCheckSql(m_userName, LogonSql::storedPassword(m_module->stringSet(), m_password));
    rows = m_module->openResultSet(m_dataBase, m_dbMode, sql);
    if (!rows) return false;
    if (!rows->Eof()) {
      m_security = Logon::textOf(rows->Fields(QStringLiteral("UI_SECURITYGROUP")).Value());
      m_secPattern = Vb::cInt(rows->Fields(QStringLiteral("UI_SECPATTERN")).Value());
      result = true;
    }
  } catch (const Vb::VbError&) {
    // Every failure, a null pattern or a kind without a database included, is simply no logon; a statement
    // the database refused has been reported by the SQL object.
  }
  return result;
}

void lgoLogonShow::LogonShow() {
  try {
    m_module->dialogDatabase = m_dataBase;
    m_module->dialogKind = m_dbMode;
    m_module->typedUserName.clear();
    m_module->typedPassword.clear();
    // A dialog that was closed is loaded afresh, as each showing starts from its loading step.
    form()->exec();
    m_form.reset();
    m_userName = Vb::rtrim(m_module->typedUserName);
    m_password = Vb::rtrim(m_module->typedPassword);
    m_security = Vb::rtrim(m_module->group);
  } catch (const Vb::VbError& e) {
    m_module->reportError(m_dbMode, e.number(), QStringLiteral("lgoLogonShow LogonShow"));
  }
}
