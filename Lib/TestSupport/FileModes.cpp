#include "TestSupport/FileModes.h"

#include "TestSupport/SharedFolder.h"
#include "TestSupport/UmaskGuard.h"

#include <QDir>
#include <QFile>

#include <exception>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Scene { NewInPlainFolder, NewInSharedFolder, ReplacingPrivate, ReplacingGroups };

const char* nameOf(Scene scene) {
  switch (scene) {
    case Scene::NewInPlainFolder:
      return "new file in a plain folder";
    case Scene::NewInSharedFolder:
      return "new file in a group-shared folder";
    case Scene::ReplacingPrivate:
      return "replacing a 0600 file";
    case Scene::ReplacingGroups:
      return "replacing a 0644 file of another group";
  }
  return "";
}

std::string octal(mode_t mode) { return (u'0' + QString::number(mode, 8)).toStdString(); }

mode_t newFileMode(Os::NewFileMode newMode, mode_t mask) {
  switch (newMode) {
    case Os::NewFileMode::Ordinary:
      return 0666 & ~mask;
    case Os::NewFileMode::GroupReadable:
      return 0640;
    case Os::NewFileMode::Private:
      return 0600;
  }
  return 0;
}

}  // namespace

::testing::AssertionResult writesTheRightModes(const QString& base, const QString& name, Os::NewFileMode newMode,
                                               const QByteArray& earlier,
                                               const std::function<void(const QString& path)>& write) {
  int number = 0;
  for (const Scene scene :
       {Scene::NewInPlainFolder, Scene::NewInSharedFolder, Scene::ReplacingPrivate, Scene::ReplacingGroups}) {
    for (const mode_t mask : {mode_t(077), mode_t(022)}) {
      const QString folder = QDir(base).filePath(QStringLiteral("modes%1").arg(++number));
      const SharedFolder shared = makeSharedFolder(folder, scene == Scene::NewInSharedFolder ? 02770 : 0700);
      const QString path = QDir(folder).filePath(name);
      const QByteArray native = QFile::encodeName(path);
      mode_t mode = newFileMode(newMode, mask);
      gid_t group = ::getegid();
      if (scene == Scene::NewInSharedFolder) {
        group = shared.group;
        if (newMode != Os::NewFileMode::Private) mode |= 0660;
      }
      if (scene == Scene::ReplacingPrivate || scene == Scene::ReplacingGroups) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(earlier) != earlier.size()) {
          return ::testing::AssertionFailure() << "cannot make " << native.constData();
        }
        file.close();
        mode = scene == Scene::ReplacingPrivate ? 0600 : 0644;
        if (scene == Scene::ReplacingGroups) group = shared.group;
        if (::chown(native.constData(), static_cast<uid_t>(-1), group) != 0 || ::chmod(native.constData(), mode) != 0) {
          return ::testing::AssertionFailure() << "cannot set up " << native.constData();
        }
        if (newMode == Os::NewFileMode::Private) mode &= 0600;
      }
      const std::string context = std::string(nameOf(scene)) + " under umask " + octal(mask) + ": ";
      try {
        const UmaskGuard umask(mask);
        write(path);
      } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << context << "the write failed: " << e.what();
      }
      struct stat status {};
      if (::stat(native.constData(), &status) != 0) {
        return ::testing::AssertionFailure() << context << native.constData() << " is missing";
      }
      if ((status.st_mode & 07777) != mode || status.st_gid != group) {
        return ::testing::AssertionFailure() << context << native.constData() << " has mode "
                                             << octal(status.st_mode & 07777) << " and group " << status.st_gid
                                             << ", not " << octal(mode) << " and " << group;
      }
    }
  }
  return ::testing::AssertionSuccess();
}
