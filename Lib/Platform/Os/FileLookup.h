#pragma once
// Names that the system builds ("romo2.ini", ".INI", ".DLL") were written for a file system that ignores case.
#include <QString>

namespace Os {

// The path itself when a file of that exact name exists; else the first entry of its folder (in name order)
// whose name matches without case; else the path unchanged. Only the last part of the path is matched so.
QString findFileNoCase(const QString& path);

}  // namespace Os
