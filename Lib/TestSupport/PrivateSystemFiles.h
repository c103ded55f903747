#pragma once
// The system's settings folder (/etc/xdg) and the user's home folder as a program run by a test sees them: folders
// of the test's own, put in their place in a mount namespace of the child alone, so that a test can give the
// programs a system settings file without touching the host's. Where the host allows no such namespace (no
// unshare, no right to mount), available() says so and the test skips.
#include "TestSupport/TempDir.h"

#include <QString>
#include <QStringList>

class PrivateSystemFiles {
 public:
  PrivateSystemFiles();

  bool available() const { return m_available; }
  // A file of the folder the child sees as /etc/xdg, and of the one it sees as the home folder that the password
  // database gives its user (as root, or as the root of a user namespace: root's).
  QString systemFile(const QString& name) const { return m_dir.file(QStringLiteral("xdg/") + name); }
  QString homeFile(const QString& name) const { return m_dir.file(QStringLiteral("home/") + name); }
  // The path under which the child sees the home folder's file.
  QString homeFileAsSeen(const QString& name) const;

  // The program and arguments that run program with arguments under these folders.
  QString program() const;
  QStringList arguments(const QString& program, const QStringList& arguments) const;

 private:
  TempDir m_dir;
  bool m_available = false;
};
