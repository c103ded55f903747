#include "Platform/Os/InstanceLock.h"

#include "Platform/Os/PrivateFolder.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Os {

namespace {

// The program name as it may stand in a file name.
QString safeName(const QString& programName) {
  QString out;
  for (const QChar c : programName) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                       c == u'-' || c == u'_';
    out += plain ? c : u'_';
  }
  return out.isEmpty() ? u"_"_s : out;
}

// The program's lock file in the user's mark folder; throws 75 when there is no folder to hold it.
QString lockFilePath(const QString& programName) {
  return QDir(markFolder()).filePath(safeName(programName) + u".lock"_s);
}

// The lock file, opened; throws the file's error, naming it and why, when it cannot be. A file that is not the
// user's own is refused rather than taken as his: another user who held it locked would pass for a running copy
// of his. Only a folder once open to others can hold one; the user removes it from his folder himself, since
// replacing it here could split two of his own starts over two files.
int openLockFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw SystemError::fileError(errno, path, true);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    throw SystemError::fileError(error, path, true);
  }
  if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) return fd;
  ::close(fd);
  const QString why = S_ISREG(st.st_mode) ? u" は、他のユーザーのファイルです。"_s : u" は、通常のファイルではありません。"_s;
  throw Vb::VbError(Vb::ErrPathAccess, Vb::errorText(Vb::ErrPathAccess) + u" ("_s + path + why + u')');
}

// Locks the whole file; command is F_OFD_SETLK (no waiting) or F_OFD_SETLKW. False with errno set when refused.
bool lockWhole(int fd, short type, int command) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  int rc = 0;
  do {
    rc = ::fcntl(fd, command, &lock);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

// A lock the file system cannot take (a home folder over NFS without its lock service) is named, with why.
[[noreturn]] void failWith(int fd, const QString& path) {
  const int error = errno;
  ::close(fd);
  throw SystemError::lockError(error, path);
}

}  // namespace

InstanceLock::InstanceLock(const QString& programName) {
  const QString path = lockFilePath(programName);
  m_fd = openLockFile(path);
  if (!lockWhole(m_fd, F_RDLCK, F_OFD_SETLKW)) failWith(m_fd, path);
}

std::unique_ptr<InstanceLock> InstanceLock::alone(const QString& programName) {
  return aloneOn(lockFilePath(programName));
}

std::unique_ptr<InstanceLock> InstanceLock::aloneOn(const QString& lockFile) {
  const int fd = openLockFile(lockFile);
  if (!lockWhole(fd, F_WRLCK, F_OFD_SETLK)) {
    if (errno != EAGAIN && errno != EACCES) failWith(fd, lockFile);
    ::close(fd);
    return nullptr;
  }
  // The exclusive lock becomes a shared one without being let go, so that copies beside it can start.
  if (!lockWhole(fd, F_RDLCK, F_OFD_SETLK)) failWith(fd, lockFile);
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

bool InstanceLock::holdAloneForProcess(const QString& programName) {
  // Held per lock file: the mark folder is looked up at each start, so a start under another folder (a test's)
  // takes (or fails to take) the mark there rather than counting one held elsewhere.
  static std::map<QString, std::unique_ptr<InstanceLock>> held;
  const QString lockFile = lockFilePath(programName);
  std::unique_ptr<InstanceLock>& mark = held[lockFile];
  if (!mark) mark = aloneOn(lockFile);
  return mark != nullptr;
}

InstanceLock::~InstanceLock() { ::close(m_fd); }

}  // namespace Os
