#pragma once
// Row locks shared by every process that opens the file: a table of (table, rowid) owned by one connection of one
// live process. A lock is taken and released in a short transaction of its own, so no SQLite write transaction
// stays open while a user edits a row. Entries of processes that ended are taken over as stale. The lock table
// romo_row_locks (tbl TEXT, rowkey INTEGER, owner TEXT, PRIMARY KEY (tbl, rowkey)) is made by
// Embedded::initialiseFile.
#include <QString>

#include <set>
#include <vector>

struct sqlite3;

namespace Db::Engine {

class RowLocks {
 public:
  // Opens its own connection to the file. Throws std::runtime_error when the file cannot be opened.
  explicit RowLocks(const QString& path);
  ~RowLocks();
  RowLocks(const RowLocks&) = delete;
  RowLocks& operator=(const RowLocks&) = delete;

  // Locks all rows for this connection, or none when another live owner holds any of them: then false. writing is
  // the program's own connection to the file when it has a write transaction open (its entries then commit with
  // it), else null.
  bool acquire(const QString& table, const std::vector<qint64>& rowids, sqlite3* writing);
  // The rows of the table that other live owners hold; only reads, so it may run inside the file's write
  // transaction.
  std::set<qint64> heldByOthers(const QString& table);
  void releaseAll();

  // This connection's owner key: process id, process start time and a number unique in the process.
  const QString& owner() const { return m_owner; }

 private:
  enum class Holder { Free, Me, Other };
  // Clears the entries of the row's owner when that process has ended.
  Holder holder(sqlite3* db, const QString& table, qint64 rowid);
  void exec(const char* sql);

  sqlite3* m_db = nullptr;
  QString m_owner;
};

// The owner key of the calling process for a connection number; exposed for tests of stale entries.
QString ownerKey(qint64 pid, qint64 connection);
// True when the process of an owner key still runs (same process id and start time).
bool ownerAlive(const QString& owner);

}  // namespace Db::Engine
