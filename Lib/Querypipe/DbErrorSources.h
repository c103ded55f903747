#pragma once
// The database objects as the error display reads them (cmfErrorProcess.oraDataBase).
#include "Platform/Db/AdoConnection.h"
#include "Common/DbErrorSource.h"
#include "Platform/Db/OraDatabase.h"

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

}  // namespace Querypipe
