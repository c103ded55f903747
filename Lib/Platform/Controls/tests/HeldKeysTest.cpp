// A key held down, in every program: a command runs once per press, whatever the key and wherever it lands; what
// moves or types goes on repeating; real presses close together all act.
#include "Platform/Controls/ButtonKeys.h"
#include "Platform/Controls/FormDialog.h"
#include "Platform/Controls/HeldKeys.h"
#include "TestSupport/TypedKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>

namespace HeldKeysTest {

using TypedKeys::Repeat;

// Number of repeats held after the first press; a way that moves or types must act 1 + 3 = 4
// times, and a command once.
constexpr int Repeats = 3;

// A window with a field and a button.
struct Screen {
  std::unique_ptr<QWidget> window;
  QLineEdit* field;
  QPushButton* button;
};

// The field and button are children of the window, so they die with it when the returned Screen
// goes out of scope; the window is shown before it returns, so focus can be put in it at once.
Screen screen(std::unique_ptr<QWidget> window, const QString& caption = QStringLiteral("OK")) {
  auto* field = new QLineEdit(window.get());
  auto* button = new QPushButton(caption, window.get());
  auto* layout = new QVBoxLayout(window.get());
  layout->addWidget(field);
  layout->addWidget(button);
  window->show();
  return {std::move(window), field, button};
}

// A plain QWidget presses its focused button on Enter only after pressFocusedButtonOnEnter; the
// keyboard starts on the button.
Screen windowWithFocusedButton() {
  Screen s = screen(std::make_unique<QWidget>());
  Controls::pressFocusedButtonOnEnter(*s.window);
  TypedKeys::focusInto(*s.button);
  return s;
}

// Counts the presses of a key that reach a widget.
class Presses final : public QObject {
 public:
  // Parented to the widget, so the filter is removed and deleted along with it.
  Presses(QWidget& widget, Qt::Key key) : QObject(&widget), m_key(key) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning false leaves the key to the widget, so counting never changes what the key does.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key) ++count;
    return false;
  }

 private:
  Qt::Key m_key;
};

// Enter in a field moves to the next one, as the screens' fields do.
class EnterMoves final : public QObject {
 public:
  explicit EnterMoves(QWidget& field) : QObject(&field) { field.installEventFilter(this); }

 protected:
  // Return is swallowed (true) after moving the focus, so the field itself never handles it; any
  // other event goes through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Return) return false;
    static_cast<QWidget*>(watched)->nextInFocusChain()->setFocus();
    return true;
  }
};

// One way a held key comes in: what it is held on and what it did, counted.
struct Way {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  // Whether it moves or types, and so acts on every repeat, or gives a command, which runs once.
  bool repeats;
  // Holds the key on what the way sets up; how many times it acted.
  std::function<int(Repeat form)> hold;
};

// Holds the key on the screen's focused control; the button's clicks.
int clicksOf(Screen s, Qt::Key key, Qt::KeyboardModifiers modifiers, Repeat form) {
  // The Screen is taken by value, so its window is destroyed when the count has been taken and the
  // next way starts with no windows left over.
  QSignalSpy clicked(s.button, &QPushButton::clicked);
  EXPECT_TRUE(TypedKeys::holdKey(key, Repeats, form, modifiers));
  return int(clicked.count());
}

// Each way builds its own windows inside hold, so nothing carries over between ways or between the
// two repeat forms; the first eleven give commands and the last five move or type.
const Way Ways[] = {
    {"Enter on the focused button of a window", Qt::Key_Return, {}, false,
     [](Repeat form) { return clicksOf(windowWithFocusedButton(), Qt::Key_Return, {}, form); }},
    {"keypad Enter on the focused button of a window", Qt::Key_Enter, Qt::KeypadModifier, false,
     [](Repeat form) { return clicksOf(windowWithFocusedButton(), Qt::Key_Enter, Qt::KeypadModifier, form); }},
    {"the blank on the focused button of a window", Qt::Key_Space, {}, false,
     [](Repeat form) { return clicksOf(windowWithFocusedButton(), Qt::Key_Space, {}, form); }},
    {"Enter on the focused button of a screen dialog", Qt::Key_Return, {}, false,
     [](Repeat form) {
       // No pressFocusedButtonOnEnter call here: the screen dialog is expected to press its
       // focused button on Enter by itself.
       Screen s = screen(std::make_unique<Controls::FormDialog>());
       TypedKeys::focusInto(*s.button);
       return clicksOf(std::move(s), Qt::Key_Return, {}, form);
     }},
    {"Enter in a field of a dialog with a default button", Qt::Key_Return, {}, false,
     [](Repeat form) {
       // A plain QDialog: Enter in the field goes to the default button, not to a focused one.
       Screen s = screen(std::make_unique<QDialog>());
       s.button->setDefault(true);
       TypedKeys::focusInto(*s.field);
       return clicksOf(std::move(s), Qt::Key_Return, {}, form);
     }},
    {"a shortcut with Alt", Qt::Key_R, Qt::AltModifier, false,
     [](Repeat form) {
       Screen s = screen(std::make_unique<QWidget>());
       QShortcut shortcut(QKeySequence(Qt::AltModifier | Qt::Key_R), s.window.get());
       QSignalSpy activated(&shortcut, &QShortcut::activated);
       TypedKeys::focusInto(*s.field);
       EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_R, Repeats, form, Qt::AltModifier));
       return int(activated.count());
     }},
    {"Escape on a screen dialog with a cancel button", Qt::Key_Escape, {}, false,
     [](Repeat form) {
       // A reference is kept before the pointer is moved into the Screen, since the unique_ptr is
       // empty after the move and the cancel button exists only once screen has made it.
       auto dialog = std::make_unique<Controls::FormDialog>();
       Controls::FormDialog& d = *dialog;
       Screen s = screen(std::move(dialog));
       d.setCancelButton(s.button);
       TypedKeys::focusInto(*s.field);
       return clicksOf(std::move(s), Qt::Key_Escape, {}, form);
     }},
    {"a function key in a field", Qt::Key_F5, {}, false,
     [](Repeat form) {
       Screen s = screen(std::make_unique<QWidget>());
       // The expected count of 1 means the repeats of F5 must not even reach the field.
       Presses f5(*s.field, Qt::Key_F5);
       TypedKeys::focusInto(*s.field);
       EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_F5, Repeats, form));
       return f5.count;
     }},
    // Where the keyboard goes next, each Enter reaching the field there would be its command (a list's, say).
    {"Enter whose command opens another window", Qt::Key_Return, {}, false,
     [](Repeat form) {
       Screen first = windowWithFocusedButton();
       Screen second = screen(std::make_unique<QWidget>());
       // screen shows every window, so the second one is hidden again until the click opens it.
       second.window->hide();
       QObject::connect(first.button, &QPushButton::clicked, [&second] {
         second.window->show();
         TypedKeys::focusInto(*second.field);
       });
       QSignalSpy opened(first.button, &QPushButton::clicked);
       Presses there(*second.field, Qt::Key_Return);
       EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Return, Repeats, form));
       EXPECT_EQ(QApplication::focusWidget(), second.field) << "the window opened without the keyboard";
       // The click counts once and each Enter reaching the opened field counts too, so only 1 + 0
       // meets the expected total of 1.
       return int(opened.count()) + there.count;
     }},
    {"Enter whose command opens a modal dialog", Qt::Key_Return, {}, false,
     [](Repeat form) {
       Screen first = windowWithFocusedButton();
       int there = 0;
       QObject::connect(first.button, &QPushButton::clicked, [&first, &there] {
         // Made anew on each click, parented to the first window; its Presses dies with it when
         // the slot returns, so its count is read after exec.
         Screen dialog = screen(std::make_unique<QDialog>(first.window.get()));
         Presses reached(*dialog.field, Qt::Key_Return);
         auto* d = static_cast<QDialog*>(dialog.window.get());
         // The zero timer fires inside exec's event loop, while this local dialog still exists,
         // and puts the keyboard in its field.
         QTimer::singleShot(0, [&dialog] { TypedKeys::focusInto(*dialog.field); });
         // Shown by exec() alone, as a modal dialog.
         d->hide();
         d->exec();
         there += reached.count;
       });
       QSignalSpy opened(first.button, &QPushButton::clicked);
       // The extra callback closes whatever modal widget is open, which ends exec and lets the
       // held key go on.
       EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Return, Repeats, form, {}, [] {
         if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
       }));
       return int(opened.count()) + there;
     }},
    {"Enter answering a box over a window", Qt::Key_Return, {}, false,
     [](Repeat form) {
       Screen behind = screen(std::make_unique<QWidget>());
       TypedKeys::focusInto(*behind.field);
       Presses there(*behind.field, Qt::Key_Return);
       int answers = 0;
       // The box is opened from a timer so that qWaitFor below runs the event loop that shows it;
       // the inner timer holds the key only once the box's own exec loop is running.
       QTimer::singleShot(0, [&answers, &behind, form] {
         QMessageBox box(QMessageBox::Information, QStringLiteral("box"), QStringLiteral("text"), QMessageBox::Ok,
                         behind.window.get());
         // As the window manager gives the keyboard back to the window behind.
         QObject::connect(&box, &QDialog::finished, [&behind] { TypedKeys::focusInto(*behind.field); });
         QTimer::singleShot(0, [&box, form] {
           TypedKeys::focusInto(*box.button(QMessageBox::Ok));
           EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Return, Repeats, form));
         });
         if (box.exec() == QMessageBox::Ok) ++answers;
       });
       EXPECT_TRUE(QTest::qWaitFor([&answers] { return answers > 0; }, 5000));
       EXPECT_EQ(QApplication::focusWidget(), behind.field) << "the keyboard did not go back behind the box";
       // The Ok answer counts once and any Enter reaching the field behind counts too, so repeats
       // landing there would push the total past 1.
       return answers + there.count;
     }},
    {"a letter in a field", Qt::Key_A, {}, true,
     [](Repeat form) {
       Screen s = screen(std::make_unique<Controls::FormDialog>());
       TypedKeys::focusInto(*s.field);
       EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_A, Repeats, form));
       // Each press or repeat types one 'a', e.g. 4 for three repeats.
       return int(s.field->text().count(u'a'));
     }},
    {"the blank in a field of a screen dialog", Qt::Key_Space, {}, true,
     [](Repeat form) {
       Screen s = screen(std::make_unique<Controls::FormDialog>());
       TypedKeys::focusInto(*s.field);
       EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Space, Repeats, form));
       return int(s.field->text().count(u' '));
     }},
    {"Backspace in a field", Qt::Key_Backspace, {}, true,
     [](Repeat form) {
       Screen s = screen(std::make_unique<QWidget>());
       s.field->setText(QStringLiteral("abcdefgh"));
       TypedKeys::focusInto(*s.field);
       // end(false) puts the cursor after the last of the 8 characters without selecting, so each
       // Backspace deletes exactly one.
       s.field->end(false);
       EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Backspace, Repeats, form));
       return int(8 - s.field->text().size());
     }},
    {"Down in a list", Qt::Key_Down, {}, true,
     [](Repeat form) {
       QListWidget list;
       // Ten rows starting at 0 leave room for all 4 moves, so the current row equals the number
       // of Downs that acted.
       for (int i = 0; i < 10; ++i) list.addItem(QString::number(i));
       list.setCurrentRow(0);
       list.show();
       TypedKeys::focusInto(list);
       EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Down, Repeats, form));
       return list.currentRow();
     }},
    {"Enter moving through fields", Qt::Key_Return, {}, true,
     [](Repeat form) {
       QWidget window;
       auto* layout = new QVBoxLayout(&window);
       QList<QLineEdit*> fields;
       // Six fields starting at index 0 leave room for 4 moves; indexOf gives -1 if the focus
       // ended up outside them.
       for (int i = 0; i < 6; ++i) {
         fields << new QLineEdit(&window);
         layout->addWidget(fields.back());
         new EnterMoves(*fields.back());
       }
       window.show();
       TypedKeys::focusInto(*fields.front());
       EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Return, Repeats, form));
       return int(fields.indexOf(static_cast<QLineEdit*>(QApplication::focusWidget())));
     }},
};

TEST(HeldKeys, ACommandRunsOncePerPressWhatMovesOrTypesRepeats) {
  for (const Way& way : Ways) {
    // Each way is run under both repeat forms TypedKeys offers, named in the trace as marked and
    // same-moment repeats.
    for (const Repeat form : {Repeat::Marked, Repeat::SameMoment}) {
      SCOPED_TRACE(way.name + std::string(form == Repeat::Marked ? ", marked repeats" : ", same-moment repeats"));
      EXPECT_EQ(way.hold(form), way.repeats ? 1 + Repeats : 1);
    }
  }
}

// Presses as fast as a tool types them: each released and the next pressed 0 to 2 ms later, the release and the
// next press often in one moment.
TEST(HeldKeys, PressesCloseTogetherAllAct) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    for (const quint64 held : {0, 1, 2}) {
      for (const quint64 gap : {0, 1, 2}) {
        SCOPED_TRACE((key == Qt::Key_Return ? "Enter" : "blank") + std::string(", held ") +
                     std::to_string(held) + " ms, next " + std::to_string(gap) + " ms after");
        Screen s = windowWithFocusedButton();
        QSignalSpy clicked(s.button, &QPushButton::clicked);
        // Every send is stamped by hand: held apart from press to release and gap apart from
        // release to next press, so a gap of 0 puts a release and the next press in the same
        // moment.
        quint64 moment = TypedKeys::nextMoment(1000);
        for (int i = 0; i < 4; ++i) {
          TypedKeys::sendKeyAt(QEvent::KeyPress, key, {}, moment, false);
          moment += held;
          TypedKeys::sendKeyAt(QEvent::KeyRelease, key, {}, moment, false);
          moment += gap;
        }
        TypedKeys::nextMoment(moment);
        // Four real presses must give four clicks, however close their timestamps are.
        EXPECT_EQ(clicked.count(), 4);
      }
    }
  }
  Screen s = windowWithFocusedButton();
  QSignalSpy clicked(s.button, &QPushButton::clicked);
  // QTest key clicks in a row are presses too; both must click.
  QTest::keyClick(s.button, Qt::Key_Return);
  QTest::keyClick(s.button, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 2) << "two key clicks in a row";
}

// Records whether the press being handled is a repeat, for each press and click that reaches it.
class Seen final : public QLineEdit {
 public:
  // One entry per key press and mouse press, in the order they arrived.
  QList<bool> repeating;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    repeating << Controls::HeldKeys::repeating();
    QLineEdit::keyPressEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    repeating << Controls::HeldKeys::repeating();
    QLineEdit::mousePressEvent(event);
  }
};

TEST(HeldKeys, TheRepeatBeingHandledIsKnownAsOne) {
  for (const Repeat form : {Repeat::Marked, Repeat::SameMoment}) {
    Seen field;
    field.show();
    TypedKeys::focusInto(field);
    EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_A, 2, form));
    QTest::mouseClick(&field, Qt::LeftButton);
    QTest::keyClick(&field, Qt::Key_B);
    // A press and two repeats give false, true, true; the mouse press and the later B press both
    // read false, so the repeat state does not outlast the hold.
    EXPECT_EQ(field.repeating, (QList<bool>{false, true, true, false, false}));
  }
}

}  // namespace HeldKeysTest
