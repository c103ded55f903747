#pragma once
// A fresh demo database opened as a transfer program opens it, for either database kind, with the scripted
// message service and the event log of the test.
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "TitlePick/TransferValues.h"

#include "Platform/Db/SqlText.h"

#include <gtest/gtest.h>

#include <QString>

class TransferDemo {
 public:
  // Makes the database in its own folder and opens it for userName.
  TransferDemo(Db::Dialect dialect, const QString& userName);
  // Opens a database file made elsewhere.
  TransferDemo(Db::Dialect dialect, const QString& databasePath, const QString& userName);

  // Runs a statement on the open database.
  void execute(const QString& sql);
  // The first column of the first row of a query, as text ("" for none).
  QString scalar(const QString& sql);

  TempDir dir;
  QString path;
  TransferValues values;
  ScriptedMessageService messages;
  EventLogCapture events;

 private:
  void open(Db::Dialect dialect, const QString& userName);
};

std::string transferDialectName(const testing::TestParamInfo<Db::Dialect>& info);
