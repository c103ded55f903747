// A command that reads an input while the user is still in it (a function key the form sees first, Enter taken by
// the input's own handler) settles what is typed in its window first and reads what the box shows, whether or not
// another window had the keyboard in between. The field stays entered; a text the check refuses is answered by the
// range event and the value shown again; a grid's open cell editor hands its text to the cell and stays open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SettleTyping.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/TimeInput.h"
#include "Platform/Controls/VbKeys.h"
#include "TestSupport/TypedKeys.h"

namespace InputSettleTest {

using namespace Controls;

// What a box holds as a value, as text.
std::string valueOf(const InputBase* input) {
  if (auto* text = qobject_cast<const TextInput*>(input)) return text->Text().toStdString();
  if (auto* number = qobject_cast<const NumberInput*>(input)) return number->Value().toString().toStdString();
  if (auto* date = qobject_cast<const DateInput*>(input)) {
    return date->Value().toDate().toString(QStringLiteral("yyyy/MM/dd")).toStdString();
  }
  return qobject_cast<const TimeInput*>(input)->Value().toTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
}

// A kind of input with the value it held when it was last left, what the user types over it and the value a
// command then reads.
struct Kind {
  const char* name;
  std::function<InputBase*(QWidget* form)> make;
  const char* typed;
  const char* read;
};

const Kind kinds[] = {
    {"Text",
     [](QWidget* form) {
       auto* text = new TextInput(form);
       text->setText(QStringLiteral("old"));
       return text;
     },
     "new", "new"},
    {"Number",
     [](QWidget* form) {
       auto* number = new NumberInput(form);
       number->setFormat(QStringLiteral("#######0.#####"));
       number->setValue(1.1);
       return number;
     },
     "5", "5"},
    {"NumberHeldToItsRange",
     [](QWidget* form) {
       auto* number = new NumberInput(form);
       number->setFormat(QStringLiteral("##0"));
       number->setMinValue(1);
       number->setMaxValue(99);
       number->setClampOnExit(true);
       number->setValue(5);
       return number;
     },
     "150", "99"},
    {"Date",
     [](QWidget* form) {
       auto* date = new DateInput(form);
       date->setValue(QDate(2024, 4, 1));
       return date;
     },
     "20240410", "2024/04/10"},
    {"Time",
     [](QWidget* form) {
       auto* time = new TimeInput(form);
       time->setValue(QTime(7, 0));
       return time;
     },
     "9:30", "09:30:00"},
};

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

enum class Command { FunctionKey, EnterHandler };
enum class Before { Nothing, AnotherWindow };

using Case = std::tuple<Kind, Command, Before>;

// The form's key preview: the function keys reach the form before its controls, as on every screen.
class KeyPreview : public QObject {
 public:
  KeyPreview(QWidget& form, std::function<void()> command) : m_form(form), m_command(std::move(command)) {
    qApp->installEventFilter(this);
  }
  ~KeyPreview() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::KeyPress || widget == nullptr || widget->window() != &m_form) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_F2) return false;
    m_command();
    return true;
  }

 private:
  QWidget& m_form;
  std::function<void()> m_command;
};

class CommandReads : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    input = std::get<0>(GetParam()).make(&form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(input);
    layout->addWidget(&next);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TypedKeys::focusInto(*input->editor());
    ASSERT_TRUE(input->editor()->hasFocus());
  }

  // The command reads the box as the screens' commands do: settled first.
  void command() {
    settled.push_back(settleTyping(form));
    reads.push_back(valueOf(input));
  }

  static void activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  QWidget form;
  InputBase* input = nullptr;
  TextInput next{&form};
  std::vector<bool> settled;
  std::vector<std::string> reads;
};

TEST_P(CommandReads, WhatTheBoxShowsWithoutTheFocusLeavingIt) {
  const auto& [kind, how, before] = GetParam();
  KeyPreview preview(form, [this] { command(); });
  QObject::connect(input, &InputBase::KeyPress, input, [this](int& keyAscii) {
    if (keyAscii != VbKeyReturn) return;
    keyAscii = 0;
    command();
  });
  QSignalSpy entered(input, &InputBase::GotFocus);
  QSignalSpy left(input, &InputBase::LostFocus);
  static_cast<QLineEdit*>(input->editor())->selectAll();
  TypedKeys::typeKeys(QString::fromLatin1(kind.typed));

  if (before == Before::AnotherWindow) {
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    activate(other);
    activate(form);
    ASSERT_TRUE(input->editor()->hasFocus());
  }
  TypedKeys::pressKey(how == Command::FunctionKey ? Qt::Key_F2 : Qt::Key_Return);

  ASSERT_EQ(reads.size(), 1u);
  EXPECT_TRUE(settled.front());
  EXPECT_EQ(reads.front(), kind.read);
  EXPECT_TRUE(input->editor()->hasFocus());
  EXPECT_EQ(left.size(), 0) << "the field is still entered";
  EXPECT_EQ(entered.size(), 0);
  // Leaving it later checks what it shows once more and finds the same value.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(left.size(), 1);
  EXPECT_EQ(valueOf(input), kind.read);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndCommands, CommandReads,
    testing::Combine(testing::ValuesIn(kinds), testing::Values(Command::FunctionKey, Command::EnterHandler),
                     testing::Values(Before::Nothing, Before::AnotherWindow)),
    [](const testing::TestParamInfo<Case>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Command::FunctionKey ? "_FunctionKey" : "_EnterHandler") +
             (std::get<2>(info.param) == Before::AnotherWindow ? "_AfterAnotherWindow" : "");
    });

// A text the check refuses raises the range event, as leaving would, and the box shows its value again; a field
// that is not entered has nothing to settle.
TEST(InputSettle, RefusedTextRaisesTheRangeEventAndKeepsTheValue) {
  struct Refused {
    const char* name;
    std::function<InputBase*(QWidget*)> make;
    const char* typed;
    const char* value;
    const char* shown;
  };
  const Refused cases[] = {
      {"number above its range",
       [](QWidget* form) {
         auto* number = new NumberInput(form);
         number->setFormat(QStringLiteral("##0"));
         number->setMinValue(1);
         number->setMaxValue(99);
         number->setValue(5);
         return number;
       },
       "150", "5", "5"},
      {"no date",
       [](QWidget* form) {
         auto* date = new DateInput(form);
         date->setValue(QDate(2024, 4, 1));
         return date;
       },
       "2024/13/01", "2024/04/01", "2024/04/01"},
      {"no time",
       [](QWidget* form) {
         auto* time = new TimeInput(form);
         time->setValue(QTime(7, 0));
         return time;
       },
       "25:99:00", "07:00:00", "07:00:00"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget form;
    InputBase* input = c.make(&form);
    auto* other = new TextInput(&form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(input);
    layout->addWidget(other);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    int raised = 0;
    const auto count = [&raised](bool&) { ++raised; };
    if (auto* number = qobject_cast<NumberInput*>(input)) QObject::connect(number, &NumberInput::InvalidRange, count);
    if (auto* date = qobject_cast<DateInput*>(input)) QObject::connect(date, &DateInput::InvalidRange, count);
    if (auto* time = qobject_cast<TimeInput*>(input)) QObject::connect(time, &TimeInput::InvalidRange, count);

    TypedKeys::focusInto(*other->editor());
    EXPECT_TRUE(input->settle()) << "not entered";
    EXPECT_EQ(raised, 0);

    TypedKeys::focusInto(*input->editor());
    static_cast<QLineEdit*>(input->editor())->selectAll();
    TypedKeys::typeKeys(QString::fromLatin1(c.typed));
    EXPECT_FALSE(input->settle());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(valueOf(input), c.value);
    EXPECT_EQ(static_cast<QLineEdit*>(input->editor())->text().toStdString(), c.shown);
    EXPECT_TRUE(input->editor()->hasFocus());
  }
}

TEST(InputSettle, GridCellBeingTypedIsReadAsTyped) {
  QWidget form;
  auto* grid = new SpreadGrid(&form);
  grid->setMaxCols(2);
  grid->setMaxRows(2);
  grid->SetText(1, 1, QStringLiteral("old"));
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(grid);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QString read;
  KeyPreview preview(form, [&] {
    settleTyping(form);
    read = grid->GetText(1, 1);
  });
  TypedKeys::focusInto(*grid->table());
  grid->editCell(1, 1);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  TypedKeys::typeKeys(QStringLiteral("new"));
  TypedKeys::pressKey(Qt::Key_F2);
  EXPECT_EQ(read, QStringLiteral("new"));
  EXPECT_TRUE(editor->hasFocus()) << "the editing goes on";
}

}  // namespace InputSettleTest
