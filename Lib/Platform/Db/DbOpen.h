#pragma once
// Chooses and opens the back end behind a database object: the embedded engine on a file, or ODBC.
#include "Platform/Db/DbBackend.h"

#include <QString>

#include <memory>
#include <optional>

namespace Db {

// Where a service name or server leads.
struct BackendTarget {
  bool embedded = false;
  QString path;              // embedded: the database file
  QString odbcConnection;    // ODBC: the complete connection string
};

// A database file that cannot be opened, and why, in the user's words.
struct FileRefusal {
  QString path;
  QString reason;
};

// The database file that a service or server written as a path ("/" is in no data source or host name, or after
// "file:") leads to, when it is missing or no file: refused by name rather than handed to ODBC as a data source
// that fails on its syntax. Nothing when it leads to no path or to a file that is there.
std::optional<FileRefusal> databaseFileRefusal(const QString& serviceOrServer);

// The file a service or server names: an existing file, or any path after "file:"; empty for anything else.
QString embeddedPath(const QString& serviceOrServer);

// DBMode 0: the service is an embedded database file or an ODBC data source name.
BackendTarget oracleTarget(const QString& service, const QString& user, const QString& password);
// DBMode 1: the server and database of the ADO connection string; a server that is not a file goes to the
// FreeTDS driver.
BackendTarget sqlServerTarget(const QString& adoConnectionString, const QString& user, const QString& password);

// One value of an ODBC connection string, in braces when it holds characters that would end it.
QString odbcValue(const QString& value);
// The value of key in a "key=value;..." connection string (key without case); empty when absent.
QString connectionStringValue(const QString& connectionString, const QString& key);

// Open the target. Throw ServerError when the database cannot be opened, naming a database file that a service or
// server written as a path (with "/", or after "file:") leads to when it is missing or no file.
std::unique_ptr<Backend> openOracleBackend(const QString& service, const QString& user, const QString& password);
std::unique_ptr<Backend> openSqlServerBackend(const QString& adoConnectionString, const QString& user,
                                              const QString& password, int timeoutSeconds);

}  // namespace Db
