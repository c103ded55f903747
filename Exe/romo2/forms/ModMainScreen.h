#pragma once
// The parts of the start that need widgets: the logon of interactive use through the selection component, and
// the main menu.
#include "romo2/start/ModMain.h"

#include <memory>

class frmMenu;

namespace ModMain {

class SelectionLogon : public LogonScreen {
 public:
  bool selectConnection(ProgramValues& values) override;
};

class MainMenu : public MenuScreen {
 public:
  MainMenu();
  ~MainMenu() override;

  void showMenu(ProgramValues& values, std::unique_ptr<Os::HeldTempFile> workTemp) override;
  // The menu once shown; none before.
  frmMenu* menu() const { return m_menu.get(); }
  // Runs the program's window loop while the menu is open; the process's exit code once it has closed.
  int runUntilClosed(int exitCode);

 private:
  std::unique_ptr<frmMenu> m_menu;
};

}  // namespace ModMain
