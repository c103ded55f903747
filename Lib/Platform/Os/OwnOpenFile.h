#pragma once
// Files this program is working on: its databases, their journals and its own log are held open while it runs.
// An output file the user names must never replace one of them (ReplacedFile.h).
#include <QString>

namespace Os {

// True when this process holds the file at path (followed through links) open.
bool isOpenHere(const QString& path);

}  // namespace Os
