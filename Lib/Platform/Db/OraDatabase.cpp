#include "Platform/Db/OraDatabase.h"

#include "Platform/Db/DbErrors.h"
#include "Platform/Db/DbOpen.h"

#include <utility>

namespace Db {

OraDatabase::OraDatabase(std::unique_ptr<Backend> backend)
    : m_link(std::make_shared<DbLink>(std::move(backend), DbLink::Flavour::Oracle)) {}

std::unique_ptr<OraDynaset> OraDatabase::CreateDynaset(const QString& sql, int options) {
  return std::make_unique<OraDynaset>(m_link, sql, (options & ORADYN_NO_BLANKSTRIP) == 0);
}

qint64 OraDatabase::ExecuteSQL(const QString& sql) {
  try {
    return m_link->backend().execute(sql);
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
}

void OraDatabase::BeginTrans() {
  if (m_link->backend().inTransaction()) {
    throw Vb::VbError(ErrOraAutomation, QStringLiteral("トランザクションは既に開始されています。"));
  }
  try {
    m_link->backend().beginTransaction();
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
}

void OraDatabase::CommitTrans() {
  if (!m_link->backend().inTransaction()) {
    throw Vb::VbError(ErrOraAutomation, QStringLiteral("トランザクションが開始されていません。"));
  }
  try {
    m_link->backend().commit();
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
}

void OraDatabase::Rollback() {
  if (!m_link->backend().inTransaction()) return;
  try {
    m_link->backend().rollback();
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
}

Dialect OraDatabase::dialect() const { return m_link->backend().dialect(); }

std::shared_ptr<OraDatabase> OraSession::OpenDatabase(const QString& service, const QString& connect,
                                                      int /*options*/) {
  const qsizetype slash = connect.indexOf(u'/');
  const QString user = slash < 0 ? connect : connect.left(slash);
  const QString password = slash < 0 ? QString() : connect.mid(slash + 1);
  std::unique_ptr<Backend> backend;
  try {
    backend = openOracleBackend(service, user, password);
  } catch (const ServerError& e) {
    throw Vb::VbError(ErrOraAutomation, e.text());
  }
  auto database = std::make_shared<OraDatabase>(std::move(backend));
  m_databases.push_back(database);
  return database;
}

std::vector<std::weak_ptr<OraDatabase>> OraSession::liveDatabases() {
  std::erase_if(m_databases, [](const std::weak_ptr<OraDatabase>& d) { return d.expired(); });
  return m_databases;
}

void OraSession::BeginTrans() {
  for (const auto& weak : liveDatabases()) {
    if (const auto database = weak.lock()) database->BeginTrans();
  }
}

void OraSession::CommitTrans() {
  for (const auto& weak : liveDatabases()) {
    if (const auto database = weak.lock()) database->CommitTrans();
  }
}

void OraSession::Rollback() {
  for (const auto& weak : liveDatabases()) {
    if (const auto database = weak.lock()) database->Rollback();
  }
}

}  // namespace Db
