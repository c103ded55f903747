/*
 * Runs ADO-style calls over a DbLink that holds the back end and the error collection; AdoErrors
 * and each Recordset share that link by shared_ptr, so they see later failures. Every call but
 * Open and Errors first needs an open link, and server refusals go through DbLink::fail, which
 * fills Errors before the VB error is thrown. A failed Open keeps its errors in a link with no
 * back end.
 */
#include "Platform/Db/AdoConnection.h"

#include "Platform/Db/DbErrors.h"
#include "Platform/Db/DbOpen.h"

#include <utility>

namespace Db {

int AdoErrors::Count() const { return int(m_link->errors().size()); }

// Out of range, including any index on an empty collection, raises ErrItemNotFound.
AdoError AdoErrors::Item(int index) const {
  if (index < 0 || index >= m_link->errors().size()) {
    throw Vb::VbError(ErrItemNotFound, recordErrorText(ErrItemNotFound));
  }
  return AdoError(m_link->errors().at(index));
}

void AdoErrors::Clear() { m_link->clearErrors(); }

AdoConnection::AdoConnection(std::unique_ptr<Backend> backend, QString connectionString)
    : m_link(std::make_shared<DbLink>(std::move(backend), DbLink::Flavour::Ado)),
      m_connectionString(std::move(connectionString)) {}

void AdoConnection::Open(const QString& connectionString, const QString& user, const QString& password) {
  // Closing first means a failed Open leaves the connection closed, not on its old server.
  Close();
  m_connectionString = connectionString;
  try {
    m_link = std::make_shared<DbLink>(openSqlServerBackend(connectionString, user, password, m_timeout),
                                      DbLink::Flavour::Ado);
    m_openErrors.reset();
  } catch (const ServerError& e) {
    // A link without a back end only to carry the error, so Errors() can report why Open failed.
    m_openErrors = std::make_shared<DbLink>(nullptr, DbLink::Flavour::Ado);
    m_openErrors->fail(e);
    throw Vb::VbError(ErrAdoProvider, e.text());
  }
}

void AdoConnection::Close() { m_link.reset(); }

DbLink& AdoConnection::requireOpen() const {
  if (!m_link) throw Vb::VbError(ErrObjectClosed, recordErrorText(ErrObjectClosed));
  return *m_link;
}

std::shared_ptr<DbLink> AdoConnection::link() const {
  requireOpen();
  return m_link;
}

std::unique_ptr<Recordset> AdoConnection::Execute(const QString& sql, qint64* recordsAffected) {
  DbLink& link = requireOpen();
  // A row-returning statement is handed to a recordset on the shared link, and its affected count
  // reported as 0.
  if (returnsRows(sql)) {
    auto set = std::make_unique<Recordset>(m_link, sql, false);
    if (recordsAffected) *recordsAffected = 0;
    return set;
  }
  try {
    const qint64 rows = link.backend().execute(sql);
    if (recordsAffected) *recordsAffected = rows;
  } catch (const ServerError& e) {
    throw link.fail(e);
  }
  return std::make_unique<Recordset>();
}

void AdoConnection::BeginTrans() {
  DbLink& link = requireOpen();
  if (link.backend().inTransaction()) {
    throw Vb::VbError(ErrAdoProvider, QStringLiteral("トランザクションは既に開始されています。"));
  }
  try {
    link.backend().beginTransaction();
  } catch (const ServerError& e) {
    throw link.fail(e);
  }
}

void AdoConnection::CommitTrans() {
  DbLink& link = requireOpen();
  if (!link.backend().inTransaction()) {
    throw Vb::VbError(ErrAdoNoTransaction, QStringLiteral("トランザクションが開始されていません。"));
  }
  try {
    link.backend().commit();
  } catch (const ServerError& e) {
    throw link.fail(e);
  }
}

void AdoConnection::RollbackTrans() {
  DbLink& link = requireOpen();
  // Nothing to undo is not an error, unlike CommitTrans.
  if (!link.backend().inTransaction()) return;
  try {
    link.backend().rollback();
  } catch (const ServerError& e) {
    throw link.fail(e);
  }
}

AdoErrors AdoConnection::Errors() const {
  if (m_link) return AdoErrors(m_link);
  // Closed: the failed Open's errors, or, when there were none, a new empty collection made once
  // and kept.
  if (!m_openErrors) m_openErrors = std::make_shared<DbLink>(nullptr, DbLink::Flavour::Ado);
  return AdoErrors(m_openErrors);
}

Dialect AdoConnection::dialect() const { return requireOpen().backend().dialect(); }

}  // namespace Db
