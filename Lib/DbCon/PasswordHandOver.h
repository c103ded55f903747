#pragma once
// How a program of the system hands the database password to another of the system's own programs that it
// starts: the argument "*" stands in the password's place, and the password itself is in the started process's
// environment only, so that it never stands on a command line, which every local user can read.
namespace PasswordHandOver {

inline constexpr char16_t Placeholder[] = u"*";
inline constexpr char Variable[] = "ROMO_DB_PASSWORD";

}  // namespace PasswordHandOver
