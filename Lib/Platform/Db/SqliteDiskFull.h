#pragma once
// Whether SQLite's last failure on a connection was a file that had no room to grow.
#include <sqlite3.h>

#include <cerrno>

namespace Db {

// The errno of the write that found no room (ENOSPC, EDQUOT, or EFBIG under a file size limit), ENOSPC when
// SQLite ran out of room by itself; 0 when the last failure on db was of another kind. Call it straight after
// the failed call: SQLite keeps the errno of a write to the database file, but that of a write to its journal
// or log is left only in errno.
inline int diskFullError(sqlite3* db) {
  const int leftInErrno = errno;
  const int code = sqlite3_extended_errcode(db);
  if ((code & 0xff) != SQLITE_FULL && code != SQLITE_IOERR_WRITE) return 0;
  const auto noRoom = [](int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; };
  int ofFile = 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &ofFile);
  for (const int error : {sqlite3_system_errno(db), ofFile, leftInErrno}) {
    if (noRoom(error)) return error;
  }
  return (code & 0xff) == SQLITE_FULL ? ENOSPC : 0;
}

}  // namespace Db
