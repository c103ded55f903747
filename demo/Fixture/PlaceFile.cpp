#include "demo/Fixture/PlaceFile.h"

#include "Platform/Os/SystemError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace DemoDb {

bool present(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

QString partialName(const QString& target) {
  return target + QStringLiteral(".partial-%1").arg(QCoreApplication::applicationPid());
}

bool placeFile(const QString& partial, const QString& target, Existing existing) {
  const QByteArray from = QFile::encodeName(partial);
  const QByteArray to = QFile::encodeName(target);
  // A link is made only where the name is free, so a file that the user or another run put there stays as it is.
  const bool placed = existing == Existing::Replace ? std::rename(from.constData(), to.constData()) == 0
                                                    : ::link(from.constData(), to.constData()) == 0;
  const int error = placed ? 0 : errno;
  QFile::remove(partial);
  if (placed) return true;
  if (existing == Existing::Keep && error == EEXIST) return false;
  throw DemoDbError(QStringLiteral("cannot make %1: %2").arg(target, SystemError::reason(error)).toStdString());
}

}  // namespace DemoDb
