/*
 * Checks two drawing helpers. With substitutions installed, the Japanese Windows font names map to
 * the IPA families both through Fonts::familyFor and through Qt's own font matching.
 * Screenshot::save writes a grid that was never shown to an image of the widget's size, leaves the
 * grid hidden, and paints a body cell in the colour given to setCellBackColor.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QTableWidget>

#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Screenshot.h"
#include "Platform/Controls/SpreadGrid.h"
#include "TestSupport/TempDir.h"

namespace ScreenshotTest {

using namespace Controls;

TEST(Fonts, WindowsJapaneseFontNamesResolveToTheIpaFonts) {
  // Installed first, because the QFontInfo checks below go through Qt's font matching rather than
  // through familyFor.
  Fonts::installSubstitutions();
  EXPECT_EQ(Fonts::familyFor(QStringLiteral("ＭＳ ゴシック")), QStringLiteral("IPAGothic"));
  EXPECT_EQ(Fonts::familyFor(QStringLiteral("ＭＳ 明朝")), QStringLiteral("IPAMincho"));
  EXPECT_EQ(Fonts::familyFor(QStringLiteral("Arial")), QStringLiteral("Arial"));
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ＭＳ 明朝"))).family(), QStringLiteral("IPAMincho"));
}

TEST(Screenshot, SavesAGridThatWasNeverShownAsAPicture) {
  SpreadGrid grid;
  grid.resize(300, 120);
  grid.setMaxCols(2);
  grid.setMaxRows(3);
  grid.setCellBackColor(QColor(176, 211, 251));
  TempDir dir;
  const QString path = dir.file(QStringLiteral("grid.png"));
  ASSERT_TRUE(Screenshot::save(&grid, path));
  const QImage image(path);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(300, 120));
  EXPECT_FALSE(grid.isVisible());
  // visualRect is in the table viewport's coordinates. mapTo turns the centre of model index
  // (1,1), which is grid column 2, row 2, into grid coordinates, and these match the image because
  // it covers the whole 300x120 grid.
  const QPoint cell = grid.table()->viewport()->mapTo(&grid, grid.table()->visualRect(grid.table()->model()->index(1, 1)).center());
  EXPECT_EQ(image.pixelColor(cell), QColor(176, 211, 251));
}

}  // namespace ScreenshotTest
