#pragma once
// How a program of the system hands the database password to another of the system's own programs that it
// starts: the argument "*" stands in the password's place, and the password itself is in the started process's
// environment only, so that it never stands on a command line, which every local user can read.
#include <QString>

#include <optional>

namespace PasswordHandOver {

inline constexpr char16_t Placeholder[] = u"*";
inline constexpr char Variable[] = "ROMO_DB_PASSWORD";

// What a started program says when it was given the placeholder without the variable.
inline QString missingText() {
  return QStringLiteral("環境変数 %1 にデータベースのパスワードがありません。").arg(QLatin1String(Variable));
}

// The password an argument stands for: the argument itself, or for the placeholder the variable's value; none
// when the placeholder came without the variable.
inline std::optional<QString> passwordOf(const QString& argument, const char* variable = Variable) {
  if (argument != Placeholder) return argument;
  if (!qEnvironmentVariableIsSet(variable)) return std::nullopt;
  return qEnvironmentVariable(variable);
}

}  // namespace PasswordHandOver
