#include "TestSupport/ScreenPicture.h"

#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Screenshot.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString describe(const QWidget* widget) {
  const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                      : widget->objectName();
  const QRect place = widget->geometry();
  return QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
      .arg(name)
      .arg(place.x())
      .arg(place.y())
      .arg(place.width())
      .arg(place.height())
      .arg(widget->parentWidget()->width())
      .arg(widget->parentWidget()->height());
}

void collectCutOff(const QWidget* parent, const QWidget* screen, QStringList& found) {
  if (qobject_cast<const QAbstractScrollArea*>(parent)) return;
  for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || !child->isVisibleTo(screen)) continue;
    // A child never moved or resized keeps the default place of a new widget; its owner draws over it.
    const bool placed = child->testAttribute(Qt::WA_Resized) || child->testAttribute(Qt::WA_Moved);
    if (placed && !parent->rect().contains(child->geometry())) found << describe(child);
    collectCutOff(child, screen, found);
  }
}

}  // namespace

void keepPicture(QWidget* screen, const QString& name) {
  const QString folder = qEnvironmentVariable("ROMO_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  Fonts::installSubstitutions();
  ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
  EXPECT_TRUE(Screenshot::save(screen, QDir(folder).filePath(name))) << name.toStdString();
}

QStringList cutOffWidgets(const QWidget* screen) {
  QStringList found;
  collectCutOff(screen, screen, found);
  return found;
}

void expectNothingCutOff(const QWidget* screen) {
  const QStringList found = cutOffWidgets(screen);
  EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("; ")).toStdString();
}
