#pragma once
// The state that a database object shares with the result sets it opened: the back end and the last server
// error, kept the way Oracle Objects for OLE (one number and text) or ADO (an error collection) keep it.
#include "Platform/Db/DbBackend.h"
#include "Platform/Vb/VbError.h"

#include <QList>
#include <QString>

#include <memory>

namespace Db {

// One entry of ADO's error collection.
struct AdoErrorRecord {
  int number = 0;        // the VB error number the failed call raised
  int nativeError = 0;   // the server's own error number
  QString description;   // the server's text
};

class DbLink {
 public:
  enum class Flavour { Oracle, Ado, Desktop };

  DbLink(std::unique_ptr<Backend> backend, Flavour flavour);

  Backend& backend() { return *m_backend; }
  Flavour flavour() const { return m_flavour; }

  // Records a refused call and returns the VB error the object raises for it.
  Vb::VbError fail(const ServerError& error);
  // The VB error number of a refused statement for this flavour.
  int commandErrorNumber() const;

  // Oracle Objects for OLE: the last server error stays until it is reset.
  int lastServerErr() const { return m_lastServerErr; }
  const QString& lastServerErrText() const { return m_lastServerErrText; }
  void resetLastServerErr();

  // ADO: a failed call replaces the collection; a successful one leaves it as it is.
  const QList<AdoErrorRecord>& errors() const { return m_errors; }
  void clearErrors() { m_errors.clear(); }

 private:
  std::unique_ptr<Backend> m_backend;
  Flavour m_flavour;
  int m_lastServerErr = 0;
  QString m_lastServerErrText;
  QList<AdoErrorRecord> m_errors;
};

// True when the statement's first word is SELECT or WITH, so that it returns rows.
bool returnsRows(const QString& sql);

}  // namespace Db
