// When a field is left: only a move of the focus to another control of its form runs the leave check. A box, a
// popup or another window taking the keyboard keeps the typed text as it is, and the check runs once the user
// goes on from the field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/TimeInput.h"
#include "Platform/Controls/VbKeys.h"

namespace InputFocusTest {

using namespace Controls;

// A kind of input, what the user types into it and what its leave check makes of that.
struct Kind {
  const char* name;
  std::function<InputBase*(QWidget* form)> make;
  const char* typed;
  const char* checked;
};

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

const Kind kinds[] = {
    {"Text", [](QWidget* form) { return new TextInput(form); }, "abc", "abc"},
    {"Number",
     [](QWidget* form) {
       auto* number = new NumberInput(form);
       number->setFormat(QStringLiteral("##0"));
       number->setMinValue(1);
       number->setMaxValue(99);
       number->setClampOnExit(true);
       return number;
     },
     "150", "99"},
    {"Date", [](QWidget* form) { return new DateInput(form); }, "2024", ""},
    {"Time", [](QWidget* form) { return new TimeInput(form); }, "7:5", "07:05:00"},
};

enum class Way {
  Tab,
  ClickAnotherField,
  ClickAButton,
  AnotherWindow,
  Popup,
  Box,
  FunctionKeyOpensABox,
  CodeMovesTheFocusBehindABox,
};

// Whether the way leaves the field: the focus ends on another control of the form.
bool leaves(Way way) {
  return way == Way::Tab || way == Way::ClickAnotherField || way == Way::ClickAButton ||
         way == Way::CodeMovesTheFocusBehindABox;
}

const char* nameOf(Way way) {
  switch (way) {
    case Way::Tab:
      return "Tab";
    case Way::ClickAnotherField:
      return "ClickAnotherField";
    case Way::ClickAButton:
      return "ClickAButton";
    case Way::AnotherWindow:
      return "AnotherWindow";
    case Way::Popup:
      return "Popup";
    case Way::Box:
      return "Box";
    case Way::FunctionKeyOpensABox:
      return "FunctionKeyOpensABox";
    case Way::CodeMovesTheFocusBehindABox:
      return "CodeMovesTheFocusBehindABox";
  }
  return "";
}

using Case = std::tuple<Kind, Way>;

// A shown, active form with one field that has the focus, another field and a button.
class FormWithField : public testing::Test {
 protected:
  void place(InputBase* field) {
    input = field;
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(input);
    layout->addWidget(&next);
    layout->addWidget(&button);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    activate(form);
    input->setFocus();
    ASSERT_TRUE(input->editor()->hasFocus());
  }

  static void activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // A question of the program, answered once it has the keyboard; `meanwhile` runs while it is open. The form gets
  // the keyboard back when the box has closed, as a window manager gives it.
  void askOver(const std::function<void()>& meanwhile = {}) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Rowkeep"), QStringLiteral("戻ります。よろしいですか？"),
                    QMessageBox::Yes | QMessageBox::No, &form);
    QTimer::singleShot(0, &box, [&box, &meanwhile] {
      EXPECT_TRUE(QTest::qWaitFor([&box] {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && focus->window() == &box;
      }));
      if (meanwhile) meanwhile();
      box.done(QMessageBox::No);
    });
    box.exec();
    activate(form);
  }

  QWidget form;
  InputBase* input = nullptr;
  TextInput next{&form};
  QPushButton button{QStringLiteral("F12:戻る"), &form};
};

class FocusGoes : public FormWithField, public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override { place(std::get<0>(GetParam()).make(&form)); }

  void go(Way way) {
    switch (way) {
      case Way::Tab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
      case Way::ClickAnotherField:
        QTest::mouseClick(next.editor(), Qt::LeftButton);
        break;
      case Way::ClickAButton:
        QTest::mouseClick(&button, Qt::LeftButton);
        break;
      case Way::AnotherWindow: {
        QWidget other;
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        activate(other);
        break;
      }
      case Way::Popup: {
        QMenu menu(&form);
        menu.addAction(QStringLiteral("コピー"));
        menu.popup(form.mapToGlobal(QPoint(5, 5)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        EXPECT_EQ(QApplication::activePopupWidget(), &menu);
        menu.close();
        break;
      }
      case Way::Box:
        askOver();
        break;
      case Way::FunctionKeyOpensABox:
        // The form's command of the key asks first; the key itself moves no focus.
        QObject::connect(input, &InputBase::KeyDown, input, [this](int& keyCode, int) {
          if (keyCode != VbKeyF12) return;
          keyCode = 0;
          askOver();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        break;
      case Way::CodeMovesTheFocusBehindABox:
        askOver([this] { next.setFocus(); });
        break;
    }
    QApplication::processEvents();
  }
};

std::string textOf(const InputBase* input) {
  if (auto* text = qobject_cast<const TextInput*>(input)) return text->Text().toStdString();
  if (auto* number = qobject_cast<const NumberInput*>(input)) return number->Text().toStdString();
  if (auto* date = qobject_cast<const DateInput*>(input)) return date->Text().toStdString();
  return qobject_cast<const TimeInput*>(input)->Text().toStdString();
}

TEST_P(FocusGoes, OnlyAMoveToAnotherControlOfTheFormLeavesTheField) {
  const auto& [kind, way] = GetParam();
  QSignalSpy entered(input, &InputBase::GotFocus);
  QSignalSpy left(input, &InputBase::LostFocus);
  QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(kind.typed));
  ASSERT_EQ(textOf(input), kind.typed);

  go(way);
  if (leaves(way)) {
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(textOf(input), kind.checked);
    return;
  }
  EXPECT_EQ(left.size(), 0) << "no leave check while the field is only away";
  EXPECT_EQ(textOf(input), kind.typed) << "what was typed stays";

  // Back in the form the field is where the user left it: the focus coming back enters nothing, and going on
  // from the field runs the leave check then.
  activate(form);
  EXPECT_TRUE(input->editor()->hasFocus());
  EXPECT_EQ(entered.size(), 0);
  EXPECT_EQ(textOf(input), kind.typed);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(left.size(), 1);
  EXPECT_EQ(textOf(input), kind.checked);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndWays, FocusGoes,
    testing::Combine(testing::ValuesIn(kinds),
                     testing::Values(Way::Tab, Way::ClickAnotherField, Way::ClickAButton, Way::AnotherWindow,
                                     Way::Popup, Way::Box, Way::FunctionKeyOpensABox,
                                     Way::CodeMovesTheFocusBehindABox)),
    [](const testing::TestParamInfo<Case>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + nameOf(std::get<1>(info.param));
    });

// A search screen may put a code into the field while the form waits behind it; the field, still entered, shows
// the number for editing, and leaving it settles that number.
TEST_F(FormWithField, ANumberSetWhileAwayIsShownForEditing) {
  auto* number = new NumberInput(&form);
  number->setDisplayFormat(QStringLiteral("#,##0"));
  place(number);
  askOver([number] { number->setValue(1234); });
  activate(form);
  EXPECT_EQ(textOf(number), "1234");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(textOf(number), "1,234");
  EXPECT_DOUBLE_EQ(number->Value().toDouble(), 1234);
}

// A click that leaves a field whose check refuses the typed text does nothing but leave it: the button clicked runs
// no command on the value shown again, whether the refusal is answered by a box or not; the next click does. A text
// the check takes lets the click through.
TEST_F(FormWithField, AClickThatLeavesARefusedFieldDoesNothingElse) {
  const struct {
    const char* name;
    std::function<InputBase*(QWidget*)> make;
    const char* typed;
    bool refused;
  } cases[] = {
      {"number above its range",
       [](QWidget* form) {
         auto* number = new NumberInput(form);
         number->setFormat(QStringLiteral("##0"));
         number->setMinValue(1);
         number->setMaxValue(99);
         return number;
       },
       "150", true},
      {"number in range", [](QWidget* form) { return new NumberInput(form); }, "15", false},
      {"no date", [](QWidget* form) { return new DateInput(form); }, "20241340", true},
      {"date", [](QWidget* form) { return new DateInput(form); }, "20240410", false},
      {"no time", [](QWidget* form) { return new TimeInput(form); }, "25:99:00", true},
      {"time", [](QWidget* form) { return new TimeInput(form); }, "1230", false},
  };
  place(new TextInput(&form));
  for (const auto& c : cases) {
    for (const bool box : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (box ? " answered by a box" : ""));
      InputBase* field = c.make(&form);
      form.layout()->addWidget(field);
      field->show();
      int refusals = 0;
      const auto refuse = [this, &refusals, box](bool&) {
        ++refusals;
        if (box) askOver();
      };
      if (auto* number = qobject_cast<NumberInput*>(field)) QObject::connect(number, &NumberInput::InvalidRange, refuse);
      if (auto* date = qobject_cast<DateInput*>(field)) QObject::connect(date, &DateInput::InvalidRange, refuse);
      if (auto* time = qobject_cast<TimeInput*>(field)) QObject::connect(time, &TimeInput::InvalidRange, refuse);
      QSignalSpy clicked(&button, &QPushButton::clicked);
      field->setFocus();
      ASSERT_TRUE(field->editor()->hasFocus());
      QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
      QTest::mouseClick(&button, Qt::LeftButton);
      EXPECT_EQ(refusals, c.refused ? 1 : 0);
      EXPECT_EQ(clicked.size(), c.refused ? 0 : 1);
      EXPECT_TRUE(button.hasFocus()) << "the field is left all the same";
      QTest::mouseClick(&button, Qt::LeftButton);
      EXPECT_EQ(clicked.size(), c.refused ? 1 : 2);
      delete field;
    }
  }
}

}  // namespace InputFocusTest
