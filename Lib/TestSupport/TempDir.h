#pragma once
// A private folder that lives as long as the test, with helpers to read and write raw files in it.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempDir {
 public:
  TempDir();
  QString path() const { return m_dir.path(); }
  // Absolute path of a name inside the folder.
  QString file(const QString& name) const;
  // Writes raw bytes; returns the absolute path.
  QString write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;

 private:
  QTemporaryDir m_dir;
};
