#include "TestSupport/LinkedWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes, mode_t mode) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
         ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

mode_t modeOf(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }

::testing::AssertionResult throughAChain(const QString& base, const QString& name, const QByteArray& earlier,
                                         const std::function<void(const QString& path)>& write,
                                         const QString& lockFileEnding) {
  const QString folder = QDir(base).filePath(QStringLiteral("chain"));
  if (!QDir().mkpath(folder)) return ::testing::AssertionFailure() << "cannot make " << native(folder);
  const QDir dir(folder);
  const QString target = dir.filePath(QStringLiteral("target"));
  const QString middle = dir.filePath(QStringLiteral("middle"));
  const QString path = dir.filePath(name);
  // One link by a relative name, one by an absolute one.
  if (!writeFile(target, earlier, 0600) || !QFile::link(target, middle) ||
      ::symlink("middle", QFile::encodeName(path).constData()) != 0) {
    return ::testing::AssertionFailure() << "cannot set up the chain in " << native(folder);
  }
  try {
    write(path);
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "through a chain of links: the write failed: " << e.what();
  }
  const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  QStringList expected{QStringLiteral("middle"), QStringLiteral("target"), name};
  if (!lockFileEnding.isEmpty()) expected.append(QStringLiteral("target") + lockFileEnding);
  expected.sort();
  if (!QFileInfo(path).isSymLink() || !QFileInfo(middle).isSymLink() || readFile(target) == earlier ||
      modeOf(target) != 0600 || entries != expected) {
    return ::testing::AssertionFailure()
           << "through a chain of links: each link must stand and the file at the end take the write with its mode "
              "0600; the folder holds "
           << entries.join(u' ').toStdString() << (QFileInfo(middle).isSymLink() ? "" : ", the middle link replaced")
           << (readFile(target) == earlier ? ", the file at the end unchanged" : "") << ", its mode 0"
           << QString::number(modeOf(target), 8).toStdString();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult throughAnotherUsersLink(const QString& base, const QString& name,
                                                   const QByteArray& earlier,
                                                   const std::function<void(const QString& path)>& write) {
  const QString own = QDir(base).filePath(QStringLiteral("own"));
  const QString open = QDir(base).filePath(QStringLiteral("open"));
  const QString target = QDir(own).filePath(QStringLiteral("important.txt"));
  const QString path = QDir(open).filePath(name);
  if (!QDir().mkpath(own) || !QDir().mkpath(open) || ::chmod(QFile::encodeName(open).constData(), 01777) != 0 ||
      !writeFile(target, earlier, 0600)) {
    return ::testing::AssertionFailure() << "cannot set up " << native(open);
  }
  if (!plantLinkAsOtherUser(target, path)) return ::testing::AssertionSuccess();
  bool written = true;
  try {
    write(path);
  } catch (const std::exception&) {
    written = false;
  }
  if (written || readFile(target) != earlier || !QFileInfo(path).isSymLink()) {
    return ::testing::AssertionFailure() << "through another user's link in a folder everyone may write: "
                                         << (written ? "the write was done" : "the write failed")
                                         << (readFile(target) == earlier ? "" : ", the user's file was changed")
                                         << (QFileInfo(path).isSymLink() ? "" : ", the link was replaced");
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

bool plantLinkAsOtherUser(const QString& target, const QString& link) {
  if (::geteuid() != 0) return false;
  const QByteArray to = QFile::encodeName(target);
  const QFileInfo at(link);
  const QByteArray folder = QFile::encodeName(at.absolutePath());
  const QByteArray name = QFile::encodeName(at.fileName());
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // The folder is entered first: the other user need not reach it by its path.
    const bool planted = ::chdir(folder.constData()) == 0 && ::setgroups(0, nullptr) == 0 &&
                         ::setgid(OtherUser) == 0 && ::setuid(OtherUser) == 0 &&
                         ::symlink(to.constData(), name.constData()) == 0;
    ::_exit(planted ? 0 : 1);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

::testing::AssertionResult writesThroughLinksAsAnOpenWould(const QString& base, const QString& name,
                                                           const QByteArray& earlier,
                                                           const std::function<void(const QString& path)>& write,
                                                           const QString& lockFileEnding) {
  if (::testing::AssertionResult chain = throughAChain(base, name, earlier, write, lockFileEnding); !chain)
    return chain;
  return throughAnotherUsersLink(base, name, earlier, write);
}
