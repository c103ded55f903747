#include "Platform/Os/SharedFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace Os {

bool shareWithFolderGroup(int fd, const QString& path) {
  struct stat folder {};
  const QByteArray folderPath = QFile::encodeName(QFileInfo(path).absolutePath());
  if (::stat(folderPath.constData(), &folder) != 0 || (folder.st_mode & S_IWGRP) == 0) return true;
  struct stat file {};
  if (::fstat(fd, &file) != 0) return false;
  // One who is no member of the folder's group writes there as one of the others: the file is given to no group.
  if (file.st_gid != folder.st_gid && ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) != 0) return errno == EPERM;
  // A change of group drops the set-group-ID bit; the mode is set after it.
  return ::fchmod(fd, (file.st_mode & 07777) | S_IRGRP | S_IWGRP) == 0;
}

}  // namespace Os
