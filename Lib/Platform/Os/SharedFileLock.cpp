#include "Platform/Os/SharedFileLock.h"

#include "Platform/Os/ReplacedFile.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Os/UnplacedFile.h"
#include "Platform/Vb/FileError.h"

#include <QFile>
#include <QSet>

#include <cerrno>
#include <ctime>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Os {

namespace {

struct flock writeLockOnWholeFile() {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return lock;
}

timespec monotonicAfter(std::chrono::milliseconds wait) {
  timespec at {};
  ::clock_gettime(CLOCK_MONOTONIC, &at);
  const long long nanoseconds = at.tv_nsec + (wait.count() % 1000) * 1000000LL;
  at.tv_sec += static_cast<time_t>(wait.count() / 1000 + nanoseconds / 1000000000LL);
  at.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
  return at;
}

// A blocking wait for the lock, in a thread of its own that is cancelled when the time is over. A blocked fcntl
// takes the lock as soon as it is let go; a loop of tries would mostly find it taken again by a writer that goes
// on writing.
struct LockWait {
  int fd;
  int error;  // 0 once the lock is held
};

void* waitForLock(void* argument) {
  auto* wait = static_cast<LockWait*>(argument);
  struct flock lock = writeLockOnWholeFile();
  int rc = 0;
  do {
    rc = ::fcntl(wait->fd, F_OFD_SETLKW, &lock);
  } while (rc != 0 && errno == EINTR);
  wait->error = rc == 0 ? 0 : errno;
  return nullptr;
}

// Takes the lock on fd before the deadline, or unless it waits, at once or not at all. False with errno set when
// it cannot: EAGAIN when another program held it until then.
bool lockBefore(int fd, const timespec& deadline, bool waits) {
  struct flock lock = writeLockOnWholeFile();
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
  if (errno != EAGAIN && errno != EACCES) return false;
  if (!waits) {
    errno = EAGAIN;
    return false;
  }
  LockWait wait{fd, EAGAIN};
  pthread_t thread {};
  if (const int error = ::pthread_create(&thread, nullptr, waitForLock, &wait); error != 0) {
    errno = error;
    return false;
  }
  // A thread cancelled in its fcntl holds no lock; one that took the lock as its time ran out says so.
  if (::pthread_clockjoin_np(thread, nullptr, CLOCK_MONOTONIC, &deadline) != 0) {
    ::pthread_cancel(thread);
    ::pthread_join(thread, nullptr);
  }
  errno = wait.error;
  return wait.error == 0;
}

// Whether path still names the file open as fd: a rewrite puts a new file in its place, and a writer that removes
// the file it made removes the lock file it made with it.
bool namesOpenFile(int fd, const QByteArray& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
         named.st_ino == opened.st_ino;
}

// The file open for reading and appending, or -1 when it is missing. Never waits on a FIFO, nor takes a terminal.
int openExisting(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT) throw SystemError::fileError(errno, QFile::decodeName(path));
  return fd;
}

// Read and write for each class of users that may write a file of that mode, nothing for the others.
mode_t writersMode(mode_t mode) {
  return ((mode & S_IWUSR) != 0 ? S_IRUSR | S_IWUSR : 0) | ((mode & S_IWGRP) != 0 ? S_IRGRP | S_IWGRP : 0) |
         ((mode & S_IWOTH) != 0 ? S_IROTH | S_IWOTH : 0);
}

// Whether no one but the file's writers can open the lock file: it lets no class of users in that may not write
// the file, lets its group in only where that is the file's group, and is owned by one who may write the file (its
// owner, root, this writer, or one who gave it the file's group, which only a member can give), since an owner
// may change its mode at any time.
bool onlyWritersOpen(const struct stat& lock, const struct stat& file) {
  const mode_t writers = writersMode(file.st_mode);
  if ((lock.st_mode & 0666 & ~writers) != 0) return false;
  const bool groupOfFile = lock.st_gid == file.st_gid;
  if ((lock.st_mode & 0066) != 0 && !groupOfFile) return false;
  return lock.st_uid == file.st_uid || lock.st_uid == 0 || lock.st_uid == ::geteuid() || (writers & S_IWOTH) != 0 ||
         ((writers & S_IWGRP) != 0 && groupOfFile);
}

[[noreturn]] void refuseLockFile(int fd, const QString& path, const QString& why) {
  if (fd >= 0) ::close(fd);
  throw Vb::fileError(Vb::ErrPathAccess, path, why);
}

// The lock file at path, beside the file of that status, open for reading and writing; made when missing with the
// file's writers' mode and group, which it has before it takes its name. made tells whether this call made it. A
// link there is refused, never followed, and so is anything but a plain file that only the file's writers can open.
int openOrMakeLockFile(const QByteArray& path, const QString& filePath, const struct stat& file, bool& made) {
  constexpr int Flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const QString named = QFile::decodeName(path);
  for (;;) {
    made = false;
    int fd = ::open(path.constData(), Flags);
    if (fd < 0 && errno == ENOENT) {
      UnplacedFile lockFile(named, 0);
      // A maker who is no member of the file's group cannot give it that group: the lock file is then not for the
      // group at all, or members of his own group could lock it. Root (a run from cron) gives it the file's owner
      // too, who could not open a lock file of root's.
      const uid_t owner = ::geteuid() == 0 ? file.st_uid : static_cast<uid_t>(-1);
      const bool grouped = ::fchown(lockFile.descriptor(), owner, file.st_gid) == 0;
      if ((!grouped && errno != EPERM) ||
          ::fchmod(lockFile.descriptor(), writersMode(file.st_mode) & (grouped ? 0666 : 0606)) != 0) {
        throw SystemError::fileError(errno, named);
      }
      fd = lockFile.place();
      if (fd < 0) continue;
      made = true;
    }
    if (fd < 0 && errno == ELOOP) {
      refuseLockFile(fd, named, QStringLiteral(" は、シンボリックリンクのため、ロックに使えません。"));
    }
    if (fd < 0 && errno == ENAMETOOLONG) {
      throw Vb::fileError(Vb::ErrPathAccess, filePath,
                          QStringLiteral(" は、名前が長すぎるため、ロックに使うファイル（名前に %1 を加えたもの）を作れません。")
                              .arg(SharedFileLock::LockFileEnding));
    }
    if (fd < 0) throw SystemError::fileError(errno, named);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
      const int error = errno;
      ::close(fd);
      throw SystemError::fileError(error, named);
    }
    if (!S_ISREG(status.st_mode)) {
      refuseLockFile(fd, named, QStringLiteral(" は、通常のファイルではないため、ロックに使えません。"));
    }
    if (!onlyWritersOpen(status, file)) {
      refuseLockFile(fd, named, QStringLiteral(" は、書き込む権限のないユーザーも開けるため、ロックに使えません。"));
    }
    return fd;
  }
}

// The files whose lock a wait of this process timed out on, and that no lock of it has taken since.
class TimedOut {
 public:
  bool contains(const QString& path) {
    const std::lock_guard guard(m_mutex);
    return m_paths.contains(path);
  }
  void set(const QString& path, bool timedOut) {
    const std::lock_guard guard(m_mutex);
    if (timedOut)
      m_paths.insert(path);
    else
      m_paths.remove(path);
  }

 private:
  std::mutex m_mutex;
  QSet<QString> m_paths;
};

TimedOut& timedOut() {
  static TimedOut files;
  return files;
}

}  // namespace

SharedFileLock::SharedFileLock(const QString& path, NewFileMode newMode, MadeEmpty madeEmpty,
                               AfterTimeout afterTimeout, std::chrono::milliseconds wait)
    : m_path(writtenFile(path)), m_lockPath(m_path + LockFileEnding), m_madeEmpty(madeEmpty) {
  const QByteArray native = QFile::encodeName(m_path);
  const QByteArray lockNative = QFile::encodeName(m_lockPath);
  const bool remembers = afterTimeout == AfterTimeout::NoWaitUntilTaken;
  const bool waits = !remembers || !timedOut().contains(m_path);
  const timespec deadline = monotonicAfter(wait);
  try {
    for (;;) {
      // A database is opened by SQLite alone: a descriptor of another would drop its locks when it closes.
      if (std::optional<Vb::VbError> refusal = databaseRefusal(m_path)) throw *refusal;
      // A missing file is made whole, but placed only once the lock is held: a lock refused or failed leaves nothing
      // of it, and a writer who made it first is waited for.
      std::optional<UnplacedFile> newFile;
      // What an earlier pass made is another writer's by now, or gone.
      m_made = false;
      m_fd = openExisting(native);
      if (m_fd < 0) {
        newFile.emplace(m_path, O_APPEND);
        giveNewFileMode(newFile->descriptor(), m_path, newMode);
      }
      struct stat file {};
      if (::fstat(newFile ? newFile->descriptor() : m_fd, &file) != 0) throw SystemError::fileError(errno, m_path);
      // A device (/dev/null as the log) or a FIFO is never rewritten, and nothing is made beside it.
      if (!S_ISREG(file.st_mode)) return;
      bool lockMade = false;
      m_lockFd = openOrMakeLockFile(lockNative, m_path, file, lockMade);
      m_lockMade = m_lockMade || lockMade;
      if (!lockBefore(m_lockFd, deadline, waits)) {
        const int error = errno;
        if (error != EAGAIN) {
          // No writer holds a lock file that cannot be locked: the one this call made goes.
          if (lockMade && namesOpenFile(m_lockFd, lockNative)) ::unlink(lockNative.constData());
          throw SystemError::fileError(error, m_lockPath);
        }
        if (remembers) timedOut().set(m_path, true);
        throw Vb::fileError(
            Vb::ErrPermissionDenied, m_path,
            waits ? QStringLiteral(" は、他のプログラムがロックしているため、%1 秒待っても書き込めません。")
                        .arg(QString::number(double(wait.count()) / 1000))
                  : QStringLiteral(" は、他のプログラムがロックしているため書き込めません。先に待っても解除されな"
                                   "かったため、今回は待っていません。"));
      }
      if (namesOpenFile(m_lockFd, lockNative)) {
        if (newFile) {
          // Another writer's file at the name since this one looked is the file to write.
          m_fd = newFile->place();
          m_made = m_fd >= 0;
        }
        if (m_fd >= 0 && namesOpenFile(m_fd, native)) {
          if (remembers) timedOut().set(m_path, false);
          return;
        }
      }
      closeFiles();
    }
  } catch (...) {
    closeFiles();
    throw;
  }
}

void SharedFileLock::closeFiles() {
  if (m_fd >= 0) ::close(m_fd);
  if (m_lockFd >= 0) ::close(m_lockFd);
  m_fd = -1;
  m_lockFd = -1;
}

SharedFileLock::~SharedFileLock() {
  const QByteArray native = QFile::encodeName(m_path);
  struct stat status {};
  if (m_made && m_madeEmpty == MadeEmpty::Removed && ::fstat(m_fd, &status) == 0 && status.st_size == 0 &&
      namesOpenFile(m_fd, native)) {
    ::unlink(native.constData());
    // A writer waiting on the lock file finds its name gone once he holds it, and makes both anew.
    if (m_lockMade) ::unlink(QFile::encodeName(m_lockPath).constData());
  }
  closeFiles();
}

}  // namespace Os
