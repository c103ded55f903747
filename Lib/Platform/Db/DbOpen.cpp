/*
 * Turns a service name or an ADO connection string into a back-end target and opens it. A name
 * that leads to an existing file, or any text after "file:", opens the embedded engine on that
 * file. Anything else becomes an ODBC connection string built from escaped key=value pairs. Both
 * open functions first ask databaseFileRefusal about the name, so a path-like name whose file is
 * missing or is a directory fails with a message naming the file instead of reaching ODBC.
 */
#include "Platform/Db/DbOpen.h"

#include "Platform/Db/Engine/EmbeddedBackend.h"
#include "Platform/Db/Engine/EngineErrors.h"
#include "Platform/Db/OdbcBackend.h"

#include <QFileInfo>

namespace Db {

namespace {

const QLatin1String kFilePrefix("file:");

// Gives one "KEY=value;" pair with the value escaped by odbcValue, so pairs can simply be
// concatenated, e.g. "DSN=svc;UID=u;".
QString odbcPair(const char* key, const QString& value) {
  return QLatin1String(key) + u'=' + odbcValue(value) + u';';
}

}  // namespace

std::optional<FileRefusal> databaseFileRefusal(const QString& serviceOrServer) {
  QString path = embeddedPath(serviceOrServer);
  // A name with "/" that is no existing file still counts as a path here, so it is refused below
  // rather than tried as a data source name.
  if (path.isEmpty() && serviceOrServer.contains(u'/')) path = serviceOrServer;
  if (path.isEmpty()) return std::nullopt;
  const QFileInfo file(path);
  if (!file.exists()) {
    return FileRefusal{path, QStringLiteral("データベースファイルが見つかりません。接続ファイルに設定したファイル名を確認してください。")};
  }
  if (!file.isFile()) {
    return FileRefusal{
        path, QStringLiteral("データベースファイルではありません。接続ファイルにはデータベースファイルの名前を設定してください。")};
  }
  return std::nullopt;
}

QString embeddedPath(const QString& serviceOrServer) {
  // The prefix is matched without case and the rest is kept as is, e.g. "FILE:/data/w.db" gives
  // "/data/w.db", whether or not that file exists.
  if (serviceOrServer.startsWith(kFilePrefix, Qt::CaseInsensitive)) return serviceOrServer.mid(kFilePrefix.size());
  if (!serviceOrServer.isEmpty() && QFileInfo(serviceOrServer).isFile()) return serviceOrServer;
  return {};
}

QString odbcValue(const QString& value) {
  // A value stays bare only when it has no ';', '{' or '}' and no blanks at either end; anything
  // else goes in braces.
  const bool plain = !value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') &&
                     value.trimmed() == value;
  if (plain) return value;
  QString quoted = value;
  // Inside braces only the closing brace is doubled: "a}b;" becomes "{a}}b;}".
  quoted.replace(u'}', QLatin1String("}}"));
  return u'{' + quoted + u'}';
}

QString connectionStringValue(const QString& connectionString, const QString& key) {
  const QStringList parts = connectionString.split(u';');
  for (const QString& part : parts) {
    const qsizetype eq = part.indexOf(u'=');
    if (eq < 0) continue;
    // Keys compare trimmed and without case, and the first match wins; the value keeps any '='
    // after the first, e.g. "Server = h ; Database=d" with key "database" gives "d".
    if (part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return part.mid(eq + 1).trimmed();
  }
  return {};
}

BackendTarget oracleTarget(const QString& service, const QString& user, const QString& password) {
  BackendTarget target;
  target.path = embeddedPath(service);
  target.embedded = !target.path.isEmpty();
  if (!target.embedded) {
    target.odbcConnection = odbcPair("DSN", service) + odbcPair("UID", user) + odbcPair("PWD", password);
  }
  return target;
}

BackendTarget sqlServerTarget(const QString& adoConnectionString, const QString& user, const QString& password) {
  const QString server = connectionStringValue(adoConnectionString, QStringLiteral("server"));
  const QString database = connectionStringValue(adoConnectionString, QStringLiteral("database"));
  BackendTarget target;
  target.path = embeddedPath(server);
  target.embedded = !target.path.isEmpty();
  if (!target.embedded) {
    target.odbcConnection = QStringLiteral("DRIVER={FreeTDS};") + odbcPair("SERVER", server) +
                            odbcPair("DATABASE", database) + odbcPair("UID", user) + odbcPair("PWD", password);
  }
  return target;
}

std::unique_ptr<Backend> openOracleBackend(const QString& service, const QString& user, const QString& password) {
  // The refusal check runs before the target is built, so a missing "/"-path is never passed to
  // openOdbc as a data source name.
  if (const std::optional<FileRefusal> refusal = databaseFileRefusal(service)) {
    throw Engine::cannotOpen(Dialect::Oracle, refusal->path, refusal->reason);
  }
  const BackendTarget target = oracleTarget(service, user, password);
  if (target.embedded) return openEmbedded(target.path, Dialect::Oracle, user, password);
  return openOdbc(target.odbcConnection, Dialect::Oracle, 0);
}

std::unique_ptr<Backend> openSqlServerBackend(const QString& adoConnectionString, const QString& user,
                                              const QString& password, int timeoutSeconds) {
  const QString server = connectionStringValue(adoConnectionString, QStringLiteral("server"));
  if (const std::optional<FileRefusal> refusal = databaseFileRefusal(server)) {
    throw Engine::cannotOpen(Dialect::SqlServer, refusal->path, refusal->reason);
  }
  const BackendTarget target = sqlServerTarget(adoConnectionString, user, password);
  if (target.embedded) return openEmbedded(target.path, Dialect::SqlServer, user, password);
  return openOdbc(target.odbcConnection, Dialect::SqlServer, timeoutSeconds);
}

}  // namespace Db
