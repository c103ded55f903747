#pragma once
// The main program's own version, as the logo screen and the about box show it.
#include <QString>

namespace ProgramVersion {

inline constexpr int Major = 2;
inline constexpr int Minor = 0;

// "2.0", "2.12": both numbers in plain decimal.
inline QString text(int major = Major, int minor = Minor) {
  return QString::number(major) + u'.' + QString::number(minor);
}

}  // namespace ProgramVersion
