// A program that starts as every program with a screen starts, for the tests of that start: it prints what the
// file dialog's list shows as the date of the file named by its argument, the C library's locale and LC_ALL, one
// a line, and ends with 0.
#include "Platform/UiScreen/ScreenStart.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = Ui::startScreenProgram(argc, argv);
  if (!app) return 1;
  const QString file = QApplication::arguments().value(1);
  QFileSystemModel model;
  model.setRootPath(QFileInfo(file).absolutePath());
  const int dateColumn = 3;
  QString date;
  const bool read = QTest::qWaitFor([&] {
    date = model.index(file, dateColumn).data().toString();
    return !date.isEmpty();
  });
  if (!read) return 2;
  std::printf("%s\n%s\n%s\n", qPrintable(date), std::setlocale(LC_ALL, nullptr), qgetenv("LC_ALL").constData());
  return 0;
}
