#pragma once
// A fresh demo database of one dialect, opened the way the selection component opens it, with a way to add
// users to its user table.
#include "TestSupport/TempDir.h"

#include <QString>

#include "Platform/Db/DatabaseObject.h"
#include "Platform/Db/DbBackend.h"

class LogonFixture {
 public:
  explicit LogonFixture(Db::Dialect dialect);

  // The open database object and its kind ("0" or "1").
  const Db::DatabaseObject& database() const { return m_database; }
  const QString& kind() const { return m_kind; }
  const QString& path() const { return m_path; }

  // Adds a user; a null QString writes NULL into that column.
  void addUser(const QString& id, const QString& name, const QString& password, const QString& group,
               const QString& pattern);
  // Runs a statement on the file through a connection of its own.
  void execute(const QString& sql);
  // Removes the user table behind the engine's back, so that every logon query is refused.
  void dropUserTable();

 private:
  TempDir m_dir;
  Db::Dialect m_dialect;
  QString m_path;
  QString m_kind;
  Db::DatabaseObject m_database;
};

// The dialects the checks run in, and their names for test names.
std::string dialectName(Db::Dialect dialect);
