#include "TestSupport/SpecialFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

QString deviceLike(const QString& systemDevice, const QString& folder) {
  if (::geteuid() != 0) return systemDevice;
  struct stat device {};
  if (::stat(QFile::encodeName(systemDevice).constData(), &device) != 0) return {};
  const QString node = folder + u'/' + QFileInfo(systemDevice).fileName();
  if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, device.st_rdev) != 0) return {};
  return node;
}

FileKind kindOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  return {status.st_mode, status.st_rdev};
}

FifoReader::FifoReader(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  if (::mkfifo(native.constData(), 0600) != 0) return;
  // Open without a writer, the reader is there for the writer's open at once; its polls wait for the first
  // writer's bytes and then for his close, which a FIFO never reports before a writer has come.
  m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (m_fd < 0) return;
  m_thread = std::thread([this] {
    char buffer[65536];
    pollfd readable{m_fd, POLLIN, 0};
    while (::poll(&readable, 1, 60000) > 0) {
      const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n > 0) m_bytes.append(buffer, n);
      if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    }
  });
}

FifoReader::~FifoReader() {
  if (m_thread.joinable()) m_thread.join();
  if (m_fd >= 0) ::close(m_fd);
}

QByteArray FifoReader::bytes() {
  if (m_thread.joinable()) m_thread.join();
  return m_bytes;
}
