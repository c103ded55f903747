#include "Carryall/ModCarryall.h"

#include <QDir>

namespace ModCarryall {

QString FncGetDir(const QString& path) {
  QString unified = path;
  unified.replace(u'\\', u'/');
  const qsizetype last = unified.lastIndexOf(u'/');
  QString folder = last < 0 ? QDir::currentPath() : unified.left(last);
  while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  return folder.isEmpty() ? QStringLiteral("/") : folder;
}

}  // namespace ModCarryall
