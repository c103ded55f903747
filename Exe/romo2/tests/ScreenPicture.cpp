/*
 * Saves a picture of a screen under the given name into ROMO_SCREENSHOT_DIR, and saves nothing
 * while that variable is unset or empty.
 */
#include "romo2/tests/ScreenPicture.h"

#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Screenshot.h"

#include <QDir>

#include <gtest/gtest.h>

void keepPicture(QWidget* screen, const QString& name) {
  const QString folder = qEnvironmentVariable("ROMO_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  Fonts::installSubstitutions();
  EXPECT_TRUE(Screenshot::save(screen, QDir(folder).filePath(name)));
}
