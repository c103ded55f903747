#include "Platform/Os/WholeFile.h"

#include "Platform/Os/ReplacedFile.h"
#include "Platform/Os/SharedFolder.h"
#include "Platform/Os/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Os {

namespace {

// The file a link leads to is the one replaced, as an editor keeps the link; a dangling link leads to the name
// it holds.
QString resolved(const QString& path) {
  const QFileInfo info(path);
  return info.isSymLink() ? info.symLinkTarget() : path;
}

// A name for the work file beside path, "." and the target's name with a random ending where the folder takes so
// long a name, else a short one.
QByteArray workName(const QString& path) {
  const QFileInfo info(path);
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  const QByteArray name = QFile::encodeName(info.fileName());
  const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
  static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray ending(".");
  for (int i = 0; i < 6; ++i) ending += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
  const bool fits = nameMax <= 0 || 1 + name.size() + ending.size() <= nameMax;
  return folder + "/." + (fits ? name : QByteArray("work")) + ending;
}

// Gives the unnamed work file open as fd a name beside path, from which it is renamed.
QString nameUnnamed(int fd, const QString& path) {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
  for (;;) {
    const QByteArray name = workName(path);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
      return QFile::decodeName(name);
    }
    if (errno != EEXIST) throw SystemError::fileError(errno, path, true);
  }
}

// What the umask leaves of a new file's mode; the kernel keeps the umask of each process in its status.
mode_t ordinaryMode() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) throw SystemError::fileError(errno, status.fileName());
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("Umask:")) return 0666 & ~static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
  }
  throw SystemError::fileError(EIO, status.fileName());
}

void removeWork(const QString& work) { ::unlink(QFile::encodeName(work).constData()); }

// Gives the work file open as fd the earlier file's mode and group, or a new file's, then syncs it and renames
// it over the target; an unnamed work file is given a name beside the target first, which goes on a failure. A
// check of the target stands again just before the rename: another program may have taken it while the file was
// written.
void place(int fd, QString work, const QString& path, NewFileMode newMode, WholeFile::HeldCheck check) {
  const QByteArray native = QFile::encodeName(path);
  const auto failed = [&path](int error) { return SystemError::fileError(error, path); };
  struct stat earlier {};
  if (::stat(native.constData(), &earlier) == 0 && S_ISREG(earlier.st_mode)) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) throw failed(errno);
    // One who may write the file and is no member of its group leaves the group his own.
    if (made.st_gid != earlier.st_gid && ::fchown(fd, static_cast<uid_t>(-1), earlier.st_gid) != 0 &&
        errno != EPERM) {
      throw failed(errno);
    }
    // A change of group drops the set-group-ID bit: the mode is set after it.
    if (::fchmod(fd, earlier.st_mode & 07777) != 0) throw failed(errno);
  } else {
    const mode_t mode = newMode == NewFileMode::Ordinary        ? ordinaryMode()
                        : newMode == NewFileMode::GroupReadable ? mode_t(0640)
                                                                : mode_t(0600);
    if (::fchmod(fd, mode) != 0) throw failed(errno);
    if (newMode != NewFileMode::Private && !shareWithFolderGroup(fd, path)) throw failed(errno);
  }
  if (::fsync(fd) != 0) throw failed(errno);
  if (check == WholeFile::HeldCheck::Refuse) refuseReplacing(path);
  const bool unnamed = work.isEmpty();
  if (unnamed) work = nameUnnamed(fd, path);
  if (std::rename(QFile::encodeName(work).constData(), native.constData()) != 0) {
    const int error = errno;
    if (unnamed) removeWork(work);
    throw failed(error);
  }
}

}  // namespace

WholeFile::WholeFile(const QString& path, NewFileMode newMode, HeldCheck check)
    : m_path(resolved(path)), m_newMode(newMode), m_check(check) {
  if (m_check == HeldCheck::Refuse) refuseReplacing(m_path);
  // Unnamed until it is complete, the work file leaves nothing behind a run that is killed; a file system without
  // unnamed files gets a named one.
  m_fd = ::open(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC,
                0600);
  if (m_fd >= 0) return;
  if (errno != EOPNOTSUPP && errno != EISDIR) throw SystemError::fileError(errno, m_path, true);
  for (;;) {
    const QByteArray work = workName(m_path);
    m_fd = ::open(work.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd >= 0) {
      m_work = QFile::decodeName(work);
      return;
    }
    if (errno != EEXIST) throw SystemError::fileError(errno, m_path, true);
  }
}

WholeFile::~WholeFile() {
  if (m_fd < 0) return;
  ::close(m_fd);
  if (!m_work.isEmpty()) removeWork(m_work);
}

void WholeFile::write(QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SystemError::fileError(errno, m_path);
    done += n;
  }
}

void WholeFile::commit() {
  try {
    place(m_fd, m_work, m_path, m_newMode, m_check);
  } catch (...) {
    ::close(std::exchange(m_fd, -1));
    if (!m_work.isEmpty()) removeWork(m_work);
    throw;
  }
  ::close(std::exchange(m_fd, -1));
}

void writeWholeFile(const QString& path, QByteArrayView bytes, NewFileMode newMode) {
  WholeFile file(path, newMode);
  file.write(bytes);
  file.commit();
}

void placeWorkFile(const QString& work, const QString& path, NewFileMode newMode) {
  const QString target = resolved(path);
  const int fd = ::open(QFile::encodeName(work).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    removeWork(work);
    throw SystemError::fileError(error, target);
  }
  try {
    place(fd, work, target, newMode, WholeFile::HeldCheck::Refuse);
  } catch (...) {
    ::close(fd);
    removeWork(work);
    throw;
  }
  ::close(fd);
}

}  // namespace Os
