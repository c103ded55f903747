/*
 * Makes group-writable folders under a group other than the user's effective one, and later checks
 * a file against that group. groupOtherThanOwn picks the group. makeSharedFolder creates the
 * folder, sets its group and then its mode, and returns the path with the group. isTheGroups
 * passes a file only if its group can read and write it and its gid is the expected one.
 */
#include "TestSupport/SharedFolder.h"

#include <QDir>
#include <QFile>

#include <stdexcept>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

gid_t groupOtherThanOwn() {
  // Root may give any group, so the fixed gid 65534 is used.
  if (::geteuid() == 0) return 65534;
  const int count = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(count > 0 ? count : 0);
  // The first call asks for the count, the second fills the list; a count that changed between
  // them skips the search.
  if (count > 0 && ::getgroups(count, groups.data()) == count) {
    for (const gid_t group : groups) {
      if (group != ::getegid()) return group;
    }
  }
  // With no supplementary group besides the effective one, the folder keeps the user's own group.
  return ::getegid();
}

}  // namespace

SharedFolder makeSharedFolder(const QString& path, mode_t mode) {
  const QByteArray native = QFile::encodeName(path);
  const gid_t group = groupOtherThanOwn();
  if (!QDir().mkpath(path) || ::chown(native.constData(), static_cast<uid_t>(-1), group) != 0 ||
      ::chmod(native.constData(), mode) != 0) {
    throw std::runtime_error("cannot make the shared folder " + path.toStdString());
  }
  return {path, group};
}

::testing::AssertionResult isTheGroups(const QString& path, gid_t group) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
    return ::testing::AssertionFailure() << path.toStdString() << " is missing";
  }
  if ((status.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP) && status.st_gid == group) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << path.toStdString() << " has mode " << std::oct << (status.st_mode & 07777)
                                       << std::dec << " and group " << status.st_gid << ", not " << group;
}
