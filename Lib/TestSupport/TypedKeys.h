#pragma once
// Keys as a keyboard sends them, for the screen tests: one press and release per character, and the texts the
// tests type (punctuation, kana, a character outside code page 932).
#include <QEvent>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

class QWidget;

namespace TypedKeys {

// Every printable ASCII character, blank first.
QString printableAscii();
inline constexpr char16_t FullWidthKana[] = u"アイウヴガパー";
inline constexpr char16_t HalfWidthKana[] = u"ｱｲｳｶﾞﾊﾟｰ､｡";
// Beyond the first plane (two UTF-16 units) and in no Japanese code page of the system.
inline constexpr char16_t OutsideCp932[] = u"𠮷";

// What every text input keeps whole: the printable ASCII characters in parts of at most 32, kana of both widths
// and the character outside code page 932.
QStringList textSamples();

// Makes the input's window the active one and gives the input the focus, as a click into it would.
void focusInto(QWidget& input);
// The user switches to another program's window and back to this one: true when each became the active window.
bool visitAnotherWindow(QWidget& window);
// Presses and releases a key on the widget with the focus, and lets what it starts run.
void pressKey(Qt::Key key);

// How a key held down repeats its press: marked as a repeat, or as the X server sends it, a release and a press of
// the same moment, which the toolkit takes for a new press when the press is not yet there as it reads the release.
enum class Repeat { Marked, SameMoment };
// One repeat of a key held down, sent to the widget (its shortcuts first, as the window system sends a press).
void repeatKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers, Repeat form);

// The window system's clock, in milliseconds: a moment the given time after the last one handed out.
quint64 nextMoment(quint64 after);
// A press or a release as the window system sends it at a moment, to the widget with the keyboard (a press
// through its shortcuts first); marked is the toolkit's mark of a repeat.
void sendKeyAt(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, quint64 moment, bool marked);
// A key held down as the X server sends it: its press, then `repeats` repeats from the repeat delay on, then its
// release, each to wherever the keyboard is by then. The keys are sent from the event loop, so that they reach
// a modal dialog that a press opens; `afterwards` runs there once they are sent (to close that dialog). False
// when they were not all sent within 10 s.
[[nodiscard]] bool holdKey(Qt::Key key, int repeats, Repeat form, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const std::function<void()>& afterwards = {});

// Types text into the widget with the focus, as the window system delivers keys. An ASCII character comes with
// its Qt key, Shift held for capitals and the shifted symbols of a US keyboard; any other character comes with
// the key the window system gives it (its upper-case code, or no key beyond the first plane) and itself as text.
void typeKeys(const QString& text);

}  // namespace TypedKeys
