#include "fuzz/FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

QString folder() {
  static const QTemporaryDir dir;
  if (!dir.isValid()) fail(QStringLiteral("no temporary folder: ") + dir.errorString());
  return dir.path();
}

QString writeFile(const QString& name, const QByteArray& bytes) {
  const QString path = folder() + u'/' + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    fail(QStringLiteral("cannot write ") + path);
  return path;
}

void fail(const QString& message) {
  std::fprintf(stderr, "fuzz: %s\n", message.toLocal8Bit().constData());
  std::abort();
}

}  // namespace Fuzz
