#pragma once
// Row locks shared by every process that opens a database file: entries (table, rowid, owner) in a small lock
// store beside the file, each owned by one connection that the kernel vouches for while it lives.
//
// The store is a SQLite file of its own, so taking or freeing a lock is a short transaction there that never waits
// for a change open on the database itself. An owner holds an OFD byte-range lock on its slot of the owners file
// and writes its random token into the slot; an entry whose slot is free or holds another token belongs to a
// connection that ended (crashed or killed: the kernel dropped its lock) and is taken over. No process id is
// consulted, so owners in other PID namespaces or behind hidepid stay owners.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct sqlite3;

namespace Db::Engine {

class SharedFile;

class RowLocks {
 public:
  // Opens the lock store and takes an owner slot. Throws std::runtime_error when either cannot be opened.
  explicit RowLocks(const QString& databasePath);
  ~RowLocks();
  RowLocks(const RowLocks&) = delete;
  RowLocks& operator=(const RowLocks&) = delete;

  // Locks all rows for this connection, or none when another live owner holds any of them: then false. A store
  // busy past its timeout counts as held. Throws std::runtime_error when the store's journals were deleted or
  // replaced under this connection.
  bool acquire(const QString& table, const std::vector<qint64>& rowids);
  // Frees this connection's rows; writes nothing when it holds none.
  void releaseAll();

  // This connection's owner key: process id (for people reading the store only), slot and token.
  const QString& owner() const { return m_owner; }

 private:
  enum class Holder { Free, Me, Other };
  // Clears the entries of the row's owner when that owner has ended.
  Holder holder(const QString& table, qint64 rowid);
  bool ownerAlive(const QString& owner) const;
  void exec(const char* sql);

  sqlite3* m_db = nullptr;
  std::unique_ptr<SharedFile> m_shared;
  int m_owners = -1;
  QString m_owner;
  bool m_holding = false;
};

// The lock store and the owners file of a database file.
QString lockStorePath(const QString& databasePath);
QString lockOwnersPath(const QString& databasePath);
// Every file that SQLite and the row locks may keep beside a database file: its journals, and the lock store with
// its journals and the owners file. A database made anew must not meet any of them.
QStringList filesBeside(const QString& databasePath);

}  // namespace Db::Engine
