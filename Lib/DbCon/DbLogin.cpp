/*
 * Opens a login's database by kind: Oracle through a new OraSession with "user/password", SQL
 * Server by splitting the service at its first backslash and opening an ADO connection with the
 * three-second timeout. fileRefusal uses the same split and blanks setting, so it names the server
 * that open would use.
 */
#include "DbCon/DbLogin.h"

#include "DbCon/DBConFile.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"

namespace DbLogin {

SqlServerService splitService(const QString& service, ServerBlanks blanks) {
  const qsizetype backslash = service.indexOf(u'\\');
  if (backslash < 0) throw Vb::VbError(Vb::ErrInvalidCall);
  const QString server = service.left(backslash);
  // For example, " srv \db\x" with Trimmed gives server "srv" and database "db\x".
  return {blanks == ServerBlanks::Trimmed ? Vb::trim(server) : server, service.mid(backslash + 1)};
}

Opened open(const Login& login, ServerBlanks blanks) {
  Opened opened;
  opened.databaseName = login.service;
  if (login.dialect == Db::Dialect::Oracle) {
    opened.session = std::make_shared<Db::OraSession>();
    opened.database = opened.session->OpenDatabase(login.service, login.user + u'/' + login.password, 0);
  } else if (login.dialect == Db::Dialect::SqlServer) {
    const SqlServerService parts = splitService(login.service, blanks);
    opened.server = parts.server;
    opened.databaseName = parts.database;
    auto connection = std::make_shared<Db::AdoConnection>();
    connection->setConnectionTimeout(ConnectionTimeoutSeconds);
    connection->Open(DBConFile::connectionString(parts.server, parts.database), login.user, login.password);
    opened.database = connection;
  }
  return opened;
}

std::optional<Db::FileRefusal> fileRefusal(const Login& login, ServerBlanks blanks) {
  if (login.dialect == Db::Dialect::Oracle) return Db::databaseFileRefusal(login.service);
  // A SQL Server service without a backslash gets no refusal here rather than splitService's
  // throw.
  if (login.dialect != Db::Dialect::SqlServer || !login.service.contains(u'\\')) return std::nullopt;
  return Db::databaseFileRefusal(splitService(login.service, blanks).server);
}

}  // namespace DbLogin
