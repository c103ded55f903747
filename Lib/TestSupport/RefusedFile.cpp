#include "TestSupport/RefusedFile.h"

#include "Platform/Ini/IniFile.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

const char* nameOf(RefusedFile kind) {
  switch (kind) {
    case RefusedFile::TooLarge:
      return "too large";
    case RefusedFile::Fifo:
      return "FIFO";
    case RefusedFile::Folder:
      return "folder";
  }
  return "";
}

bool makeRefusedFile(RefusedFile kind, const QString& path, const QByteArray& good) {
  if (QFile::exists(path)) return false;
  if (kind == RefusedFile::Fifo) return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
  if (kind == RefusedFile::Folder) return QDir().mkdir(path);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(good) == good.size() && file.resize(Ini::MaxFileBytes + 1);
}
