#pragma once
// The icons and type names of a file dialog's list, taken from each entry's name and kind alone. A type is named
// in Japanese whatever the locale, as Windows names a type of file it has no program for: "CSV ファイル".
//
// Qt's own provider reads the first bytes of a file to tell its type. Reading a database file, its journals or
// its row-lock store outside SQLite drops every lock the program holds on it, so that another program takes
// itself for the last user and deletes the journals this one still writes into. A dialog opened on a folder
// that holds a database must therefore never open a file it lists.
#include <QFileIconProvider>

namespace Ui {

class NameOnlyIconProvider final : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};

}  // namespace Ui
