#pragma once
// The ADO connection of DBMode 1, with its error collection.
#include "Platform/Db/DbLink.h"
#include "Platform/Db/Recordset.h"

#include <QString>

#include <memory>

namespace Db {

// One entry of the Errors collection.
class AdoError {
 public:
  explicit AdoError(AdoErrorRecord record) : m_record(std::move(record)) {}
  int Number() const { return m_record.number; }
  int NativeError() const { return m_record.nativeError; }
  const QString& Description() const { return m_record.description; }

 private:
  AdoErrorRecord m_record;
};

// The connection's Errors collection; a view that follows the connection.
class AdoErrors {
 public:
  explicit AdoErrors(std::shared_ptr<DbLink> link) : m_link(std::move(link)) {}
  int Count() const;
  // index from 0; throws Vb::VbError (3265) outside the collection.
  AdoError Item(int index) const;
  void Clear();

 private:
  std::shared_ptr<DbLink> m_link;
};

class AdoConnection {
 public:
  // A closed connection, as a new "ADODB.Connection" is.
  AdoConnection() = default;
  // A connection over an open back end.
  AdoConnection(std::unique_ptr<Backend> backend, QString connectionString);

  int ConnectionTimeout() const { return m_timeout; }
  void setConnectionTimeout(int seconds) { m_timeout = seconds; }
  const QString& ConnectionString() const { return m_connectionString; }

  // Opens the connection string's server and database: a server naming an existing file (or beginning with
  // "file:") opens the embedded engine, any other goes to the SQL Server ODBC driver. Throws Vb::VbError, with
  // the reason in Errors, when it cannot connect.
  void Open(const QString& connectionString, const QString& user, const QString& password);
  void Close();
  bool isOpen() const { return m_link != nullptr; }

  // Runs a statement; a row-returning one gives its open recordset, any other a closed one; recordsAffected -1
  // (Db::UnknownRowCount) when the server keeps the count. Throws Vb::VbError with the server's errors in Errors.
  std::unique_ptr<Recordset> Execute(const QString& sql, qint64* recordsAffected = nullptr);

  void BeginTrans();
  void CommitTrans();
  // Rolling back when no transaction is open does nothing.
  void RollbackTrans();

  AdoErrors Errors() const;
  Dialect dialect() const;
  std::shared_ptr<DbLink> link() const;

 private:
  DbLink& requireOpen() const;

  std::shared_ptr<DbLink> m_link;
  QString m_connectionString;
  int m_timeout = 15;
  // Errors of a failed Open stay readable although no connection exists.
  mutable std::shared_ptr<DbLink> m_openErrors;
};

}  // namespace Db
