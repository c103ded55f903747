#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

#include "Platform/Controls/ButtonKeys.h"
#include "Platform/Controls/FormDialog.h"

namespace {

// Escape typed into a field of a shown dialog, with or without a cancel button.
TEST(FormDialog, EscapePressesTheCancelButtonOrDoesNothing) {
  enum class Cancel { None, Enabled, Disabled };
  struct Case {
    const char* name;
    Cancel cancel;
    int clicks;
  };
  for (const Case& c : {Case{"no cancel button", Cancel::None, 0}, Case{"cancel button", Cancel::Enabled, 1},
                        Case{"disabled cancel button", Cancel::Disabled, 0}}) {
    SCOPED_TRACE(c.name);
    Controls::FormDialog dialog;
    auto* field = new QLineEdit(&dialog);
    auto* button = new QPushButton(QStringLiteral("キャンセル"), &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(button);
    if (c.cancel != Cancel::None) dialog.setCancelButton(button);
    button->setEnabled(c.cancel != Cancel::Disabled);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    field->setText(QStringLiteral("typed"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(clicked.size(), c.clicks);
    EXPECT_TRUE(rejected.isEmpty()) << "Escape never closes the dialog by itself";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("typed"));
  }
}

// The window manager's close (the close box, Alt+F4) of a screen with a way out of its own runs that way, which
// closes the dialog by its own means or keeps it; a screen without one is rejected as a plain dialog is.
TEST(FormDialog, TheCloseBoxGoesTheScreensWayOut) {
  enum class Way { None, Stays, Accepts, Closes };
  struct Case {
    const char* name;
    Way way;
    bool visible;
    int result;
  };
  for (const Case& c : {Case{"no way of its own", Way::None, false, QDialog::Rejected},
                        Case{"the way refuses", Way::Stays, true, -1},
                        Case{"the way accepts", Way::Accepts, false, QDialog::Accepted},
                        Case{"the way closes", Way::Closes, false, QDialog::Rejected}}) {
    SCOPED_TRACE(c.name);
    Controls::FormDialog dialog;
    int runs = 0;
    if (c.way != Way::None) {
      dialog.setCloseCommand([&] {
        ++runs;
        if (c.way == Way::Accepts) dialog.accept();
        if (c.way == Way::Closes) dialog.close();
      });
    }
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.windowHandle()->close();
    QApplication::processEvents();
    EXPECT_EQ(runs, c.way == Way::None ? 0 : 1);
    EXPECT_EQ(dialog.isVisible(), c.visible);
    QList<int> results;
    for (const QList<QVariant>& signal : finished) results.append(signal[0].toInt());
    EXPECT_EQ(results, c.result < 0 ? QList<int>() : QList<int>{c.result});
  }
}

TEST(FormDialog, OtherKeysStillReachTheDefaultButton) {
  Controls::FormDialog dialog;
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setDefault(true);
  (new QVBoxLayout(&dialog))->addWidget(ok);
  QSignalSpy clicked(ok, &QPushButton::clicked);
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(clicked.size(), 1);
}

// Enter typed on a push button that has the focus presses it once, in a screen's dialog and in a plain window
// that asks for it, whether the screen left the button as Qt makes it or not; in a field it presses no button, nor
// on an option shaped as a button.
TEST(FormDialog, EnterPressesTheFocusedButtonOnce) {
  struct Case {
    const char* name;
    bool dialog;
    bool leftAsMade;
  };
  for (const Case& c : {Case{"dialog", true, false}, Case{"dialog, buttons as Qt makes them", true, true},
                        Case{"plain window", false, false}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> window;
    if (c.dialog) {
      window = std::make_unique<Controls::FormDialog>();
    } else {
      window = std::make_unique<QWidget>();
      Controls::pressFocusedButtonOnEnter(*window);
    }
    auto* field = new QLineEdit(window.get());
    auto* first = new QPushButton(QStringLiteral("実行"), window.get());
    auto* second = new QPushButton(QStringLiteral("中止"), window.get());
    auto* option = new QPushButton(QStringLiteral("横"), window.get());
    option->setCheckable(true);
    if (!c.leftAsMade) {
      for (QPushButton* button : {first, second, option}) button->setAutoDefault(false);
    }
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(field);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(option);
    QSignalSpy firstClicked(first, &QPushButton::clicked);
    QSignalSpy secondClicked(second, &QPushButton::clicked);
    window->show();
    QApplication::setActiveWindow(window.get());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(firstClicked.size() + secondClicked.size(), 0) << "Enter in a field";
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(secondClicked.size(), 1);
    EXPECT_TRUE(firstClicked.isEmpty());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(firstClicked.size() + secondClicked.size(), 1) << "a button that had the focus stays no default";
    option->setFocus();
    QTest::keyClick(option, Qt::Key_Return);
    EXPECT_FALSE(option->isChecked());
    EXPECT_TRUE(window->isVisible());
  }
}

// Enter in a field presses the one button the screen made its default, even after another had the focus, and
// none in a dialog shown again.
TEST(FormDialog, EnterInAFieldPressesOnlyTheButtonMadeTheDefault) {
  Controls::FormDialog dialog;
  auto* field = new QLineEdit(&dialog);
  auto* other = new QPushButton(QStringLiteral("参照"), &dialog);
  auto* execute = new QPushButton(QStringLiteral("実　行"), &dialog);
  execute->setDefault(true);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(field);
  layout->addWidget(other);
  layout->addWidget(execute);
  QSignalSpy otherClicked(other, &QPushButton::clicked);
  QSignalSpy executed(execute, &QPushButton::clicked);
  for (int shown = 1; shown <= 2; ++shown) {
    SCOPED_TRACE(shown);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    other->setFocus();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(executed.size(), shown);
    EXPECT_TRUE(otherClicked.isEmpty());
    dialog.hide();
  }
}

}  // namespace
