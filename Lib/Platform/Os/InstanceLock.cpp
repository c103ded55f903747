#include "Platform/Os/InstanceLock.h"

#include "Platform/Os/PrivateFolder.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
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

bool sameFile(int fd, const QByteArray& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

InstanceLock::InstanceLock(const QString& programName)
    : m_folder(runtimeFolder()), m_program(safeName(programName)) {
  m_path = QDir(m_folder).filePath(m_program + u'.' + QString::number(::getpid()) + u".lock"_s);
  const QByteArray native = QFile::encodeName(m_path);
  // A copy that is just looking may hold a left-over file of the same name for a moment and remove it;
  // the lock only counts once it is on the file that the name still leads to.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) break;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, native)) {
      m_fd = fd;
      return;
    }
    ::close(fd);
    QThread::msleep(10);
  }
  throw Vb::VbError(Vb::ErrPathAccess);
}

InstanceLock::~InstanceLock() {
  ::unlink(QFile::encodeName(m_path).constData());
  ::close(m_fd);
}

bool InstanceLock::otherCopyRunning() const {
  const QDir folder(m_folder);
  const QStringList names = folder.entryList(QStringList{m_program + u".*.lock"_s}, QDir::Files | QDir::Hidden);
  for (const QString& name : names) {
    const QString path = folder.filePath(name);
    if (path == m_path) continue;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    // A shared lock succeeds only when no live copy holds the file; lookers do not block each other.
    // A file that cannot be tested counts as a running copy rather than being removed.
    const bool live = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    if (!live) ::unlink(native.constData());
    ::close(fd);
    if (live) return true;
  }
  return false;
}

}  // namespace Os
