#include "Querypipe/ExecSQL.h"

#include "Querypipe/SqlLogText.h"
#include "Platform/Vb/VbError.h"

namespace {

// Read-only (4) and no cache (8); 0 is updatable with cache.
constexpr int kReadOnlyOptions = Db::ORADYN_READONLY | Db::ORADYN_NOCACHE;
constexpr int kUpdatableOptions = 0;

}  // namespace

Db::OraDatabase& ExecSQL::database() const {
  // Without a database the error path itself cannot run, so the failure goes back to the caller.
  if (!m_database) throw Vb::VbError(Vb::ErrObjectNotSet);
  return *m_database;
}

std::unique_ptr<Db::OraDynaset> ExecSQL::DynasetCreate() {
  return createDynaset(kReadOnlyOptions, QStringLiteral("ExecSQL DynasetCreate"));
}

std::unique_ptr<Db::OraDynaset> ExecSQL::UpdateDynasetCreate() {
  return createDynaset(kUpdatableOptions, QStringLiteral("ExecSQL UpdateDynasetCreate"));
}

std::unique_ptr<Db::OraDynaset> ExecSQL::createDynaset(int options, const QString& moduleName) {
  Db::OraDatabase& db = database();
  m_failure.reset();
  try {
    db.LastServerErrReset();
    m_resultCount = -1;
    auto set = db.CreateDynaset(m_sqlString, options);
    if (set->Bof() && set->Eof()) m_resultCount = 0;
    return set;
  } catch (const Vb::VbError& e) {
    m_failure = e;
    logServerRefusal();
    showError(e, moduleName);
    return nullptr;
  }
}

bool ExecSQL::Execute() {
  Db::OraDatabase& db = database();
  m_failure.reset();
  try {
    db.LastServerErrReset();
    m_resultCount = -1;
    m_resultCount = qint32(db.ExecuteSQL(m_sqlString));
    return true;
  } catch (const Vb::VbError& e) {
    m_failure = e;
    if (!logServerRefusal()) showError(e, QStringLiteral("ExecSQL ExecSQL"));
    return false;
  }
}

bool ExecSQL::logServerRefusal() {
  if (database().LastServerErr() == 0) return false;
  if (!m_logWrite) m_logWrite = std::make_unique<Common::cmfLogWrite>();
  m_logWrite->setLogString(QStringLiteral("SQL : ") + Querypipe::sqlLogText(m_sqlString));
  m_logWrite->setEventType(1);
  m_logWrite->LogStringWrite();
  return true;
}

void ExecSQL::showError(const Vb::VbError& error, const QString& moduleName) {
  if (!m_errorProcess) m_errorProcess = std::make_unique<Common::cmfErrorProcess>();
  Common::reportRunTimeError(*m_errorProcess, false, error, moduleName);
}
