#include "Platform/Os/UserName.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace Os {

QString userName() {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return QFile::decodeName(found->pw_name);
  const QString logName = qEnvironmentVariable("LOGNAME");
  return logName.isEmpty() ? qEnvironmentVariable("USER") : logName;
}

}  // namespace Os
