// A second program for the tests of imports that run at once. Arguments: the demo database file, the dialect
// (0 Oracle, 1 SQL Server), the transfer file, the target user, a prefix for the titles' names and, optionally,
// the rows' choice for a name the user owns (0 skip, 1 overwrite; overwrite when not given) and "checked".
// Opens both files and prints "READY". Then, for each title of the file: on a line from standard input it imports
// the title for the target user as the import run does, under its name with the prefix in front, and prints
// "WRITTEN <name>", "OVERWRITTEN <name>", "SKIPPED <name>" or, when the title is not written,
// "FAILED <name> <error>". With "checked" the run's check of the name is a step of its own: the program prints
// "CHECKED <name> <titles of the name>" and writes (or skips) the title on the next line. After the last title it
// prints "DONE" for every further line.
#include "Carryall/ImportTarget.h"
#include "Carryall/TransferImport.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/DemoLogin.h"

#include <iostream>
#include <string>

namespace {

const char* outcomeWord(ImportTarget::Outcome::Kind kind) {
  switch (kind) {
    case ImportTarget::Outcome::Kind::Written:
      return "WRITTEN";
    case ImportTarget::Outcome::Kind::Overwritten:
      return "OVERWRITTEN";
    case ImportTarget::Outcome::Kind::Skipped:
      return "SKIPPED";
    case ImportTarget::Outcome::Kind::Refused:
    case ImportTarget::Outcome::Kind::Failed:
      break;
  }
  return "FAILED";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || argc > 8) return 2;
  try {
    StoreContext store;
    const DbLogin::Opened opened = openDemoStore(
        store, QString::fromLocal8Bit(argv[1]), std::string(argv[2]) == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle);
    const std::unique_ptr<Db::DesktopDb> file = TransferImport::openFile(QString::fromLocal8Bit(argv[3]));
    if (!TransferImport::hasTransferTables(*file) || !TransferImport::indexTitles(*file)) return 3;
    const std::vector<TransferImport::FileTitle> titles = TransferImport::listTitles(*file);
    ImportTarget::TargetTitles target(store, QString::fromLocal8Bit(argv[4]));
    const QString prefix = QString::fromLocal8Bit(argv[5]);
    const bool overwrite = argc < 7 || std::string(argv[6]) == "1";
    const bool checked = argc == 8 && std::string(argv[7]) == "checked";
    std::cout << "READY" << std::endl;
    for (const TransferImport::FileTitle& title : titles) {
      std::string go;
      if (!std::getline(std::cin, go)) return 1;
      PtnData ptn;
      QString failedTable;
      const QString refusal =
          TransferImport::readTitle(*file, title.userId, Vb::Currency::fromVariant(title.ptnNo), ptn, failedTable);
      ptn.PtnHdr.strPtnNm = prefix + ptn.PtnHdr.strPtnNm;
      const std::string name = ptn.PtnHdr.strPtnNm.toStdString();
      const qint16 owned = target.owned(ptn.PtnHdr.strPtnNm);
      if (checked) {
        std::cout << "CHECKED " << name << ' ' << owned << std::endl;
        if (!std::getline(std::cin, go)) return 1;
      }
      ImportTarget::Outcome outcome{ImportTarget::Outcome::Kind::Refused, refusal, QString(), {}};
      if (refusal.isEmpty()) {
        outcome = ImportTarget::skipsRow(owned, overwrite)
                      ? ImportTarget::Outcome{ImportTarget::Outcome::Kind::Skipped, QString(), QString(), {}}
                      : ImportTarget::writeTitle(store, ptn, target, overwrite);
      }
      std::cout << outcomeWord(outcome.kind) << ' ' << name;
      if (outcomeWord(outcome.kind) == std::string("FAILED")) std::cout << ' ' << outcome.error->number();
      std::cout << std::endl;
    }
    std::string go;
    while (std::getline(std::cin, go)) std::cout << "DONE" << std::endl;
    return 0;
  } catch (const Vb::VbError& error) {
    std::cout << "ERROR " << error.number() << std::endl;
    return 1;
  }
}
