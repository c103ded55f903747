#pragma once
// The one opening of a system database from the four values of a login: the database kind, the service, the
// database user and the password. Each program keeps its own names for these values and converts them to a
// Login where it opens.
#include "Platform/Db/DatabaseObject.h"
#include "Platform/Db/DbOpen.h"
#include "Platform/Db/SqlText.h"

#include <QString>

#include <memory>
#include <optional>

namespace DbLogin {

// The connect timeout of a SQL Server opening, in seconds.
inline constexpr int ConnectionTimeoutSeconds = 3;

struct Login {
  std::optional<Db::Dialect> dialect;  // none: a kind the system does not know, which opens nothing
  QString service;   // Oracle: the net service name; SQL Server: the server, a backslash, the database name
  QString user;
  QString password;
};

// Whether the blanks at both ends of a SQL Server's server name are removed: the logon component removes them,
// the starts of the maintenance and transfer programs keep the name as given.
enum class ServerBlanks { Kept, Trimmed };

struct SqlServerService {
  QString server;    // the service up to its first backslash
  QString database;  // everything behind that backslash, further backslashes included
};

// Splits a SQL Server service at its first backslash. Throws Vb::VbError 5 when it holds none.
SqlServerService splitService(const QString& service, ServerBlanks blanks);

struct Opened {
  std::shared_ptr<Db::OraSession> session;  // Oracle: the session that opened the database
  Db::DatabaseObject database;              // empty for a kind the system does not know
  QString server;                           // SQL Server: the server opened; empty otherwise
  QString databaseName;                     // SQL Server: the database opened; otherwise the service
};

// Opens the login's database: Oracle through a new session with the service and "user/password"; SQL Server
// through an ADO connection with the connection string of the service's parts, the user and the password, and
// the connect timeout above; nothing for an unknown kind. Throws Vb::VbError 5 for a SQL Server service without
// a backslash, and the database's error when it cannot be opened.
Opened open(const Login& login, ServerBlanks blanks);

// The database file the login's service (Oracle) or server (SQL Server) leads to, when it is missing or no file
// (Db::databaseFileRefusal): what a failed opening of the login says beside its own message.
std::optional<Db::FileRefusal> fileRefusal(const Login& login, ServerBlanks blanks);

}  // namespace DbLogin
