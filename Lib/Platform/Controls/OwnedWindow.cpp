#include "Platform/Controls/OwnedWindow.h"

#include "Platform/Controls/ActiveWindow.h"
#include "Platform/Controls/InputHold.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <utility>


namespace Controls {

namespace {

// Whether a window of the program has been active: until then the user has not turned away from it.
bool g_everActive = false;

// Whether the boxes shown now belong to a job for another program that the user asked for (1) or not (0), or to
// no such job (-1).
int g_jobAskedByUser = -1;

void watchActivation() {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (application == nullptr) return;
  QObject::connect(application, &QGuiApplication::applicationStateChanged, application,
                   [](Qt::ApplicationState state) { g_everActive = g_everActive || state == Qt::ApplicationActive; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchActivation)

namespace {

void setInFront(QWidget& window, bool inFront) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, inFront);
  if (flags == window.windowFlags()) return;
  // QWidget::setWindowFlags would hide a shown window, and with it end the event loop of a modal one: the flag
  // goes to the widget and to its native window, which tells the window manager at once.
  window.overrideWindowFlags(flags);
  if (QWindow* native = window.windowHandle()) native->setFlags(flags);
}

// The program's window that had the keyboard before a dialog took it, kept on the dialog: it gets the keyboard
// back once the dialog closes.
const char* const KeyboardOrigin = "keyboardOrigin";

// Where none was noted (the dialog opened while the user worked in another program, and he turned to the dialog
// itself), the window that owns the dialog: the user has turned to its program.
QWidget* originOf(const QWidget& dialog) {
  if (QWidget* noted = dialog.property(KeyboardOrigin).value<QPointer<QWidget>>().data()) return noted;
  return dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
}

// Set on a window shown without the keyboard until the user turns to it.
const char* const WaitsForUser = "waitsForUser";

bool waits(const QWidget& window) { return window.property(WaitsForUser).toBool(); }

// Calls the function at each turn of the user to the window that waits, for as long as it lives: a press of a mouse
// button in it, a request to activate it (from a task bar or a window list), or the keyboard that the window
// manager gave it (through its keys that go through the windows, its list of them, or the pointer it follows).
class PressWatch final : public QObject {
 public:
  PressWatch(QWidget& window, QObject* parent, std::function<void()> pressed)
      : QObject(parent), m_window(window.windowHandle()), m_pressed(std::move(pressed)) {
    if (m_window != nullptr) m_window->installEventFilter(this);
    // Only while it waits: the window's own request, once it may take the keyboard, is heard here as well.
    const auto turnedTo = [this, waiting = QPointer<QWidget>(&window)] {
      if (!waiting.isNull() && waits(*waiting)) m_pressed();
    };
    whenAskedToActivate(window, *this, turnedTo);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this, turnedTo](QWindow* focus) {
      if (focus != nullptr && focus == m_window) turnedTo();
    });
  }
  ~PressWatch() override {
    if (m_window != nullptr) m_window->removeEventFilter(this);
  }
  PressWatch(const PressWatch&) = delete;
  PressWatch& operator=(const PressWatch&) = delete;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) m_pressed();
    return false;
  }

 private:
  QPointer<QWindow> m_window;
  std::function<void()> m_pressed;
};

// A window manager may take a window in only after the requests made as it was shown, and then put it on top or
// drop its mark; one that stacks a window it resizes on top does so again as the window takes the screen's size.
// While the window waits, both are asked once more the first time it is painted and whenever it takes a new size.
// Painted, it has been taken in: the window manager has given the keyboard to whom it gives it, and the window may
// take it again, which puts it into the window manager's list of windows and its keys that go through them. Not
// where the window manager has no such list (twm): its focus follows the pointer, and would give the window the keys
// each time it comes up under the pointer, as a window it resizes does.
class AgainOnScreen final : public QObject {
 public:
  explicit AgainOnScreen(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const bool painted = event->type() == QEvent::Paint && !m_painted;
    if (!painted && event->type() != QEvent::Resize) return false;
    if (!waits(m_window)) {
      m_window.removeEventFilter(this);
      deleteLater();
      return false;
    }
    m_painted = m_painted || painted;
    QMetaObject::invokeMethod(
        this,
        [this, painted] {
          if (!m_window.isVisible() || !waits(m_window)) return;
          if (painted && !windowManagerLacks("_NET_CLIENT_LIST")) holdKeyboardFrom(m_window, false);
          // The mark is asked for after the hints change: a window manager may take it away with them (fluxbox).
          askForUser(m_window);
          placeBehindUsersWindow(m_window);
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QWidget& m_window;
  bool m_painted = false;
};

// Once the window, kept in front, hides, the window it belongs to goes back to its own layer, where a window manager
// that moved the two as one put it with the window.
class OwnLayerOnHide final : public QObject {
 public:
  explicit OwnLayerOnHide(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Hide && window->parentWidget() != nullptr && window->parentWidget()->isVisible())
      backToOwnLayer(*window->parentWidget()->window());
    return false;
  }
};

// Shows the window without the keyboard, asking for the user, behind the window he works in. It is held from the
// keyboard while the window manager takes it in, which may give every new window the keys (AgainOnScreen).
void showWaiting(QWidget& window, const std::function<void()>& show) {
  window.setProperty(WaitsForUser, true);
  holdKeyboardFrom(window, true);
  askForUser(window);
  new AgainOnScreen(window);
  show();
  placeBehindUsersWindow(window);
}

// The window's wait is over: it may take the keyboard and asks for the user no more.
void endWait(QWidget& window) {
  window.setProperty(WaitsForUser, false);
  holdKeyboardFrom(window, false);
  stopAskingForUser(window);
}

// The user has turned to the window: its wait is over, and it takes the keyboard.
void turnTo(QWidget& window) {
  endWait(window);
  window.raise();
  window.activateWindow();
}

void keyboardCameFrom(QWidget& dialog, QWidget* window) {
  dialog.setProperty(KeyboardOrigin, QVariant::fromValue(QPointer<QWidget>(window != &dialog ? window : nullptr)));
}

// What the toolkit does for a modal dialog that it does not know as modal: the program's windows shown when the
// dialog opened take no input and the window manager's close of them is refused until the dialog is answered,
// and the wait ends once the dialog is hidden, however it was. Made before the dialog shows.
class HeldWindows final : public InputHold {
 public:
  HeldWindows(const QDialog& dialog, QEventLoop& wait) : m_dialog(dialog), m_wait(wait) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_dialog && event->type() == QEvent::Hide && !event->spontaneous()) m_wait.quit();
    return InputHold::eventFilter(watched, event);
  }

 private:
  const QDialog& m_dialog;
  QEventLoop& m_wait;
};

// The dialog opens without the keyboard and, as long as it waits, the keyboard goes to it whenever the user turns to
// a window of its program. Its result, as exec's.
int waitInBackground(QDialog& dialog) {
  const QPointer<QDialog> guard(&dialog);
  const bool deleteOnClose = dialog.testAttribute(Qt::WA_DeleteOnClose);
  dialog.setAttribute(Qt::WA_DeleteOnClose, false);
  const Qt::WindowModality modality = dialog.windowModality();
  QEventLoop loop;
  QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
  const HeldWindows held(dialog, loop);
  // The dialog may be deleted while the loop still runs its last events: it is reached through the guard alone.
  // Only the windows it holds send the keyboard on to it, as the toolkit's own modal dialogs do: a window opened
  // after it (a box that waits as well) keeps the keyboard, and two such waits never pass it back and forth.
  // Whether the user has turned to one is asked of the window system each time: a change of focus that the program
  // hears only now may be one from before the dialog opened (a question answered just before a long run), and
  // the window manager may name the window the user turned to only after the program heard of the focus.
  const auto turnedTo = [guard, &held] {
    if (guard.isNull() || QApplication::activePopupWidget() != nullptr) return;
    QWidget* active = ownWindowWithKeyboardNow();
    if (active == nullptr || active == guard.data() || !held.holds(active)) return;
    keyboardCameFrom(*guard, active);
    turnTo(*guard);
  };
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &loop, [&held, turnedTo](QWindow* focus) {
    if (focus != nullptr && held.holds(focus)) turnedTo();
  });
  whenActiveWindowChanges(loop, turnedTo);
  dialog.setResult(0);
  // The toolkit asks the window manager to activate a dialog that is modal when it shows, and the window manager
  // grants it: shown without modality first, the dialog is modal only once it is on the screen. The toolkit reads
  // the wish not to be activated as it makes the window system's window, which the mark makes.
  dialog.setWindowModality(Qt::NonModal);
  // A window manager that gives every new window the focus would give it the keys all the same.
  dialog.setAttribute(Qt::WA_ShowWithoutActivating, true);
  dialog.winId();
  const PressWatch pressed(dialog, nullptr, [guard] {
    if (!guard.isNull()) turnTo(*guard);
  });
  // It stays behind the program the user works in, with its own.
  showWaiting(dialog, [&dialog] { dialog.show(); });
  dialog.setAttribute(Qt::WA_ShowWithoutActivating, false);
  dialog.setWindowModality(Qt::ApplicationModal);
  loop.exec(QEventLoop::DialogExec);
  if (guard.isNull()) return QDialog::Rejected;
  endWait(dialog);
  dialog.setWindowModality(modality);
  const int result = dialog.result();
  if (deleteOnClose) delete guard.data();
  return result;
}

}  // namespace

void stayInFrontWhileActive(QWidget& window) {
  setInFront(window, !userWorksElsewhere());
  new OwnLayerOnHide(window);
  QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &window,
                   [&window](Qt::ApplicationState state) { setInFront(window, state == Qt::ApplicationActive); });
}

int execOwned(QDialog& dialog) {
  const QWidget* owner = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  const bool ownerShown = owner != nullptr && owner->isVisible();
  // A program with no window on screen yet (an error at its start), or none that was ever active, is the one the
  // user has just started: its windows are not active yet only because the window manager has not got to them.
  // Not so for a box of a job for another program that the user did not ask for where he works. Otherwise the
  // window system says where the user works now: the program may have handled no events through a long run, and
  // what it heard last is where he worked when the run began.
  const bool justStarted = g_jobAskedByUser != 0 && (!ownerShown || !g_everActive);
  if (justStarted || !userWorksElsewhere()) return dialog.QDialog::exec();
  return waitInBackground(dialog);
}

JobForAnotherProgram::JobForAnotherProgram(bool askedWhereTheUserWorks) : m_before(g_jobAskedByUser) {
  g_jobAskedByUser = askedWhereTheUserWorks ? 1 : 0;
}

JobForAnotherProgram::~JobForAnotherProgram() { g_jobAskedByUser = m_before; }

void showUnasked(QWidget& window, const std::function<void()>& show) {
  const bool onTop = window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  setInFront(window, false);
  window.setAttribute(Qt::WA_ShowWithoutActivating, true);
  // Whatever the window manager does with a new window, it takes no keys until the user turns to it.
  window.winId();
  auto* pressed = new QObject(&window);
  new PressWatch(window, pressed, [&window, pressed] {
    turnTo(window);
    pressed->deleteLater();
  });
  showWaiting(window, show);
  if (!onTop) return;
  // Once the user turns to it, it is his work: it stays on top from then on.
  auto* turnedTo = new QObject(&window);
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, turnedTo, [&window, turnedTo](QWindow* focus) {
    if (focus == nullptr || focus != window.windowHandle()) return;
    setInFront(window, true);
    turnedTo->deleteLater();
  });
}

void noteKeyboardOrigin(QWidget& dialog) { keyboardCameFrom(dialog, ownWindowWithKeyboardNow()); }

void giveKeyboardBack(const QWidget& dialog) {
  QWidget* origin = originOf(dialog);
  if (origin == nullptr || !origin->isVisible() || !dialog.isVisible()) return;
  // A user who has gone on to another window, or another program, keeps the keyboard there. A box over the dialog
  // that has just closed may still hold it, as the window manager has not yet taken the box's end in.
  const QWidget* active = ownWindowWithKeyboardNow();
  const QWindow* native = dialog.windowHandle();
  if (active == nullptr || native == nullptr || active->windowHandle() == nullptr ||
      (active != &dialog && !native->isAncestorOf(active->windowHandle(), QWindow::IncludeTransients)))
    return;
  origin->activateWindow();
}

}  // namespace Controls
