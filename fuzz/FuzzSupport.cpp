#include "fuzz/FuzzSupport.h"

#include "Platform/Os/PrivateFolder.h"
#include "Platform/Vb/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace Fuzz {

namespace {

// A folder on a file system in memory: the readers under test write their files whole and sync them, which on a
// disk costs each input milliseconds. /dev/shm is missing or read-only in some containers, and /tmp is on disk on
// others, so each candidate is asked what it lies on.
bool inMemory(const QString& folder) {
  struct statfs filesystem {};
  if (::statfs(QFile::encodeName(folder).constData(), &filesystem) != 0) return false;
  return filesystem.f_type == TMPFS_MAGIC || filesystem.f_type == RAMFS_MAGIC;
}

// The folder as the platform gives it, or none where it refuses it (another user's, one others may write to).
QString platformFolder(QString (*folder)()) {
  try {
    return folder();
  } catch (const Vb::VbError&) {
    return {};
  }
}

// The folder the fuzz run's own folder is made in. The user's runtime folder and his private temp folder (under
// TMPDIR) come through the platform, which holds them to its rules of owner, mode and links; /dev/shm and /run/shm
// are the system's sticky folders in memory, where only the folder QTemporaryDir makes new (mkdtemp: 0700, an
// unguessable name, no link followed) is used, as in /tmp.
QString temporaryRoot() {
  const QString runtime = platformFolder(Os::runtimeFolder);
  const QString privateTemp = platformFolder(Os::privateTempFolder);
  for (const QString& candidate : {runtime, QStringLiteral("/dev/shm"), QStringLiteral("/run/shm"), privateTemp}) {
    const QFileInfo info(candidate);
    if (!candidate.isEmpty() && info.isDir() && info.isWritable() && inMemory(candidate)) return candidate;
  }
  if (privateTemp.isEmpty()) fail(QStringLiteral("no private temp folder"));
  std::fprintf(stderr, "fuzz: no writable folder in memory ($XDG_RUNTIME_DIR, /dev/shm, /run/shm, %s); the "
               "inputs' files are synced to disk and runs are slow\n", QFile::encodeName(privateTemp).constData());
  return privateTemp;
}

}  // namespace

QString folder() {
  static const QTemporaryDir dir(temporaryRoot() + QStringLiteral("/romo-fuzz-XXXXXX"));
  if (!dir.isValid()) fail(QStringLiteral("no temporary folder: ") + dir.errorString());
  return dir.path();
}

QString writeFile(const QString& name, const QByteArray& bytes) {
  const QString path = folder() + u'/' + name;
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
  // Dated a second back, as a file that has stood on disk: the profile reader trusts its parse of a file only
  // when the file is older than the clock's step, so a fresh file would be parsed again for every key it is asked
  // for. The time differs from input to input, so no input is mistaken for the one before.
  timespec times[2] = {{0, UTIME_OMIT}, {}};
  ::clock_gettime(CLOCK_REALTIME, &times[1]);
  times[1].tv_sec -= 1;
  const bool dated = written && ::futimens(fd, times) == 0;
  if (fd >= 0) ::close(fd);
  if (!dated) fail(QStringLiteral("cannot write ") + path);
  return path;
}

void fail(const QString& message) {
  std::fprintf(stderr, "fuzz: %s\n", message.toLocal8Bit().constData());
  std::abort();
}

}  // namespace Fuzz
