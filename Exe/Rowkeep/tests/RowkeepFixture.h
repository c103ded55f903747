#pragma once
// A program folder for the table maintenance program: both demo databases, the settings file and the connection
// file, a private runtime folder, the scripted message service and the event log; and a start of the program on
// a dialect as a user.
#include "Platform/Db/DbBackend.h"
#include "Rowkeep/RowkeepValues.h"
#include "Rowkeep/modMain.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScreenPicture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

class QWidget;

// One of the program's messages as a text, to compare with what a screen or the log shows.
inline QString text(const char16_t* message) { return QString::fromUtf16(message); }

class RowkeepFixture {
 public:
  RowkeepFixture();

  QString databasePath(Db::Dialect dialect) const;
  static QString entryOf(Db::Dialect dialect);
  // The process arguments of a start with switches (the program's path first).
  QStringList switches(Db::Dialect dialect, const QString& user, const QString& password,
                       const QString& table = {}) const;
  // Runs the start; the screens it asks for are only recorded.
  modMain::StartResult start(RowkeepValues& values, const QStringList& processArguments,
                             modMain::LogonDialog* logon = nullptr);
  // A start as that user up to the first screen, which must be asked for.
  void open(RowkeepValues& values, Db::Dialect dialect, const QString& user = QStringLiteral("admin"),
            const QString& password = QStringLiteral("admin123"), const QString& table = {});

  bool tableListShown = false;
  bool dataListShown = false;
  TempDir dir;
  TempDir runtimeDir;
  EnvGuard runtime;
  // The running-copy marks of this fixture alone, as a process of its own would have them.
  EnvGuard marks;
  ScriptedMessageService messages;
  EventLogCapture events;

 private:
  QString m_oraclePath;
  QString m_sqlServerPath;
};

std::string dialectName(const testing::TestParamInfo<Db::Dialect>& info);

