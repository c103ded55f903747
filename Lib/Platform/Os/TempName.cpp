#include "Platform/Os/TempName.h"

#include "Platform/Os/PrivateFolder.h"
#include "Platform/Os/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Os {

namespace {

// Each failed attempt means the start of another run removed the new file before it could be locked.
constexpr int kMakeAttempts = 100;
constexpr qsizetype kRandomLength = 6;

QString tempSuffix() { return u".TMP"_s; }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when the name still leads to the open file: a cleaner may have removed it before the lock was taken.
bool stillNamed(int fd, const QByteArray& name) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(opened, named);
}

// Waits for the exclusive lock of the whole file. False, with errno set, when the file system refuses it.
bool takeHold(int fd) {
  int rc = 0;
  do {
    rc = ::flock(fd, LOCK_EX);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

bool isHeldName(const QString& name, const QString& prefix, const QString& suffix) {
  if (name.size() != prefix.size() + kRandomLength + suffix.size() || !name.startsWith(prefix) ||
      !name.endsWith(suffix))
    return false;
  for (qsizetype i = prefix.size(); i < prefix.size() + kRandomLength; ++i) {
    const char16_t c = name[i].unicode();
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
  }
  return true;
}

// Removes one held file and its leftovers when its owner has ended: its lock can be taken. The leftovers are
// those in the folder whose names begin with the held file's name without its suffix.
void removeWhenStale(const QDir& folder, const QString& name, const QString& suffix,
                     const std::function<QStringList(const QString&)>& leftovers) {
  const QString path = folder.filePath(name);
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, native)) {
    const QString stem = name.chopped(suffix.size());
    for (const QString& leftover : leftovers(path)) {
      const QFileInfo info(leftover);
      if (info.absolutePath() == folder.absolutePath() && info.fileName().startsWith(stem))
        ::unlink(QFile::encodeName(leftover).constData());
    }
    // The file goes last: until it is gone no new run can take its name and make leftovers of the same names.
    ::unlink(native.constData());
  }
  ::close(fd);
}

void removeStale(const QString& folderPath, const QString& prefix, const QString& suffix,
                 const std::function<QStringList(const QString&)>& leftovers) {
  const QDir folder(folderPath);
  for (const QString& name : folder.entryList({prefix + u'*' + suffix}, QDir::Files | QDir::System | QDir::Hidden)) {
    if (isHeldName(name, prefix, suffix)) removeWhenStale(folder, name, suffix, leftovers);
  }
}

}  // namespace

HeldTempFile::HeldTempFile(const QString& prefix) : HeldTempFile(privateTempFolder(), prefix.left(3), tempSuffix()) {}

HeldTempFile::HeldTempFile(const QString& folder, const QString& prefix, const QString& suffix) {
  const QString pattern = QDir(folder).filePath(prefix + QString(kRandomLength, u'X') + suffix);
  const int suffixBytes = static_cast<int>(QFile::encodeName(suffix).size());
  int error = EEXIST;
  for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
    QByteArray name = QFile::encodeName(pattern);
    const int fd = ::mkostemps(name.data(), suffixBytes, O_CLOEXEC);
    if (fd < 0) {
      error = errno;
      break;
    }
    // Until the lock is held the new file looks stale; a cleaner that took it first has removed it by the time
    // this lock is granted, and another name is tried.
    if (!takeHold(fd)) {
      // A file system that refuses the lock (over NFS without its lock service) refuses every other name too: the
      // new file goes, and the folder is named with why.
      const int refused = errno;
      if (stillNamed(fd, name)) ::unlink(name.constData());
      ::close(fd);
      throw SystemError::lockError(refused, folder);
    }
    if (stillNamed(fd, name)) {
      m_fd = fd;
      m_path = QFile::decodeName(name);
      return;
    }
    ::close(fd);
  }
  // The folder is what refused the file, whatever its name.
  throw SystemError::fileError(error, folder);
}

HeldTempFile::~HeldTempFile() { ::close(m_fd); }

int HeldTempFile::growthRefusal() const {
  struct stat s {};
  if (::fstat(m_fd, &s) != 0) return errno;
  // As much as one buffer of a writer: a disk with a little room left takes part of it and refuses the rest.
  const QByteArray block(64 * 1024, '\0');
  qsizetype written = 0;
  int refused = 0;
  while (written < block.size()) {
    const ssize_t n = ::pwrite(m_fd, block.constData() + written, size_t(block.size() - written), s.st_size + written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      refused = n < 0 ? errno : ENOSPC;
      break;
    }
    written += n;
  }
  if (written > 0 && ::ftruncate(m_fd, s.st_size) != 0 && refused == 0) refused = errno;
  return refused;
}

void removeStaleTempFiles(const QString& prefix, const std::function<QStringList(const QString&)>& leftovers) {
  removeStale(privateTempFolder(), prefix.left(3), tempSuffix(), leftovers);
}

void removeStaleHeldFiles(const QString& folder, const QString& prefix, const QString& suffix) {
  removeStale(folder, prefix, suffix, [](const QString&) { return QStringList(); });
}

}  // namespace Os
