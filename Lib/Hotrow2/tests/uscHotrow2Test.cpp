/*
 * Checks uscHotrow2: its buttons sit on a child frame at their own geometry, and it still takes
 * the focus as one control. It also checks that font-size text round-trips and refuses
 * non-numbers, that font writes reach all twelve buttons, and that the back colour changes only
 * the frame.
 */
#include "Hotrow2/uscHotrow2.h"

#include "Platform/Vb/VbError.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(uscHotrow2, ButtonsSitOnTheFrameAndClick) {
  uscHotrow2 bar;
  bar.show();
  EXPECT_EQ(bar.cmdBtn(1)->parentWidget(), bar.frame());
  EXPECT_EQ(bar.cmdBtn(5)->geometry(), QRect(342, 3, 81, 28));
  EXPECT_EQ(bar.frame()->geometry(), QRect(0, 0, 1024, 34));
  // The bar stands one pixel taller than its frame.
  EXPECT_EQ(bar.height(), 35);
  QSignalSpy spy(&bar, &FunctionKeyBar::KeyClick);
  QTest::mouseClick(bar.cmdBtn(12), Qt::LeftButton);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.first().at(0).toInt(), 12);
}

TEST(uscHotrow2, TakesTheFocusAsOneControlThroughItsFrame) {
  QWidget form;
  QLineEdit field(&form);
  uscHotrow2 bar(&form);
  bar.move(0, 40);
  form.show();
  QApplication::setActiveWindow(&form);
  QSignalSpy lost(&bar, &FunctionKeyBar::LostFocus);
  QSignalSpy clicks(&bar, &FunctionKeyBar::KeyClick);
  bar.setF1KeyEnabled(false);
  bar.setFocus();
  // The focus reaches F2 on the frame, past the disabled F1, showing the bar's handing-on works
  // after the buttons changed parent.
  ASSERT_EQ(QApplication::focusWidget(), bar.cmdBtn(2));
  QTest::keyClick(bar.cmdBtn(2), Qt::Key_Return);
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.first().at(0).toInt(), 2);
  field.setFocus();
  EXPECT_EQ(lost.count(), 1);
}

TEST(uscHotrow2, FontSizeTextRoundTripsAndRefusesNonNumbers) {
  uscHotrow2 bar;
  // A new bar reports its size as the text "9".
  EXPECT_EQ(bar.FKeyFontSize(), QStringLiteral("9"));
  bar.setFKeyFontSize(QStringLiteral("9.75"));
  EXPECT_EQ(bar.FKeyFontSize(), QStringLiteral("9.75"));
  EXPECT_THROW(bar.setFKeyFontSize(QStringLiteral("abc")), Vb::VbError);
  // The refused "abc" leaves every button at the 9.75 set before it.
  for (int n = 1; n <= 12; ++n) EXPECT_DOUBLE_EQ(bar.cmdBtn(n)->font().pointSizeF(), 9.75);
}

TEST(uscHotrow2, FontWritesReachEveryButton) {
  uscHotrow2 bar;
  EXPECT_FALSE(bar.FKeyFontBold());
  bar.setFKeyFontBold(true);
  bar.setFKeyFontItalic(true);
  for (int n = 1; n <= 12; ++n) {
    EXPECT_TRUE(bar.cmdBtn(n)->font().bold());
    EXPECT_TRUE(bar.cmdBtn(n)->font().italic());
  }
  EXPECT_TRUE(bar.FKeyFontBold());
  EXPECT_TRUE(bar.FKeyFontItalic());
}

TEST(uscHotrow2, BackColourRecoloursTheFrameAlone) {
  uscHotrow2 bar;
  EXPECT_EQ(bar.FormBackColor(), QColor(128, 128, 255));
  const QColor buttonBefore = bar.cmdBtn(1)->palette().color(QPalette::Button);
  bar.setFormBackColor(Qt::yellow);
  EXPECT_EQ(bar.FormBackColor(), QColor(Qt::yellow));
  EXPECT_EQ(bar.frame()->palette().color(QPalette::Window), QColor(Qt::yellow));
  EXPECT_EQ(bar.cmdBtn(1)->palette().color(QPalette::Button), buttonBefore);
  EXPECT_NE(bar.palette().color(QPalette::Window), QColor(Qt::yellow));
}

TEST(uscHotrow2, NewBarHasEmptyCaptions) {
  uscHotrow2 bar;
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(bar.keyCaption(n).isEmpty());
}
