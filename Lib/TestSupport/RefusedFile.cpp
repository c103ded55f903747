#include "TestSupport/RefusedFile.h"

#include "Platform/Ini/IniFile.h"

#include <QFile>

#include <sys/stat.h>

const char* nameOf(RefusedFile kind) { return kind == RefusedFile::TooLarge ? "too large" : "FIFO"; }

bool makeRefusedFile(RefusedFile kind, const QString& path, const QByteArray& good) {
  if (QFile::exists(path)) return false;
  if (kind == RefusedFile::Fifo) return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(good) == good.size() && file.resize(Ini::MaxFileBytes + 1);
}
