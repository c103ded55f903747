#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace Fuzz {

namespace {

QString temporaryRoot() {
  const QString memory = QStringLiteral("/dev/shm");
  return QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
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
  if (fd >= 0) ::close(fd);
  if (!written) fail(QStringLiteral("cannot write ") + path);
  return path;
}

void fail(const QString& message) {
  std::fprintf(stderr, "fuzz: %s\n", message.toLocal8Bit().constData());
  std::abort();
}

}  // namespace Fuzz
