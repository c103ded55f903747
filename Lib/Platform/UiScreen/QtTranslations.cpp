#include "Platform/UiScreen/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace Ui {

void installQtTranslations() {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
    qWarning("Qt の日本語の翻訳（qtbase_ja.qm）が %s にありません。", qUtf8Printable(folder));
    return;
  }
  QCoreApplication::installTranslator(translator.get());
  // The application owns it from now on: it must live as long as any text is translated.
  translator.release()->setParent(QCoreApplication::instance());
}

}  // namespace Ui
