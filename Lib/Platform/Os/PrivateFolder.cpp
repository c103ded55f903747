#include "Platform/Os/PrivateFolder.h"

#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Os {

namespace {

// Makes the folder private to this user; refuses one that someone else could have prepared.
QString ensurePrivate(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) throw Vb::VbError(Vb::ErrPathAccess);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    throw Vb::VbError(Vb::ErrPathAccess);
  if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) throw Vb::VbError(Vb::ErrPathAccess);
  return path;
}

}  // namespace

QString privateTempFolder() {
  return ensurePrivate(QDir(QDir::tempPath()).filePath(u"romo-"_s + QString::number(::geteuid())));
}

QString runtimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return ensurePrivate(QDir(runtime).filePath(u"romo"_s));
  return privateTempFolder();
}

}  // namespace Os
