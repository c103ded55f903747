#pragma once
// The one check before an output takes the place of a file the user named: never a file this program works on,
// and never a file another program holds. Linux lets a file be replaced under a program that holds it; that
// program would go on writing into a file no longer in the folder, and its data would be lost.
#include "Platform/Vb/VbError.h"

#include <QString>

#include <optional>

namespace Os {

// How a process other than this one holds a file.
enum class Hold {
  None,      // no lock of another process stands on it
  Database,  // as a database: SQLite's lock on a file with SQLite's header or on its shared-memory file "-shm", or
             // any lock on a file with journals beside it
  File       // by any other lock: on the whole file or a part of it, as office programs lock what they open, or in
             // SQLite's bytes of a file that is no database, as anyone who may read it can
};

// How another process holds the file at path. Files left beside a name by programs that ended (journals, a
// write-ahead log) hold no lock and do not count. A file this process has open is never probed: Hold::None.
Hold holdElsewhere(const QString& path);

// Why the file at path must not be opened by any means but SQLite: Vb::VbError 70 naming it and saying so when
// another process holds it as a database (Hold::Database); nothing when no process does.
std::optional<Vb::VbError> databaseRefusal(const QString& path);

// Why the file at path must not be replaced by an output: Vb::VbError 75 naming it and why when this process holds
// it open (isOpenHere), when it is a folder, or when this user may not write it (a read-only file); 70 naming it
// and saying how when another process holds it; nothing when it may be, nor for a device or a FIFO, which an
// output writes into instead (Os::WholeFile).
std::optional<Vb::VbError> replaceRefusal(const QString& path);

// Throws replaceRefusal(path) when there is one.
void refuseReplacing(const QString& path);

}  // namespace Os
