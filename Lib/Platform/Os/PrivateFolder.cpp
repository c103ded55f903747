#include "Platform/Os/PrivateFolder.h"

#include "Platform/Os/SystemError.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Os {

namespace {

// Makes the folder private to this user; refuses one that someone else could have prepared. Nothing when the
// folder can be used, else the folder and why not.
std::optional<QString> refusalOfPrivate(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const auto failed = [&path](int error) { return path + u": "_s + SystemError::reason(error); };
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return failed(errno);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) return failed(errno);
  if (!S_ISDIR(st.st_mode)) return failed(ENOTDIR);
  if (st.st_uid != ::geteuid()) return path + u": "_s + u"another user's folder"_s;
  if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return failed(errno);
  return std::nullopt;
}

// The folder XDG_RUNTIME_DIR names serves only when it is this user's own and no one else may write to it:
// another user's (as su leaves it) lets its owner swap what stands in it. Nothing when it serves, else why not.
std::optional<QString> refusalOfRuntime(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return path + u": "_s + SystemError::reason(errno);
  if (!S_ISDIR(st.st_mode)) return path + u": "_s + SystemError::reason(ENOTDIR);
  if (st.st_uid != ::geteuid()) return path + u": "_s + u"another user's folder"_s;
  if ((st.st_mode & 022) != 0) return path + u": "_s + u"others may write to it"_s;
  return std::nullopt;
}

[[noreturn]] void refuse(const QString& why) {
  throw Vb::VbError(Vb::ErrPathAccess, Vb::errorText(Vb::ErrPathAccess) + u" ("_s + why + u')');
}

QString tempFolderPath() { return QDir(QDir::tempPath()).filePath(u"romo-"_s + QString::number(::geteuid())); }

}  // namespace

QString privateTempFolder() {
  const QString path = tempFolderPath();
  if (const std::optional<QString> why = refusalOfPrivate(path)) refuse(*why);
  return path;
}

QString runtimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) return privateTempFolder();
  const QString path = QDir(runtime).filePath(u"romo"_s);
  std::optional<QString> runtimeRefusal = refusalOfRuntime(runtime);
  if (!runtimeRefusal) runtimeRefusal = refusalOfPrivate(path);
  if (!runtimeRefusal) return path;
  const QString temp = tempFolderPath();
  if (const std::optional<QString> why = refusalOfPrivate(temp)) refuse(*runtimeRefusal + u"; "_s + *why);
  return temp;
}

}  // namespace Os
