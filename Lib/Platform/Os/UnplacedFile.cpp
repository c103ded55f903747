#include "Platform/Os/UnplacedFile.h"

#include "Platform/Os/SystemError.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace Os {

namespace {

std::atomic<void (*)(const QString&)> beforePlacing{nullptr};

}  // namespace

UnplacedFile::UnplacedFile(const QString& path, int flags) : m_path(QFile::encodeName(path)) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  m_fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC | flags, 0600);
  if (m_fd >= 0) return;
  if (errno != EOPNOTSUPP && errno != EISDIR) throw SystemError::fileError(errno, path, true);
  // A short name, whatever the length of the file's own.
  QByteArray work = folder + "/.new-XXXXXX";
  m_fd = ::mkostemp(work.data(), O_CLOEXEC | flags);
  if (m_fd < 0) throw SystemError::fileError(errno, path, true);
  m_work = work;
}

UnplacedFile::~UnplacedFile() {
  if (m_fd >= 0) ::close(m_fd);
  if (!m_work.isEmpty()) ::unlink(m_work.constData());
}

int UnplacedFile::place() {
  if (const auto seam = beforePlacing.load()) seam(QFile::decodeName(m_path));
  // A link of the open file, named or not; it never replaces an entry.
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
  if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_path.constData(), AT_SYMLINK_FOLLOW) != 0) {
    if (errno == EEXIST) return -1;
    throw SystemError::fileError(errno, QFile::decodeName(m_path), true);
  }
  if (!m_work.isEmpty()) ::unlink(std::exchange(m_work, QByteArray()).constData());
  return std::exchange(m_fd, -1);
}

void setBeforePlacing(void (*seam)(const QString& path)) { beforePlacing = seam; }

}  // namespace Os
