#pragma once
// A folder for the administration programs as the menu starts them from their command line: both demo databases,
// the settings and connection files, and private runtime and temporary folders.
#include "Platform/Db/DbBackend.h"
#include "TestSupport/TempDir.h"

#include <QProcessEnvironment>
#include <QString>

class AdminProgramFolder {
 public:
  AdminProgramFolder();

  QString databasePath(Db::Dialect dialect) const { return dialect == Db::Dialect::Oracle ? m_oracle : m_sqlServer; }
  // The database name as the menu passes it: the service name of the connection entry.
  QString service(Db::Dialect dialect) const;
  // A copy of the built program in the folder; its path.
  QString copyOf(const char* built) const;
  // The environment of a start without a screen, with the event log in the file given.
  QProcessEnvironment environment(const QString& eventLog) const;
  // A text in the connection file's scrambled form, as the menu passes Tunedesk its database login.
  static QString scrambled(const QString& text);

  TempDir dir;

 private:
  QString m_oracle;
  QString m_sqlServer;
};
