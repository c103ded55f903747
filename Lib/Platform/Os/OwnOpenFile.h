#pragma once
// Files this program is working on: its databases, their journals and its own log are held open while it runs.
// An output file the user names must never replace one of them, since the program would go on writing into a
// file no longer in the folder and the data of both would be lost.
#include <QString>

namespace Os {

// True when this process holds the file at path (followed through links) open.
bool isOpenHere(const QString& path);

// Throws Vb::VbError 75 naming the path when isOpenHere(path).
void refuseOpenHere(const QString& path);

}  // namespace Os
