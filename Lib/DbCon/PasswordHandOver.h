#pragma once
// How a program of the system hands the database password to another of the system's own programs that it
// starts: the argument "*" stands in the password's place, and the password itself is in the started process's
// environment only, so that it never stands on a command line, which every local user can read.
#include <QString>

namespace PasswordHandOver {

inline constexpr char16_t Placeholder[] = u"*";
inline constexpr char Variable[] = "ROMO_DB_PASSWORD";

// What a started program says when it was given the placeholder without the variable.
inline QString missingText() {
  return QStringLiteral("環境変数 %1 にデータベースのパスワードがありません。").arg(QLatin1String(Variable));
}

}  // namespace PasswordHandOver
