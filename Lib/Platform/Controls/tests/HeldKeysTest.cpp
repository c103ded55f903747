// A key held down, in every program: Enter or the blank presses a button once however long it is held, and a held
// key still types as it repeats.
#include "Platform/Controls/ButtonKeys.h"
#include "Platform/Controls/FormDialog.h"
#include "TestSupport/TypedKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace {

using TypedKeys::Repeat;

// A window with a field and a button; the widget that has the keyboard when Enter is held.
struct Place {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> window;
  // Whether the field, rather than the button, has the keyboard.
  bool inField;
};

std::unique_ptr<QWidget> withFieldAndButton(std::unique_ptr<QWidget> window, bool isDefault) {
  auto* field = new QLineEdit(window.get());
  auto* button = new QPushButton(QStringLiteral("OK"), window.get());
  button->setDefault(isDefault);
  auto* layout = new QVBoxLayout(window.get());
  layout->addWidget(field);
  layout->addWidget(button);
  return window;
}

const Place Places[] = {
    {"focused button of a screen dialog",
     [] { return withFieldAndButton(std::make_unique<Controls::FormDialog>(), false); }, false},
    {"default button of a screen dialog, from its field",
     [] { return withFieldAndButton(std::make_unique<Controls::FormDialog>(), true); }, true},
    {"focused button of a plain dialog", [] { return withFieldAndButton(std::make_unique<QDialog>(), false); },
     false},
    {"default button of a plain dialog, from its field",
     [] { return withFieldAndButton(std::make_unique<QDialog>(), true); }, true},
    {"focused button of a window", [] {
       auto window = withFieldAndButton(std::make_unique<QWidget>(), false);
       Controls::pressFocusedButtonOnEnter(*window);
       return window;
     }, false},
};

TEST(HeldKeys, EnterOrBlankHeldPressesAButtonOnce) {
  for (const Place& place : Places) {
    for (const auto& [key, modifiers, name] :
         {std::tuple{Qt::Key_Return, Qt::KeyboardModifiers(), ", Return"},
          std::tuple{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier), ", keypad Enter"},
          std::tuple{Qt::Key_Space, Qt::KeyboardModifiers(), ", blank"}}) {
      // In a field the blank is typed.
      if (key == Qt::Key_Space && place.inField) continue;
      for (const Repeat form : {Repeat::Marked, Repeat::SameMoment}) {
        SCOPED_TRACE(place.name + std::string(name) +
                     (form == Repeat::Marked ? ", marked repeats" : ", same-moment repeats"));
        const std::unique_ptr<QWidget> window = place.window();
        auto* field = window->findChild<QLineEdit*>();
        auto* button = window->findChild<QPushButton*>();
        QSignalSpy clicked(button, &QPushButton::clicked);
        window->show();
        if (place.inField) {
          TypedKeys::focusInto(*field);
        } else {
          TypedKeys::focusInto(*button);
        }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        EXPECT_EQ(clicked.count(), 1) << "Enter does not press the button at all";
        for (int i = 0; i < 3; ++i) TypedKeys::repeatKey(*focus, key, modifiers, form);
        EXPECT_EQ(clicked.count(), 1);
      }
    }
  }
}

TEST(HeldKeys, ALetterHeldInAFieldTypesOnRepeat) {
  for (const Repeat form : {Repeat::Marked, Repeat::SameMoment}) {
    const std::unique_ptr<QWidget> window = withFieldAndButton(std::make_unique<Controls::FormDialog>(), true);
    auto* field = window->findChild<QLineEdit*>();
    window->show();
    TypedKeys::focusInto(*field);
    QTest::keyClick(field, Qt::Key_A);
    for (int i = 0; i < 3; ++i) TypedKeys::repeatKey(*field, Qt::Key_A, Qt::NoModifier, form);
    EXPECT_EQ(field->text(), QStringLiteral("aaaa"));
  }
}

}  // namespace
