// A second program for the tests of saves that run at once. Arguments: the demo database file, the dialect
// (0 Oracle, 1 SQL Server), the user, a name prefix, a count and, optionally, "asked".
// Opens the file and prints "READY". Then, count times: on a line from standard input it saves a title of many
// fields for the user as a new title named prefix + 1, prefix + 2, ..., as the main program's save does, and
// prints "SAVED <name> <number>" or, when the save is refused, "FAILED <name> <error>". Every question is answered
// yes; with "asked" each question is a step of its own, as a user's answer is: the program prints
// "ASKED <question>" and answers on the next line. After the last save it prints "DONE" for every further line.
#include "TestSupport/DemoLogin.h"
#include "TitleStore/ModSavePtnData.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) return 2;
  StoreContext store;
  const DbLogin::Opened opened = openDemoStore(
      store, QString::fromLocal8Bit(argv[1]), std::string(argv[2]) == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle);
  const QString user = QString::fromLocal8Bit(argv[3]);
  const QString prefix = QString::fromLocal8Bit(argv[4]);
  const int count = std::stoi(argv[5]);
  const bool asked = argc == 7 && std::string(argv[6]) == "asked";
  // A title of many fields: its writing lasts long enough for the other program's reading to fall into it.
  PtnData title;
  for (int seq = 1; seq <= 100; ++seq) {
    SelFldRec field;
    field.lngSeq = seq;
    title.SelFldTbl.append(field);
  }
  std::cout << "READY" << std::endl;
  bool open = true;
  const ModSavePtnData::Question answer = [asked, &open](const QString& question) {
    if (!asked) return true;
    std::cout << "ASKED " << question.toStdString() << std::endl;
    std::string line;
    open = bool(std::getline(std::cin, line));
    return open;
  };
  std::string go;
  for (int i = 1; i <= count; ++i) {
    if (!std::getline(std::cin, go)) return 1;
    const QString name = prefix + QString::number(i);
    PtnData ptn = title;
    try {
      if (ModSavePtnData::savePtn(store, ptn, user, name, answer)) {
        std::cout << "SAVED " << name.toStdString() << ' ' << ptn.PtnHdr.lngPtnNo << std::endl;
      } else {
        std::cout << "DECLINED " << name.toStdString() << std::endl;
      }
    } catch (const Vb::VbError& error) {
      std::cout << "FAILED " << name.toStdString() << ' ' << error.number() << std::endl;
    }
    if (!open) return 1;
  }
  while (std::getline(std::cin, go)) std::cout << "DONE" << std::endl;
  return 0;
}
