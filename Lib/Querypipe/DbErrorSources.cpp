#include "Querypipe/DbErrorSources.h"

#include "Platform/Vb/VbCurrency.h"

namespace Querypipe {

namespace {

// A failure that carries its own reason, as one server error: its number and text.
class FailureErrorSource : public Common::DbErrorSource {
 public:
  explicit FailureErrorSource(const Vb::VbError& failure) : m_number(failure.number()), m_text(failure.description()) {}
  int lastServerErr() const override { return m_number; }
  QString lastServerErrText() const override { return m_text; }
  void lastServerErrReset() override {}

 private:
  int m_number;
  QString m_text;
};

}  // namespace

int OraErrorSource::lastServerErr() const { return m_database->LastServerErr(); }

QString OraErrorSource::lastServerErrText() const { return m_database->LastServerErrText(); }

void OraErrorSource::lastServerErrReset() { m_database->LastServerErrReset(); }

int AdoErrorSource::errorCount() const { return m_connection->Errors().Count(); }

QString AdoErrorSource::errorDescription(int index) const {
  return m_connection->Errors().Item(index).Description();
}

void AdoErrorSource::clearErrors() { m_connection->Errors().Clear(); }

std::shared_ptr<Common::DbErrorSource> pendingServerError(const Db::DatabaseObject& database) {
  if (const auto* oracle = std::get_if<std::shared_ptr<Db::OraDatabase>>(&database)) {
    if (*oracle && (*oracle)->LastServerErr() != 0) return std::make_shared<OraErrorSource>(*oracle);
  } else if (const auto* ado = std::get_if<std::shared_ptr<Db::AdoConnection>>(&database)) {
    if (*ado && (*ado)->Errors().Count() > 0) return std::make_shared<AdoErrorSource>(*ado);
  }
  return nullptr;
}

QString takeServerReason(const Db::DatabaseObject& database) {
  const std::shared_ptr<Common::DbErrorSource> pending = pendingServerError(database);
  if (!pending) return {};
  QString reason;
  if (std::holds_alternative<std::shared_ptr<Db::AdoConnection>>(database)) {
    reason = pending->errorDescription(0);
    pending->clearErrors();
  } else {
    reason = pending->lastServerErrText();
    pending->lastServerErrReset();
  }
  return reason;
}

void reportDatabaseError(Common::cmfErrorProcess& error, const Db::DatabaseObject& database,
                         const Vb::VbError& failure, const QString& moduleName) {
  const bool sqlServer = std::holds_alternative<std::shared_ptr<Db::AdoConnection>>(database);
  const std::shared_ptr<Common::DbErrorSource> pending = pendingServerError(database);
  if (!pending && failure.description() == Vb::errorText(failure.number())) {
    Common::reportRunTimeError(error, sqlServer, failure, moduleName);
    return;
  }
  error.setDBMode(pending && sqlServer ? 1 : 0);
  if (pending) error.setErrorCodeS(Vb::Currency::fromRaw(qint64{failure.number()} * Vb::Currency::Scale));
  error.setModuleName(moduleName);
  error.setEventType(1);
  error.setOraDataBase(pending ? pending : std::make_shared<FailureErrorSource>(failure));
  error.DBErrDisp();
}

}  // namespace Querypipe
