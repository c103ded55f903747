#pragma once
// A folder with the two demo databases, a connection file naming them, and the log file path; helpers to add
// hand-made entries and users.
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Gatepick/ConnectState.h"
#include "Platform/Db/DbBackend.h"

class GatepickFixture {
 public:
  GatepickFixture();

  QString databasePath(Db::Dialect dialect) const;
  static QString entryName(Db::Dialect dialect);
  const QString& connectionFile() const { return m_connectionFile; }
  const QString& logFile() const { return m_logFile; }
  // The log's lines (CR LF removed), or nothing when there is no log.
  QStringList logLines() const;

  // Replaces the connection file by these lines (joined by CR LF, code page 932).
  void writeConnectionFile(const QStringList& lines);
  // An entry section with the user ID and password enciphered.
  static QStringList entrySection(const QString& name, const QString& user, const QString& password,
                                  const QString& service, const QString& mode);
  // Adds a user to the demo database of the dialect; a null QString writes NULL.
  void addUser(Db::Dialect dialect, const QString& id, const QString& name, const QString& password,
               const QString& group, const QString& pattern);

  // A component state reading the connection file and logging into the log file.
  Gatepick::ConnectState state() const;

  TempDir dir;
  ScriptedMessageService messages;
  EventLogCapture eventLog;

 private:
  QString m_oraclePath;
  QString m_sqlServerPath;
  QString m_connectionFile;
  QString m_logFile;
};

std::string dialectName(Db::Dialect dialect);

// The server's words for a refused database password of the demo's database user.
QString logonDenied(Db::Dialect dialect);
