// The user's hand on the real windows of the server, for tests that run the server as a program: in the folder
// that ROMO_WINDOW_SCRIPT_DIR names, a file "press" holding a button's caption (UTF-8) clicks that button of an
// open window as soon as one shows it enabled; the file is then removed and "pressed <caption>" is appended to
// the file "log" there.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace {

QAbstractButton* shownButton(const QString& caption) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      if (button->text() == caption && button->isVisible() && button->isEnabled()) return button;
    }
  }
  return nullptr;
}

void pressWhenShown() {
  const QDir dir(qEnvironmentVariable("ROMO_WINDOW_SCRIPT_DIR"));
  QFile press(dir.filePath(QStringLiteral("press")));
  if (press.open(QIODevice::ReadOnly)) {
    const QString caption = QString::fromUtf8(press.readAll()).trimmed();
    press.close();
    if (QAbstractButton* button = shownButton(caption)) {
      press.remove();
      QFile log(dir.filePath(QStringLiteral("log")));
      if (log.open(QIODevice::Append)) log.write("pressed " + caption.toUtf8() + '\n');
      button->click();
    }
  }
  QTimer::singleShot(50, pressWhenShown);
}

void startPressing() {
  if (!qEnvironmentVariableIsEmpty("ROMO_WINDOW_SCRIPT_DIR")) QTimer::singleShot(50, pressWhenShown);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startPressing)
