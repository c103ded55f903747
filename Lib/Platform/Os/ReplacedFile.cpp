#include "Platform/Os/ReplacedFile.h"

#include "Platform/Os/OwnOpenFile.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Vb/FileError.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Os {

namespace {

// The bytes SQLite locks on a database file, far beyond the data of any file it writes: the pending byte, the
// reserved byte and the shared range.
constexpr off_t SqliteLockStart = 0x40000000;
constexpr off_t SqliteLockLength = 512;

// The probe of a file's locks. The locks are tested, never taken: F_GETLK reports a lock that would stand in the
// way of a write lock, and the locks of this process never do. The probe opens a descriptor of its own, whose
// closing drops every POSIX lock this process holds on the file: so a file this process has open (through
// SQLite, say) is never probed. A file it has not open carries none of its locks, and closing the probe drops
// nothing, nor does a read of its header through it. Unlike /proc/locks, the test sees the locks of processes in
// other pid namespaces and needs no matching of device numbers. A file this process may not read cannot be probed
// and counts as not held.
class LockProbe {
 public:
  explicit LockProbe(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || isOpenHere(path)) return;
    m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }
  ~LockProbe() {
    if (m_fd >= 0) ::close(m_fd);
  }
  LockProbe(const LockProbe&) = delete;
  LockProbe& operator=(const LockProbe&) = delete;

  // Whether the file begins with SQLite's header. Its locks say nothing of it: one who may only read a file can
  // lock any of its bytes, SQLite's included.
  bool isDatabase() const {
    static constexpr char Header[] = "SQLite format 3";  // with its NUL, the first 16 bytes of every database
    char start[sizeof Header] = {};
    ssize_t n = -1;
    do {
      n = m_fd < 0 ? -1 : ::pread(m_fd, start, sizeof start, 0);
    } while (n < 0 && errno == EINTR);
    return n == ssize_t(sizeof start) && std::memcmp(start, Header, sizeof Header) == 0;
  }

  // The first lock of another process on the bytes from start, length long (0: to the end and beyond), as
  // F_GETLK reports it; l_type is F_UNLCK when there is none.
  struct flock lockOn(off_t start, off_t length) const {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    if (m_fd < 0 || ::fcntl(m_fd, F_GETLK, &probe) != 0) probe.l_type = F_UNLCK;
    return probe;
  }

 private:
  int m_fd = -1;
};

bool lockedElsewhere(const QString& path) { return LockProbe(path).lockOn(0, 0).l_type != F_UNLCK; }

bool withinSqliteLocks(const struct flock& lock) {
  return lock.l_type != F_UNLCK && lock.l_len > 0 && lock.l_start >= SqliteLockStart &&
         lock.l_start + lock.l_len <= SqliteLockStart + SqliteLockLength;
}

Vb::VbError heldAsDatabase(const QString& path) {
  return Vb::fileError(Vb::ErrPermissionDenied, path, QStringLiteral(" は、他のプログラムがデータベースとして使用中です。"));
}

bool journalBeside(const QString& path) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    if (QFileInfo::exists(path + QLatin1String(suffix))) return true;
  }
  return false;
}

}  // namespace

Hold holdElsewhere(const QString& path) {
  // A connection in write-ahead-log mode (the engine's files) keeps a shared lock on the file and a read lock on
  // its "-shm" from its first read to its close; one in rollback-journal mode (a transfer file) locks the file
  // while it reads or writes. Journals and logs carry no locks of their own. A lock in SQLite's bytes of a file
  // that is no database (a read lock needs no more than the right to read) holds it as any other lock does.
  if (lockedElsewhere(path + QStringLiteral("-shm"))) return Hold::Database;
  const LockProbe probe(path);
  if (withinSqliteLocks(probe.lockOn(SqliteLockStart, SqliteLockLength)) && probe.isDatabase()) return Hold::Database;
  if (probe.lockOn(0, 0).l_type == F_UNLCK) return Hold::None;
  // A lock over the whole file hides whether SQLite's bytes are locked beneath it: a file with journals beside
  // it is a database.
  return journalBeside(path) ? Hold::Database : Hold::File;
}

std::optional<Vb::VbError> databaseRefusal(const QString& path) {
  if (holdElsewhere(path) == Hold::Database) return heldAsDatabase(path);
  return std::nullopt;
}

std::optional<Vb::VbError> replaceRefusal(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat status {};
  const bool found = ::stat(native.constData(), &status) == 0;
  // A device or a FIFO is written into as an open writes it, never replaced (Os::WholeFile).
  if (found && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return std::nullopt;
  if (isOpenHere(path)) return Vb::fileError(Vb::ErrPathAccess, path, QStringLiteral(" は、このプログラムが使用中です。"));
  if (found) {
    if (S_ISDIR(status.st_mode)) return SystemError::fileError(EISDIR, path);
    // A rename would replace a file its user may not write as easily as any other, and leave the new one
    // writable: such a file is read-only to every output, as the user made it.
    if (S_ISREG(status.st_mode) && ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0 &&
        errno == EACCES) {
      return Vb::fileError(Vb::ErrPathAccess, path, QStringLiteral(" は、読み取り専用のため置き換えられません。"));
    }
  }
  switch (holdElsewhere(path)) {
    case Hold::Database:
      return heldAsDatabase(path);
    case Hold::File:
      return Vb::fileError(Vb::ErrPermissionDenied, path, QStringLiteral(" は、他のプログラムが使用中です。"));
    case Hold::None:
      break;
  }
  return std::nullopt;
}

void refuseReplacing(const QString& path) {
  if (std::optional<Vb::VbError> refusal = replaceRefusal(path)) throw *refusal;
}

}  // namespace Os
