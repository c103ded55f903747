#include "Platform/Os/TempName.h"

#include "Platform/Os/PrivateFolder.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Os {

QString createTempFile(const QString& prefix) {
  const QString pattern = QDir(privateTempFolder()).filePath(prefix.left(3) + u"XXXXXX.TMP"_s);
  QByteArray name = QFile::encodeName(pattern);
  const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
  if (fd < 0) throw Vb::VbError(Vb::ErrPathAccess);
  ::close(fd);
  return QFile::decodeName(name);
}

bool copyFileExclusive(const QString& source, const QString& dest) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QFile out(dest);
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return false;
  char buffer[64 * 1024];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 || out.write(buffer, n) != n) {
      out.remove();
      return false;
    }
  }
  if (!out.flush()) {
    out.remove();
    return false;
  }
  return true;
}

}  // namespace Os
