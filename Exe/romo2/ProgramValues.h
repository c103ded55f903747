#pragma once
// The main program's program-wide values: settings of romo2.ini, the logon, the run mode, the work database
// and the title in memory. One instance per process, handed to whatever needs it.
#include "romo2/BatchValues.h"
#include "Platform/Db/DatabaseObject.h"
#include "romo2/PtnData.h"

#include <QString>
#include <QStringView>

#include <memory>

class ExecSQL;
class AdoExecSQL;
class Reporter;

// Dialects (DbMode).
enum DbDialect : qint16 { DbModeOracle = 0, DbModeSqlServer = 1 };

// Run modes (RunMode).
enum RunModes : qint16 {
  RunInteractive = 0,
  RunBatchPreview = 1,  // output "P"
  RunBatchCsv = 2,      // output "C", "CT"
  RunBatchPageSet = 3   // output "PT"
};

struct ProgramValues {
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
  qint16 DbMode = DbModeOracle;
  QString LogonUser;
  QString LogonPassword;
  QString UserLevel;  // "0" Guest .. "3" Administrator, compared as text

  // The open database: the session of DbMode 0, and the database object (OraDatabase or AdoConnection)
  // that the components and the definition store work on.
  std::shared_ptr<Db::OraSession> OraSession;
  Db::DatabaseObject DbObject;
  // The SQL execution components, one of each for the program, made on first use.
  std::shared_ptr<ExecSQL> ExecSQLObject;
  std::shared_ptr<AdoExecSQL> AdoExecSQLObject;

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

  // Where core procedures report what they would show (not owned; set by the start for its run mode). None:
  // boxes through the message service in force.
  Reporter* reporter = nullptr;
};

// The log prefix and message title of the program.
inline constexpr QStringView kLogPrefix = u"ＤＢ「ロモ」2！:";
inline constexpr QStringView kProgramTitle = u"ＤＢ「ロモ」2！";
