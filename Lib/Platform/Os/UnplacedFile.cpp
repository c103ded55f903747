/*
 * Makes the file through makeWorkFile, lets the caller fill it through descriptor(), then place
 * links the open descriptor to its final path. The destructor closes and unlinks whatever place
 * did not hand over.
 */
#include "Platform/Os/UnplacedFile.h"

#include "Platform/Os/SystemError.h"
#include "Platform/Os/WholeFile.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace Os {

namespace {

std::atomic<void (*)(const QString&)> beforePlacing{nullptr};

}  // namespace

UnplacedFile::UnplacedFile(const QString& path, int flags) : m_path(QFile::encodeName(path)) {
  const WorkFile work = makeWorkFile(path, flags);
  m_fd = work.fd;
  m_work = QFile::encodeName(work.name);
}

UnplacedFile::~UnplacedFile() {
  if (m_fd >= 0) ::close(m_fd);
  if (!m_work.isEmpty()) ::unlink(m_work.constData());
}

int UnplacedFile::place() {
  if (const auto seam = beforePlacing.load()) seam(QFile::decodeName(m_path));
  // A link of the open file, named or not; it never replaces an entry.
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
  // AT_SYMLINK_FOLLOW makes linkat link the open file itself rather than the /proc link, so an
  // unnamed file gets its first name; EEXIST leaves it unplaced.
  if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_path.constData(), AT_SYMLINK_FOLLOW) != 0) {
    if (errno == EEXIST) return -1;
    throw SystemError::fileError(errno, QFile::decodeName(m_path), true);
  }
  // Once the file has its final name, the hidden name is dropped and m_work emptied so the
  // destructor unlinks nothing.
  if (!m_work.isEmpty()) ::unlink(std::exchange(m_work, QByteArray()).constData());
  // The caller now owns the descriptor; -1 keeps the destructor from closing it.
  return std::exchange(m_fd, -1);
}

void setBeforePlacing(void (*seam)(const QString& path)) { beforePlacing = seam; }

}  // namespace Os
