#pragma once
// An embedded-engine database file for tests: the engine's own tables, one login, and business tables made by
// the test's own statements.
#include "Platform/Db/Engine/EmbeddedBackend.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>

inline const QString kEngineUser = QStringLiteral("romo");
inline const QString kEnginePassword = QStringLiteral("romo-pw");

// Makes path an engine file whose owners are "ROMO" and "dbo" and whose database is "ROMO", then runs the SQLite
// statements (CREATE TABLE, INSERT) on it.
inline void makeEngineFile(const QString& path, const QStringList& sqliteStatements) {
  Db::Embedded::initialiseFile(path, {QStringLiteral("ROMO"), QStringLiteral("dbo")}, {QStringLiteral("ROMO")},
                               {{kEngineUser, kEnginePassword}}, Db::Embedded::HashCost::Minimum);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) throw std::runtime_error("cannot open test file");
  for (const QString& sql : sqliteStatements) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string text = message ? message : "statement failed";
      sqlite3_free(message);
      sqlite3_close(db);
      throw std::runtime_error(text);
    }
  }
  sqlite3_close(db);
}

// The ADO connection string of the logon component for an engine file used as the server.
inline QString adoConnectionString(const QString& path) {
  return QStringLiteral("Provider=SQLOLEDB;driver={SQL Server}; server=") + path +
         QStringLiteral(";DataBase=ROMO;;dsn=,,connection=adConnectAsync");
}
