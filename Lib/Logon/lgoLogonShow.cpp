#include "Logon/lgoLogonShow.h"

#include "Logon/ModLogon.h"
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
  const std::optional<Logon::LogonGrant> grant = Logon::checkLogon(*m_module, m_dataBase, m_dbMode, m_userName, m_password);
  if (!grant) return false;
  m_security = grant->security;
  m_secPattern = grant->secPattern;
  return true;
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
    m_module->reportError(m_dbMode, e, QStringLiteral("lgoLogonShow LogonShow"));
  }
}
