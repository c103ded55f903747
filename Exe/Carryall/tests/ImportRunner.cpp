// A second program for the tests of imports that run at once. Arguments: the demo database file, the dialect
// (0 Oracle, 1 SQL Server), the transfer file, the target user and a prefix for the titles' names.
// Opens both files and prints "READY". Then, for each title of the file: on a line from standard input it imports
// the title for the target user as the import run does, under its name with the prefix in front, and prints
// "WRITTEN <name>" or, when the title is not written, "FAILED <name> <error>".
#include "Carryall/ImportTarget.h"
#include "Carryall/TransferImport.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/DemoLogin.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  try {
    StoreContext store;
    const DbLogin::Opened opened = openDemoStore(
        store, QString::fromLocal8Bit(argv[1]), std::string(argv[2]) == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle);
    const std::unique_ptr<Db::DesktopDb> file = TransferImport::openFile(QString::fromLocal8Bit(argv[3]));
    if (!TransferImport::hasTransferTables(*file) || !TransferImport::indexTitles(*file)) return 3;
    const std::vector<TransferImport::FileTitle> titles = TransferImport::listTitles(*file);
    ImportTarget::TargetTitles target(store, QString::fromLocal8Bit(argv[4]));
    const QString prefix = QString::fromLocal8Bit(argv[5]);
    std::cout << "READY" << std::endl;
    for (const TransferImport::FileTitle& title : titles) {
      std::string go;
      if (!std::getline(std::cin, go)) return 1;
      PtnData ptn;
      QString failedTable;
      const QString refusal =
          TransferImport::readTitle(*file, title.userId, Vb::Currency::fromVariant(title.ptnNo), ptn, failedTable);
      ptn.PtnHdr.strPtnNm = prefix + ptn.PtnHdr.strPtnNm;
      target.refresh();
      const ImportTarget::Outcome outcome =
          refusal.isEmpty() ? ImportTarget::writeTitle(store, ptn, target)
                            : ImportTarget::Outcome{ImportTarget::Outcome::Kind::Refused, refusal, QString(), 0};
      if (outcome.kind == ImportTarget::Outcome::Kind::Written) {
        std::cout << "WRITTEN " << ptn.PtnHdr.strPtnNm.toStdString() << std::endl;
      } else {
        std::cout << "FAILED " << ptn.PtnHdr.strPtnNm.toStdString() << ' ' << outcome.error << std::endl;
      }
    }
    return 0;
  } catch (const Vb::VbError& error) {
    std::cout << "ERROR " << error.number() << std::endl;
    return 1;
  }
}
