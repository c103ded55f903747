/*
 * Builds four environments, each a copy of base changed only in XDG_RUNTIME_DIR and TMPDIR. The
 * desktop has its own runtime folder and no TMPDIR. The other session has both of its own. Under
 * su, the runtime folder is one the user does not own. Cron has no runtime folder but its own
 * TMPDIR. Each folder is made under folder with owner-only permissions.
 */
#include "TestSupport/Sessions.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

std::vector<Session> sessionsOf(const QProcessEnvironment& base, const QString& folder) {
  const auto made = [&folder](const QString& name) {
    const QString path = QDir(folder).filePath(name);
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  };
  std::vector<Session> sessions;
  QProcessEnvironment desktop = base;
  desktop.insert(QStringLiteral("XDG_RUNTIME_DIR"), made(QStringLiteral("desktop-run")));
  desktop.remove(QStringLiteral("TMPDIR"));
  sessions.push_back({QStringLiteral("desktop"), desktop});

  QProcessEnvironment other = base;
  other.insert(QStringLiteral("XDG_RUNTIME_DIR"), made(QStringLiteral("other-run")));
  other.insert(QStringLiteral("TMPDIR"), made(QStringLiteral("other-tmp")));
  sessions.push_back({QStringLiteral("other session"), other});

  // su keeps the runtime folder of the user it was called from; an ordinary user owns no folder of another
  // user's, and the root folder is one.
  QProcessEnvironment su = base;
  const QString foreign = made(QStringLiteral("su-run"));
  // Only root can hand the folder to uid and gid 65534. For anyone else the runtime folder is the
  // root folder, which an ordinary user does not own either.
  const bool given = ::geteuid() == 0 && ::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0;
  su.insert(QStringLiteral("XDG_RUNTIME_DIR"), given ? foreign : QDir::rootPath());
  sessions.push_back({QStringLiteral("su"), su});

  QProcessEnvironment cron = base;
  cron.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  cron.insert(QStringLiteral("TMPDIR"), made(QStringLiteral("cron-tmp")));
  sessions.push_back({QStringLiteral("cron"), cron});
  return sessions;
}
