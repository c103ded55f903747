#include <gtest/gtest.h>

#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>

#include "Platform/Controls/WindowPlace.h"

namespace WindowPlaceTest {

// A window sized by its layout alone, owned by another window or by none, stands in the middle of its screen.
TEST(WindowPlace, WindowSizedByItsLayoutIsCentredOnTheScreen) {
  // Within a few pixels: the frame of the window counts on one side of the move and not on the other.
  QWidget owner;
  for (QWidget* parent : {static_cast<QWidget*>(nullptr), &owner}) {
    SCOPED_TRACE(parent ? "owned" : "without owner");
    QDialog window(parent);
    auto* content = new QWidget(&window);
    content->setMinimumSize(500, 300);
    (new QVBoxLayout(&window))->addWidget(content);
    Controls::centreOnScreen(window);
    window.show();
    const QPoint screenCentre = window.screen()->availableGeometry().center();
    EXPECT_LE((window.frameGeometry().center() - screenCentre).manhattanLength(), 10)
        << window.geometry().x() << "," << window.geometry().y() << " " << window.width() << "x" << window.height();
  }
}

}  // namespace WindowPlaceTest
