#include "TestSupport/TypedKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringView>
#include <QTest>
#include <QWidget>

namespace TypedKeys {

QString printableAscii() {
  QString text;
  for (char16_t c = 0x20; c < 0x7F; ++c) text += QChar(c);
  return text;
}

QStringList textSamples() {
  const QString ascii = printableAscii();
  QStringList samples;
  for (int from = 0; from < ascii.size(); from += 32) samples << ascii.mid(from, 32);
  for (const char16_t* kana : {FullWidthKana, HalfWidthKana, OutsideCp932}) samples << QString::fromUtf16(kana);
  return samples;
}

void focusInto(QWidget& input) {
  QWidget* window = input.window();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  input.setFocus();
  QApplication::processEvents();
}

bool visitAnotherWindow(QWidget& window) {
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

void repeatKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers, Repeat form) {
  // Moments as the window system counts them, in milliseconds, never 0 (a key the program made itself).
  static quint64 moment = 1000;
  moment += 1000;
  const char ascii = QTest::keyToAscii(key);
  const bool typed = ascii != 0 && !modifiers.testFlag(Qt::AltModifier);
  const QString text = typed ? QString(QChar::fromLatin1(ascii)) : QString();
  const bool marked = form == Repeat::Marked;
  if (!marked) {
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    release.setTimestamp(moment);
    QApplication::sendEvent(&widget, &release);
  }
  if (qt_sendShortcutOverrideEvent(&widget, moment, key, modifiers, text, marked)) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text, marked);
  press.setTimestamp(moment);
  QApplication::sendEvent(&widget, &press);
  QApplication::processEvents();
}

void typeKeys(const QString& text) {
  static constexpr QStringView Shifted = u"~!@#$%^&*()_+{}|:\"<>?";
  for (const char32_t c : text.toUcs4()) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return;
    if (c < 0x80) {
      const char ascii = char(c);
      const bool shift = (ascii >= 'A' && ascii <= 'Z') || Shifted.contains(QChar(c));
      QTest::keyClick(focus, ascii, shift ? Qt::ShiftModifier : Qt::NoModifier);
      continue;
    }
    const QString typed = QString::fromUcs4(&c, 1);
    const auto key = c > 0xFFFF ? Qt::Key_unknown : Qt::Key(QChar::toUpper(c));
    QTest::sendKeyEvent(QTest::Click, focus, key, typed, Qt::NoModifier);
  }
}

}  // namespace TypedKeys
