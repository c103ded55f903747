// Writes the work database template: MakeWorkTemplate <path of romo2.DLL>.
#include "Platform/Vb/VbError.h"
#include "PreviewWork/WorkDbSchema.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  QTextStream err(stderr);
  if (arguments.size() != 2) {
    err << "usage: MakeWorkTemplate <path of romo2.DLL>\n";
    return 2;
  }
  try {
    WorkDbSchema::createTemplate(arguments.at(1));
  } catch (const Vb::VbError& e) {
    err << e.description() << '\n';
    return 1;
  }
  return 0;
}
