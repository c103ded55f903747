/*
 * Wraps a QTemporaryDir, whose folder and contents go when the object does. write truncates an
 * existing file and throws if it cannot open it. read returns empty bytes for a missing or
 * unreadable file.
 */
#include "TestSupport/TempDir.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

TempDir::TempDir() {
  if (!m_dir.isValid()) throw std::runtime_error("cannot make a temporary folder");
}

QString TempDir::file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

QString TempDir::write(const QString& name, const QByteArray& bytes) const {
  const QString p = file(name);
  QFile f(p);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write test file");
  f.write(bytes);
  return p;
}

QByteArray TempDir::read(const QString& name) const {
  QFile f(file(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}
