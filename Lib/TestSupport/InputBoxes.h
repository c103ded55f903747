#pragma once
// The controls of a window that take typing, for the tests of what Enter does in them: every control that takes
// the focus by Tab, the push buttons left out, on whatever tab page it stands.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace InputBoxes {

// The window's controls that take the focus by Tab and are no push button, enabled and not hidden by the screen,
// in the order of the focus chain.
QList<QWidget*> of(QWidget& window);

// Shows the tab page the control stands on, gives it the focus in its active window and presses Enter there as the
// window system delivers it, letting what it starts run.
void pressEnterIn(QWidget& box);

// The control's kind and the name or title of the nearest control around it that has one, for a test's messages.
QString describe(const QWidget& box);

// The presses of the window's push buttons while it lives, by caption. A modal window that a press opens is closed
// at once, so that a test never waits on it.
class ButtonPresses : public QObject {
 public:
  explicit ButtonPresses(QWidget& window);

  const QStringList& captions() const { return m_captions; }

 private:
  QWidget& m_window;
  QTimer m_watch;
  QStringList m_captions;
};

}  // namespace InputBoxes
