#include "Platform/Db/Engine/RowLocks.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QFile>

#include <atomic>
#include <stdexcept>

namespace Db::Engine {

namespace {

// The start time of a process in clock ticks since boot (field 22 of /proc/<pid>/stat), or empty when it is gone.
QString startTimeOf(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray stat = f.readAll();
  // The command name in brackets may hold blanks; the fields count from the last ')'.
  const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(m_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  void bind(int i, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
  }
  void bind(int i, qint64 n) { sqlite3_bind_int64(m_stmt, i, n); }
  bool step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
  }
  qint64 integer(int i) const { return sqlite3_column_int64(m_stmt, i); }
  QString text(int i) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
  }

 private:
  sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace

QString ownerKey(qint64 pid, qint64 connection) {
  return QStringLiteral("%1:%2:%3").arg(pid).arg(startTimeOf(pid)).arg(connection);
}

bool ownerAlive(const QString& owner) {
  const QStringList parts = owner.split(u':');
  if (parts.size() != 3) return false;
  const QString start = startTimeOf(parts[0].toLongLong());
  return !start.isEmpty() && start == parts[1];
}

RowLocks::RowLocks(const QString& path) {
  static std::atomic<qint64> connections{0};
  m_owner = ownerKey(getpid(), ++connections);
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
    const std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    throw std::runtime_error(why);
  }
  sqlite3_busy_timeout(m_db, 5000);
}

RowLocks::~RowLocks() {
  try {
    releaseAll();
  } catch (const std::runtime_error&) {
    // A lock left behind by a failed release is stale once this process ends; the next taker clears it.
  }
  sqlite3_close_v2(m_db);
}

void RowLocks::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : "error";
    sqlite3_free(error);
    throw std::runtime_error(why);
  }
}

RowLocks::Holder RowLocks::holder(sqlite3* db, const QString& table, qint64 rowid) {
  Statement s(db, "SELECT owner FROM romo_row_locks WHERE tbl = ?1 AND rowkey = ?2");
  s.bind(1, table);
  s.bind(2, rowid);
  if (!s.step()) return Holder::Free;
  const QString owner = s.text(0);
  if (owner == m_owner) return Holder::Me;
  if (ownerAlive(owner)) return Holder::Other;
  Statement clear(db, "DELETE FROM romo_row_locks WHERE owner = ?1");
  clear.bind(1, owner);
  clear.step();
  return Holder::Free;
}

bool RowLocks::acquire(const QString& table, const std::vector<qint64>& rowids, sqlite3* writing) {
  // Inside the caller's open write transaction the entries become part of it; otherwise they get a short
  // transaction of their own. A file busy past the timeout counts as a conflict.
  sqlite3* db = writing ? writing : m_db;
  const int rc = sqlite3_exec(db, writing ? "SAVEPOINT romo_lock" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if ((rc & 0xff) == SQLITE_BUSY) return false;
  if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  const char* undo = writing ? "ROLLBACK TO romo_lock; RELEASE romo_lock" : "ROLLBACK";
  try {
    for (qint64 rowid : rowids) {
      const Holder h = holder(db, table, rowid);
      if (h == Holder::Other) {
        sqlite3_exec(db, undo, nullptr, nullptr, nullptr);
        return false;
      }
      if (h == Holder::Free) {
        Statement take(db, "INSERT INTO romo_row_locks (tbl, rowkey, owner) VALUES (?1, ?2, ?3)");
        take.bind(1, table);
        take.bind(2, rowid);
        take.bind(3, m_owner);
        take.step();
      }
    }
    if (sqlite3_exec(db, writing ? "RELEASE romo_lock" : "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db));
    }
    return true;
  } catch (...) {
    sqlite3_exec(db, undo, nullptr, nullptr, nullptr);
    throw;
  }
}

std::set<qint64> RowLocks::heldByOthers(const QString& table) {
  Statement s(m_db, "SELECT rowkey, owner FROM romo_row_locks WHERE tbl = ?1 AND owner <> ?2");
  s.bind(1, table);
  s.bind(2, m_owner);
  std::set<qint64> held;
  while (s.step()) {
    if (ownerAlive(s.text(1))) held.insert(s.integer(0));
  }
  return held;
}

void RowLocks::releaseAll() {
  Statement s(m_db, "DELETE FROM romo_row_locks WHERE owner = ?1");
  s.bind(1, m_owner);
  s.step();
}

}  // namespace Db::Engine
