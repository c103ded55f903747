#include "Platform/Os/OwnOpenFile.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>

namespace Os {

bool isOpenHere(const QString& path) {
  struct stat target {};
  if (::stat(QFile::encodeName(path).constData(), &target) != 0) return false;
  // The descriptors are looked at with fstat only: opening the file once more and closing it would drop the
  // process's locks on it.
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(folder)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0') continue;
    struct stat held {};
    if (::fstat(static_cast<int>(fd), &held) == 0 && held.st_dev == target.st_dev && held.st_ino == target.st_ino) {
      found = true;
      break;
    }
  }
  ::closedir(folder);
  return found;
}

}  // namespace Os
