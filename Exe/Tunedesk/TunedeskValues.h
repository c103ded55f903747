#pragma once
// The program-wide values of the parameter maintenance program: what the start-up read and opened, and the
// service objects that every part of the program shares (one per class, made on first use).
#include "Platform/Db/DatabaseObject.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Db/SqlText.h"

#include <QString>

#include <memory>
#include <optional>

class AdoExecSQL;
class ExecSQL;

namespace Common {
class cmfDispMessage;
class cmfErrorProcess;
}  // namespace Common

class TunedeskValues {
 public:
  TunedeskValues();
  ~TunedeskValues();
  TunedeskValues(const TunedeskValues&) = delete;
  TunedeskValues& operator=(const TunedeskValues&) = delete;

  // Caption of the screen and of every message and error box; setting it gives it to both services.
  const QString& windowTitle() const { return m_windowTitle; }
  void setWindowTitle(const QString& title);

  Common::cmfDispMessage& message();
  Common::cmfErrorProcess& errorProcess();
  ExecSQL& execSql();
  AdoExecSQL& adoExecSql();

  // Reports a run-time error, its number with its own text (a file or folder named, and why), through the error
  // process in the form of the database kind (ErrDisp).
  void reportError(const Vb::VbError& failure, const QString& moduleName);
  // Shows one text in a critical or a warning box with an OK button.
  int showCritical(const QString& text);
  int showExclamation(const QString& text);

  // From the settings file, handed to the logon dialog.
  QString Log;
  QString LogFile;
  QString DbFile;
  // The database login and the application user.
  QString UID;
  QString PWD;
  // The service name (Oracle) or the database name (SQL Server, after the server was split off).
  QString DBN;
  QString serverName;
  QString UserName;
  // The user's group, "0" Guest to "3" Administrator, as the user table gives it.
  QString Level;
  qint16 DBMode = 0;
  // The dialect of DBMode; none for another kind, which opens no database.
  std::optional<Db::Dialect> dialect() const { return Db::dialectOf(DBMode); }
  std::shared_ptr<Db::OraSession> session;
  Db::DatabaseObject DataBase;

 private:
  QString m_windowTitle;
  std::unique_ptr<Common::cmfDispMessage> m_message;
  std::unique_ptr<Common::cmfErrorProcess> m_errorProcess;
  std::unique_ptr<ExecSQL> m_execSql;
  std::unique_ptr<AdoExecSQL> m_adoExecSql;
};
