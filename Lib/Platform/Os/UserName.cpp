#include "Platform/Os/UserName.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace Os {

namespace {

// The field that take reads from the password database's entry of the process's user; empty when there is none.
QString fromPasswordEntry(const std::function<const char*(const passwd&)>& take) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  return QFile::decodeName(take(entry));
}

}  // namespace

QString userName() {
  const QString name = fromPasswordEntry([](const passwd& entry) { return entry.pw_name; });
  if (!name.isEmpty()) return name;
  const QString logName = qEnvironmentVariable("LOGNAME");
  return logName.isEmpty() ? qEnvironmentVariable("USER") : logName;
}

QString homeFolder() {
  return fromPasswordEntry([](const passwd& entry) { return entry.pw_dir; });
}

}  // namespace Os
