#include "romo2/forms/ModMainScreen.h"

#include "Gatepick/DBSelLogon.h"
#include "Platform/Os/TempName.h"
#include "Platform/Vb/VbConvert.h"
#include "romo2/forms/frmMenu.h"

#include <QApplication>
#include <QVariant>

namespace ModMain {

bool SelectionLogon::selectConnection(ProgramValues& values) {
  DBSelLogon selector;
  selector.setFilePath(values.IniDbFile);
  selector.setLogFilePath(values.IniLogFile);
  selector.setLogWriter(values.IniLog);
  if (!selector.DBGatepickShow()) return false;
  values.LogonUser = selector.UserName();
  values.LogonPassword = selector.PassWord();
  values.DbUserId = selector.UID();
  values.DbPassword = selector.PWD();
  values.DbService = selector.DBN();
  values.UserLevel = selector.Level();
  values.ConnectionName = selector.LogonName();
  values.DbMode = Vb::cInt(QVariant(selector.DBMode()));
  values.Ptn.PtnHdr.strUserID = selector.UserName();
  if (values.dialect() == Db::Dialect::Oracle) values.OraSession = selector.Session();
  values.DbObject = selector.DataBase();
  return true;
}

MainMenu::MainMenu() = default;

MainMenu::~MainMenu() = default;

void MainMenu::showMenu(ProgramValues& values, std::unique_ptr<Os::HeldTempFile> workTemp) {
  m_menu = std::make_unique<frmMenu>(values, std::move(workTemp));
  m_menu->show();
}

int MainMenu::runUntilClosed(int exitCode) {
  if (!m_menu || !m_menu->isVisible()) return exitCode;
  // Closing the menu ends the program, whatever other window (the about box) is still open.
  QObject::connect(m_menu.get(), &frmMenu::unloaded, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  QApplication::exec();
  return exitCode;
}

}  // namespace ModMain
