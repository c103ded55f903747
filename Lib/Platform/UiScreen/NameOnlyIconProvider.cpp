/*
 * Picks each entry's icon and type name from its kind and suffix alone.
 */
#include "Platform/UiScreen/NameOnlyIconProvider.h"

#include <QFileInfo>

namespace Ui {

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(Drive);
  return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  if (info.isRoot()) return QStringLiteral("ローカル ディスク");
  if (info.isDir()) return QStringLiteral("ファイル フォルダー");
  const QString suffix = info.suffix();
  // The suffix is upper-cased, so "data.csv" gives "CSV ファイル"; a name with no suffix gives "ファイル".
  return suffix.isEmpty() ? QStringLiteral("ファイル") : suffix.toUpper() + QStringLiteral(" ファイル");
}

}  // namespace Ui
