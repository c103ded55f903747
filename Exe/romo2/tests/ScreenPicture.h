#pragma once
// Pictures of the main program's screens, for looking at them: saved into ROMO_SCREENSHOT_DIR when it is set.
#include <QString>

class QWidget;

void keepPicture(QWidget* screen, const QString& name);
