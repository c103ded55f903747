#pragma once
// A program folder for Carryall: both demo databases, the main program's settings and connection files, the
// transfer template beside the programs, the scripted message service and the event log; the export and
// import screens driven as a user drives them.
#include "Carryall/CarryallValues.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TitlePick/tests/TransferDemo.h"
#include "TestSupport/ProgramFolder.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class frmImp;

// An owner and a title name.
using TitleKey = QPair<QString, QString>;

class CarryallFixture {
 public:
  CarryallFixture();

  // Opens values on the demo database of the dialect for the program's user.
  void open(CarryallValues& values, Db::Dialect dialect, const QString& user = QStringLiteral("admin"));
  // Exports the titles from the database of values into path on the export screen (all users listed), saying
  // yes to the question; true when the screen said the run ended.
  bool exportTitles(CarryallValues& values, const QList<TitleKey>& titles, const QString& path);
  // An import screen on values with path read; the titles ticked are those named (all when none are named).
  std::unique_ptr<frmImp> importScreen(CarryallValues& values, const QString& path,
                                       const QList<TitleKey>& ticked = {});
  // F1 on the screen, saying yes to the question when one is expected.
  void runImport(frmImp& screen, bool asked = true);
  // Columns 3 to 6 of every title row of the screen: owner|title|result|message.
  static QStringList results(const frmImp& screen);
  // The rows of the seven definition tables, for comparing before and after.
  static QStringList definitions(CarryallValues& values);
  // Runs statements on a transfer file.
  static void tamper(const QString& path, const QStringList& statements);

  ProgramFolder folder;
  ScriptedMessageService messages;
  EventLogCapture events;
};
