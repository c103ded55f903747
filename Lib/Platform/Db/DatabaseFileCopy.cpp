#include "Platform/Db/DesktopDb.h"

#include "Platform/Db/DesktopFileSettings.h"
#include "Platform/Db/SqliteDiskFull.h"

#include <QByteArray>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

namespace Db {

namespace {

// The source's own file as SQLite holds it open: read through it, no second descriptor is opened on the source,
// whose closing would drop the locks this process holds there.
sqlite3_file* fileOf(sqlite3* db) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK) return nullptr;
  return file && file->pMethods ? file : nullptr;
}

// Whether the file keeps its changes in a rollback journal (header bytes 18 and 19 both 1): then, under the
// shared lock, the file alone holds the committed database.
bool inRollbackMode(sqlite3_file* file) {
  unsigned char versions[2] = {0, 0};
  return file->pMethods->xRead(file, versions, 2, 18) == SQLITE_OK && versions[0] == 1 && versions[1] == 1;
}

// Writes the source file's bytes into the destination in large reads; the caller holds a read transaction. A
// write that fails leaves its errno in systemError.
bool copyBytes(sqlite3_file* source, QFile& destination, int& systemError) {
  sqlite3_int64 size = 0;
  if (source->pMethods->xFileSize(source, &size) != SQLITE_OK) return false;
  QByteArray chunk(qsizetype(1) << 20, Qt::Uninitialized);
  for (sqlite3_int64 at = 0; at < size;) {
    const int n = int(std::min<sqlite3_int64>(chunk.size(), size - at));
    if (source->pMethods->xRead(source, chunk.data(), n, at) != SQLITE_OK) return false;
    // Unbuffered: the device tries the rest of a short write again, which leaves the system's reason in errno.
    errno = 0;
    if (destination.write(chunk.constData(), n) != n) {
      systemError = errno != 0 ? errno : EIO;
      return false;
    }
    at += n;
  }
  return true;
}

// SQLite's backup: page by page through both pagers, for a source that keeps changes in a write-ahead log.
bool copyByBackup(sqlite3* from, const QString& destination, int& systemError) {
  sqlite3* to = nullptr;
  bool copied = sqlite3_open_v2(destination.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                                nullptr) == SQLITE_OK;
  if (copied) {
    applyDesktopFileSettings(to);
    // The new file needs no journal of its own, as a failed copy is removed whole, nor a flush to disk (see the
    // declaration).
    sqlite3_backup* backup = nullptr;
    copied = sqlite3_exec(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) ==
                 SQLITE_OK &&
             (backup = sqlite3_backup_init(to, "main", from, "main")) != nullptr &&
             sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (backup && sqlite3_backup_finish(backup) != SQLITE_OK) copied = false;
    if (!copied) systemError = diskFullError(to);
  }
  sqlite3_close_v2(to);
  return copied;
}

}  // namespace

bool copyDatabaseFile(const QString& source, const QString& destination, QFileDevice::Permissions permissions,
                      int* systemError) {
  int error = 0;
  const auto failed = [&] {
    if (systemError) *systemError = error;
    return false;
  };
  // Made empty here, the copy is this program's own file.
  QFile made(destination);
  errno = 0;
  if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, permissions)) {
    error = errno;
    return failed();
  }
  sqlite3* from = nullptr;
  bool copied = sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  if (copied) {
    applyDesktopFileSettings(from);
    // Reading the schema takes the shared lock that keeps writers out until the end of the copy, and refuses a
    // file that is no database.
    copied = sqlite3_exec(from, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_file* file = copied ? fileOf(from) : nullptr;
    if (file && inRollbackMode(file)) {
      copied = copyBytes(file, made, error);
    } else if (copied) {
      made.close();
      copied = copyByBackup(from, destination, error);
    }
    sqlite3_exec(from, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(from);
  made.close();
  if (!copied) {
    QFile::remove(destination);
    return failed();
  }
  if (systemError) *systemError = 0;
  return true;
}

}  // namespace Db
