#include "Platform/Controls/Screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace Screenshot {

QImage grab(QWidget* widget) {
  if (!widget->isVisible()) {
    // Show it off screen once so that layouts and header sizes are computed as on a display.
    const bool wasHidden = widget->testAttribute(Qt::WA_DontShowOnScreen);
    widget->setAttribute(Qt::WA_DontShowOnScreen, true);
    widget->show();
    QApplication::processEvents();
    QImage image = widget->grab().toImage();
    widget->hide();
    widget->setAttribute(Qt::WA_DontShowOnScreen, wasHidden);
    return image;
  }
  QApplication::processEvents();
  return widget->grab().toImage();
}

bool save(QWidget* widget, const QString& path) { return grab(widget).save(path, "PNG"); }

}  // namespace Screenshot
