/*
 * Simulates keyboard input for widget tests. Typed characters go through QTest clicks. Repeats and
 * held keys are built as QKeyEvents stamped by nextMoment's process-wide clock, and each press is
 * first offered to shortcuts through qt_sendShortcutOverrideEvent. holdKey feeds its events one
 * per event-loop turn, so a modal dialog opened by a press still receives the rest.
 */
#include "TestSupport/TypedKeys.h"

#include "Platform/Controls/RepeatDelay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringView>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <vector>

namespace TypedKeys {

QString printableAscii() {
  QString text;
  // 0x20 up to 0x7E gives 95 characters, with the space first.
  for (char16_t c = 0x20; c < 0x7F; ++c) text += QChar(c);
  return text;
}

QStringList textSamples() {
  const QString ascii = printableAscii();
  QStringList samples;
  // The 95 characters give three samples of 32, 32 and 31.
  for (int from = 0; from < ascii.size(); from += 32) samples << ascii.mid(from, 32);
  for (const char16_t* kana : {FullWidthKana, HalfWidthKana, OutsideCp932}) samples << QString::fromUtf16(kana);
  return samples;
}

void focusInto(QWidget& input) {
  QWidget* window = input.window();
  window->activateWindow();
  // Activation is also set on the application itself, and pending events are processed, so the
  // focus is in place on return.
  QApplication::setActiveWindow(window);
  input.setFocus();
  QApplication::processEvents();
}

bool visitAnotherWindow(QWidget& window) {
  // A plain top-level widget is the other window; it is destroyed on return whatever the outcome.
  QWidget other;
  other.show();
  if (!QTest::qWaitForWindowExposed(&other)) return false;
  other.activateWindow();
  if (!QTest::qWaitForWindowActive(&other)) return false;
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

void pressKey(Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget(), key);
  QApplication::processEvents();
}

namespace {

QString textOf(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  const char ascii = QTest::keyToAscii(key);
  // Alt drops the text, so Alt+letter arrives as a key with no characters; keys with no ASCII form
  // carry none either.
  const bool typed = ascii != 0 && !modifiers.testFlag(Qt::AltModifier);
  return typed ? QString(QChar::fromLatin1(ascii)) : QString();
}

void sendKeyTo(QWidget& widget, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, quint64 moment,
               bool marked) {
  const QString text = textOf(key, modifiers);
  // When the override reports the key taken by a shortcut, the press is not sent.
  if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(&widget, moment, key, modifiers, text, marked)) return;
  QKeyEvent event(type, key, modifiers, text, marked);
  event.setTimestamp(moment);
  QApplication::sendEvent(&widget, &event);
}

}  // namespace

quint64 nextMoment(quint64 after) {
  // Never 0, which is a key the program made itself.
  static quint64 moment = 1000;
  // One clock for the whole process, so moments only grow: from the start, nextMoment(1000) gives
  // 2000, then 3000.
  moment += after;
  return moment;
}

void repeatKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers, Repeat form) {
  const quint64 moment = nextMoment(1000);
  const bool marked = form == Repeat::Marked;
  // SameMoment sends a release with the press's own timestamp first; Marked sends only the press,
  // flagged as a repeat.
  if (!marked) sendKeyTo(widget, QEvent::KeyRelease, key, modifiers, moment, false);
  sendKeyTo(widget, QEvent::KeyPress, key, modifiers, moment, marked);
  QApplication::processEvents();
}

void sendKeyAt(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, quint64 moment, bool marked) {
  QWidget* target = QApplication::focusWidget();
  // Falls back to the active window when no widget has the focus; with neither, the key is
  // dropped.
  if (target == nullptr) target = QApplication::activeWindow();
  if (target == nullptr) return;
  const QString text = textOf(key, modifiers);
  if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(target, moment, key, modifiers, text, marked)) return;
  // To the window, which hands it to its control with the keyboard: the application's filters see it there first.
  QKeyEvent event(type, key, modifiers, text, marked);
  event.setTimestamp(moment);
  // Without a native window handle, the event goes straight to the target.
  QWindow* window = target->window()->windowHandle();
  if (window != nullptr) {
    QApplication::sendEvent(window, &event);
  } else {
    QApplication::sendEvent(target, &event);
  }
}

bool holdKey(Qt::Key key, int repeats, Repeat form, Qt::KeyboardModifiers modifiers,
             const std::function<void()>& afterwards) {
  // The X server's rate on a default set-up: a repeat every 40 ms.
  constexpr quint64 Interval = 40;
  const quint64 down = nextMoment(1000);
  const quint64 delay = Controls::keyRepeatDelay();
  const bool marked = form == Repeat::Marked;
  std::vector<std::function<void()>> steps;
  steps.emplace_back([=] { sendKeyAt(QEvent::KeyPress, key, modifiers, down, false); });
  for (int i = 0; i < repeats; ++i) {
    // With a delay of 500 and 3 repeats, the repeats come at down+500, +540 and +580, and the
    // release at down+620.
    const quint64 moment = down + delay + Interval * quint64(i);
    steps.emplace_back([=] {
      sendKeyAt(QEvent::KeyRelease, key, modifiers, moment, marked);
      sendKeyAt(QEvent::KeyPress, key, modifiers, moment, marked);
    });
  }
  const quint64 up = down + delay + Interval * quint64(repeats);
  steps.emplace_back([=] { sendKeyAt(QEvent::KeyRelease, key, modifiers, up, false); });
  // Moves the shared clock to up, so keys sent later come after this release.
  nextMoment(up - down);
  if (afterwards) steps.push_back(afterwards);
  // The steps and the step runner live on the heap, shared with the timer callbacks that outlive
  // each turn of the loop.
  auto left = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
  auto next = std::make_shared<std::function<void()>>();
  bool done = false;
  // Each step after the program has handled the one before, as the keys come apart on a real display.
  *next = [left, next, &done] {
    if (left->empty()) {
      done = true;
      return;
    }
    const std::function<void()> step = left->front();
    left->erase(left->begin());
    // The following step is scheduled before this one runs, so a step that opens a modal dialog
    // lets the rest run inside that dialog's loop.
    QTimer::singleShot(0, [next] {
      if (*next) (*next)();
    });
    step();
  };
  QTimer::singleShot(0, [next] {
    if (*next) (*next)();
  });
  // Afterwards next is cleared. That breaks its hold on itself and keeps a still-pending callback
  // from running a step that would touch done after return.
  const bool sent = QTest::qWaitFor([&done] { return done; }, 10000);
  *next = nullptr;
  return sent;
}

void typeKeys(const QString& text) {
  // The symbols typed with Shift on a US layout, besides the capitals.
  static constexpr QStringView Shifted = u"~!@#$%^&*()_+{}|:\"<>?";
  for (const char32_t c : text.toUcs4()) {
    QWidget* focus = QApplication::focusWidget();
    // Once no widget has the focus, the rest of the text is dropped.
    if (focus == nullptr) return;
    if (c < 0x80) {
      const char ascii = char(c);
      // 'A' and '!' are sent with Shift; 'a' and '1' without.
      const bool shift = (ascii >= 'A' && ascii <= 'Z') || Shifted.contains(QChar(c));
      QTest::keyClick(focus, ascii, shift ? Qt::ShiftModifier : Qt::NoModifier);
      continue;
    }
    const QString typed = QString::fromUcs4(&c, 1);
    // Outside ASCII the key is the upper-case code: é (0xE9) gives key 0xC9; beyond U+FFFF there
    // is no key.
    const auto key = c > 0xFFFF ? Qt::Key_unknown : Qt::Key(QChar::toUpper(c));
    QTest::sendKeyEvent(QTest::Click, focus, key, typed, Qt::NoModifier);
  }
}

}  // namespace TypedKeys
