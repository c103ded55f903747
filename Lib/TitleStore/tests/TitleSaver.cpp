// A second program for the tests of saves that run at once. Arguments: the demo database file, the dialect
// (0 Oracle, 1 SQL Server), the user, a name prefix and a count.
// Opens the file and prints "READY". Then, count times: on a line from standard input it saves a title of many
// fields for the user as a new title named prefix + 1, prefix + 2, ..., as the main program's save does, and
// prints "SAVED <name>" or, when the save is refused, "FAILED <name> <error>".
#include "TestSupport/DemoLogin.h"
#include "TitleStore/ModSavePtnData.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  StoreContext store;
  const DbLogin::Opened opened = openDemoStore(
      store, QString::fromLocal8Bit(argv[1]), std::string(argv[2]) == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle);
  const QString user = QString::fromLocal8Bit(argv[3]);
  const QString prefix = QString::fromLocal8Bit(argv[4]);
  const int count = std::stoi(argv[5]);
  // A title of many fields: its writing lasts long enough for the other program's reading to fall into it.
  PtnData title;
  for (int seq = 1; seq <= 100; ++seq) {
    SelFldRec field;
    field.lngSeq = seq;
    title.SelFldTbl.append(field);
  }
  std::cout << "READY" << std::endl;
  for (int i = 1; i <= count; ++i) {
    std::string go;
    if (!std::getline(std::cin, go)) return 1;
    const QString name = prefix + QString::number(i);
    PtnData ptn = title;
    try {
      ModSavePtnData::savePtn(store, ptn, user, name, [](const QString&) { return true; });
      std::cout << "SAVED " << name.toStdString() << std::endl;
    } catch (const Vb::VbError& error) {
      std::cout << "FAILED " << name.toStdString() << ' ' << error.number() << std::endl;
    }
  }
  return 0;
}
