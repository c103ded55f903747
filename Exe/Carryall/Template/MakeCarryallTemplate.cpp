// Writes the definition transfer template: MakeCarryallTemplate <path of Carryall.DLL>.
#include "Carryall/TransferSchema.h"
#include "Platform/Vb/VbError.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  QTextStream err(stderr);
  if (arguments.size() != 2) {
    err << "usage: MakeCarryallTemplate <path of Carryall.DLL>\n";
    return 2;
  }
  try {
    TransferSchema::createTemplate(arguments.at(1));
  } catch (const Vb::VbError& e) {
    err << e.description() << '\n';
    return 1;
  }
  return 0;
}
