#pragma once
// The database objects as the error display reads them (cmfErrorProcess.oraDataBase).
#include "Common/DbErrorSource.h"
#include "Common/cmfErrorProcess.h"
#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/DatabaseObject.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Vb/VbError.h"

#include <memory>

namespace Querypipe {

// An Oracle database: its last server error.
class OraErrorSource : public Common::DbErrorSource {
 public:
  explicit OraErrorSource(std::shared_ptr<Db::OraDatabase> database) : m_database(std::move(database)) {}
  int lastServerErr() const override;
  QString lastServerErrText() const override;
  void lastServerErrReset() override;

 private:
  std::shared_ptr<Db::OraDatabase> m_database;
};

// An ADO connection: its error collection.
class AdoErrorSource : public Common::DbErrorSource {
 public:
  explicit AdoErrorSource(std::shared_ptr<Db::AdoConnection> connection) : m_connection(std::move(connection)) {}
  int errorCount() const override;
  QString errorDescription(int index) const override;
  void clearErrors() override;

 private:
  std::shared_ptr<Db::AdoConnection> m_connection;
};

// The database's error source when it holds a server error not yet reported (Oracle: its last server error is not
// 0; ADO: its error collection is not empty); null otherwise.
std::shared_ptr<Common::DbErrorSource> pendingServerError(const Db::DatabaseObject& database);

// The text of the server error the database holds, which is then taken as reported (reset or cleared); empty when
// it holds none. For a box of the program's own that adds the server's reason to its message.
QString takeServerReason(const Db::DatabaseObject& database);

// Reports a run-time error of a database call under moduleName, event type 1, in the form of the database's kind:
// with the server's own number and text (DBErrDisp) when the database holds them, so that what the server said
// (a refused commit's reason included) reaches the box and the event log; else the run-time error (ErrDisp). Without
// a server error, a failure whose text is not the run-time error's own (SQLite's text of a desktop database file
// such as a transfer file, the path of a file that could not be made) is shown and logged with that text
// (DBErrDisp), so that the reason of a refused write (a locked or full file, a trigger) reaches the user.
void reportDatabaseError(Common::cmfErrorProcess& error, const Db::DatabaseObject& database,
                         const Vb::VbError& failure, const QString& moduleName);

}  // namespace Querypipe
