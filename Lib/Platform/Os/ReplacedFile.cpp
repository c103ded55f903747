#include "Platform/Os/ReplacedFile.h"

#include "Platform/Os/OwnOpenFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Os {

namespace {

// Whether a process other than this one holds any lock on the file. The lock is tested, never taken: F_GETLK
// reports a lock that would stand in the way, and the locks of this process never do. The probe opens a
// descriptor of its own, whose closing drops every POSIX lock this process holds on the file: so a file this
// process has open (through SQLite, say) is never probed. A file it has not open carries none of its locks, and
// closing the probe drops nothing. Unlike /proc/locks, the test sees the locks of processes in other pid
// namespaces and needs no matching of device numbers. A file this process may not read cannot be probed and
// counts as not held.
bool lockedElsewhere(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || isOpenHere(path)) return false;
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;
  const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return locked;
}

}  // namespace

bool isHeldElsewhere(const QString& path) {
  // A connection in write-ahead-log mode (the engine's files) keeps a shared lock on the file and a read lock on
  // its "-shm" from its first read to its close; one in rollback-journal mode (a transfer file) locks the file
  // while it reads or writes. Journals and logs carry no locks of their own.
  return lockedElsewhere(path) || lockedElsewhere(path + QStringLiteral("-shm"));
}

std::optional<Vb::VbError> replaceRefusal(const QString& path) {
  if (isOpenHere(path)) {
    return Vb::VbError(Vb::ErrPathAccess, Vb::errorText(Vb::ErrPathAccess) + QStringLiteral(" (") + path + u')');
  }
  if (isHeldElsewhere(path)) {
    const QString why = QStringLiteral(" は、他のプログラムがデータベースとして使用中です。)");
    return Vb::VbError(Vb::ErrPermissionDenied,
                       Vb::errorText(Vb::ErrPermissionDenied) + QStringLiteral(" (") + path + why);
  }
  return std::nullopt;
}

void refuseReplacing(const QString& path) {
  if (std::optional<Vb::VbError> refusal = replaceRefusal(path)) throw *refusal;
}

}  // namespace Os
