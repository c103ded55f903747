#include "Platform/Db/Engine/RowLocks.h"

#include "Platform/Db/Engine/EngineErrors.h"
#include "Platform/Db/Engine/SharedFile.h"
#include "Platform/Os/SharedFolder.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Vb/VbError.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Db::Engine {

namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr int kBusyRetryMs = 5;
constexpr qint64 kTokenBytes = 16;
// Far more owners than a file ever has at once; keeps slot offsets in range of a file offset.
constexpr qint64 kMaxSlot = qint64(1) << 40;

std::runtime_error systemError(const QString& path) {
  return std::runtime_error(QString(path + SystemError::fileReason(errno)).toStdString());
}

// What reach gives, a file reached as Os::writtenFile reaches it, with a link it refuses thrown as the engine throws
// its failures.
template <typename Reach>
auto reached(Reach reach) {
  try {
    return reach();
  } catch (const Vb::VbError& e) {
    throw std::runtime_error(e.description().toStdString());
  }
}

// The file of that name beside the database as every writer reaches it (Os::writtenFile): a link another user
// planted in a folder everyone may write is refused, so that SQLite never writes through it.
QString fileBeside(const QString& path) {
  return reached([&path] { return Os::writtenFile(path); });
}

// The file beside the database opened as every writer in place opens it (Os::openWrittenFile): reached as
// fileBeside reaches it, and a link planted at its name since is refused, not followed.
int openBeside(const QString& path, int flags, mode_t mode) {
  return reached([&] { return Os::openWrittenFile(path, flags, mode); });
}

// SQLite's failure on the store, in the user's words.
std::runtime_error lockStoreFailure(sqlite3* db) {
  if (!db) return std::runtime_error(sqliteReason(SQLITE_NOMEM).toStdString());
  return std::runtime_error(
      sqliteReason(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

// Makes a file beside the database with the database's permissions, as SQLite does its journals, and in a shared
// folder the group's (Os::SharedFolder), so every user who may change the database may lock its rows. -1 when
// the file is there already.
int createBeside(const QString& path, mode_t mode) {
  const int fd = openBeside(path, O_RDWR | O_CREAT | O_EXCL, mode);
  if (fd < 0) {
    if (errno == EEXIST) return -1;
    throw systemError(path);
  }
  if (::fchmod(fd, mode) != 0 || !Os::shareWithFolderGroup(fd, path)) {
    const std::runtime_error error = systemError(path);
    ::close(fd);
    throw error;
  }
  return fd;
}

// Opens a file beside the database that SQLite never opens, making it first when missing.
int openOrCreateBeside(const QString& path, mode_t mode) {
  int fd = createBeside(path, mode);
  if (fd < 0) fd = openBeside(path, O_RDWR, mode);
  if (fd < 0) throw systemError(path);
  return fd;
}

// Switches a new store to WAL. Every program that opens the database at the moment the store is made tries the
// switch, and SQLite answers busy at once, without the busy handler, to a connection that read the store's
// header while another connection writes the switch: it is tried again until the busy timeout has passed.
void switchToWal(sqlite3* db) {
  const QDeadlineTimer deadline(kBusyTimeoutMs);
  for (;;) {
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    if ((rc & 0xff) != SQLITE_BUSY || deadline.hasExpired()) throw lockStoreFailure(db);
    sqlite3_sleep(kBusyRetryMs);
  }
}

struct flock slotRange(qint64 slot) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = off_t(slot * kTokenBytes);
  range.l_len = off_t(kTokenBytes);
  return range;
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
      throw lockStoreFailure(db);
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
    throw lockStoreFailure(sqlite3_db_handle(m_stmt));
  }
  QString text(int i) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
  }

 private:
  sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace

QString lockStorePath(const QString& databasePath) { return databasePath + QStringLiteral("-rowlocks"); }

QString lockOwnersPath(const QString& databasePath) { return databasePath + QStringLiteral("-lockowners"); }

QStringList filesBeside(const QString& databasePath) {
  QStringList files{lockOwnersPath(databasePath)};
  for (const QString& file : {databasePath, lockStorePath(databasePath)}) {
    for (const char16_t* journal : {u"-journal", u"-wal", u"-shm"}) files << file + QString::fromUtf16(journal);
  }
  files << lockStorePath(databasePath);
  return files;
}

RowLocks::RowLocks(const QString& databasePath) {
  struct stat database {};
  if (::stat(QFile::encodeName(databasePath).constData(), &database) != 0) throw systemError(databasePath);
  const mode_t mode = database.st_mode & 0777;
  try {
    const QString store = fileBeside(lockStorePath(databasePath));
    // A store already there is opened by SQLite alone: opening and closing it here would drop the locks that
    // this process's other connections hold on it.
    if (const int made = createBeside(store, mode); made >= 0) ::close(made);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(QFile::encodeName(store).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
      throw lockStoreFailure(m_db);
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    SharedFile::keepJournals(m_db);
    bool made = false;
    {
      Statement s(m_db, "SELECT 1 FROM sqlite_schema WHERE name = 'romo_row_locks'");
      made = s.step();
    }
    if (!made) {
      switchToWal(m_db);
      exec("CREATE TABLE IF NOT EXISTS romo_row_locks (tbl TEXT NOT NULL, rowkey INTEGER NOT NULL, owner TEXT NOT "
           "NULL, PRIMARY KEY (tbl, rowkey))");
    }
    // The entries need not outlive a power cut: every owner has ended by then.
    exec("PRAGMA synchronous=NORMAL");
    m_shared = std::make_unique<SharedFile>(m_db, store);

    const QString owners = fileBeside(lockOwnersPath(databasePath));
    m_owners = openOrCreateBeside(owners, mode);
    std::array<quint32, kTokenBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray token(reinterpret_cast<const char*>(words.data()), kTokenBytes);
    for (qint64 slot = 0; slot < kMaxSlot; ++slot) {
      struct flock range = slotRange(slot);
      if (::fcntl(m_owners, F_OFD_SETLK, &range) != 0) {
        if (errno == EAGAIN || errno == EACCES) continue;
        throw systemError(owners);
      }
      if (::pwrite(m_owners, token.constData(), kTokenBytes, range.l_start) != kTokenBytes) {
        throw systemError(owners);
      }
      m_owner = QStringLiteral("%1:%2:%3").arg(::getpid()).arg(slot).arg(QString::fromLatin1(token.toHex()));
      return;
    }
    throw std::runtime_error(QStringLiteral("行ロックの所有者の空きがありません。").toStdString());
  } catch (...) {
    if (m_owners >= 0) ::close(m_owners);
    sqlite3_close_v2(m_db);
    throw;
  }
}

RowLocks::~RowLocks() {
  try {
    releaseAll();
  } catch (const std::runtime_error&) {
    // Entries left behind by a failed release are taken over once this owner's slot is free.
  }
  sqlite3_close_v2(m_db);
  ::close(m_owners);
}

void RowLocks::exec(const char* sql) {
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw lockStoreFailure(m_db);
}

bool RowLocks::ownerAlive(const QString& owner) const {
  const QStringList parts = owner.split(u':');
  if (parts.size() != 3) return false;
  bool isNumber = false;
  const qint64 slot = parts[1].toLongLong(&isNumber);
  const QByteArray token = QByteArray::fromHex(parts[2].toLatin1());
  if (!isNumber || slot < 0 || slot >= kMaxSlot || token.size() != kTokenBytes) return false;
  struct flock range = slotRange(slot);
  if (::fcntl(m_owners, F_OFD_GETLK, &range) != 0) throw systemError(QStringLiteral("行ロックの所有者のファイル"));
  if (range.l_type == F_UNLCK) return false;
  // The slot's holder may be a later owner that took it after this one ended.
  QByteArray held(kTokenBytes, '\0');
  return ::pread(m_owners, held.data(), kTokenBytes, off_t(slot * kTokenBytes)) == kTokenBytes && held == token;
}

RowLocks::Holder RowLocks::holder(const QString& table, qint64 rowid) {
  Statement s(m_db, "SELECT owner FROM romo_row_locks WHERE tbl = ?1 AND rowkey = ?2");
  s.bind(1, table);
  s.bind(2, rowid);
  if (!s.step()) return Holder::Free;
  const QString owner = s.text(0);
  if (owner == m_owner) return Holder::Me;
  if (ownerAlive(owner)) return Holder::Other;
  Statement clear(m_db, "DELETE FROM romo_row_locks WHERE owner = ?1");
  clear.bind(1, owner);
  clear.step();
  return Holder::Free;
}

bool RowLocks::acquire(const QString& table, const std::vector<qint64>& rowids) {
  if (rowids.empty()) return true;
  // A lock taken into journals nobody else reads would hold nothing.
  if (const QString lost = m_shared->lostFile(); !lost.isEmpty()) throw std::runtime_error(lost.toStdString());
  const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if ((rc & 0xff) == SQLITE_BUSY) return false;
  if (rc != SQLITE_OK) throw lockStoreFailure(m_db);
  try {
    bool took = false;
    for (qint64 rowid : rowids) {
      const Holder h = holder(table, rowid);
      if (h == Holder::Other) {
        exec("ROLLBACK");
        return false;
      }
      if (h == Holder::Free) {
        Statement take(m_db, "INSERT INTO romo_row_locks (tbl, rowkey, owner) VALUES (?1, ?2, ?3)");
        take.bind(1, table);
        take.bind(2, rowid);
        take.bind(3, m_owner);
        take.step();
        took = true;
      }
    }
    exec("COMMIT");
    m_holding = m_holding || took;
    return true;
  } catch (...) {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void RowLocks::releaseAll() {
  if (!m_holding) return;
  Statement s(m_db, "DELETE FROM romo_row_locks WHERE owner = ?1");
  s.bind(1, m_owner);
  s.step();
  m_holding = false;
}

}  // namespace Db::Engine
