// A second program for the tests of user managers that add users at once. Arguments: the demo database file, the
// dialect (0 Oracle, 1 SQL Server), a name prefix, a count and a number of ids to skip.
// Opens the file and prints "READY". Then, count times: on a line from standard input it adds the user named
// prefix + 1, prefix + 2, ... as the property dialog adds a new user, after the highest id it read at the start
// and the ids skipped (as a list loaded after others had added users), and prints "ADDED <name>", "TAKEN <name>" when the name stands already, or "FAILED <name> <outcome>".
#include "Peoplix/UserStore.h"
#include "Peoplix/modPeoplixMain.h"
#include "TestSupport/DemoLogin.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  const Db::Dialect dialect = std::string(argv[2]) == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle;
  const DbLogin::Opened opened = openDemoDatabase(QString::fromLocal8Bit(argv[1]), dialect);
  Peoplix::modPeoplixMain module;
  module.CurDataBase = opened.database;
  module.CurDBMode = qint16(dialect);
  const QString prefix = QString::fromLocal8Bit(argv[3]);
  const int count = std::stoi(argv[4]);
  const std::optional<QList<Peoplix::UserStore::UserRow>> list = Peoplix::UserStore::loadUserList(module, module.CurDBMode);
  if (!list || list->isEmpty()) return 3;
  const QString candidate =
      Peoplix::UserStore::nextUserId(QString::number(list->last().id.toInt() + std::stoi(argv[5])));
  std::cout << "READY" << std::endl;
  for (int i = 1; i <= count; ++i) {
    std::string go;
    if (!std::getline(std::cin, go)) return 1;
    const QString name = prefix + QString::number(i);
    const Peoplix::UserStore::NewUser user{name, Peoplix::UserStore::storedPassword(module, QStringLiteral("pw")), 1,
                                           QString(), 0};
    try {
      switch (Peoplix::UserStore::addUser(module, module.CurDBMode, candidate, user)) {
        case Peoplix::UserStore::AddOutcome::Added:
          std::cout << "ADDED " << name.toStdString() << std::endl;
          break;
        case Peoplix::UserStore::AddOutcome::NameTaken:
          std::cout << "TAKEN " << name.toStdString() << std::endl;
          break;
        case Peoplix::UserStore::AddOutcome::NoFreeId:
          std::cout << "FAILED " << name.toStdString() << " no-id" << std::endl;
          break;
        case Peoplix::UserStore::AddOutcome::Failed:
          std::cout << "FAILED " << name.toStdString() << " not-added" << std::endl;
          break;
      }
    } catch (const Vb::VbError& error) {
      std::cout << "FAILED " << name.toStdString() << ' ' << error.number() << std::endl;
    }
  }
  return 0;
}
