#include "Querypipe/DbErrorSources.h"

namespace Querypipe {

int OraErrorSource::lastServerErr() const { return m_database->LastServerErr(); }

QString OraErrorSource::lastServerErrText() const { return m_database->LastServerErrText(); }

void OraErrorSource::lastServerErrReset() { m_database->LastServerErrReset(); }

int AdoErrorSource::errorCount() const { return m_connection->Errors().Count(); }

QString AdoErrorSource::errorDescription(int index) const {
  return m_connection->Errors().Item(index).Description();
}

void AdoErrorSource::clearErrors() { m_connection->Errors().Clear(); }

}  // namespace Querypipe
