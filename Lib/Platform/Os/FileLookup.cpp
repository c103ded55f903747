#include "Platform/Os/FileLookup.h"

#include <QDir>
#include <QFileInfo>

namespace Os {

QString findFileNoCase(const QString& path) {
  const QFileInfo info(path);
  if (info.exists()) return path;
  const QDir folder = info.dir();
  const QString wanted = info.fileName();
  const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
  for (const QString& entry : entries) {
    if (QString::compare(entry, wanted, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
  }
  return path;
}

}  // namespace Os
