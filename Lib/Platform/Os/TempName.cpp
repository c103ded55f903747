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

QString templateName(const QString& prefix) { return prefix.left(3) + u"XXXXXX.TMP"_s; }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when the name still leads to the open file: a cleaner may have removed it before the lock was taken.
bool stillNamed(int fd, const QByteArray& name) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(opened, named);
}

bool isTempName(const QString& name, const QString& prefix) {
  if (name.size() != prefix.size() + 10 || !name.startsWith(prefix) || !name.endsWith(u".TMP"_s)) return false;
  for (qsizetype i = prefix.size(); i < prefix.size() + 6; ++i) {
    const char16_t c = name[i].unicode();
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
  }
  return true;
}

// Removes one temporary file and its leftovers when its owner has ended: its lock can be taken.
void removeWhenStale(const QDir& folder, const QString& name,
                     const std::function<QStringList(const QString&)>& leftovers) {
  const QString path = folder.filePath(name);
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, native)) {
    const QString stem = name.chopped(4);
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

}  // namespace

HeldTempFile::HeldTempFile(const QString& prefix) {
  const QString folder = privateTempFolder();
  const QString pattern = QDir(folder).filePath(templateName(prefix));
  int error = EEXIST;
  for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
    QByteArray name = QFile::encodeName(pattern);
    const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0) {
      error = errno;
      break;
    }
    // Until the lock is held the new file looks stale; a cleaner that took it first has removed it by the time
    // this lock is granted, and another name is tried.
    if (::flock(fd, LOCK_EX) == 0 && stillNamed(fd, name)) {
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

void removeStaleTempFiles(const QString& prefix, const std::function<QStringList(const QString&)>& leftovers) {
  const QDir folder(privateTempFolder());
  const QString shortPrefix = prefix.left(3);
  for (const QString& name : folder.entryList({shortPrefix + u"*.TMP"_s}, QDir::Files | QDir::System | QDir::Hidden)) {
    if (isTempName(name, shortPrefix)) removeWhenStale(folder, name, leftovers);
  }
}

}  // namespace Os
