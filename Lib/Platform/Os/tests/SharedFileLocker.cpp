// A run that takes the lock of a shared file once, for the tests of a file system without locks: "<path> kept" or
// "<path> removed", what becomes of a file the lock made and left empty. It prints "locked", or "error" and the
// error's text.
#include "Platform/Os/SharedFileLock.h"
#include "Platform/Vb/VbError.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.size() != 2) return 2;
  try {
    const Os::SharedFileLock lock(arguments[0], Os::NewFileMode::GroupReadable,
                                  arguments[1] == QStringLiteral("kept") ? Os::SharedFileLock::MadeEmpty::Kept
                                                                         : Os::SharedFileLock::MadeEmpty::Removed);
    std::printf("locked\n");
  } catch (const Vb::VbError& e) {
    std::printf("error %s\n", e.description().toUtf8().constData());
  }
  return 0;
}
