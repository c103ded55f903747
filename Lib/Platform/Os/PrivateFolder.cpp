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

// Why a folder cannot be used, as it follows the folder's name.
const QString NoFolder = u" は、フォルダではありません。"_s;
const QString AnotherUsers = u" は、他のユーザーのフォルダです。"_s;
const QString OthersMayWrite = u" は、他のユーザーも書き込めるフォルダです。"_s;

// Makes the folder private to this user; refuses one that someone else could have prepared. Nothing when the
// folder can be used, else the folder and why not.
std::optional<QString> refusalOfPrivate(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const auto failed = [&path](int error) { return path + SystemError::fileReason(error); };
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return failed(errno);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) return failed(errno);
  if (!S_ISDIR(st.st_mode)) return path + NoFolder;
  if (st.st_uid != ::geteuid()) return path + AnotherUsers;
  if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return failed(errno);
  return std::nullopt;
}

// The folder XDG_RUNTIME_DIR names serves only when it is this user's own and no one else may write to it:
// another user's (as su leaves it) lets its owner swap what stands in it. Nothing when it serves, else why not.
std::optional<QString> refusalOfRuntime(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return path + SystemError::fileReason(errno);
  if (!S_ISDIR(st.st_mode)) return path + NoFolder;
  if (st.st_uid != ::geteuid()) return path + AnotherUsers;
  if ((st.st_mode & 022) != 0) return path + OthersMayWrite;
  return std::nullopt;
}

[[noreturn]] void refuse(const QString& why) {
  throw Vb::VbError(Vb::ErrPathAccess, Vb::errorText(Vb::ErrPathAccess) + u" ("_s + why + u')');
}

QString userFolderName() { return u"romo-"_s + QString::number(::geteuid()); }

QString tempFolderPath() { return QDir(QDir::tempPath()).filePath(userFolderName()); }

// A private folder at path, or the error naming it and why not.
QString privateFolder(const QString& path) {
  if (const std::optional<QString> why = refusalOfPrivate(path)) refuse(*why);
  return path;
}

}  // namespace

QString privateTempFolder() { return privateFolder(tempFolderPath()); }

QString markFolder() {
  const QString forTests = qEnvironmentVariable("ROMO_MARK_FOLDER");
  return privateFolder(forTests.isEmpty() ? u"/tmp/"_s + userFolderName() : forTests);
}

QString runtimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) return privateTempFolder();
  const QString path = QDir(runtime).filePath(u"romo"_s);
  std::optional<QString> runtimeRefusal = refusalOfRuntime(runtime);
  if (!runtimeRefusal) runtimeRefusal = refusalOfPrivate(path);
  if (!runtimeRefusal) return path;
  const QString temp = tempFolderPath();
  if (const std::optional<QString> why = refusalOfPrivate(temp)) refuse(*runtimeRefusal + u' ' + *why);
  return temp;
}

}  // namespace Os
