#pragma once
// A program folder for the parameter maintenance program: both demo databases, the settings file and the
// connection file, the scripted message service and the event log, and its six-argument command line.
#include "TestSupport/EnvGuard.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "Tunedesk/modMain.h"

#include "Platform/Db/DbBackend.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <vector>

class TunedeskFixture {
 public:
  TunedeskFixture();

  QString databasePath(Db::Dialect dialect) const;
  // UID PWD DBN UserName Level DBMode, the login scrambled as a launcher writes it.
  std::vector<QByteArray> arguments(Db::Dialect dialect, const QString& user, const QString& level) const;
  // Runs the start with those arguments; showScreen records that the screen would have been shown.
  modMain::StartResult start(TunedeskValues& values, const std::vector<QByteArray>& arguments,
                             modMain::LogonDialog* logon = nullptr);

  bool screenShown = false;
  TempDir dir;
  TempDir runtimeDir;
  EnvGuard runtime;
  // The running-copy marks of this test alone: suites run side by side.
  EnvGuard marks;
  ScriptedMessageService messages;
  EventLogCapture events;

 private:
  QString m_oraclePath;
  QString m_sqlServerPath;
};

std::string dialectName(const testing::TestParamInfo<Db::Dialect>& info);
