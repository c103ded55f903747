// A program for the tests that look at boxes on a real screen, started as often as a test needs programs:
//   BoxProgram type TITLE   a window of one line to type into; its caption is the title, ":", what was typed.
//   BoxProgram centred TITLE   a window of the title, 400×300, centred on the screen as the forms are.
//   BoxProgram above TITLE  a window of the title that stays on top of others, as the preview does, over the screen
//                           but for its left 200 pixels and its bottom.
//   BoxProgram terminal TITLE PROGRAM ARGUMENT...   the same window, as a terminal the user started a program from:
//                           it starts the program with the arguments as its child, in its own folder.
//   BoxProgram box TITLE    a window of the title that opens a box of the screen's message service for each line
//                           read on the standard input, captioned "box" and its number ("box 1", "box 2"...); the
//                           window's caption tells how many were answered.
//   BoxProgram busy TITLE   a window of the title with two buttons, each filling half of it: "実行" (the upper)
//                           begins a long run, in which the program handles no events: it writes "busy" and 1 when
//                           it holds itself active (0 when not), waits for a line on the standard input, and ends
//                           with the box; "開く" (the lower) opens the box at once. Its caption tells how many
//                           were answered.
//   BoxProgram busyscreen TITLE   the same with a screen, caption "screen:" and what was typed into it, for the box.
//   BoxProgram asked TITLE   as busy, but "実行" asks first, in a box captioned "question", and begins the long run
//                           once the question is answered with はい.
//   BoxProgram keys TITLE   a window with a list, as the screens' lists: F4 runs a command, and Enter runs one once
//                           per press; its caption is the title, ":", the F4 commands run, ",", the Enter commands
//                           run, ",", the Enter presses that reached the list, repeats of a held key included. F5
//                           opens a form in place of the list, as a data list opens its row form: the list hides,
//                           and the form's caption is "form:" and the F4 commands it ran.
#include "Platform/Controls/FormDialog.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/UiScreen/QtMessageService.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <utility>

#include <unistd.h>

namespace {

int typeInto(const QString& title, const QStringList& started = {}) {
  QProcess child;
  if (!started.isEmpty()) {
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(started.first(), started.mid(1));
  }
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

// A form that counts its F4 commands in its caption.
class CountingForm final : public QWidget {
 public:
  CountingForm() {
    setWindowTitle(QStringLiteral("form:0"));
    resize(300, 100);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_F4) return QWidget::keyPressEvent(event);
    setWindowTitle(QStringLiteral("form:") + QString::number(++m_f4));
  }

 private:
  int m_f4 = 0;
};

int centred(const QString& title) {
  QWidget window;
  window.setWindowTitle(title);
  window.resize(400, 300);
  Controls::centreOnScreen(window);
  window.show();
  return QApplication::exec();
}

int above(const QString& title) {
  QWidget window(nullptr, Qt::WindowStaysOnTopHint);
  window.setWindowTitle(title);
  window.setGeometry(200, 0, 1000, 900);
  window.show();
  return QApplication::exec();
}

// The keys of a list, counted as its commands.
class ListCommands final : public QObject {
 public:
  ListCommands(QWidget& window, QListWidget& list, QString title)
      : QObject(&list), m_window(window), m_title(std::move(title)) {
    list.installEventFilter(this);
    showCounts();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_F5) {
      m_form.show();
      m_form.activateWindow();
      m_window.hide();
      return true;
    }
    if (key == Qt::Key_F4) {
      ++m_f4;
    } else if (key == Qt::Key_Return) {
      ++m_enterReached;
      if (!Controls::HeldKeys::repeating()) ++m_enter;
    } else {
      return false;
    }
    showCounts();
    return true;
  }

 private:
  void showCounts() {
    m_window.setWindowTitle(QStringLiteral("%1:%2,%3,%4").arg(m_title).arg(m_f4).arg(m_enter).arg(m_enterReached));
  }

  QWidget& m_window;
  QString m_title;
  CountingForm m_form;
  int m_f4 = 0;
  int m_enter = 0;
  int m_enterReached = 0;
};

int countKeys(const QString& title) {
  QWidget window;
  auto* list = new QListWidget(&window);
  list->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  list->setCurrentRow(0);
  (new QVBoxLayout(&window))->addWidget(list);
  new ListCommands(window, *list, title);
  window.resize(300, 200);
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

void showBox() {
  Ui::showMessage({QStringLiteral("box"), QStringLiteral("出力処理終了しました。"), Ui::Icon::Information, Ui::Buttons::Ok});
}

// A screen of one line to type into, closed by Escape.
void showScreen(QWidget& owner) {
  Controls::FormDialog screen(&owner);
  auto* line = new QLineEdit(&screen);
  auto* close = new QPushButton(QStringLiteral("閉じる"), &screen);
  auto* layout = new QVBoxLayout(&screen);
  layout->addWidget(line);
  layout->addWidget(close);
  screen.setCancelButton(close);
  QObject::connect(close, &QPushButton::clicked, &screen, &QDialog::reject);
  screen.setWindowTitle(QStringLiteral("screen:"));
  QObject::connect(line, &QLineEdit::textChanged, &screen,
                   [&screen](const QString& text) { screen.setWindowTitle(QStringLiteral("screen:") + text); });
  screen.resize(300, 100);
  screen.exec();
}

// Blocks until a whole line has come on the standard input, without handling an event.
void waitForLine() {
  char byte = 0;
  while (::read(STDIN_FILENO, &byte, 1) == 1 && byte != '\n') {
  }
}

// A button that fills its half of the window, for a click anywhere in that half.
QPushButton* halfButton(const QString& caption, QWidget& window) {
  auto* button = new QPushButton(caption, &window);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  window.layout()->addWidget(button);
  return button;
}

int busyRuns(const QString& title, const std::function<void(QWidget&)>& open, bool askFirst = false) {
  Ui::useScreenMessages();
  QWidget window;
  window.setWindowTitle(title);
  new QVBoxLayout(&window);
  int answered = 0;
  const auto openAndCount = [&] {
    open(window);
    window.setWindowTitle(title + QStringLiteral(" answered ") + QString::number(++answered));
  };
  QObject::connect(halfButton(QStringLiteral("実行"), window), &QPushButton::clicked, &window, [&] {
    if (askFirst && Ui::showMessage({QStringLiteral("question"), QStringLiteral("出力しますか？"), Ui::Icon::Question,
                                     Ui::Buttons::YesNo}) != Ui::Yes)
      return;
    std::printf("busy %d\n", QGuiApplication::applicationState() == Qt::ApplicationActive ? 1 : 0);
    std::fflush(stdout);
    waitForLine();
    openAndCount();
  });
  QObject::connect(halfButton(QStringLiteral("開く"), window), &QPushButton::clicked, &window, openAndCount);
  window.resize(300, 200);
  window.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  Controls::HeldKeys::install(application);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 3 && arguments.at(1) == u"terminal") return typeInto(arguments.at(2), arguments.mid(3));
  if (arguments.size() != 3) return 2;
  if (arguments.at(1) == u"type") return typeInto(arguments.at(2));
  if (arguments.at(1) == u"box") return boxOnEachLine(arguments.at(2));
  if (arguments.at(1) == u"busy") return busyRuns(arguments.at(2), [](QWidget&) { showBox(); });
  if (arguments.at(1) == u"busyscreen") return busyRuns(arguments.at(2), showScreen);
  if (arguments.at(1) == u"asked") return busyRuns(arguments.at(2), [](QWidget&) { showBox(); }, true);
  if (arguments.at(1) == u"keys") return countKeys(arguments.at(2));
  if (arguments.at(1) == u"centred") return centred(arguments.at(2));
  if (arguments.at(1) == u"above") return above(arguments.at(2));
  return 2;
}
