#pragma once
// The start of the definition transfer programs: one running copy, five arguments (database user, password,
// database, user name, database kind), the database opened, the user's group from the user table, then the
// program's first screen.
#include <QString>
#include <QStringList>

#include <functional>

class TransferValues;

namespace ModMain {

inline constexpr char16_t AlreadyRunning[] = u"既に起動しています。";
inline constexpr char16_t BadArguments[] = u"パラメータ引数が不正です。";
inline constexpr char16_t NoPermission[] = u"起動する権限がありません。";
// The lowest group that may start a transfer program.
inline constexpr qint16 LowestGroup = 2;

struct StartEnvironment {
  // The running-copy mark ("Carryall").
  QString programName;
  // The title of every message box of the program.
  QString messageTitle;
  // The process's arguments as QCoreApplication gives them, the program's path first.
  QStringList processArguments;
  // Shows the program's first screen, which then runs the program.
  std::function<void()> showScreen;
};

enum class StartResult { ScreenShown, Refused };

// The password argument "*" takes the password from ROMO_DB_PASSWORD, so that it never stands on a command line.
// A user the user table does not know, or of a group below 2, is refused whatever started the program. Every
// refusal is said in a box; a run-time error is reported under "ModMain Main".
StartResult Main(TransferValues& values, const StartEnvironment& environment);

}  // namespace ModMain
