#pragma once
// The main program's program-wide values: settings of romo2.ini, the logon, the run mode, the work database
// and the title in memory. One instance per process, handed to whatever needs it.
#include "romo2/batch/BatchValues.h"
#include "TitleStore/PtnData.h"
#include "TitleStore/StoreContext.h"

#include <QString>
#include <QStringView>

#include <memory>

class Reporter;
class clsPreview;

// Run modes (RunMode).
enum RunModes : qint16 {
  RunInteractive = 0,
  RunBatchPreview = 1,  // output "P"
  RunBatchCsv = 2,      // output "C", "CT"
  RunBatchPageSet = 3   // output "PT"
};

// The store context (DbMode, DbObject and the SQL execution components) is part of the program-wide values, so
// the title store works on the program's open database.
struct ProgramValues : StoreContext {
  // Settings, section "Base Information" of romo2.ini. LineWide goes to Ptn.PrnSet.intLineWide.
  QString IniPath;
  QString IniLog;
  QString IniLogFile;
  QString IniDbFile;
  qint16 IniSumMode = 0;

  // The chosen connection entry and the logged-on user. DbUserId and DbPassword are plain in interactive
  // use and enciphered as the connection file stores them in a batch run.
  QString DbUserId;
  QString DbPassword;
  QString DbService;
  QString ConnectionName;
  QString LogonUser;
  QString LogonPassword;
  QString UserLevel;  // "0" Guest .. "3" Administrator, compared as text

  // The session of DbMode 0 that opened DbObject.
  std::shared_ptr<Db::OraSession> OraSession;

  qint16 RunMode = RunInteractive;
  QString LogPrefix;
  qint16 ScreenMode = 0;  // 1 search screen list, 2 report print list
  qint16 CsvOutMode = 0;  // 1 CSV file, 2 batch information file
  qint32 MaxSeq = 0;

  QString WorkDbPath;
  QString WorkTempFile;

  // The one title in memory.
  PtnData Ptn;

  // The batch run and the batch information file writer.
  BatchValues Bat;

  // The preview server object, made on first use by the preview hand-off and kept for the life of the process.
  std::shared_ptr<clsPreview> PreviewSvr;

  // Where core procedures report what they would show (not owned; set by the start for its run mode). None:
  // boxes through the message service in force.
  Reporter* reporter = nullptr;
};

// The log prefix and message title of the program.
inline constexpr QStringView kLogPrefix = u"ＤＢ「ロモ」2！:";
inline constexpr QStringView kProgramTitle = u"ＤＢ「ロモ」2！";
