#pragma once
// The start of the table maintenance program: one running copy, the settings, the connection and application
// user from the switches /c /u /p /t /i or from the selection dialog, the database, the user check, and the
// first screen (the table list, or with /t the data list of that table).
#include "Rowkeep/RowkeepValues.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace modMain {

// The name of the running-copy mark.
inline constexpr char ProgramName[] = "Rowkeep";
// The environment variable that holds the application password when /p is "*", so that it need not stand on a
// command line other users can read.
inline constexpr char PasswordVariable[] = "ROMO_APP_PASSWORD";

// The selection and logon dialog of a start without switches.
class LogonDialog {
 public:
  virtual ~LogonDialog() = default;
  // Shows the dialog with values' IniLog, IniLogFile and IniDbFile; on a logon sets UserName, UserPassword and
  // ConnectName and returns true. False when the dialog was left without a connection.
  virtual bool DBGatepickShow(RowkeepValues& values) = 0;
};

struct StartEnvironment {
  // The program's folder, where romo2.ini and the main program stand.
  QString programFolder;
  // The process's arguments, the program's path first.
  QStringList processArguments;
  LogonDialog* logon = nullptr;
  // Show the first screen (each reports its own failure).
  std::function<void()> showTableList;
  std::function<void()> showDataList;
};

enum class StartResult {
  ScreenShown,  // a first screen was asked for: the program runs while a window is open
  Ended         // the start ended, with its message or without a word
};

StartResult Main(RowkeepValues& values, const StartEnvironment& environment);

// Reads "Base Information" Log, LogFile, DbFile and "MstMnt Information" of romo2.ini in the folder.
bool lfParameterFileGet_romo2(RowkeepValues& values, const QString& programFolder);
// Converts the five colour texts; false at the first that is not a hexadecimal number of at most 8 digits.
bool lfChkColorValue(RowkeepValues& values);
// Reads the connection entry name of the connection file; false when it or one of its four keys is missing.
bool lfParameterFileGet_dbcon(RowkeepValues& values, const QString& name);
// Fills CurTblInfo from the catalogue for TargetTable; false after its message or error report.
bool lfGetTblInfo(RowkeepValues& values);

// The switches of the arguments into the values (ConnectName, UserName, UserPassword, TargetTable,
// OperatorValue); the number of arguments seen.
int readSwitches(RowkeepValues& values, const QStringList& processArguments);

}  // namespace modMain
