#include "Platform/UiScreen/NameOnlyIconProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace Ui {

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(Drive);
  return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  // The base class names folders, links and the rest without reading them; only a file's type needs its content
  // there.
  if (!info.isFile()) return QFileIconProvider::type(info);
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

}  // namespace Ui
