#pragma once
// The program-wide values of the definition transfer programs: what the start-up took from the command line
// and opened, and the service objects that every screen of the program shares (one per class, made on first use).
#include "Platform/Db/DatabaseObject.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbError.h"

#include <QString>

#include <memory>
#include <optional>

class AdoExecSQL;
class ExecSQL;

namespace Common {
class cmfDispMessage;
class cmfErrorProcess;
}  // namespace Common

class TransferValues {
 public:
  TransferValues();
  ~TransferValues();
  TransferValues(const TransferValues&) = delete;
  TransferValues& operator=(const TransferValues&) = delete;

  Common::cmfDispMessage& message();
  Common::cmfErrorProcess& errorProcess();
  // The caption of the message and the error boxes from now on: the program's or its screen's own title, never
  // the component's.
  void setBoxTitle(const QString& title);
  ExecSQL& execSql();
  AdoExecSQL& adoExecSql();

  // Reports a run-time error, its number with its own text (a file or folder named, and why), with ErrDisp in the
  // form of the database kind (DBMode set, ErrorCode or ErrorCodeS).
  void reportError(const Vb::VbError& failure, const QString& moduleName);
  // Reports a run-time error of a write: the server's own error when the database holds one (DBErrDisp), else the
  // failure with its own reason, such as a transfer file's (Querypipe::reportDatabaseError).
  void reportWriteError(const Vb::VbError& failure, const QString& moduleName);
  // Reports it with the 16-bit ErrorCode; a number beyond 16 bits (a provider's) still goes out whole.
  void reportErrorCode(const Vb::VbError& failure, const QString& moduleName);
  // Shows one text in a box of the message service under the message title: the box's answer.
  int showCritical(const QString& text);
  int showExclamation(const QString& text);
  int showInformation(const QString& text);

  // The database login; the database (Oracle service, or the SQL Server database after the server was split off).
  QString UID;
  QString PWD;
  QString DBN;
  QString serverName;
  // The application user who started the program.
  QString UserName;
  qint16 DBMode = 0;
  // The dialect of DBMode; none for another kind, for which the statements read nothing.
  std::optional<Db::Dialect> dialect() const { return Db::dialectOf(DBMode); }
  std::shared_ptr<Db::OraSession> session;
  Db::DatabaseObject DataBase;

 private:
  std::unique_ptr<Common::cmfDispMessage> m_message;
  std::unique_ptr<Common::cmfErrorProcess> m_errorProcess;
  std::unique_ptr<ExecSQL> m_execSql;
  std::unique_ptr<AdoExecSQL> m_adoExecSql;
};
