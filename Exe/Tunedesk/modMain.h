#pragma once
// The start of the parameter maintenance program: window title, one running copy, the settings file, the
// database login from six arguments or from the logon dialog, the user's group, then the screen.
#include "Tunedesk/TunedeskValues.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace modMain {

inline constexpr int MajorVersion = 2;
inline constexpr int MinorVersion = 0;
inline constexpr char16_t AlreadyRunning[] = u"既に起動されています。";
inline constexpr char16_t SettingsMissing[] = u"初期設定ファイルが見つからないか、設定が間違っています。";
inline constexpr char16_t NoPermission[] = u"起動する権限がありません。";
// The name of the running-copy mark.
inline constexpr char ProgramName[] = "Tunedesk";

// The logon dialog of the selection component as the start drives it.
class LogonDialog {
 public:
  virtual ~LogonDialog() = default;
  // Shows the dialog with values' Log, LogFile and DbFile and takes back the login, user, group, database kind,
  // Oracle session and database. False when it came back without a database user (cancelled, or the
  // connection file could not be read): the start then ends without a word.
  virtual bool DBGatepickShow(TunedeskValues& values) = 0;
};

struct StartEnvironment {
  // The folder of the program, where the settings file stands.
  QString programFolder;
  // The command-line arguments after the program's name, as the bytes they came in: the first two are
  // scrambled by the keyless cipher, whose output may hold blanks, so they are never joined and split again.
  std::vector<QByteArray> arguments;
  LogonDialog* logon = nullptr;
  // Sets up and shows the screen, which then runs the program.
  std::function<void()> showScreen;
};

enum class StartResult {
  ScreenShown,  // the program runs on until its screen closes
  Ended,        // the logon dialog was left: nothing to report
  Refused       // a second copy, no settings, no permission, or a failure, each said in a box
};

// "チューンデスク処理 Ver. 2.00 ", with its trailing blank.
QString windowTitle(int major = MajorVersion, int minor = MinorVersion);

StartResult Main(TunedeskValues& values, const StartEnvironment& environment);

// Reads Log, LogFile and DbFile of "Base Information" in the folder's romo2.ini (its name matched without
// case); false as soon as one is missing or empty, or after a reported error.
bool ParameterFileGet(TunedeskValues& values, const QString& programFolder);

}  // namespace modMain
