/*
 * Checks that the caption page loads and applies only the first selected bar, keeps blanks and
 * empty text as typed, and clears its changed flag on apply. It also checks that Tab walks the
 * twelve boxes in key order.
 */
#include "Hotrow/PropertyPage1.h"
#include "Hotrow/uscHotrow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

TEST(PropertyPage1, ShowsAndAppliesTheFirstSelectedBarOnly) {
  uscHotrow first, second;
  first.setF1KeyCaption(QStringLiteral("実行"));
  second.setF1KeyCaption(QStringLiteral("別"));
  PropertyPage1 page;
  page.setSelectedControls({&first, &second});
  EXPECT_EQ(page.captionBox(1)->text(), QStringLiteral("実行"));
  EXPECT_TRUE(page.changed());  // loading the boxes counts as a change

  // An emptied box writes an empty caption, not the bar's default instance name.
  page.captionBox(1)->clear();
  page.captionBox(9)->setText(QStringLiteral(" 印刷 "));
  page.PropertyPage_ApplyChanges();
  EXPECT_EQ(first.F1KeyCaption(), QString());
  EXPECT_EQ(first.F9KeyCaption(), QStringLiteral(" 印刷 "));  // blanks kept
  EXPECT_EQ(second.F1KeyCaption(), QStringLiteral("別"));
  EXPECT_FALSE(page.changed());
}

TEST(PropertyPage1, TabWalksTheBoxesLeftColumnFirst) {
  PropertyPage1 page;
  page.show();
  QApplication::setActiveWindow(&page);
  page.captionBox(1)->setFocus();
  for (int n = 2; n <= 12; ++n) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page.captionBox(n)) << n;
  }
}
