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

// Opens the demo database at path for userName as the start-up does.
void openDemo(TransferValues& values, Db::Dialect dialect, const QString& path, const QString& userName);
// Runs a statement on the open database.
void executeOn(TransferValues& values, const QString& sql);
// The first column of the first row of a query, as text ("" for none).
QString scalarOn(TransferValues& values, const QString& sql);

class TransferDemo {
 public:
  // Makes the database in its own folder and opens it for userName.
  TransferDemo(Db::Dialect dialect, const QString& userName);

  void execute(const QString& sql) { executeOn(values, sql); }
  QString scalar(const QString& sql) { return scalarOn(values, sql); }

  TempDir dir;
  QString path;
  TransferValues values;
  ScriptedMessageService messages;
  EventLogCapture events;
};

std::string transferDialectName(const testing::TestParamInfo<Db::Dialect>& info);
