#pragma once
// The embedded engine: the programs' Oracle or SQL Server statements run on a SQLite file that several programs
// share (WAL, busy timeout), with the servers' error numbers and row locks emulated across processes.
//
// The file holds the business tables under their bare names, plus the engine's own table romo_meta (kind, name,
// secret): kind 'owner' and 'database' list the qualifiers that name the file itself (Oracle OWNER.TABLE, SQL
// Server db.owner.table and db..table); kind 'account' holds the logins with a salted password hash (libsodium
// crypto_pwhash_str). The row locks live beside the file (RowLocks.h).
// Dates and times are stored as text "YYYY-MM-DD HH:MM:SS" in columns declared DATE or DATETIME (DateText.h).
// Outside beginTransaction each change commits at once (and, as on the servers, ends the connection's row locks);
// a backend and its cursors belong to one thread.
#include "Platform/Db/DbBackend.h"

#include <QList>

#include <memory>

namespace Db {

namespace Engine {
struct Connection;
class RowLocks;
class SharedFile;
}  // namespace Engine

namespace Embedded {

struct Account {
  QString user;
  QString password;
};

// How hard the login passwords are hashed. Interactive is the common minimum for logins people type; Minimum is
// for throwaway files that test suites make by the hundred. Verification reads the cost from the stored hash.
enum class HashCost { Interactive, Minimum };

// Makes the file an engine file (creating it when missing): WAL mode, the engine's tables, and the accepted
// owner and database names and logins, which replace any held before. The file is a new one made for it, opened
// never through a link (SQLite refuses a path with one anywhere on it), so that a link put in its place cannot
// lead these writes to another file. Throws std::runtime_error with the reason when the file cannot be written.
void initialiseFile(const QString& path, const QStringList& owners, const QStringList& databases,
                    const QList<Account>& accounts, HashCost cost = HashCost::Interactive);

}  // namespace Embedded

class EmbeddedBackend : public Backend {
 public:
  ~EmbeddedBackend() override;

  Dialect dialect() const override { return m_dialect; }
  std::unique_ptr<Cursor> query(const QString& sql) override;
  qint64 execute(const QString& sql) override;
  void beginTransaction() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override { return m_inTransaction; }

  // A second connection to the same file under the same login, without checking the password again (an ADO
  // recordset opens its own connection for each read).
  std::unique_ptr<EmbeddedBackend> openSibling() const;

 private:
  friend std::unique_ptr<EmbeddedBackend> openEmbedded(const QString&, Dialect, const QString&, const QString&);
  EmbeddedBackend(const QString& path, Dialect dialect);

  std::unique_ptr<Cursor> run(const QString& sql, bool forRows, qint64* changed);
  std::vector<qint64> rowids(const QString& sql);
  void lockRows(const QString& table, const QString& rowsSql, bool noWait);
  // Locks the rows a change touches; the lock-conflict error when another owner holds one.
  void lockChangedRows(const QString& table, const QString& rowsSql);
  void exec(const char* sql);
  // A commit is refused, and rolled back, once the file's journals were deleted or replaced under this connection.
  void endTransaction(const char* sql);

  QString m_path;
  Dialect m_dialect;
  std::shared_ptr<Engine::Connection> m_connection;
  std::unique_ptr<Engine::SharedFile> m_shared;
  std::unique_ptr<Engine::RowLocks> m_locks;
  bool m_inTransaction = false;
  bool m_writing = false;     // the file's write transaction of the explicit transaction is open
  int m_lockTimeout = -1;     // SQL Server SET LOCK_TIMEOUT, in milliseconds; -1 waits
  int m_lastError = 0;        // SQL Server @@error: the number of the last statement's error, kept over a rollback
};

// Opens the file and logs on. Throws ServerError: the server's logon error (1017 / 18456) for an unknown user or
// a wrong password, 12154 / 4060 when the file is missing, not an engine file or locked by another program, and
// the error any read of the file meets (a damaged file named with why) when the logins cannot be read.
std::unique_ptr<EmbeddedBackend> openEmbedded(const QString& path, Dialect dialect, const QString& user,
                                              const QString& password);

}  // namespace Db
