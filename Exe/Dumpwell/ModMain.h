#pragma once
// The start of the definition output program: one running copy, the five arguments, the database of the given
// kind, the user's group from the user table, then the screen.
#include <QString>
#include <QStringList>

#include <functional>

class DumpwellValues;

namespace ModMain {

inline constexpr char16_t AlreadyRunning[] = u"既に起動しています。";
inline constexpr char16_t BadArguments[] = u"パラメータ引数が不正です。";
inline constexpr char16_t NoPermission[] = u"起動する権限がありません。";
inline constexpr char16_t NoPassword[] = u"環境変数 ROMO_DB_PASSWORD にデータベースのパスワードがありません。";
// The name of the running-copy mark.
inline constexpr char ProgramName[] = "Dumpwell";

enum class StartResult {
  ScreenShown,  // the program runs on until its screen closes
  Refused       // a second copy, bad arguments, no permission, or a failure, each said in a box
};

// Starts on the five arguments after the program's name, each one value: database user, database password
// ("*" takes it from ROMO_DB_PASSWORD), database (on SQL Server "server\database"), user name and database kind.
// The user's group comes from the user table, whatever started the program: below group 2 the start is refused.
StartResult Main(DumpwellValues& values, const QStringList& arguments, const std::function<void()>& showScreen);

}  // namespace ModMain
