/*
 * Protects the process, starts the screen program's QApplication, and runs Staffdesk on the
 * arguments after the program's own name.
 */
#include <QApplication>

#include <memory>

#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/ScreenStart.h"
#include "Staffdesk/StaffdeskStart.h"

int main(int argc, char** argv) {
  Secrets::protectProcess();
  const std::unique_ptr<QApplication> app = Ui::startScreenProgram(argc, argv);
  if (!app) return 1;
  return Staffdesk::run(QApplication::arguments().mid(1));
}
