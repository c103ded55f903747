#include "AdoExecSQL/AdoExecSQL.h"

#include "Platform/Db/DbErrors.h"
#include "Platform/Vb/VbError.h"

Db::AdoConnection& AdoExecSQL::connection() const {
  if (!m_connection) throw Vb::VbError(Vb::ErrObjectNotSet);
  return *m_connection;
}

bool AdoExecSQL::SQLExecute() {
  Db::AdoConnection& cn = connection();
  m_rowCount = 0;
  m_failure.reset();
  try {
    qint64 affected = 0;
    cn.Execute(m_sqlText, &affected);
    m_rowCount = qint32(affected);
    return true;
  } catch (const Vb::VbError& e) {
    if (e.number() != Db::ErrAdoCommand) throw;
    m_failure = e;
    return false;
  }
}

std::unique_ptr<Db::Recordset> AdoExecSQL::open() {
  Db::AdoConnection& cn = connection();
  m_rowCount = 0;
  m_failure.reset();
  auto set = std::make_unique<Db::Recordset>();
  try {
    set->Open(m_sqlText, cn, Db::adOpenStatic);
    m_rowCount = set->Eof() ? 0 : qint32(set->RecordCount());
  } catch (const Vb::VbError& e) {
    if (e.number() != Db::ErrAdoCommand) throw;
    m_failure = e;
    set->Close();
  }
  return set;
}

std::unique_ptr<Db::Recordset> AdoExecSQL::RecordsetCreate() { return open(); }

std::unique_ptr<Db::Recordset> AdoExecSQL::UpdateRecordsetCreate() { return open(); }
