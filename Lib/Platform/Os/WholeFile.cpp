#include "Platform/Os/WholeFile.h"

#include "Platform/Os/ReplacedFile.h"
#include "Platform/Os/SharedFolder.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Vb/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Os {

namespace {

// As many links as the kernel follows in one path.
constexpr int MaxLinks = 40;

// Whether an entry of that owner in folder (empty for the root) may be another user's plant: the folder has the
// sticky bit and others may write it (as /tmp), and the entry is neither the user's own nor the folder owner's. The
// kernel trusts no such link or file for an ordinary open (protected_symlinks, protected_regular).
bool plantedInOpenFolder(uid_t owner, const QByteArray& folder) {
  struct stat status {};
  if (::stat(folder.isEmpty() ? "/" : folder.constData(), &status) != 0) return false;
  const bool othersMayWrite = (status.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return othersMayWrite && owner != ::geteuid() && owner != status.st_uid;
}

// A link in a folder that others may write and that has the sticky bit is followed only when it is the user's own
// or the folder owner's, as the kernel follows links for an ordinary open: else another user could lead the write
// to any file the user may write.
void refuseForeignLink(const QByteArray& link, uid_t linkOwner, const QByteArray& folder) {
  if (plantedInOpenFolder(linkOwner, folder)) {
    throw Vb::fileError(Vb::ErrPathAccess, QFile::decodeName(link),
                        QStringLiteral(" は、他のユーザーも書き込めるフォルダにある、他のユーザーのシンボリックリンクです。"));
  }
}

}  // namespace

QString writtenFile(const QString& path) {
  struct Part {
    QByteArray name;
    bool last;  // the path's own name, or the last name of a link that stands for it
  };
  const QByteArray native = QFile::encodeName(path);
  QList<Part> rest;
  const auto push = [&rest](const QByteArray& names, bool last) {
    QList<QByteArray> parts = names.split('/');
    for (qsizetype i = parts.size() - 1; i >= 0; --i) rest.prepend({parts[i], last && i == parts.size() - 1});
  };
  push(native, true);
  // The folders reached so far, none of them a link; empty for the root.
  QByteArray reached;
  if (!native.startsWith('/')) reached = QFile::encodeName(QDir::currentPath());
  bool nameIsLink = false;
  // A ".." after a link leads from the folder the link leads to, as the kernel takes it, not from the link's own.
  bool upFromLink = false;
  int links = 0;
  while (!rest.isEmpty()) {
    const Part part = rest.takeFirst();
    if (part.name.isEmpty() || part.name == ".") continue;
    if (part.name == "..") {
      reached.truncate(qMax(reached.lastIndexOf('/'), 0));
      upFromLink = upFromLink || links > 0;
      continue;
    }
    const QByteArray next = reached + '/' + part.name;
    struct stat status {};
    if (::lstat(next.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      reached = next;
      continue;
    }
    refuseForeignLink(next, status.st_uid, reached);
    if (++links > MaxLinks) throw SystemError::fileError(ELOOP, path);
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(next.constData(), target.data(), static_cast<size_t>(target.size()));
    if (length < 0 || length == target.size()) {
      throw SystemError::fileError(length < 0 ? errno : ENAMETOOLONG, QFile::decodeName(next));
    }
    target.truncate(length);
    if (target.startsWith('/')) reached.clear();
    push(target, part.last);
    nameIsLink = nameIsLink || part.last;
  }
  return nameIsLink || upFromLink ? QFile::decodeName(reached.isEmpty() ? QByteArray("/") : reached) : path;
}

namespace {

std::atomic<void (*)(const QString&)> beforeOpen{nullptr};

}  // namespace

int openWrittenFile(const QString& path, int flags, mode_t newMode) {
  const QString file = writtenFile(path);
  if (const auto seam = beforeOpen.load()) seam(file);
  return ::open(QFile::encodeName(file).constData(), flags | O_CLOEXEC | O_NOFOLLOW, newMode);
}

void setBeforeOpen(void (*seam)(const QString& path)) { beforeOpen = seam; }

namespace {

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

}  // namespace

void giveNewFileMode(int fd, const QString& path, NewFileMode newMode) {
  const mode_t mode = newMode == NewFileMode::Ordinary        ? ordinaryMode()
                      : newMode == NewFileMode::GroupReadable ? mode_t(0640)
                                                              : mode_t(0600);
  if (::fchmod(fd, mode) != 0 || (newMode != NewFileMode::Private && !shareWithFolderGroup(fd, path)))
    throw SystemError::fileError(errno, path);
}

namespace {

// Syncs the folder of path, so that a file renamed into it is there after a power cut as the user was told; a
// file system that keeps no folder on a sync (EINVAL) has nothing to do, nor has a folder the user may not read.
void syncFolder(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (synced != 0 && error != EINVAL) throw SystemError::fileError(error, folder);
}

void removeWork(const QString& work) { ::unlink(QFile::encodeName(work).constData()); }

// Gives the work file open as fd the earlier file's owner and group; false where this process may not, and where
// the earlier file may be another user's plant in a folder everyone may write: he would read what is written.
bool keptOwner(int fd, const struct stat& earlier, const QString& path) {
  if (plantedInOpenFolder(earlier.st_uid, QFile::encodeName(QFileInfo(path).absolutePath()))) return false;
  if (::fchown(fd, earlier.st_uid, earlier.st_gid) == 0) return true;
  // EINVAL: an owner this user namespace cannot name.
  if (errno == EPERM || errno == EINVAL) return false;
  throw SystemError::fileError(errno, path);
}

void writeAll(int fd, QByteArrayView bytes, const QString& path) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SystemError::fileError(errno, path);
    done += n;
  }
}

// SIGPIPE held back from this thread while it writes into a device or FIFO: a reader that goes away fails the
// write with EPIPE, named with why, instead of ending the program without a word. A SIGPIPE that the write raised
// is taken when the write is over; one that was pending before is left as it was.
class BrokenPipeHeld {
 public:
  BrokenPipeHeld() {
    sigemptyset(&m_pipe);
    sigaddset(&m_pipe, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &m_pipe, &m_before);
    sigset_t pending;
    ::sigpending(&pending);
    m_wasPending = sigismember(&pending, SIGPIPE) == 1;
  }
  ~BrokenPipeHeld() {
    const int error = errno;
    const timespec none {};
    while (!m_wasPending && ::sigtimedwait(&m_pipe, nullptr, &none) < 0 && errno == EINTR) {
    }
    ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    errno = error;
  }
  BrokenPipeHeld(const BrokenPipeHeld&) = delete;
  BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

 private:
  sigset_t m_pipe;
  sigset_t m_before;
  bool m_wasPending = false;
};

// The file at path open for writing when it is there and is neither a plain file nor a folder (a device, a FIFO):
// it is written into as an ordinary open writes it, never replaced, so /dev/null takes the bytes, /dev/full
// refuses them and a FIFO's reader gets them. -1 for any other path. A FIFO that no program reads is refused at
// once: a run from cron would wait for a reader without end.
int openInPlace(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode) ||
      S_ISDIR(status.st_mode)) {
    return -1;
  }
  const int fd = openWrittenFile(path, O_WRONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && errno == ENXIO && S_ISFIFO(status.st_mode)) {
    throw Vb::fileError(Vb::ErrPathAccess, path, QStringLiteral(" は、読み出すプログラムのない FIFO のため書き込めません。"));
  }
  if (fd < 0) throw SystemError::fileError(errno, path);
  struct stat opened {};
  const int flags = ::fcntl(fd, F_GETFL);
  // Once open, a write waits for a reader that is slow, as after any open.
  if (::fstat(fd, &opened) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    throw SystemError::fileError(error, path);
  }
  // A plain file put at the name since it was looked at is replaced as any other.
  if (S_ISREG(opened.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Writes the finished work file open as from into the device or FIFO open as out, the file at target.
void copyInPlace(int from, int out, const QString& work, const QString& target) {
  const BrokenPipeHeld held;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SystemError::fileError(errno, work);
    if (n == 0) return;
    writeAll(out, QByteArrayView(buffer, n), target);
  }
}

std::atomic<void (*)(const QString&)> beforeRename{nullptr};

// Gives the work file open as fd the earlier file's owner, mode and group, or a new file's, then syncs it and
// renames it over the target; an unnamed work file is given a name beside the target first, which goes on a
// failure. A check of the target stands again just before the rename: another program may have taken it while the
// file was written.
void place(int fd, QString work, const QString& path, NewFileMode newMode, WholeFile::HeldCheck check) {
  const QByteArray native = QFile::encodeName(path);
  const auto failed = [&path](int error) { return SystemError::fileError(error, path); };
  struct stat earlier {};
  const bool replacing = ::stat(native.constData(), &earlier) == 0 && S_ISREG(earlier.st_mode);
  // Another user's file stays his where this process may give it away (root, a run from cron): its owner could
  // write no file of root's. It keeps the mode he gave it then, as an open in place would leave it. Else the file
  // becomes the writer's, and another user's file (another member of a shared folder's group) lends it no wider
  // mode than a new file would get.
  const bool owners = replacing && (earlier.st_uid == ::geteuid() || keptOwner(fd, earlier, path));
  mode_t widest = 0777;
  if (!owners) {
    giveNewFileMode(fd, path, newMode);
    struct stat made {};
    if (::fstat(fd, &made) != 0) throw failed(errno);
    widest = made.st_mode & 0777;
  }
  if (replacing) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) throw failed(errno);
    // One who may write the file and is no member of its group leaves the group his own.
    if (made.st_gid != earlier.st_gid && ::fchown(fd, static_cast<uid_t>(-1), earlier.st_gid) != 0 &&
        errno != EPERM) {
      throw failed(errno);
    }
    // A change of group drops the set-group-ID bit: the mode is set after it, never with set-user-ID,
    // set-group-ID or sticky bits, which a written file has no use for and another could have planted. A private
    // file (it holds a password) is the user's alone whatever the earlier file allowed.
    const mode_t mode = earlier.st_mode & widest & (newMode == NewFileMode::Private ? 0600 : 0777);
    if (::fchmod(fd, mode) != 0) throw failed(errno);
  }
  if (::fsync(fd) != 0) throw failed(errno);
  if (check == WholeFile::HeldCheck::Refuse) refuseReplacing(path);
  const bool unnamed = work.isEmpty();
  if (unnamed) work = nameUnnamed(fd, path);
  if (const auto seam = beforeRename.load()) seam(path);
  if (std::rename(QFile::encodeName(work).constData(), native.constData()) != 0) {
    const int error = errno;
    if (unnamed) removeWork(work);
    throw failed(error);
  }
  syncFolder(path);
}

}  // namespace

WorkFile makeWorkFile(const QString& path, int flags) {
  const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                        O_TMPFILE | O_RDWR | O_CLOEXEC | flags, 0600);
  if (fd >= 0) return {fd, QString()};
  if (errno != EOPNOTSUPP && errno != EISDIR) throw SystemError::fileError(errno, path, true);
  for (;;) {
    const QByteArray work = workName(path);
    const int named = ::open(work.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | flags, 0600);
    if (named >= 0) return {named, QFile::decodeName(work)};
    if (errno != EEXIST) throw SystemError::fileError(errno, path, true);
  }
}

WholeFile::WholeFile(const QString& path, NewFileMode newMode, HeldCheck check)
    : m_path(writtenFile(path)), m_newMode(newMode), m_check(check) {
  m_fd = openInPlace(m_path);
  m_inPlace = m_fd >= 0;
  if (m_inPlace) return;
  if (m_check == HeldCheck::Refuse) refuseReplacing(m_path);
  // Unnamed until it is complete, the work file leaves nothing behind a run that is killed.
  const WorkFile work = makeWorkFile(m_path);
  m_fd = work.fd;
  m_work = work.name;
}

WholeFile::~WholeFile() {
  if (m_fd < 0) return;
  ::close(m_fd);
  if (!m_work.isEmpty()) removeWork(m_work);
}

void WholeFile::write(QByteArrayView bytes) {
  std::optional<BrokenPipeHeld> held;
  if (m_inPlace) held.emplace();
  writeAll(m_fd, bytes, m_path);
}

void WholeFile::commit() {
  if (m_inPlace) {
    ::close(std::exchange(m_fd, -1));
    return;
  }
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
  const QString target = writtenFile(path);
  const int fd = ::open(QFile::encodeName(work).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    removeWork(work);
    throw SystemError::fileError(error, target);
  }
  int out = -1;
  try {
    out = openInPlace(target);
    if (out >= 0) {
      copyInPlace(fd, out, work, target);
    } else {
      place(fd, work, target, newMode, WholeFile::HeldCheck::Refuse);
    }
  } catch (...) {
    if (out >= 0) ::close(out);
    ::close(fd);
    removeWork(work);
    throw;
  }
  if (out >= 0) {
    ::close(out);
    removeWork(work);
  }
  ::close(fd);
}

bool placeAsNewFile(const QString& work, const QString& path) {
  const QByteArray from = QFile::encodeName(work);
  const QByteArray to = QFile::encodeName(path);
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) throw SystemError::fileError(errno, path);
    // A file system without that rename: a second name, which link(2) makes only where none stands, and the
    // first goes.
    if (::link(from.constData(), to.constData()) != 0) {
      if (errno == EEXIST) return false;
      throw SystemError::fileError(errno, path);
    }
    ::unlink(from.constData());
  }
  syncFolder(path);
  return true;
}

void setBeforeRename(void (*seam)(const QString& path)) { beforeRename = seam; }

}  // namespace Os
