// The one rule of when a field or a grid cell being typed in is left: every reason a focus goes out, and every
// place a focus can move to.
#include "Platform/Controls/TypingFocus.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace TypingFocusTest {

TEST(TypingFocus, AFocusOutLeavesTheTypingUnlessTheWindowLostTheKeyboardOrAPopupOpened) {
  const struct {
    Qt::FocusReason reason;
    bool leaves;
  } cases[] = {
      {Qt::MouseFocusReason, true},          {Qt::TabFocusReason, true},
      {Qt::BacktabFocusReason, true},        {Qt::ActiveWindowFocusReason, false},
      {Qt::PopupFocusReason, false},         {Qt::ShortcutFocusReason, true},
      {Qt::MenuBarFocusReason, true},        {Qt::OtherFocusReason, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Controls::focusOutLeavesTyping(c.reason), c.leaves) << int(c.reason);
}

TEST(TypingFocus, AFocusMoveLeavesTheTypingOnlyForAnotherControlOfItsWindow) {
  QWidget window;
  auto* combo = new QComboBox(&window);
  combo->setEditable(true);
  auto* other = new QLineEdit(&window);
  QWidget otherWindow;
  auto* elsewhere = new QLineEdit(&otherWindow);
  const struct {
    const char* name;
    const QWidget* now;
    bool leaves;
  } cases[] = {
      {"nowhere", nullptr, false},
      {"the editor itself", combo, false},
      {"inside the editor", combo->lineEdit(), false},
      {"another control of its window", other, true},
      {"the window itself", &window, true},
      {"a control of another window", elsewhere, false},
      {"another window", &otherWindow, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Controls::focusMoveLeavesTyping(*combo, c.now), c.leaves) << c.name;
}

}  // namespace TypingFocusTest
