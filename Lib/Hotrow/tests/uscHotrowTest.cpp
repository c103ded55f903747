/*
 * Drives uscHotrow through mouse, keyboard and focus moves, its properties, and its stored-state
 * read and write. HostForm gives a shown, active window with a text box before the bar, so that
 * focus changes behave as they do for a user.
 */
#include "Hotrow/uscHotrow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(uscHotrow, ClickingAKeyRaisesKeyClickWithItsNumber) {
  uscHotrow bar;
  bar.show();
  QSignalSpy spy(&bar, &FunctionKeyBar::KeyClick);
  for (int n : {1, 7, 12}) {
    QTest::mouseClick(bar.cmdBtn(n), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), n);
  }
}

TEST(uscHotrow, DisabledKeyRaisesNothingAndHiddenKeyIsNotShown) {
  uscHotrow bar;
  bar.show();
  QSignalSpy spy(&bar, &FunctionKeyBar::KeyClick);
  bar.setF3KeyEnabled(false);
  QTest::mouseClick(bar.cmdBtn(3), Qt::LeftButton);
  EXPECT_EQ(spy.count(), 0);
  bar.setF4KeyVisible(false);
  EXPECT_FALSE(bar.cmdBtn(4)->isVisible());
  EXPECT_FALSE(bar.F4KeyVisible());
}

namespace {

// A form with a text box before its bar, shown and active so that the focus moves as for a user.
struct HostForm {
  // The form must be shown and made active, or setFocus calls would not move the application's
  // focus widget and no focus-change signal would reach the bar.
  HostForm() {
    form.resize(1100, 100);
    bar.move(0, 40);
    form.show();
    QApplication::setActiveWindow(&form);
  }
  QWidget form;
  QLineEdit field{&form};
  uscHotrow bar{&form};
};

TEST(uscHotrow, EnterOrSpaceOnTheFocusedKeyRaisesKeyClick) {
  HostForm host;
  QSignalSpy spy(&host.bar, &FunctionKeyBar::KeyClick);
  // Enter and Return are clicked by the bar's filter; Space is clicked by the button itself.
  for (const auto& [n, key] : {std::pair{2, Qt::Key_Return}, {5, Qt::Key_Enter}, {9, Qt::Key_Space}}) {
    host.bar.cmdBtn(n)->setFocus();
    QTest::keyClick(host.bar.cmdBtn(n), key);
    ASSERT_EQ(spy.count(), 1) << n;
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), n);
  }
}

// F1 is disabled and F2 hidden, so the bar passes its focus on to F3.
TEST(uscHotrow, TheBarHandsItsFocusToTheFirstEnabledShownKey) {
  HostForm host;
  host.bar.setF1KeyEnabled(false);
  host.bar.setF2KeyVisible(false);
  host.bar.setFocus();
  EXPECT_EQ(QApplication::focusWidget(), host.bar.cmdBtn(3));
}

TEST(uscHotrow, LostFocusComesWhenTheFocusLeavesTheBarOnly) {
  HostForm host;
  QSignalSpy spy(&host.bar, &FunctionKeyBar::LostFocus);
  host.bar.setFocus();
  // A move between keys stays inside the bar and raises nothing.
  host.bar.cmdBtn(4)->setFocus();
  EXPECT_EQ(spy.count(), 0);
  host.field.setFocus();
  EXPECT_EQ(spy.count(), 1);

  // Another window taking the focus is no move away from the bar.
  host.bar.setFocus();
  QWidget other;
  other.show();
  // The focus moves to another window, not to another control of the bar's window, so the count
  // stays at one.
  QApplication::setActiveWindow(&other);
  EXPECT_EQ(spy.count(), 1);
}

TEST(uscHotrow, KeyboardFunctionKeyIsLeftToTheHost) {
  uscHotrow bar;
  bar.show();
  QSignalSpy spy(&bar, &FunctionKeyBar::KeyClick);
  // The bar does not turn the keyboard's F1 into a click; a host form has to map it.
  QTest::keyClick(&bar, Qt::Key_F1);
  EXPECT_EQ(spy.count(), 0);
}

TEST(uscHotrow, FixedLayoutAndHiddenKeyKeepsItsGap) {
  uscHotrow bar;
  const int lefts[12] = {0, 84, 168, 252, 343, 427, 511, 595, 686, 770, 854, 938};
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(bar.cmdBtn(n)->geometry(), QRect(lefts[n - 1], 0, 78, 43)) << n;
  }
  bar.setF3KeyVisible(false);
  EXPECT_FALSE(bar.F3KeyVisible());
  // F4 stays at 252 after F3 is hidden, because hiding never moves the other keys.
  EXPECT_EQ(bar.cmdBtn(4)->x(), 252);
  // A bar 2430 twips (162 pixels) wide shows F1 and F2 whole and nothing of F3.
  bar.resize(162, 43);
  // right() is x + width - 1, so 84 + 78 - 1 = 161 is the last column of F2.
  EXPECT_LE(bar.cmdBtn(2)->geometry().right(), 161);
  EXPECT_GE(bar.cmdBtn(3)->x(), 162);
}

TEST(uscHotrow, PropertiesReachTheButtons) {
  uscHotrow bar;
  bar.setProperty("F8KeyCaption", QStringLiteral("終了"));
  EXPECT_EQ(bar.cmdBtn(8)->text(), QStringLiteral("終了"));
  bar.setProperty("F2KeyTabStop", false);
  EXPECT_FALSE(bar.cmdBtn(2)->focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(bar.property("F2KeyTabStop").toBool());
  bar.setF12KeyEnabled(false);
  EXPECT_FALSE(bar.cmdBtn(12)->isEnabled());
}

TEST(uscHotrow, StoredStateDefaultsToInstanceNameAndTabStop) {
  uscHotrow bar;
  bar.setObjectName(QStringLiteral("fncbtn"));
  bar.UserControl_ReadProperties({{QStringLiteral("F1KeyCaption"), QStringLiteral("実行")},
                                  {QStringLiteral("F5KeyTabStop"), false}});
  EXPECT_EQ(bar.F1KeyCaption(), QStringLiteral("実行"));
  // No stored caption for F5, so it takes the instance name set just before reading.
  EXPECT_EQ(bar.F5KeyCaption(), QStringLiteral("fncbtn"));
  EXPECT_FALSE(bar.F5KeyTabStop());
  EXPECT_TRUE(bar.F6KeyTabStop());

  uscHotrow::PropertyBag saved;
  bar.UserControl_WriteProperties(saved);
  EXPECT_EQ(saved.value(QStringLiteral("F1KeyCaption")).toString(), QStringLiteral("実行"));
  EXPECT_FALSE(saved.contains(QStringLiteral("F5KeyCaption")));  // equal to the instance name
  EXPECT_FALSE(saved.value(QStringLiteral("F5KeyTabStop")).toBool());
  EXPECT_FALSE(saved.contains(QStringLiteral("F6KeyTabStop")));
  // Only the F1 caption and the F5 tab stop differ from their defaults.
  EXPECT_EQ(saved.size(), 2);
}

// Visibility and enabled state are never written, so a reloaded bar starts with every key shown
// and enabled.
TEST(uscHotrow, ReloadingForgetsRunTimeVisibilityAndEnabledState) {
  uscHotrow::PropertyBag stored;
  {
    uscHotrow bar;
    bar.setF3KeyVisible(false);
    bar.setF4KeyEnabled(false);
    bar.UserControl_WriteProperties(stored);
  }
  uscHotrow reloaded;
  reloaded.UserControl_ReadProperties(stored);
  EXPECT_TRUE(reloaded.F3KeyVisible());
  EXPECT_TRUE(reloaded.F4KeyEnabled());
}

}  // namespace
