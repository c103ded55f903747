// The user's hand and eye on the real windows of the server, for tests that run the server as a program: in the
// folder that ROMO_WINDOW_SCRIPT_DIR names, a file "press" holding a caption (UTF-8) clicks the button, or
// chooses the menu command, of that caption in an open window as soon as one shows it enabled, a file "picture"
// holding a file path saves a picture of the open window there as PNG, and a file "windows" lists the titles of
// the open windows; each file is removed when done and "pressed <caption>", "picture <path>" or
// "windows <title>|<title>..." is appended to the file "log" there.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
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

QAction* shownCommand(const QString& caption) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
      for (QAction* action : bar->actions()) {
        if (action->text() == caption && action->isVisible() && action->isEnabled()) return action;
      }
    }
  }
  return nullptr;
}

QWidget* shownWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) return window;
  }
  return nullptr;
}

void appendLog(const QDir& dir, const QByteArray& line) {
  QFile log(dir.filePath(QStringLiteral("log")));
  if (log.open(QIODevice::Append)) log.write(line + '\n');
}

void takePicture(const QDir& dir) {
  QFile request(dir.filePath(QStringLiteral("picture")));
  if (!request.open(QIODevice::ReadOnly)) return;
  const QString path = QString::fromUtf8(request.readAll()).trimmed();
  request.close();
  QWidget* window = shownWindow();
  if (!window || !window->grab().save(path, "PNG")) return;
  request.remove();
  appendLog(dir, "picture " + path.toUtf8());
}

void listWindows(const QDir& dir) {
  QFile request(dir.filePath(QStringLiteral("windows")));
  if (!request.exists()) return;
  QStringList titles;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) titles << window->windowTitle();
  }
  request.remove();
  appendLog(dir, "windows " + titles.join(u'|').toUtf8());
}

void pressWhenShown() {
  const QDir dir(qEnvironmentVariable("ROMO_WINDOW_SCRIPT_DIR"));
  takePicture(dir);
  listWindows(dir);
  QFile press(dir.filePath(QStringLiteral("press")));
  if (press.open(QIODevice::ReadOnly)) {
    const QString caption = QString::fromUtf8(press.readAll()).trimmed();
    press.close();
    if (QAbstractButton* button = shownButton(caption)) {
      press.remove();
      appendLog(dir, "pressed " + caption.toUtf8());
      button->click();
    } else if (QAction* command = shownCommand(caption)) {
      press.remove();
      appendLog(dir, "pressed " + caption.toUtf8());
      command->trigger();
    }
  }
  QTimer::singleShot(50, pressWhenShown);
}

void startPressing() {
  if (!qEnvironmentVariableIsEmpty("ROMO_WINDOW_SCRIPT_DIR")) QTimer::singleShot(50, pressWhenShown);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startPressing)
