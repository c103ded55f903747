#include "Platform/Os/Secrets.h"

#include <QFile>

#include <fcntl.h>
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

bool createNew(const QString& path, mode_t mode) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

bool createGroupReadable(const QString& path) { return createNew(path, 0640); }

bool createPrivate(const QString& path) { return createNew(path, 0600); }

}  // namespace Secrets
