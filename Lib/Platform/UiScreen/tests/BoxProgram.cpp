// A program for the tests that look at boxes on a real screen, started as often as a test needs programs:
//   BoxProgram type TITLE   a window of one line to type into; its caption is the title, ":", what was typed.
//   BoxProgram box TITLE    a window of the title that opens a box of the screen's message service for each line
//                           read on the standard input, captioned "box" and its number ("box 1", "box 2"...); the
//                           window's caption tells how many were answered.
#include "Platform/Ui/MessageService.h"
#include "Platform/UiScreen/QtMessageService.h"

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <unistd.h>

namespace {

int typeInto(const QString& title) {
  QWidget window;
  auto* line = new QLineEdit(&window);
  (new QVBoxLayout(&window))->addWidget(line);
  window.setWindowTitle(title + u':');
  QObject::connect(line, &QLineEdit::textChanged, &window,
                   [&window, title](const QString& text) { window.setWindowTitle(title + u':' + text); });
  window.resize(300, 60);
  window.show();
  return QApplication::exec();
}

int boxOnEachLine(const QString& title) {
  Ui::useScreenMessages();
  QWidget window;
  window.setWindowTitle(title);
  window.resize(300, 200);
  window.show();
  int opened = 0;
  int answered = 0;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &window, [&] {
    char bytes[64];
    const ssize_t read = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (read <= 0) {
      input.setEnabled(false);
      return;
    }
    for (ssize_t i = 0; i < read; ++i) {
      if (bytes[i] != '\n') continue;
      QTimer::singleShot(0, &window, [&window, &opened, &answered, title] {
        Ui::showMessage({QStringLiteral("box %1").arg(++opened), QStringLiteral("出力処理終了しました。"),
                         Ui::Icon::Information, Ui::Buttons::Ok});
        window.setWindowTitle(title + QStringLiteral(" answered ") + QString::number(++answered));
      });
    }
  });
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 3) return 2;
  if (arguments.at(1) == u"type") return typeInto(arguments.at(2));
  if (arguments.at(1) == u"box") return boxOnEachLine(arguments.at(2));
  return 2;
}
