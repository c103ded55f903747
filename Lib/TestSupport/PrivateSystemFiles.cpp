#include "TestSupport/PrivateSystemFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace {

// The home folder of root, whom the child is in its namespace.
QString rootHome() {
  const passwd* entry = ::getpwuid(0);
  return entry ? QFile::decodeName(entry->pw_dir) : QString();
}

}  // namespace

PrivateSystemFiles::PrivateSystemFiles() {
  QDir(m_dir.path()).mkpath(QStringLiteral("xdg"));
  QDir(m_dir.path()).mkpath(QStringLiteral("home"));
  // The child sees both as root's; others must be able to pass, as through the host's.
  QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  if (rootHome().isEmpty() || !QFileInfo(QStringLiteral("/etc/xdg")).isDir() || !QFileInfo(rootHome()).isDir()) return;
  QProcess probe;
  probe.start(program(), arguments(QStringLiteral("true"), {}));
  m_available = probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

QString PrivateSystemFiles::homeFileAsSeen(const QString& name) const { return QDir(rootHome()).filePath(name); }

QString PrivateSystemFiles::program() const { return QStringLiteral("unshare"); }

QStringList PrivateSystemFiles::arguments(const QString& program, const QStringList& arguments) const {
  QStringList all;
  // Root may make a mount namespace of its own; another user makes a user namespace with it, as its root.
  all << (::geteuid() == 0 ? QStringList{QStringLiteral("--mount")}
                           : QStringList{QStringLiteral("--map-root-user"), QStringLiteral("--mount")});
  all << QStringLiteral("--") << QStringLiteral("sh") << QStringLiteral("-c")
      << QStringLiteral("mount --bind \"$1\" /etc/xdg && mount --bind \"$2\" \"$3\" && shift 3 && exec \"$@\"")
      << QStringLiteral("sh") << m_dir.file(QStringLiteral("xdg")) << m_dir.file(QStringLiteral("home")) << rootHome()
      << program << arguments;
  return all;
}
