#include "Platform/Os/SharedFileLock.h"

#include "Platform/Os/ReplacedFile.h"
#include "Platform/Os/SystemError.h"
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

// Whether a read lock is what keeps the lock of fd off: a writer holds the lock for one append or rewrite, a reader
// as long as he likes.
bool heldByReader(int fd) {
  struct flock lock = writeLockOnWholeFile();
  return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_RDLCK;
}

// Takes the lock on fd before the deadline; held by a reader, at once or not at all unless waitsForReaders. False
// with errno set when it cannot: EAGAIN when another program held it until then.
bool lockBefore(int fd, const timespec& deadline, bool waitsForReaders) {
  struct flock lock = writeLockOnWholeFile();
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
  if (errno != EAGAIN && errno != EACCES) return false;
  if (!waitsForReaders && heldByReader(fd)) {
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

// Whether path still names the file open as fd: a rewrite puts a new file in its place.
bool namesLockedFile(int fd, const QByteArray& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
         named.st_ino == opened.st_ino;
}

// The file open for reading and appending, made when missing; made tells whether this call made it. Never waits
// on a FIFO, nor takes a terminal.
int openOrMake(const QByteArray& path, NewFileMode newMode, bool& made) {
  constexpr int Flags = O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const QString named = QFile::decodeName(path);
  for (;;) {
    made = false;
    const int fd = ::open(path.constData(), Flags);
    if (fd >= 0) return fd;
    if (errno != ENOENT) throw SystemError::fileError(errno, named);
    const int created = ::open(path.constData(), Flags | O_CREAT | O_EXCL, 0600);
    if (created < 0 && errno == EEXIST) continue;
    if (created < 0) throw SystemError::fileError(errno, named, true);
    made = true;
    try {
      giveNewFileMode(created, named, newMode);
    } catch (...) {
      ::unlink(path.constData());
      ::close(created);
      throw;
    }
    return created;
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
    : m_path(writtenFile(path)), m_madeEmpty(madeEmpty) {
  const QByteArray native = QFile::encodeName(m_path);
  const bool remembers = afterTimeout == AfterTimeout::NoWaitForReadersUntilTaken;
  const bool waitsForReaders = !remembers || !timedOut().contains(m_path);
  const timespec deadline = monotonicAfter(wait);
  for (;;) {
    // A database is opened by SQLite alone: a descriptor of another would drop its locks when it closes.
    if (std::optional<Vb::VbError> refusal = databaseRefusal(m_path)) throw *refusal;
    m_fd = openOrMake(native, newMode, m_made);
    if (!lockBefore(m_fd, deadline, waitsForReaders)) {
      const int error = errno;
      ::close(m_fd);
      m_fd = -1;
      if (error != EAGAIN) throw SystemError::fileError(error, m_path);
      if (remembers) timedOut().set(m_path, true);
      throw Vb::fileError(Vb::ErrPermissionDenied, m_path,
                          QStringLiteral(" は、他のプログラムがロックしているため、%1 秒待っても書き込めません。")
                              .arg(QString::number(double(wait.count()) / 1000)));
    }
    if (namesLockedFile(m_fd, native)) {
      if (remembers) timedOut().set(m_path, false);
      return;
    }
    ::close(m_fd);
  }
}

SharedFileLock::~SharedFileLock() {
  if (m_fd < 0) return;
  const QByteArray native = QFile::encodeName(m_path);
  struct stat status {};
  if (m_made && m_madeEmpty == MadeEmpty::Removed && ::fstat(m_fd, &status) == 0 && status.st_size == 0 && namesLockedFile(m_fd, native))
    ::unlink(native.constData());
  ::close(m_fd);
}

}  // namespace Os
