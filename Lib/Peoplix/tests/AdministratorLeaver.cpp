// A second program for the tests of user managers that take administrators away at once. Arguments: the demo
// database file, the dialect (0 Oracle, 1 SQL Server), what to do ("group": change the user into group 2, as the
// property dialog does; "delete": delete him, as the user list does) and the user's id.
// Opens the file and prints "READY". Then, on every line from standard input, it does that to the user and prints
// "DONE", "LAST" when the user was refused as the last administrator, or "FAILED <outcome>".
#include "Peoplix/UserStore.h"
#include "Peoplix/modPeoplixMain.h"
#include "TestSupport/DemoLogin.h"

#include <iostream>
#include <string>

namespace {

using Peoplix::UserStore::ChangeOutcome;
using Peoplix::UserStore::DeleteOutcome;

std::string changeInto(Peoplix::modPeoplixMain& module, const QString& id) {
  switch (Peoplix::UserStore::changeUser(module, module.CurDBMode, id, 0, 2, QString(), 0)) {
    case ChangeOutcome::Changed:
      return "DONE";
    case ChangeOutcome::LastAdministrator:
      return "LAST";
    case ChangeOutcome::Missing:
      return "FAILED missing";
    case ChangeOutcome::Failed:
      break;
  }
  return "FAILED not-changed";
}

std::string deleteOf(Peoplix::modPeoplixMain& module, const QString& id) {
  switch (Peoplix::UserStore::deleteUser(module, module.CurDBMode, id, QStringLiteral("nobody"))) {
    case DeleteOutcome::Deleted:
      return "DONE";
    case DeleteOutcome::LastAdministrator:
      return "LAST";
    case DeleteOutcome::Missing:
    case DeleteOutcome::Protected:
    case DeleteOutcome::Self:
    case DeleteOutcome::Failed:
      break;
  }
  return "FAILED not-deleted";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const Db::Dialect dialect = std::string(argv[2]) == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle;
  const DbLogin::Opened opened = openDemoDatabase(QString::fromLocal8Bit(argv[1]), dialect);
  Peoplix::modPeoplixMain module;
  module.CurDataBase = opened.database;
  module.CurDBMode = qint16(dialect);
  const bool group = std::string(argv[3]) == "group";
  const QString id = QString::fromLocal8Bit(argv[4]);
  std::cout << "READY" << std::endl;
  std::string go;
  while (std::getline(std::cin, go)) {
    try {
      std::cout << (group ? changeInto(module, id) : deleteOf(module, id)) << std::endl;
    } catch (const Vb::VbError& error) {
      std::cout << "FAILED " << error.number() << std::endl;
    }
  }
  return 0;
}
