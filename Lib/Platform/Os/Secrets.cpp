#include "Platform/Os/Secrets.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Secrets {

void protectProcess() {
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

namespace {

// The mode is set after the file is made: the umask would cut it there.
bool createNew(const QString& path, mode_t mode) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const bool set = ::fchmod(fd, mode) == 0;
  const int error = errno;
  ::close(fd);
  if (set) return true;
  ::unlink(QFile::encodeName(path).constData());
  errno = error;
  return false;
}

}  // namespace

bool createGroupReadable(const QString& path) { return createNew(path, 0640); }

bool createPrivate(const QString& path) { return createNew(path, 0600); }

}  // namespace Secrets
