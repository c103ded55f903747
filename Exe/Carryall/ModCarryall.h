#pragma once
// The path routine of the export and import screens.
#include <QString>

namespace ModCarryall {

// The folder part of a file path: the text before its last "/" or "\" (both count as separators), without a
// separator at its end; "/" for a file directly under the root; the process's current folder when the path has
// no separator (an empty path included). Never fails.
QString FncGetDir(const QString& path);

}  // namespace ModCarryall
