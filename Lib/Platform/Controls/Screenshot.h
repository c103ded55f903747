#pragma once
// Pictures of screens for tests and for looking at a screen without a display.
#include <QImage>
#include <QString>

class QWidget;

namespace Screenshot {

// Renders the widget as it would show (laying it out first when it was never shown).
QImage grab(QWidget* widget);
// Renders the widget into a PNG file; false when the file cannot be written.
bool save(QWidget* widget, const QString& path);

}  // namespace Screenshot
