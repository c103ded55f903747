#pragma once
// What a connection does to share a SQLite file in WAL mode with other programs safely.
//
// SQLite's locks are POSIX advisory locks: they belong to the process, and closing any other descriptor of the
// file drops them all. A program that then takes itself for the file's last user checkpoints and deletes the
// -wal and -shm that this connection still holds, and whatever this connection writes afterwards goes into files
// nobody else sees. So every connection of the engine keeps the journals when it closes (persistent WAL, trimmed
// to nothing by the last one), and refuses to write once the file or the journals it holds are no longer the
// files under their names: a commit into a file deleted or replaced meanwhile would be reported done and be lost.
#include <QString>

#include <sys/types.h>

#include <array>

struct sqlite3;

namespace Db::Engine {

class SharedFile {
 public:
  // Keeps the journals of the connection's file when it closes. Call as soon as the file is open.
  static void keepJournals(sqlite3* db);

  // Notes the file and the journals the connection holds: call after its first read, when SQLite has opened them.
  SharedFile(sqlite3* db, const QString& path);

  // Empty while the file and the journals noted are still the files of their names; else what became of them.
  QString lostFile() const;
  // What became of the database file of db that SQLite found moved from under its name: removed, or replaced.
  static QString movedFile(sqlite3* db);

 private:
  struct HeldFile {
    QString path;
    bool held = false;
    dev_t device = 0;
    ino_t inode = 0;
  };
  std::array<HeldFile, 3> m_files;
};

}  // namespace Db::Engine
